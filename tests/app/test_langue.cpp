/*
 * Checks the reading of language files and the lookups made on the result: menu captions, error
 * texts and the list of files offered. Most tests build a small file from records, write it into a
 * fresh numbered folder, read it with lire_langue() and compare the tables in the state.
 * Capacities, letter case, order and fallbacks are pinned by exact values, so changing one of
 * these rules means changing the numbers here.
 */
#include "app/langue.h"
#include "common/cp1252.h"
#include "outils_test.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// A language file from (key, text) records, one a line, in the game's code page.
QByteArray langue(const QList<QPair<QString, QString>>& enregistrements) {
    // Quotes inside a key or a text are not escaped, so the records given must hold none.
    QByteArray b;
    for (const auto& [cle, texte] : enregistrements)
        b += "\"" + texte_vers_cp1252(cle) + "\",\"" + texte_vers_cp1252(texte) + "\"\r\n";
    return b;
}

// Goes through every slot of the table, the free ones included, so the callers cut the result with
// mid().
QStringList codes(const table_langue& t) {
    QStringList l;
    for (const paire_langue& p : t.entrees)
        l << p.code;
    return l;
}
QStringList textes(const table_langue& t) {
    QStringList l;
    for (const paire_langue& p : t.entrees)
        l << p.texte;
    return l;
}

} // namespace

class test_langue : public QObject {
    Q_OBJECT
    QTemporaryDir racine;
    // Goes up with each folder made and is not set back, so no test finds another's files.
    int numero = 0;

    QString nouveau_dossier() {
        const QString d = racine.filePath(QString::number(++numero));
        QDir().mkpath(d);
        return d;
    }
    // A state whose program folder holds one language file, already read.
    etat_application charger(const QByteArray& contenu, const QString& nom = "essai.lng") {
        etat_application e;
        e.dossier_programme = nouveau_dossier();
        outils_test::ecrire_octets(QDir(e.dossier_programme).filePath(nom), contenu);
        // The state asks for this name even when nom writes the file under another, which lets a
        // test vary the letter case on disk.
        e.LAN = QStringLiteral("essai.lng");
        const resultat_fichier r = lire_langue(e);
        // A failed reading is only logged here; the caller's comparisons are what fail the test.
        if (!r.ok) qWarning() << r.raison;
        return e;
    }

private slots:
    // Records are sorted into their tables by prefix and keep the file's order there; the culture
    // in the middle leaves no gap among the religions. The fourth code compared is the free slot
    // after the three.
    void ordre_du_fichier() {
        const etat_application e = charger(langue({{"RELIGION_sunni", "Sunni"},
                                                   {"RELIGION_catholic", "Catholic"},
                                                   {"CULTURE_han", "Han"},
                                                   {"RELIGION_shiite", "Shiite"}}));
        QCOMPARE(e.religions.nb, 3);
        QCOMPARE(codes(e.religions).mid(0, 4), (QStringList{"sunni", "catholic", "shiite", ""}));
        QCOMPARE(textes(e.religions).mid(0, 3), (QStringList{"Sunni", "Catholic", "Shiite"}));
        QCOMPARE(e.cultures.nb, 1);
        QCOMPARE(e.cultures.entrees[0].code, QStringLiteral("han"));
    }

    // Records r0 to r9 fill slots 0 to 9. Slot 10 still exists and must be blank in both code and
    // text.
    void moins_d_entrees_que_d_options() {
        QList<QPair<QString, QString>> r;
        for (int i = 0; i < 10; ++i)
            r << qMakePair(QStringLiteral("RELIGION_r%1").arg(i), QStringLiteral("R%1").arg(i));
        const etat_application e = charger(langue(r));
        QCOMPARE(e.religions.nb, 10);
        QCOMPARE(e.religions.entrees[9].code, QStringLiteral("r9"));
        QVERIFY(e.religions.entrees[10].code.isEmpty());
        QVERIFY(e.religions.entrees[10].texte.isEmpty());
    }

    // Records beyond a table's capacity are dropped; the records that follow still count.
    void au_dela_de_la_capacite() {
        // Of religions r0 to r12 the first 11 stay, r10 being the last; of oceans O0 to O4 the
        // first 3 stay. The TOT record comes after both overflows and shows that reading went on.
        QList<QPair<QString, QString>> r;
        for (int i = 0; i < 13; ++i)
            r << qMakePair(QStringLiteral("RELIGION_r%1").arg(i), QStringLiteral("R%1").arg(i));
        for (int i = 0; i < 5; ++i)
            r << qMakePair(QStringLiteral("OCEAN_o%1").arg(i), QStringLiteral("O%1").arg(i));
        r << qMakePair(QStringLiteral("TOT_0"), QStringLiteral("Aucun"));
        const etat_application e = charger(langue(r));
        QCOMPARE(e.religions.nb, 11);
        QCOMPARE(e.religions.entrees[10].code, QStringLiteral("r10"));
        QCOMPARE(e.nb_oceans, 3);
        QCOMPARE(e.oceans[2], QStringLiteral("O2"));
        QCOMPARE(e.tots.nb, 1);
    }

    // The prefix matches in any letter case, while the code after it keeps its own letters. A key
    // without the underscore and an unknown prefix add nothing, and the DC record behind them is
    // still read.
    void prefixes_sans_casse_et_codes_tels_quels() {
        const etat_application e = charger(langue({{"religion_Catholic", "a"},
                                                   {"Culture_HAN", "b"},
                                                   {"mess_bar(2)", "c"},
                                                   {"Erreur_guillemet", "d"},
                                                   {"TERRAIN", "sans souligné"},
                                                   {"INCONNU_x", "ignoré"},
                                                   {"DC_0", "0"}}));
        QCOMPARE(e.religions.entrees[0].code, QStringLiteral("Catholic"));
        QCOMPARE(e.cultures.entrees[0].code, QStringLiteral("HAN"));
        QCOMPARE(e.mess.entrees[0].code, QStringLiteral("bar(2)"));
        QCOMPARE(e.erreurs.entrees[0].code, QStringLiteral("guillemet"));
        QCOMPARE(e.terrains.nb, 0);
        QCOMPARE(e.dcs.nb, 1);
    }

    // COTE and PRODUCPLUS hold one text each, so the last record wins whatever follows the
    // underscore: COTE_b replaces COTE_a. Oceans pile up in file order instead, an empty code
    // being accepted, and the third slot stays empty.
    void textes_seuls() {
        const etat_application e = charger(langue({{"COTE_a", "Côtier"},
                                                   {"OCEAN_glace", "Glace"},
                                                   {"COTE_b", "Côte"},
                                                   {"PRODUCPLUS_", "Augmentable"},
                                                   {"OCEAN_", "Orage"},
                                                   {"PRODUCPLUS_x", "Plus"}}));
        QCOMPARE(e.texte_cote, QStringLiteral("Côte"));
        QCOMPARE(e.texte_producplus, QStringLiteral("Plus"));
        QCOMPARE(e.nb_oceans, 2);
        QCOMPARE(e.oceans[0], QStringLiteral("Glace"));
        QCOMPARE(e.oceans[1], QStringLiteral("Orage"));
        QVERIFY(e.oceans[2].isEmpty());
    }

    // The last argument of legende() asks for an exact match. Two records whose codes differ just
    // in letter case are both kept, as the exact lookup still finds Quit after Exit was read.
    void legendes_menu() {
        const etat_application e = charger(langue({{"MENU_MDIForm1.quitter", "Quit"},
                                                   {"menu_mdiform1.QUITTER", "Exit"},
                                                   {"MENU_form5.Label1", "Name"},
                                                   {"MENU_Form5.Command1", "Sans blanc"}}));
        // The later record wins, whatever its letter case, for a lookup without case.
        QCOMPARE(legende(e, u"MDIForm1.quitter", false), std::optional<QString>("Exit"));
        // Exact lookups see neither the other case nor a code without its trailing blank.
        QCOMPARE(legende(e, u"MDIForm1.quitter", true), std::optional<QString>("Quit"));
        QCOMPARE(legende(e, u"Form5.Label1", true), std::nullopt);
        QCOMPARE(legende(e, u"Form5.Command1 ", true), std::nullopt);
        QCOMPARE(legende(e, u"MDIForm1.langue", false), std::nullopt);
    }

    // The number in the code picks the slot, so the file's order does not matter: bar(3) comes
    // before BAR(1) and each lands in its place. Numbers 8 and 19 are beyond the lists. The record
    // mess02 comes after MESS2 and would replace its text if the leading zero were accepted.
    void barre_et_messages() {
        const etat_application e = charger(langue({{"MESS_bar(3)", "Port"},
                                                   {"MESS_BAR(1)", "Cartes"},
                                                   {"MESS_bar(8)", "hors liste"},
                                                   {"MESSAGE_mess18", "Langue changée"},
                                                   {"MESSAGE_MESS2", "Férocité refusée"},
                                                   {"MESSAGE_mess19", "hors liste"},
                                                   {"MESSAGE_mess02", "pas un code"}}));
        QCOMPARE(e.bar[1], QStringLiteral("Cartes"));
        QCOMPARE(e.bar[3], QStringLiteral("Port"));
        QVERIFY(e.bar[2].isEmpty());
        QCOMPARE(e.textes_mess[18], QStringLiteral("Langue changée"));
        QCOMPARE(e.textes_mess[2], QStringLiteral("Férocité refusée"));
        QVERIFY(e.textes_mess[1].isEmpty());
        // Looks through every slot, so that a dropped text cannot have landed under another
        // number.
        for (const QString& t : e.textes_mess)
            QVERIFY(!t.contains(QStringLiteral("hors liste")) &&
                    t != QStringLiteral("pas un code"));
    }

    // The file is written as Essai.LNG and asked for as essai.lng. The second record has a key but
    // no text and is not counted, so nb is 1, not 2.
    void nom_sans_casse_et_cle_sans_texte() {
        const etat_application e =
            charger(langue({{"TOL_0", "0"}}) + "\"TOL_1\"\r\n", QStringLiteral("Essai.LNG"));
        QCOMPARE(e.tols.nb, 1);
    }

    // A second reading starts from empty tables; a missing file leaves them all empty.
    void relecture_et_fichier_absent() {
        etat_application e = charger(langue({{"RELIGION_a", "A"},
                                             {"MESS_bar(1)", "B"},
                                             {"MESSAGE_mess1", "M"},
                                             {"COTE_", "C"},
                                             {"OCEAN_", "O"},
                                             {"ERREUR_guillemet", "G"}}));
        QCOMPARE(e.religions.nb, 1);
        // The second file holds a single TOL record, so anything else found after reading it would
        // be left over from the first.
        outils_test::ecrire_octets(QDir(e.dossier_programme).filePath("b.lng"),
                                   langue({{"TOL_0", "0"}}));
        e.LAN = QStringLiteral("b.lng");
        QVERIFY(lire_langue(e).ok);
        QCOMPARE(e.religions.nb, 0);
        QVERIFY(e.religions.entrees[0].code.isEmpty());
        QCOMPARE(e.tols.nb, 1);

        // A failed reading gives a reason and also empties the tables: the TOL entry read just
        // before is gone.
        e.LAN = QStringLiteral("absent.lng");
        const resultat_fichier r = lire_langue(e);
        QVERIFY(!r.ok);
        QVERIFY(!r.raison.isEmpty());
        QCOMPARE(e.tols.nb, 0);
        QVERIFY(e.tols.entrees[0].code.isEmpty());
        QVERIFY(e.bar[1].isEmpty() && e.textes_mess[1].isEmpty() && e.texte_cote.isEmpty());
        QCOMPARE(e.nb_oceans, 0);

        // No file name at all is a failure too.
        e.LAN.clear();
        QVERIFY(!lire_langue(e).ok);
    }

    // With nothing read, the known codes have built-in texts, and an unknown code gives an empty
    // one. The text for an unreadable file must keep both markers, %1 and %2.
    void textes_d_erreur() {
        const etat_application vide;
        const QString defaut = texte_erreur(vide, erreur_fichier_illisible);
        QVERIFY(defaut.contains(QStringLiteral("%1")) && defaut.contains(QStringLiteral("%2")));
        for (const QString& code :
             {erreur_fichier_non_ecrit, erreur_spr_illisibles, erreur_guillemet,
              erreur_langue_absente, erreur_bitmap_illisible})
            QVERIFY2(!texte_erreur(vide, code).isEmpty(), qPrintable(code));
        QVERIFY(texte_erreur(vide, QStringLiteral("ERREUR_inconnue")).isEmpty());

        // The file's text goes before the built-in one, the later record winning whatever its
        // letter case. The file may also bring a code that has no built-in text, and a code it
        // lacks falls back to the built-in one.
        const etat_application e =
            charger(langue({{"ERREUR_fichier_illisible", "first %1 %2"},
                            {"erreur_FICHIER_ILLISIBLE", "Cannot read %1: %2"},
                            {"ERREUR_inconnue", "Other"}}));
        QCOMPARE(texte_erreur(e, erreur_fichier_illisible), QStringLiteral("Cannot read %1: %2"));
        QCOMPARE(texte_erreur(e, QStringLiteral("ERREUR_inconnue")), QStringLiteral("Other"));
        QCOMPARE(texte_erreur(e, erreur_guillemet), texte_erreur(vide, erreur_guillemet));
    }

    void fichiers_de_langue() {
        const QString d = nouveau_dossier();
        // Eleven names are written and ten come back, sorted without regard to case: J.LNG follows
        // i.lng, and k.lng, the eleventh, is cut. They are written out of order so that the sort
        // is really tested.
        const QStringList noms = {"k.lng", "b.lng", "J.LNG", "a.lng", "c.Lng", "e.lng",
                                  "d.lng", "f.lng", "g.lng", "h.lng", "i.lng"};
        for (const QString& n : noms)
            outils_test::ecrire_octets(QDir(d).filePath(n), "");
        // These names begin with 0 and would sort to the front, so one wrongly accepted would show
        // in the result instead of falling past the tenth place. The folder made below, named like
        // a language file, plays the same part.
        for (const char* n : {"0.b.lng", "0.txt", "0lng", "0.lng.txt"})
            outils_test::ecrire_octets(QDir(d).filePath(QString::fromUtf8(n)), "");
        QDir(d).mkdir(QStringLiteral("0dossier.lng"));
        QCOMPARE(fichiers_langue(d), (QStringList{"a.lng", "b.lng", "c.Lng", "d.lng", "e.lng",
                                                  "f.lng", "g.lng", "h.lng", "i.lng", "J.LNG"}));
        QCOMPARE(fichiers_langue(nouveau_dossier()), QStringList{});
    }
};

// Runs on a core application, without a display. The class with Q_OBJECT is defined in this source
// file, so its moc output is included below.
QTEST_GUILESS_MAIN(test_langue)
#include "test_langue.moc"
