/*
 * Checks with Qt Test how a language file is read into an etat_application and how texts are then
 * looked up in it. Most tests build records in memory, write them to a fresh temporary folder,
 * read them with lire_langue and compare the tables or what legende, texte_erreur and the like
 * answer. The others read the shipped files under TAVELMOOR_LANG and hold them to the codes the
 * program uses. The program folder and the language setting must both be set before lire_langue is
 * called, since the reading takes the file's place and name from them. Tests build their own
 * states and share only the temporary root folder.
 */
#include "common/cp1252.h"
#include "core/lang/langue.h"
#include "core/province/colonnes.h"
#include "core/province/edition.h"
#include "core/session/etat_application.h"
#include "core/table/modele_tableau.h"
#include "outils_fichiers.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A language file from (key, text) records, one a line, in the game's code page.
QByteArray langue(const QList<QPair<QString, QString>>& enregistrements) {
    // The pair ("TOL_0", "0") becomes the line "TOL_0","0" with a carriage return and a line feed.
    // Quotation marks inside a key or a text are not escaped, so the pairs given here must hold
    // none.
    QByteArray b;
    for (const auto& [cle, texte] : enregistrements)
        b += "\"" + texte_vers_cp1252(cle) + "\",\"" + texte_vers_cp1252(texte) + "\"\r\n";
    return b;
}

// Walks the whole entrees array and not just the first nb entries, so the unused places come out
// as empty strings. Callers either cut the list with mid or expect a full table.
QStringList codes(const table_langue& t) {
    QStringList l;
    for (const paire_langue& p : t.entrees)
        l << p.code;
    return l;
}
// Goes through the entries in the same order as codes, so index i in both lists is the same
// record.
QStringList textes(const table_langue& t) {
    QStringList l;
    for (const paire_langue& p : t.entrees)
        l << p.texte;
    return l;
}

// Every caption code that the windows look up, as they spell it.
QStringList codes_des_fenetres() {
    // The uneven spellings are part of the codes: "Frame_colonie (4)" has a blank before its
    // parenthesis and "Frame_colonie(5)" has none. fichiers_livres looks each one up exactly and
    // also compares the list's length with the file's captions, so a caption added to the shipped
    // files must be added here too.
    QStringList l;
    for (const char* c : {"fichier",
                          "ouvrir_cartes",
                          "ouvrir_csv",
                          "gfx",
                          "enregister",
                          "enregistrer_direct",
                          "enregistrer_tel_quel",
                          "garder_copie",
                          "quitter",
                          "carte",
                          "carte_1",
                          "carte_2",
                          "carte_id",
                          "mode",
                          "normal",
                          "saisie",
                          "ville_menu",
                          "armées_menu",
                          "port_menu",
                          "manuf_menu",
                          "dessin_menu",
                          "graphisme",
                          "dessin_graph",
                          "propos",
                          "Frame_colonie(1)",
                          "Frame_colonie(2)",
                          "Frame_colonie(3)",
                          "Frame_colonie (4)",
                          "Frame_colonie(5)",
                          "Frame_colonie(6)",
                          "Frame_colonie(7)",
                          "Frame_economie (1)",
                          "Frame_economie(2)",
                          "Frame_economie(3)",
                          "Frame_economie (4)",
                          "Frame_terrain(1)",
                          "Frame_terrain (2)",
                          "Frame_terrain(4)",
                          "Frame_terrain(5)",
                          "Frame_terrain(6)",
                          "Command1",
                          "Command2",
                          "langue",
                          "fichiers_recents",
                          "zoom_plus",
                          "zoom_moins",
                          "zoom_100",
                          "zoom_tout",
                          "edition",
                          "annuler",
                          "retablir",
                          "historique",
                          "tableau_menu"})
        l << QStringLiteral("MDIForm1.") + QString::fromUtf8(c);
    // Adds the numbered codes of one control, both bounds included: serie("ville_graph", 1, 3)
    // gives MDIForm1.ville_graph(1), (2) and (3). The name goes through fromUtf8 because some of
    // them, such as "armée_graph", carry accents.
    auto serie = [&](const char* nom, int de, int a) {
        for (int i = de; i <= a; ++i)
            l << QStringLiteral("MDIForm1.%1(%2)").arg(QString::fromUtf8(nom)).arg(i);
    };
    serie("ville_graph", 1, 3);
    serie("armée_graph", 1, 4);
    serie("manuf_graph", 1, 2);
    serie("port_graph", 1, 2);
    serie("Frame_population", 1, 9);
    serie("Frame_coordonnées", 1, 8);
    serie("TabStrip1", 1, 5);
    for (int i = 1; i <= 6; ++i)
        l << QStringLiteral("Form2.Label%1").arg(i);
    l << "Form2.Command1"
      << "Form2.annuler"
      << "Form3.Command1"
      << "Form3.Command2"
      << "Form3.Command3"
      << "Form3.annuler";
    // Numbered by hand and not by serie, because these codes belong to Form3, start at 0 and have
    // a blank before the parenthesis: "Form3.Label1 (0)" to "Form3.Label1 (3)".
    for (int i = 0; i <= 3; ++i)
        l << QStringLiteral("Form3.Label1 (%1)").arg(i);
    // The blank that ends "Form5.Command1 " belongs to the code. An exact lookup tells it from
    // "Form5.Command1", as legendes_menu checks, so it must not be trimmed.
    l << "Form4.Command1"
      << "Form4.Command2"
      << "Form5.Label1"
      << "Form5.Command1 "
      << "question.Yes"
      << "question.No"
      << "about";
    return l;
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data is not a test itself:
// it fills the rows for the slot of the same name, which then runs once per row and takes its
// values with QFETCH.
class test_langue : public QObject {
    Q_OBJECT
    QTemporaryDir racine;
    // Members are initialised in the order of their declaration, and this one is built from the
    // path of racine, so racine must stay declared above it. The temporary folder is removed when
    // racine is destroyed.
    outils_test::dossiers_numerotes dossiers{racine.path()};

    // Tests count on a separate folder for each call: fichiers_de_langue, for one, fills a first
    // folder and expects a second one to list no language file.
    QString nouveau_dossier() { return dossiers.nouveau(); }
    // A state whose program folder holds one language file, already read.
    etat_application charger(const QByteArray& contenu, const QString& nom = "essai.lng") {
        // The setting is "essai.lng" whatever nom says; nom changes only the name on disk. A test
        // can thus store the file as "Essai.LNG" and check that the reading still finds it.
        etat_application e;
        e.dossier_programme = nouveau_dossier();
        outils_test::ecrire_octets(QDir(e.dossier_programme).filePath(nom), contenu);
        e.reglages.fixer(cle_reglage::lan, QStringLiteral("essai.lng"));
        const resultat_fichier r = lire_langue(e);
        // A helper that returns a value cannot use QVERIFY, which returns from the function with
        // nothing. The reason is therefore only printed, and a failed reading shows up in the
        // caller's comparisons.
        if (!r.ok) qWarning() << r.raison;
        return e;
    }

private slots:
    void ordre_du_fichier() {
        const etat_application e = charger(langue({{"RELIGION_sunni", "Sunni"},
                                                   {"RELIGION_catholic", "Catholic"},
                                                   {"CULTURE_han", "Han"},
                                                   {"RELIGION_shiite", "Shiite"}}));
        // The culture record stands between the second and third religions, yet leaves no gap:
        // each table numbers its own records in the order of the file.
        QCOMPARE(e.religions.nb, 3);
        // The fourth code lies past nb and must be empty, which shows that nothing was written
        // beyond the three records read.
        QCOMPARE(codes(e.religions).mid(0, 4), (QStringList{"sunni", "catholic", "shiite", ""}));
        QCOMPARE(textes(e.religions).mid(0, 3), (QStringList{"Sunni", "Catholic", "Shiite"}));
        QCOMPARE(e.cultures.nb, 1);
        QCOMPARE(e.cultures.entrees[0].code, QStringLiteral("han"));
    }

    void code_enregistrable_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("admis");
        QTest::newRow("simple") << "catholic" << true;
        // The euro sign and "Œ" exist in Windows-1252 but not in Latin-1, so a check made against
        // Latin-1 would wrongly refuse this row.
        QTest::newRow("accents du code 1252") << "é€Œ" << true;
        // An empty code is admitted: it adds neither a separator nor a line break to what is
        // stored.
        QTest::newRow("vide") << "" << true;
        QTest::newRow("point-virgule") << "ca;tholic" << false;
        QTest::newRow("saut de ligne") << "a\nb" << false;
        QTest::newRow("retour chariot") << "a\r" << false;
        // The Greek capital omega has no byte in Windows-1252, so it could not be written back as
        // it was read.
        QTest::newRow("hors du code 1252") << "Ω" << false;
    }
    void code_enregistrable() {
        QFETCH(QString, code);
        QFETCH(bool, admis);
        // The leading :: is needed because this slot has the same name as the function under test
        // and would hide it.
        QCOMPARE(::code_enregistrable(code), admis);
    }

    // A code that would add a field to a province line is refused where it is read: its entry
    // stays empty, the next record keeps its place, and the record is listed for the warning.
    // Captions, messages and status texts never reach a cell and keep their ";".
    void codes_refuses_data() {
        QTest::addColumn<QString>("prefixe");
        QTest::addColumn<bool>("refuse");
        // These prefixes fill the tables whose codes can be stored in a province, so "a;b" must be
        // refused for each of them. The prefix also serves as the row's name, which tells which
        // table failed.
        for (const char* p :
             {"CULTURE_", "PRODUCTION_", "RELIGION_", "CONTINENT_", "REGION_", "TOT_", "TERRAIN_",
              "CLIMAT_", "COT_", "DC_", "TOL_", "SERG_", "AIRE_"})
            QTest::newRow(p) << QString::fromLatin1(p) << true;
        QTest::newRow("MENU_") << "MENU_" << false;
        QTest::newRow("MESSAGE_") << "MESSAGE_" << false;
        QTest::newRow("MESS_") << "MESS_" << false;
        // Prefixes are recognised without regard to case, so the refusal has to follow the same
        // rule; otherwise a record in small letters would slip a ";" into a table.
        QTest::newRow("en minuscules") << "religion_" << true;
    }
    void codes_refuses() {
        QFETCH(QString, prefixe);
        QFETCH(bool, refuse);
        // Pairs each prefix of the data rows with the table it fills. A prefix added to the rows
        // needs its entry here, spelled alike, because value() gives a null member pointer for an
        // unknown key and the test would then dereference it.
        const QHash<QString, table_langue etat_application::*> tables = {
            {"CULTURE_", &etat_application::cultures},
            {"PRODUCTION_", &etat_application::productions},
            {"RELIGION_", &etat_application::religions},
            {"religion_", &etat_application::religions},
            {"CONTINENT_", &etat_application::continents},
            {"REGION_", &etat_application::regions},
            {"TOT_", &etat_application::tots},
            {"TERRAIN_", &etat_application::terrains},
            {"CLIMAT_", &etat_application::climats},
            {"COT_", &etat_application::cots},
            {"DC_", &etat_application::dcs},
            {"TOL_", &etat_application::tols},
            {"SERG_", &etat_application::serges},
            {"AIRE_", &etat_application::aires},
            {"MENU_", &etat_application::menus},
            {"MESSAGE_", &etat_application::messages},
            {"MESS_", &etat_application::mess}};
        etat_application e;
        e.dossier_programme = nouveau_dossier();
        e.reglages.fixer(cle_reglage::lan, QStringLiteral("essai.lng"));
        // For "CULTURE_" the file holds CULTURE_a;b and then CULTURE_apres. The first is the code
        // under test; the second shows where the next record lands once the first has been
        // refused.
        outils_test::ecrire_octets(
            QDir(e.dossier_programme).filePath(e.reglages.lan()),
            langue({{prefixe + "a;b", "Coupé"}, {prefixe + "apres", "Après"}}));
        QStringList refuses;
        QVERIFY(lire_langue(e, &refuses).ok);
        const table_langue& t = e.*tables.value(prefixe);
        // The count is 2 in both cases, since a refused record still uses up its entry. With
        // "CULTURE_" the codes are an empty string and "apres"; with "MENU_" they are "a;b" and
        // "apres".
        QCOMPARE(t.nb, 2);
        QCOMPARE(codes(t).mid(0, 2),
                 (QStringList{refuse ? QString() : QStringLiteral("a;b"), "apres"}));
        QCOMPARE(textes(t).mid(0, 2),
                 (QStringList{refuse ? QString() : QStringLiteral("Coupé"), "Après"}));
        // The list for the warning takes the whole record as the file spells it, quotation marks
        // included and without its line end. For an admitted prefix it stays empty.
        QCOMPARE(refuses, refuse ? QStringList{"\"" + prefixe + "a;b\",\"Coupé\""} : QStringList{});
    }

    void moins_d_entrees_que_d_options() {
        QList<QPair<QString, QString>> r;
        // Ten records, r0 to r9, for a table that has room for eleven. The last place must
        // therefore stay empty, in code and in text, and nb must tell the filled entries from the
        // spare one.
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
        QList<QPair<QString, QString>> r;
        // Thirteen religions, r0 to r12, meet a table of eleven: r10 is the last one kept, while
        // r11 and r12 are dropped.
        for (int i = 0; i < 13; ++i)
            r << qMakePair(QStringLiteral("RELIGION_r%1").arg(i), QStringLiteral("R%1").arg(i));
        // Five oceans meet a list of three, so "O2" is the last one kept. The TOT_ record at the
        // very end must still be read, which shows that a full table does not stop the reading.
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

    // The captions' table holds more than the 94 records it once held; up to 94 read as
    // before, and past its capacity the extra records are dropped.
    void menus_au_dela_de_94_data() {
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("lus");
        // The second number is the count expected in the table: the smaller of the records written
        // and the capacity of 128. In the last row, 131 records are written and m128, m129 and
        // m130 are lost.
        QTest::newRow("94") << 94 << 94;
        QTest::newRow("98") << 98 << 98;
        QTest::newRow("capacité") << 128 << 128;
        QTest::newRow("au-delà") << 131 << 128;
    }
    void menus_au_dela_de_94() {
        QFETCH(int, records);
        QFETCH(int, lus);
        QList<QPair<QString, QString>> r;
        for (int i = 0; i < records; ++i)
            r << qMakePair(QStringLiteral("MENU_m%1").arg(i), QStringLiteral("M%1").arg(i));
        // A message placed after all the captions shows that the reading goes on past a full
        // captions' table. It is read back through its enumerator, which stands for message number
        // 1.
        r << qMakePair(QStringLiteral("MESSAGE_mess1"), QStringLiteral("suivant"));
        const etat_application e = charger(langue(r));
        QCOMPARE(e.menus.nb, lus);
        // Checks both sides of the limit. With 131 records and 128 read, m127 must give "M127",
        // while m128 must give nothing at all, as the built-in captions have no such code either.
        QCOMPARE(legende(e, QStringLiteral("m%1").arg(lus - 1), true),
                 QStringLiteral("M%1").arg(lus - 1));
        QCOMPARE(legende(e, QStringLiteral("m%1").arg(lus), true), std::nullopt);
        QCOMPARE(e.message(message_numerote::efficacite_hors_bornes), QStringLiteral("suivant"));
    }

    void prefixes_sans_casse_et_codes_tels_quels() {
        // Only the prefix is compared without case; what follows the underscore is stored as
        // spelled, so "Culture_HAN" gives "HAN". A key without its underscore, "TERRAIN", and an
        // unknown prefix are passed over, and the DC_ record behind them still counts.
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

    void textes_seuls() {
        // COTE_ and PRODUCPLUS_ each fill a single text, whatever follows the prefix, so the later
        // record replaces the earlier: "Côte" takes the place of "Côtier". OCEAN_ records fill a
        // list in file order instead, and what follows their prefix is not used as a position.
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

    void legendes_menu() {
        // The last argument of legende chooses the lookup: true compares the code exactly, false
        // ignores its case. The two records for the same caption differ only in case, so each kind
        // of lookup can be seen to pick its own.
        etat_application e = charger(langue({{"MENU_MDIForm1.quitter", "Quit"},
                                             {"menu_mdiform1.QUITTER", "Exit"},
                                             {"MENU_form5.Label1", "Name"},
                                             {"MENU_Form5.Command1", "Sans blanc"}}));
        // A caption the file lacks is the carried English one.
        QCOMPARE(legende(e, u"MDIForm1.carte_2", true), std::optional<QString>("Map &2"));
        // The file's own records, without the built-in ones:
        e.integre = nullptr;
        // The later record wins, whatever its letter case, for a lookup without case.
        QCOMPARE(legende(e, u"MDIForm1.quitter", false), std::optional<QString>("Exit"));
        // Exact lookups see neither the other case nor a code without its trailing blank.
        QCOMPARE(legende(e, u"MDIForm1.quitter", true), std::optional<QString>("Quit"));
        QCOMPARE(legende(e, u"Form5.Label1", true), std::nullopt);
        QCOMPARE(legende(e, u"Form5.Command1 ", true), std::nullopt);
        // Now that integre is null there is nothing to fall back on, so a caption missing from the
        // file gives no value. The carte_2 lookup above has to come before integre is cleared for
        // that same reason.
        QCOMPARE(legende(e, u"MDIForm1.langue", false), std::nullopt);
    }

    void barre_et_messages() {
        // The number inside the code decides the place, not the order of the records: "bar(3)"
        // comes first in the file and still fills bar[3]. The code is matched without case here,
        // so "BAR(1)" and "MESS2" are found as well.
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
        QCOMPARE(e.message(message_numerote::nouvelle_langue), QStringLiteral("Langue changée"));
        QCOMPARE(e.message(message_numerote::ferocite_hors_bornes),
                 QStringLiteral("Férocité refusée"));
        // "mess19" lies past the last message, and "mess02" is not another spelling of "mess2".
        // Their texts must be dropped, not land in some other message, so the whole list is
        // searched for them.
        for (const QString& t : e.textes_mess)
            QVERIFY(!t.contains(QStringLiteral("hors liste")) &&
                    t != QStringLiteral("pas un code"));
    }

    void nom_sans_casse_et_cle_sans_texte() {
        // The file is stored as "Essai.LNG" while the setting asks for "essai.lng". The second
        // record has a key but no text, so it is not counted and nb stays at 1.
        const etat_application e =
            charger(langue({{"TOL_0", "0"}}) + "\"TOL_1\"\r\n", QStringLiteral("Essai.LNG"));
        QCOMPARE(e.tols.nb, 1);
    }

    // A second reading starts from empty tables; a missing file leaves them all empty.
    void relecture_et_fichier_absent() {
        // Fills one record of several kinds, tables and single texts alike, so that anything left
        // over after the next readings would show.
        etat_application e = charger(langue({{"RELIGION_a", "A"},
                                             {"MESS_bar(1)", "B"},
                                             {"MESSAGE_mess1", "M"},
                                             {"COTE_", "C"},
                                             {"OCEAN_", "O"},
                                             {"ERREUR_guillemet", "G"}}));
        QCOMPARE(e.religions.nb, 1);
        // The second file has a single TOL_ record. All that the first file gave must be gone
        // after it is read, not just overwritten where the new file has something to put.
        outils_test::ecrire_octets(QDir(e.dossier_programme).filePath("b.lng"),
                                   langue({{"TOL_0", "0"}}));
        e.reglages.fixer(cle_reglage::lan, QStringLiteral("b.lng"));
        // Every reading is told to the views, one that fails too (the tables were emptied).
        QSignalSpy lue(&e.document, &document_provinces::langue_lue);
        QVERIFY(lire_langue(e).ok);
        QCOMPARE(lue.count(), 1);
        QCOMPARE(e.religions.nb, 0);
        QVERIFY(e.religions.entrees[0].code.isEmpty());
        QCOMPARE(e.tols.nb, 1);

        e.reglages.fixer(cle_reglage::lan, QStringLiteral("absent.lng"));
        const resultat_fichier r = lire_langue(e);
        QVERIFY(!r.ok);
        QVERIFY(!r.raison.isEmpty());
        // The entry read from b.lng is cleared although the reading fails, so a failed change of
        // language does not leave the former file's codes in place.
        QCOMPARE(e.tols.nb, 0);
        QVERIFY(e.tols.entrees[0].code.isEmpty());
        QVERIFY(e.bar[1].isEmpty() && e.texte_cote.isEmpty());
        QCOMPARE(e.nb_oceans, 0);

        // An empty setting names no file and must be reported as a failure, like a name that is
        // not found.
        e.reglages.fixer(cle_reglage::lan, QString());
        QVERIFY(!lire_langue(e).ok);
        // Three readings since the spy was set up: b.lng, absent.lng and the empty name. The first
        // one, made by charger, came before the spy and is not counted.
        QCOMPARE(lue.count(), 3);
    }

    // A message that the language file lacks, or gives without text, is the built-in text of
    // the language asked for (the French text for a French file, the shipped English one for
    // any other), never an empty box; so is every message when the file is missing.
    void messages_absents_data() {
        QTest::addColumn<QByteArray>("contenu"); // empty: no language file at all
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("reference"); // the shipped file whose texts stand in
        // Message 2 has a text of its own and message 5 has a record with an empty one, so message
        // 5 must be replaced just like those that have no record at all.
        const QByteArray sans_messages =
            langue({{"MESSAGE_mess2", "Férocité refusée"}, {"MESSAGE_mess5", ""}});
        QTest::newRow("sans enregistrement de message") << sans_messages << "essai.lng"
                                                        << "english.lng";
        // The capital in "Francais.lng" checks that the French file is recognised by its name
        // whatever the case; otherwise the missing messages would come out in English.
        QTest::newRow("français sans enregistrement de message") << sans_messages << "Francais.lng"
                                                                 << "francais.lng";
        QTest::newRow("fichier absent") << QByteArray() << "absent.lng"
                                        << "english.lng";
        QTest::newRow("fichier français absent") << QByteArray() << "francais.lng"
                                                 << "francais.lng";
    }
    void messages_absents() {
        QFETCH(QByteArray, contenu);
        QFETCH(QString, nom);
        QFETCH(QString, reference);
        // Reads the shipped file of the expected language first. Its texts serve as the reference,
        // so the test need not repeat them and stays right when a shipped text is reworded.
        etat_application livre;
        livre.dossier_programme = QStringLiteral(TAVELMOOR_LANG);
        livre.reglages.fixer(cle_reglage::lan, reference);
        QVERIFY(lire_langue(livre).ok);
        etat_application e;
        e.dossier_programme = nouveau_dossier();
        e.reglages.fixer(cle_reglage::lan, nom);
        // Empty contents mean that no file is written. The reading then has to fail, yet the
        // messages must still be filled in, as the loop below checks.
        if (!contenu.isEmpty())
            outils_test::ecrire_octets(QDir(e.dossier_programme).filePath(nom), contenu);
        QCOMPARE(lire_langue(e).ok, !contenu.isEmpty());
        // Messages are numbered from 1. With a file, number 2 must keep the file's own text and
        // the seventeen others must match the reference; without one, all eighteen must match it.
        for (int n = 1; n <= 18; ++n) {
            const QString attendu = n == 2 && !contenu.isEmpty()
                                        ? QStringLiteral("Férocité refusée")
                                        : livre.textes_mess[size_t(n)];
            QVERIFY(!attendu.isEmpty());
            QCOMPARE(e.textes_mess[size_t(n)], attendu);
        }
        // The program's own records and the captions follow the same rule.
        QCOMPARE(texte_erreur(e, erreur_guillemet), texte_erreur(livre, erreur_guillemet));
        QCOMPARE(legende(e, u"MDIForm1.quitter", false),
                 legende(livre, u"MDIForm1.quitter", false));
    }

    void textes_d_erreur() {
        // A state that has read no file answers with the built-in texts, so this shows what the
        // program says before any language is loaded.
        const etat_application vide;
        const QString defaut = texte_erreur(vide, erreur_fichier_illisible);
        // Both places must be there, because the message is completed with two values; a text
        // without "%2" would lose the second one.
        QVERIFY(defaut.contains(QStringLiteral("%1")) && defaut.contains(QStringLiteral("%2")));
        for (const QString& code :
             {erreur_fichier_non_ecrit, erreur_spr_illisibles, erreur_guillemet,
              erreur_langue_absente, erreur_bitmap_illisible, erreur_nom_gfx_utilise,
              erreur_spr_partiel, erreur_coordonnee_x, erreur_codes_refuses, erreur_lignes_reglages,
              erreur_chemin_hors_code})
            QVERIFY2(!texte_erreur(vide, code).isEmpty(), qPrintable(code));
        // An unknown code gives an empty text, not the code itself. The check on the other codes
        // relies on this: a text missing from the built-in ones comes back empty and fails.
        QVERIFY(texte_erreur(vide, QStringLiteral("ERREUR_inconnue")).isEmpty());

        // The same error is given twice in different case, and the later record must win. The
        // third code has no built-in text but must still be found once the file provides it.
        const etat_application e =
            charger(langue({{"ERREUR_fichier_illisible", "first %1 %2"},
                            {"erreur_FICHIER_ILLISIBLE", "Cannot read %1: %2"},
                            {"ERREUR_inconnue", "Other"}}));
        QCOMPARE(texte_erreur(e, erreur_fichier_illisible), QStringLiteral("Cannot read %1: %2"));
        QCOMPARE(texte_erreur(e, QStringLiteral("ERREUR_inconnue")), QStringLiteral("Other"));
        // What the file lacks is the shipped English text, the file's name being no French one.
        etat_application anglais;
        anglais.dossier_programme = QStringLiteral(TAVELMOOR_LANG);
        anglais.reglages.fixer(cle_reglage::lan, QStringLiteral("english.lng"));
        QVERIFY(lire_langue(anglais).ok);
        QCOMPARE(texte_erreur(e, erreur_guillemet), texte_erreur(anglais, erreur_guillemet));
    }

    void fichiers_livres_data() {
        QTest::addColumn<QString>("nom");
        QTest::newRow("anglais") << "english.lng";
        QTest::newRow("français") << "francais.lng";
    }
    // The shipped files fill every table, carry every caption code once, and give the same
    // codes in the same order, so that a change of language never changes what is stored.
    void fichiers_livres() {
        QFETCH(QString, nom);
        // The raw bytes are checked before any reading. Equal counts of line feeds and of CR LF
        // pairs mean that no line feed stands alone, and the count of records further down relies
        // on those line ends.
        const QByteArray octets =
            outils_test::lire_octets(QStringLiteral(TAVELMOOR_LANG "/") + nom);
        QVERIFY(octets.endsWith("\r\n"));
        QCOMPARE(octets.count("\r\n"), octets.count('\n'));
        // Windows-1252, not UTF-8: no "é" written as two bytes.
        QVERIFY(!octets.contains("\xc3\xa9"));

        etat_application e;
        e.dossier_programme = QStringLiteral(TAVELMOOR_LANG);
        e.reglages.fixer(cle_reglage::lan, nom);
        QVERIFY(lire_langue(e).ok);

        // Every record of the program's own texts finds room in its table: a full table would
        // drop the later ones without a word, and their messages would fall back unseen.
        const std::pair<const char*, table_langue catalogue_langue::*> propres[] = {
            {"MENU_", &catalogue_langue::menus},
            {"ERREUR_", &catalogue_langue::erreurs},
            {"INFO_", &catalogue_langue::infos},
            {"VERIF_", &catalogue_langue::verifs},
            {"ETAPE_", &catalogue_langue::etapes},
            {"TABLEAU_", &catalogue_langue::textes_tableau},
            {"SCRIPT_", &catalogue_langue::textes_script},
            {"COMPARER_", &catalogue_langue::textes_comparer}};
        // The pointers are to members of catalogue_langue but are applied to the state itself,
        // which works because etat_application derives from it.
        for (const auto& [prefixe, table] : propres) {
            // The line break and quotation mark in front of the prefix keep a "MENU_" inside some
            // text from being counted. A record on the file's very first line has no break before
            // it, so that line must not hold one of these prefixes. Unlike the reading, the count
            // minds the case of the prefix.
            const int dans_le_fichier = int(octets.count("\r\n\"" + QByteArray(prefixe)));
            QVERIFY2(dans_le_fichier > 0, prefixe);
            QVERIFY2((e.*table).nb == dans_le_fichier,
                     qPrintable(QStringLiteral("%1: %2 records, %3 read")
                                    .arg(QLatin1String(prefixe))
                                    .arg(dans_le_fichier)
                                    .arg((e.*table).nb)));
        }

        // The English file is the reference for the order of codes. In the English row it is
        // compared with itself, so it is the French row that shows whether the two files agree.
        etat_application reference;
        reference.dossier_programme = QStringLiteral(TAVELMOOR_LANG);
        reference.reglages.fixer(cle_reglage::lan, QStringLiteral("english.lng"));
        QVERIFY(lire_langue(reference).ok);

        // Only tables that must be full to capacity are listed. The captions and the error texts
        // have spare room and are checked by their codes further down.
        const table_langue etat_application::*pleines[] = {
            &etat_application::cultures,    &etat_application::religions,
            &etat_application::productions, &etat_application::continents,
            &etat_application::regions,     &etat_application::aires,
            &etat_application::terrains,    &etat_application::climats,
            &etat_application::tots,        &etat_application::dcs,
            &etat_application::tols,        &etat_application::cots,
            &etat_application::serges,      &etat_application::messages,
            &etat_application::mess};
        for (auto membre : pleines) {
            const table_langue& t = e.*membre;
            QCOMPARE(t.nb, t.capacite());
            QSet<QString> vus_codes, vus_textes;
            for (const paire_langue& p : t.entrees) {
                QVERIFY2(!p.code.isEmpty() && !p.texte.isEmpty(), qPrintable(p.code));
                // Codes go into the set in small letters, so two codes that differ only in case
                // count as one and make the set smaller than the capacity. Texts are compared as
                // they are.
                vus_codes << p.code.toLower();
                vus_textes << p.texte;
            }
            // The panel finds a combo line's code by its text, an option by its code.
            QCOMPARE(vus_codes.size(), qsizetype(t.capacite()));
            QCOMPARE(vus_textes.size(), qsizetype(t.capacite()));
            QCOMPARE(codes(t), codes(reference.*membre));
        }
        // The exact list is fixed, not just its size, because these codes are what a province
        // stores: renaming or reordering them in a language file must fail here.
        QCOMPARE(codes(e.tots), (QStringList{"0", "PORTUGAL", "ESPAGNE"}));
        QVERIFY(codes(e.productions).contains(QStringLiteral("gold")));
        QCOMPARE(e.nb_oceans, 3);
        for (const QString& t : e.oceans)
            QVERIFY(!t.isEmpty());
        QVERIFY(!e.texte_cote.isEmpty() && !e.texte_producplus.isEmpty());
        // Starts at 1 because the bar's texts and the messages are numbered from 1; the entry at
        // index 0 is not checked.
        for (size_t n = 1; n < e.bar.size(); ++n)
            QVERIFY2(!e.bar[n].isEmpty(), qPrintable(QString::number(n)));
        for (size_t n = 1; n < e.textes_mess.size(); ++n)
            QVERIFY2(!e.textes_mess[n].isEmpty(), qPrintable(QString::number(n)));

        const QStringList attendus = codes_des_fenetres();
        QStringList menus;
        // Takes the codes from the table itself and not through legende, which would answer with a
        // built-in caption and hide a record that the file lacks.
        for (int i = 0; i < e.menus.nb; ++i)
            menus << e.menus.entrees[size_t(i)].code;
        for (const QString& code : attendus) {
            QVERIFY2(menus.count(code) == 1, qPrintable(code));
            QVERIFY(!legende(e, code, true).value_or(QString()).isEmpty());
        }
        // With each expected code found exactly once, equal sizes leave no room for a caption that
        // the windows never look up. There are 109 such codes, which fits in the table of 128.
        QCOMPARE(menus.size(), attendus.size());

        // Every column the user edits names its steps, and the file names every step.
        const QStringList etapes = codes_etapes();
        for (const colonne_nommee& c : colonnes_nommees()) {
            // Columns under these three rules need no step of their own name. Any other column
            // must have its name among codes_etapes, or an edit made in it would have no name in
            // the history.
            const bool editee = c.edition != regle_edition::aucune &&
                                c.edition != regle_edition::avec_autre &&
                                c.edition != regle_edition::position;
            if (editee) QVERIFY2(etapes.contains(c.nom.toString()), qPrintable(c.nom.toString()));
        }
        for (const QString& code : etapes) {
            // Searches the table and not texte_etape, whose fallback would hide a missing record.
            // Two records for one step fail as well, since the count must be exactly 1.
            int trouves = 0;
            for (int i = 0; i < e.etapes.nb; ++i)
                if (e.etapes.entrees[size_t(i)].code == code &&
                    !e.etapes.entrees[size_t(i)].texte.isEmpty())
                    ++trouves;
            QVERIFY2(trouves == 1, qPrintable(code));
            // The names that carry the step's words and counts keep both places.
            if (texte_etape(etat_application{}, code).contains(u'%'))
                for (const char* place : {"%1", "%2"})
                    QVERIFY2(texte_etape(e, code).contains(QLatin1String(place)), qPrintable(code));
        }
        // Each step was found once, so equal counts mean that the file names no step unknown to
        // the program.
        QCOMPARE(e.etapes.nb, int(etapes.size()));

        // Every key the program asks for is in both files: they are the only fallback.
        for (const QString& code : {erreur_fichier_illisible,
                                    erreur_fichier_non_ecrit,
                                    erreur_spr_illisibles,
                                    erreur_guillemet,
                                    erreur_langue_absente,
                                    erreur_bitmap_illisible,
                                    erreur_nom_gfx_utilise,
                                    erreur_spr_partiel,
                                    erreur_coordonnee_y,
                                    erreur_codes_refuses,
                                    erreur_lignes_reglages,
                                    erreur_chemin_hors_code,
                                    erreur_coordonnee_x,
                                    erreur_bitmap_introuvable,
                                    erreur_bitmap_ouverture,
                                    erreur_bitmap_lecture,
                                    erreur_bitmap_inconnu,
                                    erreur_bitmap_tronque,
                                    erreur_bitmap_trop_grand,
                                    erreur_carte_illisible,
                                    erreur_carte_autre_taille,
                                    erreur_cartes_en_cours,
                                    erreur_cartes_perdues,
                                    question_provinces_vides,
                                    bouton_annuler,
                                    bouton_details_montrer,
                                    bouton_details_cacher,
                                    erreur_cellule_trop_longue,
                                    question_enregistrer_avant,
                                    question_remplacer,
                                    question_sur_place,
                                    question_non_garde,
                                    bouton_enregistrer_quand_meme,
                                    question_fichier_change,
                                    bouton_ecraser,
                                    bouton_relire,
                                    erreur_journal_ecriture,
                                    erreur_journal_fichier,
                                    erreur_retenus_mis_de_cote,
                                    erreur_retenus_refuses,
                                    erreur_pas_de_province,
                                    erreur_valeur_coupee}) {
            // The table stores the code without its prefix, so "ERREUR_" is put back before
            // comparing: the entry "guillemet" matches "ERREUR_guillemet". The table is searched
            // directly because texte_erreur would answer with the built-in text for a missing
            // record.
            bool present = false;
            for (int i = 0; i < e.erreurs.nb; ++i)
                present |= QStringLiteral("ERREUR_") + e.erreurs.entrees[size_t(i)].code == code;
            QVERIFY2(present, qPrintable(code));
            // The file's text takes the same values as the built-in one.
            const QString texte = texte_erreur(e, code);
            const QString defaut = texte_erreur(etat_application{}, code);
            // The comparison works both ways: a text that lacks a place would drop a value, and
            // one with a place too many would show a bare "%2" to the user.
            for (const QString& marque : {QStringLiteral("%1"), QStringLiteral("%2")})
                QCOMPARE(texte.contains(marque), defaut.contains(marque));
        }
        // The same two checks for the information texts, which can take a third value, hence the
        // "%3".
        for (const QString& code :
             {info_provinces_lues, info_enregistre, info_non_garde, info_non_garde_court,
              info_lignes_ecartees, info_champs_en_plus, info_valeurs_56_58, info_sans_place,
              info_sans_place_une, info_port_mer, info_journal_question, info_journal_change,
              info_journal_perdus, info_journal_differences, info_journal_cellule,
              info_journal_restaure}) {
            const QString texte = texte_info(e, code);
            const QString defaut = texte_info(etat_application{}, code);
            bool present = false;
            for (int i = 0; i < e.infos.nb; ++i)
                present |= QStringLiteral("INFO_") + e.infos.entrees[size_t(i)].code == code;
            QVERIFY2(present, qPrintable(code));
            for (const QString& marque :
                 {QStringLiteral("%1"), QStringLiteral("%2"), QStringLiteral("%3")})
                QCOMPARE(texte.contains(marque), defaut.contains(marque));
        }
    }

    void francais_du_code_1252() {
        etat_application e;
        e.dossier_programme = QStringLiteral(TAVELMOOR_LANG);
        e.reglages.fixer(cle_reglage::lan, QStringLiteral("francais.lng"));
        QVERIFY(lire_langue(e).ok);
        QCOMPARE(legende(e, u"MDIForm1.Frame_population(5)", false),
                 std::optional<QString>(QStringLiteral("Région")));
        // Here the code itself has an accent, so the lookup succeeds only if keys are decoded from
        // the code page as well as texts.
        QCOMPARE(legende(e, u"MDIForm1.armées_menu", true),
                 std::optional<QString>(QStringLiteral("&Armées")));
        // The curly apostrophe and "œ" are the bytes 92 and 9C in Windows-1252, where Latin-1 has
        // control characters. Reading the file as Latin-1 would pass the accent checks above and
        // fail here.
        QCOMPARE(legende(e, u"MDIForm1.Frame_population(9)", true),
                 std::optional<QString>(QStringLiteral("Main-d’œuvre")));
    }

    void un_mot_par_chose_data() {
        // The same thing in two places of a language file (or of the built-in texts) has one
        // word: the table's header, the panel's caption and the history's step.
        QTest::addColumn<QString>("fichier");
        QTest::newRow("français") << "francais.lng";
        QTest::newRow("anglais") << "english.lng";
        // An empty name means that no file is read, so the test below looks at the built-in texts
        // of a fresh state.
        QTest::newRow("intégrés") << "";
    }
    void un_mot_par_chose() {
        QFETCH(QString, fichier);
        etat_application e;
        if (!fichier.isEmpty()) {
            e.dossier_programme = QStringLiteral(TAVELMOOR_LANG);
            e.reglages.fixer(cle_reglage::lan, fichier);
            QVERIFY(lire_langue(e).ok);
        }
        // These two comparisons need a file that has been read, since they set its captions and
        // its list of oceans against the table's headers. The storm is the second ocean, at index
        // 1.
        if (!fichier.isEmpty()) {
            QCOMPARE(texte_tableau(e, u"manpower"),
                     legende(e, u"MDIForm1.Frame_population(9)", false).value_or(QString()));
            QCOMPARE(texte_tableau(e, u"orage"), e.oceans[1]);
        }
        // The history's step and the table's header must agree in all three rows, the built-in
        // texts included.
        QCOMPARE(texte_etape(e, u"manpower"), texte_tableau(e, u"manpower"));
        QCOMPARE(texte_etape(e, u"orage"), texte_tableau(e, u"orage"));
        // The built-in row is expected to give the French words too: without a file, the table's
        // headers are in French. Only the English file is exempt.
        if (fichier != u"english.lng") {
            QCOMPARE(texte_tableau(e, u"manpower"), QStringLiteral("Main-d’œuvre"));
            QCOMPARE(texte_tableau(e, u"orage"), QStringLiteral("Tempête"));
        }
    }

    void accents_et_pluriels_francais() {
        etat_application e;
        e.dossier_programme = QStringLiteral(TAVELMOOR_LANG);
        e.reglages.fixer(cle_reglage::lan, QStringLiteral("francais.lng"));
        QVERIFY(lire_langue(e).ok);
        // The "&" marks the letter used as the menu's keyboard shortcut. It stands before the "d",
        // so the shortcut is a plain letter and not the accented capital.
        QCOMPARE(legende(e, u"MDIForm1.edition", true),
                 std::optional<QString>(QStringLiteral("É&dition")));
        // The singular and the plural are separate texts because the verb changes along with the
        // noun. The blank at the end of each prefix makes sure that the verb is a whole word, so
        // "avait" would not pass for "a".
        QVERIFY(texte_info(e, info_sans_place_une).startsWith(u"%1 province a "));
        QVERIFY(texte_info(e, info_sans_place).startsWith(u"%1 provinces ont "));
    }

    void fichiers_de_langue() {
        const QString d = nouveau_dossier();
        // Eleven valid names, out of order and in mixed case. The expected list is sorted without
        // case and stops at ten: "J.LNG" comes after "i.lng", and "k.lng" is the one left out.
        const QStringList noms = {"k.lng", "b.lng", "J.LNG", "a.lng", "c.Lng", "e.lng",
                                  "d.lng", "f.lng", "g.lng", "h.lng", "i.lng"};
        for (const QString& n : noms)
            outils_test::ecrire_octets(QDir(d).filePath(n), "");
        // None of these may be listed: a second dot in the name, another extension, no dot at all,
        // or ".lng" in the middle. All begin with "0", so one accepted by mistake would sort first
        // and push "J.LNG" off the list.
        for (const char* n : {"0.b.lng", "0.txt", "0lng", "0.lng.txt"})
            outils_test::ecrire_octets(QDir(d).filePath(QString::fromUtf8(n)), "");
        // A folder whose name ends in ".lng" must not be taken for a language file.
        QDir(d).mkdir(QStringLiteral("0dossier.lng"));
        QCOMPARE(fichiers_langue(d), (QStringList{"a.lng", "b.lng", "c.Lng", "d.lng", "e.lng",
                                                  "f.lng", "g.lng", "h.lng", "i.lng", "J.LNG"}));
        QCOMPARE(fichiers_langue(nouveau_dossier()), QStringList{});
    }
};

// Runs the tests under a QCoreApplication, without a graphical interface, so nothing here may
// create a window or a widget. The moc file is included below because a class with Q_OBJECT
// defined in a .cpp file needs its generated code in the same unit.
QTEST_GUILESS_MAIN(test_langue)
#include "test_langue.moc"
