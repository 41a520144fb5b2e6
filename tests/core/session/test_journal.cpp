// The recovery journal without any window: a session of steps, undos, redos, jumps and saves
// written by the worker, read back and replayed into a fresh document, which must then hold the
// same cells and the same history; a journal cut or spoilt anywhere gives back exactly the
// whole steps before the damage; a file changed since is compared cell by cell.

#include "core/province/colonnes.h"
#include "core/province/document_provinces.h"
#include "core/province/fichier_provinces.h"
#include "core/session/journal.h"
#include "outils_fichiers.h"
#include "provinces_essai.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using outils_test::choisir;
using outils_test::lignes;

namespace {

// A session on a real file, journalled: after each record the journal holds, the table and the
// history as they stood then.
struct seance {
    QString dossier;
    QString fichier;
    QByteArray octets;
    document_provinces document;
    journal_provinces journal{document};
    struct photo {
        QStringList lignes;
        int nb_etapes;
        int index;
        int propre;
    };
    std::vector<photo> photos; // photos[k]: after the k-th record (0: the reading)

    explicit seance(const QString& d) : dossier(d) {
        fichier = QDir(dossier).filePath(QStringLiteral("Province.csv"));
        QFile::copy(QStringLiteral(TAVELMOOR_REEL "/Province.csv"), fichier);
        octets = outils_test::lire_octets(fichier);
        document.lire_octets(octets);
        journal.commencer(dossier, fichier, octets);
        prendre();
    }
    void prendre() {
        const QUndoStack& p = document.pile();
        photos.push_back({lignes(document.table()), p.count(), p.index(), p.cleanIndex()});
    }
    // Every kind of record: steps of one cell and of many, undo, redo, a jump, a save, a step
    // that cuts off the redo branch.
    void jouer() {
        auto ecrire = [&](int id, int colonne, const QString& texte) {
            const ecriture_cellule e{id, colonne, texte};
            QVERIFY(document.agir(QStringLiteral("Nom"), {&e, 1}));
            prendre();
        };
        ecrire(12, col::nom_province, QStringLiteral("Première"));
        choisir(document, {1, 2, 3, 500, 2018});
        const ecriture_colonne c{col::religion, QStringLiteral("sunni")};
        QVERIFY(document.ecrire_selection(QStringLiteral("Religion (5 provinces)"), {&c, 1}));
        prendre();
        ecrire(40, col::ville_x, QStringLiteral("1035"));
        document.pile().undo();
        prendre();
        document.pile().redo();
        prendre();
        document.pile().setIndex(1);
        prendre();
        ecrire(41, col::ville_y, QStringLiteral("77"));
        outils_test::ecrire_octets(fichier, octets_fichier_provinces(document.table()));
        document.marquer_enregistre();
        journal.marquer_enregistre(fichier);
        prendre();
        ecrire(2018, col::culture, QStringLiteral("french"));
        document.pile().undo();
        prendre();
        ecrire(7, col::aire, QStringLiteral("x"));
    }
    QByteArray octets_journal() {
        journal.attendre();
        return outils_test::lire_octets(journal_provinces::chemin_journal(dossier));
    }
};

// A fresh document restored from journal bytes, as the next start does: the restore's file read,
// then the records replayed.
struct restauration {
    document_provinces document;
    journal_lu lu;
    std::optional<resume_journal> resume;
    reprise_journal reprise;

    explicit restauration(const QByteArray& journal) {
        lu = lire_journal(journal);
        resume = resumer_journal(lu);
        if (!resume) return;
        const QByteArray fichier = outils_test::lire_octets(resume->base.chemin);
        document.lire_octets(fichier);
        reprise = rejouer_journal(document, lu,
                                  identifier_fichier(resume->base.chemin, fichier).empreinte);
    }
};

void comparer(const document_provinces& d, const seance::photo& p) {
    QCOMPARE(d.pile().count(), p.nb_etapes);
    QCOMPARE(d.pile().index(), p.index);
    QCOMPARE(d.pile().cleanIndex(), p.propre);
    QVERIFY(lignes(d.table()) == p.lignes);
}

} // namespace

class test_journal : public QObject {
    Q_OBJECT
private slots:
    void seance_restauree();
    void journal_coupe_partout();
    void octet_abime_data();
    void octet_abime();
    void fichier_change_sur_disque();
    void resume_de_la_question_data();
    void resume_de_la_question();
    void ecriture_impossible();
    void supprime_et_ecartes();
    void selection_en_texte_data();
    void selection_en_texte();
};

void test_journal::seance_restauree() {
    QTemporaryDir dossier;
    seance s(dossier.path());
    s.jouer();
    const QByteArray j = s.octets_journal();
    restauration r(j);
    QVERIFY(r.resume);
    // The last save went into the file read: the restore starts from it as saved.
    QCOMPARE(r.resume->base.chemin, s.fichier);
    QCOMPARE(r.reprise.perdus, 0);
    QVERIFY(r.reprise.differences.empty());
    QCOMPARE(r.reprise.fin, qint64(j.size()));
    QVERIFY(lignes(r.document.table()) == lignes(s.document.table()));
    QCOMPARE(r.document.pile().count(), s.document.pile().count());
    QCOMPARE(r.document.pile().index(), s.document.pile().index());
    QCOMPARE(r.document.pile().cleanIndex(), s.document.pile().cleanIndex());
    QCOMPARE(r.document.modifie(), true);
    // The same history: every step, undone, gives the same table as in the session, down to the
    // file as first read.
    for (int i = r.document.pile().count(); i >= 0; --i) {
        r.document.pile().setIndex(i);
        s.document.pile().setIndex(i);
        QVERIFY2(lignes(r.document.table()) == lignes(s.document.table()),
                 qPrintable(QString::number(i)));
        if (i > 0) QCOMPARE(r.document.pile().text(i - 1), s.document.pile().text(i - 1));
    }
    QVERIFY(lignes(r.document.table()) == s.photos.front().lignes);
}

void test_journal::journal_coupe_partout() {
    // A crash stops the journal at any byte: what is read back is always the session as it stood
    // after the last whole record, never a half step.
    QTemporaryDir dossier;
    seance s(dossier.path());
    s.jouer();
    const QByteArray j = s.octets_journal();
    const journal_lu complet = lire_journal(j);
    QCOMPARE(complet.evenements.size(), s.photos.size());
    const QByteArray enregistre = outils_test::lire_octets(s.fichier);
    size_t sauvegarde = 0; // the save's record
    while (complet.evenements[sauvegarde].g != evenement_journal::genre::enregistrement)
        ++sauvegarde;
    for (qsizetype longueur = 0; longueur <= j.size(); ++longueur) {
        size_t k = 0; // whole records
        while (k < complet.evenements.size() && complet.evenements[k].fin <= longueur)
            ++k;
        // The province file as it stood when the journal was cut there.
        outils_test::ecrire_octets(s.fichier, k > sauvegarde ? enregistre : s.octets);
        restauration r(j.first(longueur));
        const QByteArray cas = QByteArray::number(longueur);
        QVERIFY2(r.lu.evenements.size() == k, cas);
        if (k == 0) {
            QVERIFY(!r.resume);
            continue;
        }
        // A record cut short is lost if it was a step, or if too little is left to tell.
        const qint64 reste = longueur - complet.evenements[k - 1].fin;
        const auto g =
            k < complet.evenements.size() ? complet.evenements[k].g : evenement_journal::genre::vue;
        const bool pas_perdu = reste > 0 && (reste < 3 || g == evenement_journal::genre::etape ||
                                             g == evenement_journal::genre::position);
        QVERIFY2(r.lu.perdus == (pas_perdu ? 1 : 0), cas);
        if (!r.resume) continue; // nothing done since the reading or the save
        QVERIFY2(r.reprise.differences.empty(), cas);
        comparer(r.document, s.photos[k - 1]);
    }
}

void test_journal::octet_abime_data() {
    QTest::addColumn<int>("record");
    QTest::addColumn<int>("decalage");
    // In the step of 5 provinces, in its mark, in its length, in its CRC; in the last record.
    QTest::newRow("contenu d'une étape") << 2 << 20;
    QTest::newRow("marque") << 3 << 0;
    QTest::newRow("longueur") << 4 << 3;
    QTest::newRow("position") << 5 << 6;
    QTest::newRow("dernier") << 11 << 8;
}

void test_journal::octet_abime() {
    QFETCH(int, record);
    QFETCH(int, decalage);
    QTemporaryDir dossier;
    seance s(dossier.path());
    s.jouer();
    QByteArray j = s.octets_journal();
    const journal_lu complet = lire_journal(j);
    const qint64 debut = complet.evenements[size_t(record) - 1].fin;
    j[debut + decalage] = char(j[debut + decalage] ^ 0x10);
    const journal_lu lu = lire_journal(j);
    QCOMPARE(lu.evenements.size(), size_t(record));
    // The spoilt record and every step after it are lost, and counted.
    int pas = 0;
    for (size_t k = size_t(record); k < complet.evenements.size(); ++k)
        pas += complet.evenements[k].g == evenement_journal::genre::etape ||
               complet.evenements[k].g == evenement_journal::genre::position;
    QCOMPARE(lu.perdus, pas);
    // Replayed onto the file as it stood then (the save's record is the ninth), it is the
    // session up to there.
    if (record > 8) {
        const journal_lu sans_abime = lire_journal(j.first(complet.evenements[8].fin));
        QCOMPARE(sans_abime.evenements.size(), size_t(9));
    } else {
        outils_test::ecrire_octets(s.fichier, s.octets);
    }
    restauration r(j);
    QVERIFY(r.resume);
    QCOMPARE(r.reprise.perdus, pas);
    comparer(r.document, s.photos[size_t(record) - 1]);
}

void test_journal::fichier_change_sur_disque() {
    QTemporaryDir dossier;
    document_provinces d;
    const QString fichier = dossier.filePath(QStringLiteral("Province.csv"));
    QFile::copy(QStringLiteral(TAVELMOOR_REEL "/Province.csv"), fichier);
    const QByteArray octets = outils_test::lire_octets(fichier);
    d.lire_octets(octets);
    const QString nom_12 = d.table().cellule(12, col::nom_province).toString();
    journal_provinces journal(d, nullptr);
    journal.commencer(dossier.path(), fichier, octets);
    const ecriture_cellule e[] = {{12, col::nom_province, QStringLiteral("Nouveau")},
                                  {13, col::religion, QStringLiteral("sunni")}};
    QVERIFY(d.agir(QStringLiteral("Nom"), e));
    journal.attendre();

    // Elsewhere, the same file changed: a cell the journal wrote, and one it never touched.
    document_provinces autre;
    autre.lire_octets(octets);
    const ecriture_cellule ailleurs[] = {{12, col::nom_province, QStringLiteral("Ailleurs")},
                                         {20, col::culture, QStringLiteral("french")}};
    QVERIFY(autre.agir(QStringLiteral("Nom"), ailleurs));
    outils_test::ecrire_octets(fichier, octets_fichier_provinces(autre.table()));

    restauration r(outils_test::lire_octets(journal_provinces::chemin_journal(dossier.path())));
    QVERIFY(r.resume);
    QCOMPARE(r.reprise.differences.size(), size_t(1));
    const difference_cellule& diff = r.reprise.differences.front();
    QCOMPARE(diff.id, 12);
    QCOMPARE(diff.colonne, int(col::nom_province));
    QCOMPARE(diff.attendu, nom_12);
    QCOMPARE(diff.sur_disque, QStringLiteral("Ailleurs"));
    // The steps went onto the file as it is now: its own change elsewhere stays, and undoing
    // gives it back.
    QCOMPARE(r.document.table().cellule(12, col::nom_province), u"Nouveau");
    QCOMPARE(r.document.table().cellule(13, col::religion), u"sunni");
    QCOMPARE(r.document.table().cellule(20, col::culture), u"french");
    r.document.pile().undo();
    QCOMPARE(r.document.table().cellule(12, col::nom_province), u"Ailleurs");
}

void test_journal::resume_de_la_question_data() {
    QTest::addColumn<QList<int>>("genres"); // the records after the reading
    QTest::addColumn<int>("modifications"); // -1: nothing to ask
    using g = evenement_journal::genre;
    QTest::newRow("rien") << QList<int>{} << -1;
    QTest::newRow("une étape") << QList<int>{int(g::etape)} << 1;
    QTest::newRow("étape, annulation") << QList<int>{int(g::etape), int(g::position)} << 2;
    QTest::newRow("enregistré ensuite") << QList<int>{int(g::etape), int(g::enregistrement)} << -1;
    QTest::newRow("après l'enregistrement")
        << QList<int>{int(g::etape), int(g::enregistrement), int(g::etape), int(g::vue)} << 1;
    QTest::newRow("vue seule") << QList<int>{int(g::vue)} << -1;
    // A save that could not hold every edit: they are still to restore, from the save before.
    QTest::newRow("enregistrement incomplet")
        << QList<int>{int(g::etape), int(g::enregistrement), int(g::non_enregistre)} << 1;
    QTest::newRow("incomplet après un complet")
        << QList<int>{int(g::etape), int(g::enregistrement), int(g::etape),
                      int(g::etape), int(g::enregistrement), int(g::non_enregistre)}
        << 2;
    // The same told by the save's own record (-4: a save that could not hold every edit).
    QTest::newRow("enregistré incomplet") << QList<int>{int(g::etape), -4} << 1;
    QTest::newRow("incomplet puis étape")
        << QList<int>{int(g::etape), int(g::enregistrement), int(g::etape), -4, int(g::etape)} << 2;
}

void test_journal::resume_de_la_question() {
    QFETCH(QList<int>, genres);
    QFETCH(int, modifications);
    journal_lu j;
    evenement_journal o;
    o.g = evenement_journal::genre::ouverture;
    o.temps_ms = 1000;
    o.fichier.chemin = QStringLiteral("Province.csv");
    j.evenements.push_back(o);
    qint64 temps = 1000;
    for (int genre : genres) {
        evenement_journal e;
        e.g = evenement_journal::genre(std::abs(genre));
        e.complet = genre > 0;
        e.temps_ms = temps += 1000;
        if (e.g == evenement_journal::genre::enregistrement) e.fichier = o.fichier;
        j.evenements.push_back(e);
    }
    const std::optional<resume_journal> r = resumer_journal(j);
    QCOMPARE(r.has_value(), modifications >= 0);
    if (!r) return;
    QCOMPARE(r->nb_modifications, modifications);
    QCOMPARE(r->base.chemin, o.fichier.chemin);
    // "After" the reading or the last save, "last at" the last step.
    qint64 depuis = 1000, depuis_avant = 1000, derniere = 0;
    for (const evenement_journal& e : j.evenements) {
        if (e.g == evenement_journal::genre::enregistrement) {
            depuis_avant = depuis;
            depuis = e.temps_ms;
        }
        if (e.g == evenement_journal::genre::non_enregistre || !e.complet) depuis = depuis_avant;
        if (e.g == evenement_journal::genre::etape || e.g == evenement_journal::genre::position)
            derniere = e.temps_ms;
    }
    QCOMPARE(r->depuis_ms, depuis);
    QCOMPARE(r->derniere_ms, derniere);
}

void test_journal::ecriture_impossible() {
    // A folder that does not exist stands for a disk that takes nothing: told once, and the
    // document goes on as before.
    QTemporaryDir dossier;
    document_provinces d;
    journal_provinces journal(d, nullptr);
    QSignalSpy echecs(&journal, &journal_provinces::echec_ecriture);
    const QString absent = dossier.filePath(QStringLiteral("absent"));
    journal.commencer(absent, QStringLiteral("Province.csv"), QByteArray("1;a\r\n"));
    for (int i = 0; i < 3; ++i) {
        const ecriture_cellule e{5, col::nom_province, QString::number(i)};
        QVERIFY(d.agir(QStringLiteral("Nom"), {&e, 1}));
    }
    journal.attendre();
    QTRY_COMPARE(echecs.size(), 1);
    QCOMPARE(echecs.first().at(0).toString(), journal_provinces::chemin_journal(absent));
    QVERIFY(!echecs.first().at(1).toString().isEmpty());
    QCOMPARE(d.table().cellule(5, col::nom_province), u"2");
    QVERIFY(!QFile::exists(journal_provinces::chemin_journal(absent)));
}

void test_journal::supprime_et_ecartes() {
    QTemporaryDir dossier;
    const QDateTime maintenant = QDateTime::currentDateTime();
    const QString vieux = journal_provinces::chemin_ecarte(dossier.path(), maintenant.addDays(-31));
    const QString recent =
        journal_provinces::chemin_ecarte(dossier.path(), maintenant.addDays(-29));
    QVERIFY(outils_test::ecrire_octets(vieux, entete_journal()));
    QVERIFY(outils_test::ecrire_octets(recent, entete_journal()));
    document_provinces d;
    journal_provinces journal(d, nullptr);
    journal.commencer(dossier.path(), QStringLiteral("Province.csv"), QByteArray());
    journal.attendre();
    const QString courant = journal_provinces::chemin_journal(dossier.path());
    QVERIFY(QFile::exists(courant));
    journal_provinces::nettoyer_ecartes(dossier.path(), 30);
    QVERIFY(!QFile::exists(vieux));
    QVERIFY(QFile::exists(recent));
    QVERIFY(QFile::exists(courant));
    journal.supprimer();
    journal.attendre();
    QVERIFY(!QFile::exists(courant));
    QVERIFY(QFile::exists(recent));
}

void test_journal::selection_en_texte_data() {
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QString>("texte");
    QTest::newRow("rien") << QList<int>{} << QString();
    QTest::newRow("une") << QList<int>{7} << QStringLiteral("7");
    QTest::newRow("suite et seules") << QList<int>{0, 1, 2, 5, 7, 8} << QStringLiteral("0-2;5;7-8");
    QTest::newRow("jusqu'au bout") << QList<int>{2017, 2018} << QStringLiteral("2017-2018");
}

void test_journal::selection_en_texte() {
    QFETCH(QList<int>, ids);
    QFETCH(QString, texte);
    drapeaux_selection choix;
    for (int id : ids)
        choix.fixer(id, 1);
    QCOMPARE(texte_selection(choix), texte);
}

QTEST_GUILESS_MAIN(test_journal)
#include "test_journal.moc"
