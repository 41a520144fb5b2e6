// The province document without any window: steps that undo and redo cells byte for byte, the
// clean state that says whether there is something to save, and the signals the views follow.

#include "core/map/saisie_position.h"
#include "core/province/colonnes.h"
#include "core/province/document_provinces.h"
#include "core/province/edition.h"
#include "core/province/fichier_provinces.h"
#include "core/province/textes_colonnes.h"
#include "core/session/etat_application.h"
#include "outils_fichiers.h"
#include "provinces_essai.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <random>

using outils_test::choisir;
using outils_test::lignes;

namespace {} // namespace

class test_document_provinces : public QObject {
    Q_OBJECT
private slots:
    void table_des_colonnes();
    void etape_annulee_et_retablie();
    void ecriture_sans_changement();
    void meme_cellule_deux_fois();
    void selection_en_une_etape();
    void choisir_par_ids_data();
    void choisir_par_ids();
    void etat_propre_data();
    void etat_propre();
    void lecture_vide_l_historique();
    void fichier_lu_puis_enregistre();
    void valeur_liee_au_port();
    void noms_des_etapes();
    void etapes_nommees_par_le_document();
    void vingt_actions_annulees();
};

void test_document_provinces::table_des_colonnes() {
    // Every name once, and the file's fields in their order: column c is field c + 1.
    QSet<QString> noms;
    for (const colonne_nommee& c : colonnes_nommees()) {
        QVERIFY2(!noms.contains(c.nom.toString()), qPrintable(c.nom.toString()));
        noms << c.nom.toString();
        QCOMPARE(colonne_de_nom(c.nom), c.colonne);
        if (c.colonne < nb_colonnes_ecrites)
            QCOMPARE(c.champ, c.colonne + 1);
        else
            QCOMPARE(c.champ, -1);
    }
    QCOMPARE(colonne_de_nom(u"inconnue"), -1);
    // Controls named once, except the two Tordesillas columns that share the tot buttons.
    QCOMPARE(colonne_nommee_de(col::tot_espagne).controle, QStringView(u"tot"));
    QCOMPARE(colonne_nommee_de(col::dessin2_variante).controle, QStringView(u"dessin_c(42)"));
    QCOMPARE(colonne_nommee_de(col::férocité).facteur, 4);
    QCOMPARE(colonne_nommee_de(col::efficacité).facteur, 10);
}

void test_document_provinces::etape_annulee_et_retablie() {
    document_provinces d;
    d.remplir(7, col::religion, u"catholic");
    d.remplir(7, col::nom_province, u"Île;de;France"); // a cell may hold ";"
    const QStringList avant = lignes(d.table());
    QSignalSpy changees(&d, &document_provinces::cellules_changees);

    const std::vector<ecriture_cellule> e = {{7, col::religion, QStringLiteral("sunni")},
                                             {9, col::ville_x, QStringLiteral("1035")},
                                             {7, col::nom_province, QStringLiteral("Paris")}};
    QVERIFY(d.agir(QStringLiteral("étape"), e));
    const QStringList apres = lignes(d.table());
    QCOMPARE(d.table().cellule(7, col::religion), QStringView(u"sunni"));
    QCOMPARE(d.pile().count(), 1);
    QCOMPARE(d.pile().undoText(), QStringLiteral("étape"));
    QCOMPARE(changees.size(), 1);
    QCOMPARE(changees[0][0].value<QList<int>>(), (QList<int>{7, 9}));
    QCOMPARE(changees[0][1].value<QList<int>>(),
             (QList<int>{col::nom_province, col::religion, col::ville_x}));

    d.pile().undo();
    QCOMPARE(lignes(d.table()), avant);
    QCOMPARE(changees.size(), 2);
    QCOMPARE(changees[1][0].value<QList<int>>(), (QList<int>{7, 9}));
    d.pile().redo();
    QCOMPARE(lignes(d.table()), apres);
    d.pile().undo();
    QCOMPARE(lignes(d.table()), avant);
}

void test_document_provinces::ecriture_sans_changement() {
    document_provinces d;
    d.remplir(3, col::religion, u"sunni");
    const std::vector<ecriture_cellule> meme = {{3, col::religion, QStringLiteral("sunni")}};
    QVERIFY(!d.agir(QStringLiteral("rien"), meme));
    QCOMPARE(d.pile().count(), 0);
    QVERIFY(!d.modifie());
    // Letter case is a change: the cell is kept as typed.
    const std::vector<ecriture_cellule> casse = {{3, col::religion, QStringLiteral("Sunni")}};
    QVERIFY(d.agir(QStringLiteral("casse"), casse));
    QCOMPARE(d.pile().count(), 1);
}

void test_document_provinces::meme_cellule_deux_fois() {
    document_provinces d;
    d.remplir(3, col::terrain, u"1");
    const std::vector<ecriture_cellule> e = {{3, col::terrain, QStringLiteral("2")},
                                             {3, col::terrain, QStringLiteral("4")}};
    QVERIFY(d.agir(QStringLiteral("deux fois"), e));
    QCOMPARE(d.table().cellule(3, col::terrain), QStringView(u"4"));
    d.pile().undo();
    QCOMPARE(d.table().cellule(3, col::terrain), QStringView(u"1"));
}

void test_document_provinces::selection_en_une_etape() {
    document_provinces d;
    for (int id = 1; id <= id_max; ++id)
        d.remplir(id, col::religion, id % 3 ? u"catholic" : u"sunni");
    d.remplir(5, col::mine_or, u"1");
    const QStringList avant = lignes(d.table());
    drapeaux_selection tout;
    for (int id = 1; id <= id_max; ++id)
        tout.fixer(id, 1);
    d.choisir(tout);
    const std::vector<ecriture_colonne> e = {{col::production, QStringLiteral("gold")},
                                             {col::mine_or, QStringLiteral("1")}};
    QVERIFY(d.ecrire_selection(QStringLiteral("or"), e));
    QCOMPARE(d.pile().count(), 1);
    for (int id : {1, 5, id_max}) {
        QCOMPARE(d.table().cellule(id, col::production), QStringView(u"gold"));
        QCOMPARE(d.table().cellule(id, col::mine_or), QStringView(u"1"));
    }
    QVERIFY(d.table().cellule(0, col::production).isEmpty()); // not selected
    d.pile().undo();
    QCOMPARE(lignes(d.table()), avant);
}

void test_document_provinces::choisir_par_ids_data() {
    QTest::addColumn<QList<int>>("avant");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("apres");
    const int remplacer = int(mode_choix::remplacer), ajouter = int(mode_choix::ajouter),
              retirer = int(mode_choix::retirer);
    QTest::newRow("remplace") << QList<int>{5, 6} << QList<int>{12} << remplacer << QList<int>{12};
    QTest::newRow("ajoute") << QList<int>{5, 6} << QList<int>{12} << ajouter
                            << QList<int>{5, 6, 12};
    QTest::newRow("ajoute une déjà là")
        << QList<int>{5} << QList<int>{5} << ajouter << QList<int>{5};
    QTest::newRow("retire") << QList<int>{5, 6, 12} << QList<int>{6, 40} << retirer
                            << QList<int>{5, 12};
    // Ids outside 1..2018 name no province, as in a typed list.
    QTest::newRow("hors de la table")
        << QList<int>{5} << QList<int>{0, -3, nb_ids, 9} << remplacer << QList<int>{9};
    QTest::newRow("remplace par rien")
        << QList<int>{5} << QList<int>{} << remplacer << QList<int>{};
}

void test_document_provinces::choisir_par_ids() {
    QFETCH(QList<int>, avant);
    QFETCH(QList<int>, ids);
    QFETCH(int, mode);
    QFETCH(QList<int>, apres);
    document_provinces d;
    drapeaux_selection choix;
    for (int id : avant)
        choix.fixer(id, 1);
    d.choisir(choix);
    // Before the change, the old selection is still there to receive what is being typed.
    QList<QList<int>> vues_avant;
    auto choisies = [&d] {
        QList<int> l;
        for (int id = 0; id < nb_ids; ++id)
            if (d.selection().choisie(id)) l << id;
        return l;
    };
    connect(&d, &document_provinces::selection_va_changer, this, [&] { vues_avant << choisies(); });
    QSignalSpy changee(&d, &document_provinces::selection_changee);
    const std::vector<int> liste(ids.begin(), ids.end());
    d.choisir(liste, mode_choix(mode));
    QCOMPARE(choisies(), apres);
    QCOMPARE(vues_avant, QList<QList<int>>{avant});
    QCOMPARE(changee.count(), 1);
    QVERIFY(!d.modifie());
}

void test_document_provinces::etat_propre_data() {
    // A script: "a" an action, "u" undo, "r" redo, "s" a save, "l" a file read.
    QTest::addColumn<QString>("suite");
    QTest::addColumn<bool>("modifie");
    QTest::newRow("rien") << "" << false;
    QTest::newRow("une action") << "a" << true;
    QTest::newRow("annulée") << "au" << false;
    QTest::newRow("annulée puis rétablie") << "aur" << true;
    QTest::newRow("enregistrée") << "as" << false;
    QTest::newRow("enregistrée puis une autre") << "asa" << true;
    QTest::newRow("revenue à l'enregistrement") << "asau" << false;
    QTest::newRow("en deçà de l'enregistrement") << "asu" << true;
    QTest::newRow("lue") << "aal" << false;
}

void test_document_provinces::etat_propre() {
    QFETCH(QString, suite);
    QFETCH(bool, modifie);
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("Province.csv"));
    QVERIFY(ecrire_fichier_provinces(fichier, table_provinces()).ok);
    document_provinces d;
    QSignalSpy propre(&d, &document_provinces::propre_change);
    int n = 0;
    for (QChar c : suite) {
        if (c == u'a') {
            const std::vector<ecriture_cellule> e = {{1, col::nom_province, QString::number(++n)}};
            QVERIFY(d.agir(QStringLiteral("nom"), e));
        } else if (c == u'u') {
            d.pile().undo();
        } else if (c == u'r') {
            d.pile().redo();
        } else if (c == u's') {
            d.marquer_enregistre();
        } else if (c == u'l') {
            QVERIFY(d.lire_fichier(fichier).ok);
        }
    }
    QCOMPARE(d.modifie(), modifie);
    // The views hear of each change of state, and the last they heard is the state.
    if (!propre.isEmpty()) QCOMPARE(propre.last()[0].toBool(), !modifie);
    if (suite.isEmpty()) QVERIFY(propre.isEmpty());
}

void test_document_provinces::lecture_vide_l_historique() {
    QTemporaryDir dossier;
    const QString fichier = QStringLiteral(TAVELMOOR_REEL "/Province.csv");
    document_provinces d;
    const std::vector<ecriture_cellule> e = {{1, col::nom_province, QStringLiteral("avant")}};
    QVERIFY(d.agir(QStringLiteral("nom"), e));
    QSignalSpy lue(&d, &document_provinces::table_lue);
    // A file that cannot be read changes nothing, history included.
    QVERIFY(!d.lire_fichier(dossier.filePath(QStringLiteral("absent.csv"))).ok);
    QCOMPARE(d.pile().count(), 1);
    QVERIFY(d.modifie());
    QCOMPARE(lue.size(), 0);
    QVERIFY(d.lire_fichier(fichier).ok);
    QCOMPARE(lue.size(), 1);
    QCOMPARE(d.pile().count(), 0);
    QVERIFY(!d.modifie());
    QVERIFY(!d.pile().canUndo());
}

void test_document_provinces::valeur_liee_au_port() {
    document_provinces d;
    int etape = 0, province = 0;
    const std::vector<ecriture_cellule> e = {{12, col::port_x, QStringLiteral("10")},
                                             {12, col::port_y, QStringLiteral("20")}};
    const valeur_liee v[2] = {{&etape, 0, 1}, {&province, 0, 12}};
    QVERIFY(d.agir(QStringLiteral("port"), e, v));
    QCOMPARE(etape, 1);
    QCOMPARE(province, 12);
    d.pile().undo();
    QCOMPARE(etape, 0);
    QCOMPARE(province, 0);
    QVERIFY(d.table().cellule(12, col::port_x).isEmpty());
    d.pile().redo();
    QCOMPARE(etape, 1);
    QCOMPARE(province, 12);
    // A click that writes a cell already there but leaves the port waiting is still a step.
    const valeur_liee seule[1] = {{&etape, 1, 0}};
    QVERIFY(d.agir(QStringLiteral("port"), e, seule));
    QCOMPARE(d.pile().count(), 2);
}

void test_document_provinces::noms_des_etapes() {
    etat_application etat;
    choisir(etat.document, {3, 4, 9});
    QVERIFY(changement(etat.document, etat, col::religion, QStringLiteral("sunni")));
    QCOMPARE(etat.document.pile().undoText(), QStringLiteral("Religion (3 provinces)"));
    // The language file names the steps; a code it lacks keeps the French name.
    etat.etapes.entrees[0] = {QStringLiteral("religion"), QStringLiteral("Faith")};
    etat.etapes.entrees[1] = {QStringLiteral("une_province"), QStringLiteral("%1 of %2")};
    etat.etapes.nb = 2;
    choisir(etat.document, {7});
    QVERIFY(changement(etat.document, etat, col::religion, QStringLiteral("sunni")));
    QCOMPARE(etat.document.pile().undoText(), QStringLiteral("Faith of 7"));
    QVERIFY(changement(etat.document, etat, col::culture, QStringLiteral("han")));
    QCOMPARE(etat.document.pile().undoText(), QStringLiteral("Culture of 7"));
    // Nothing selected: no step.
    choisir(etat.document, {});
    QVERIFY(!changement(etat.document, etat, col::culture, QStringLiteral("han")));
    QCOMPARE(etat.document.pile().count(), 3);
}

// The document counts the provinces that an action writes and names the lowest of them.
void test_document_provinces::etapes_nommees_par_le_document() {
    etat_application etat;
    const ecriture_cellule deux[] = {{9, col::religion, QStringLiteral("sunni")},
                                     {4, col::culture, QStringLiteral("han")},
                                     {9, col::culture, QStringLiteral("han")}};
    QVERIFY(etat.document.agir_nomme(etat, u"collage", deux));
    QCOMPARE(etat.document.pile().undoText(), QStringLiteral("Collage (2 provinces)"));
    const ecriture_cellule une[] = {{7, col::ville_x, QStringLiteral("-1")}};
    QVERIFY(etat.document.agir_nomme(etat, code_etape_colonne(col::ville_x, true), une));
    QCOMPARE(etat.document.pile().undoText(), QString::fromUtf8("Ville retirée (province 7)"));
    // The selection's writes name the selection.
    choisir(etat.document, {12, 5});
    const ecriture_colonne nom{col::nom_province, QStringLiteral("Tver")};
    QVERIFY(etat.document.ecrire_selection_nommee(etat, code_etape_colonne(col::nom_province),
                                                  std::span(&nom, 1)));
    QVERIFY2(etat.document.pile().undoText().endsWith(u"(2 provinces)"),
             qPrintable(etat.document.pile().undoText()));
    QCOMPARE(etat.document.pile().count(), 3);
}

// Twenty mixed actions on the real file, undone to the start: the table as read, and a file
// written from it byte for byte the file read.
void test_document_provinces::vingt_actions_annulees() {
    // The real file as the program writes it (the game's own copy differs in its fixed lines).
    table_provinces reelle;
    QVERIFY(lire_fichier_provinces(QStringLiteral(TAVELMOOR_REEL "/Province.csv"), reelle).ok);
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("Province.csv"));
    QVERIFY(ecrire_fichier_provinces(fichier, reelle).ok);
    const QByteArray lu = outils_test::lire_octets(fichier);
    etat_application etat;
    QVERIFY(etat.document.lire_fichier(fichier).ok);
    const QStringList depart = lignes(etat.provinces);

    std::mt19937 alea(12);
    const int colonnes[] = {col::religion, col::culture,   col::nom_province,
                            col::cote,     col::férocité,  col::dessin2_variante,
                            col::aire,     col::production};
    std::vector<QStringList> etats{depart};
    for (int k = 0; k < 20; ++k) {
        if (k % 3 == 2) {
            // A position click, the port's two clicks included.
            clic_carte clic;
            clic.mode = k % 2 ? mode_outil::port : mode_outil::dessin;
            clic.bouton = bouton_gauche;
            clic.province = 1 + int(alea() % id_max);
            clic.clic_x = double(alea() % 500);
            clic.clic_y = qint16(alea() % 500);
            clic.etape_port = etat.outil.port.etape;
            clic.province_port = etat.outil.port.province;
            const effet_clic effet = saisie_position(clic, etat.provinces);
            const valeur_liee v[2] = {
                {&etat.outil.port.etape, etat.outil.port.etape, effet.etape_port},
                {&etat.outil.port.province, etat.outil.port.province, effet.province_port}};
            QVERIFY(etat.document.agir(QStringLiteral("clic"), effet.ecritures, v));
        } else {
            drapeaux_selection choix;
            const int debut = 1 + int(alea() % id_max);
            for (int id = debut; id <= std::min(id_max, debut + int(alea() % 300)); ++id)
                choix.fixer(id, 1);
            etat.document.choisir(choix);
            const int c = colonnes[alea() % std::size(colonnes)];
            QVERIFY(changement(etat.document, etat, c, QStringLiteral("v%1").arg(k)));
        }
        etats.push_back(lignes(etat.provinces));
    }
    QCOMPARE(etat.document.pile().count(), 20);
    // Each undo gives back the table as it stood before the undone action.
    for (int k = 20; k > 0; --k) {
        etat.document.pile().undo();
        QVERIFY2(lignes(etat.provinces) == etats[size_t(k - 1)], qPrintable(QString::number(k)));
    }
    QCOMPARE(etat.outil.port.etape, 0);
    QVERIFY(!etat.document.modifie());
    const QString sortie = dossier.filePath(QStringLiteral("sortie.csv"));
    QVERIFY(ecrire_fichier_provinces(sortie, etat.provinces).ok);
    QCOMPARE(outils_test::lire_octets(sortie), lu);
    // And every redo the table after it.
    for (int k = 1; k <= 20; ++k) {
        etat.document.pile().redo();
        QVERIFY2(lignes(etat.provinces) == etats[size_t(k)], qPrintable(QString::number(k)));
    }
    // A jump through the history gives the table of its target, told to the views once.
    QSignalSpy changes(&etat.document, &document_provinces::cellules_changees);
    for (int cible : {0, 20, 7, 13, 12, 2, 19, 20, 0, 11, 11}) {
        const int avant = etat.document.pile().index();
        changes.clear();
        etat.document.aller_a(cible);
        QCOMPARE(etat.document.pile().index(), cible);
        QVERIFY2(lignes(etat.provinces) == etats[size_t(cible)],
                 qPrintable(QStringLiteral("%1 -> %2").arg(avant).arg(cible)));
        QCOMPARE(changes.size(), avant == cible ? 0 : 1);
    }
    etat.document.aller_a(0);
    QCOMPARE(etat.outil.port.etape, 0);
    QVERIFY(!etat.document.modifie());
}

// The document's file: a read makes it the current file, kept in its layout; a save writes
// the layout asked for and notes the disk, the caller settling when it counts; a change made
// on disk by another program is noticed until it is accepted.
void test_document_provinces::fichier_lu_puis_enregistre() {
    QTemporaryDir dossier;
    const QString a = dossier.filePath(QStringLiteral("a.csv"));
    const QString b = dossier.filePath(QStringLiteral("b.csv"));
    // A layout of its own: an extra field and a line the game's writer does not keep.
    const QByteArray lu = "1;Un;a;;;;en plus\r\n# note\r\n2;Deux;b\r\n2018;Fin\r\n";
    QVERIFY(outils_test::ecrire_octets(a, lu));
    document_provinces d;
    QSignalSpy change(&d, &document_provinces::fichier_change);
    QVERIFY(!d.fichier().lu);
    d.prendre_fichier(a, lu);
    QCOMPARE(change.size(), 1);
    QCOMPARE(d.fichier().chemin, a);
    QVERIFY(d.fichier().tel_quel);
    QVERIFY(d.fichier().lu);
    QVERIFY(!d.fichier().image.vide());
    QCOMPARE(d.table().cellule(2, col::nom_province), u"Deux");
    QVERIFY(!d.modifie());
    QVERIFY(!d.changement_sur_disque());

    // Another program writes the file: noticed until accepted.
    QVERIFY(outils_test::ecrire_octets(a, lu + "3;Trois\r\n"));
    const std::optional<etat_disque> ailleurs = d.changement_sur_disque();
    QVERIFY(ailleurs);
    d.noter_signale(*ailleurs);
    QCOMPARE(d.fichier().deja_signale, *ailleurs);
    QVERIFY(d.changement_sur_disque());
    d.accepter_disque(*ailleurs);
    QVERIFY(!d.changement_sur_disque());

    const ecriture_cellule e{2, col::nom_province, QStringLiteral("Deux bis")};
    QVERIFY(d.agir(QStringLiteral("nom"), std::span(&e, 1)));
    const ecriture_document tel_quel = d.ecrire_fichier(b, true, {});
    QVERIFY(tel_quel.resultat.ok);
    QCOMPARE(tel_quel.sans_place, 0);
    QCOMPARE(outils_test::lire_octets(b), d.fichier().image.octets_tel_quel(d.table()));
    QVERIFY(outils_test::lire_octets(b).contains("# note"));
    // Written, but the current file and the clean state wait for the caller.
    QCOMPARE(d.fichier().chemin, a);
    QVERIFY(d.modifie());
    QCOMPARE(change.size(), 1);
    d.fichier_enregistre(b, true);
    QCOMPARE(change.size(), 2);
    QCOMPARE(d.fichier().chemin, b);
    QVERIFY(!d.modifie());
    QVERIFY(!d.changement_sur_disque());

    const ecriture_document jeu = d.ecrire_fichier(b, false, {});
    QVERIFY(jeu.resultat.ok);
    QCOMPARE(outils_test::lire_octets(b), octets_fichier_provinces(d.table()));
    QVERIFY(!d.changement_sur_disque());

    // A write that fails notes nothing.
    const etat_disque avant = d.fichier().disque;
    const ecriture_document echec =
        d.ecrire_fichier(dossier.filePath(QStringLiteral("absent/c.csv")), false, {});
    QVERIFY(!echec.resultat.ok);
    QCOMPARE(d.fichier().disque, avant);
}

QTEST_GUILESS_MAIN(test_document_provinces)
#include "test_document_provinces.moc"
