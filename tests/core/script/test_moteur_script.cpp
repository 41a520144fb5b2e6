// Provinces as JavaScript objects: how each kind of column reads and writes, the column rules
// that refuse a whole run, select by expression, the calculator, one step per run, the time
// limit and what a script cannot reach.

#include "core/script/moteur_script.h"
#include "core/session/etat_application.h"
#include "provinces_essai.h"

#include <QtTest>
#include <memory>

using outils_test::remplir;

namespace {

struct cellule {
    int id;
    int colonne;
    const char16_t* texte;
};

constexpr cellule depart[] = {
    {1, col::nom_province, u"Paris"},  {1, col::culture, u"french"}, {1, col::income, u"12"},
    {1, col::cote, u"coastal"},        {1, col::région, u"france"},  {1, col::manpower, u"3"},
    {1, col::tot_portugal, u"1"},      {1, col::tot_espagne, u"0"},  {1, col::férocité, u"1.5"},
    {2, col::nom_province, u"Tunis"},  {2, col::culture, u"none"},   {2, col::income, u"2"},
    {2, col::région, u"maghreb"},      {2, col::manpower, u"0"},     {2, col::cote, u"inland"},
    {3, col::nom_province, u"Fez"},    {3, col::culture, u"berber"}, {3, col::income, u"5"},
    {3, col::région, u"maghreb"},      {3, col::manpower, u"#N/A"},  {3, col::glace, u"0"},
    {5, col::nom_province, u"Zurich"}, {5, col::income, u""},        {5, col::religion, u"0"},
};

} // namespace

class test_moteur_script : public QObject {
    Q_OBJECT

    std::unique_ptr<etat_application> etat;

    QString cell(int id, int c) const { return etat->provinces.cellule(id, c).toString(); }
    contexte_script contexte() const {
        return {*etat, etat->document, delai_script_defaut_ms, nullptr, {}};
    }
    resultat_script script(const QString& source, int delai_ms = delai_script_defaut_ms) {
        contexte_script x{*etat, etat->document, delai_ms, nullptr, {}};
        return executer_script(x, source, QStringLiteral("essai.js"));
    }
    QString lignes() const {
        QString t;
        for (int id = 0; id < nb_ids; ++id)
            t += etat->provinces.cellules_jointes(id, nb_colonnes).toString() + u'\n';
        return t;
    }

private slots:
    void init() {
        etat = std::make_unique<etat_application>();
        remplir(etat->cultures, {{"french", "French"}, {"berber", "Berber"}, {"none", "None"}});
        remplir(etat->regions, {{"france", "France"}, {"maghreb", "Maghreb"}});
        remplir(etat->productions, {{"wine", "Wine"}, {"gold", "Gold"}});
        remplir(etat->religions, {{"catholic", "Catholic"}, {"0", "Nothing"}});
        etat->message(message_numerote::ferocite_hors_bornes) = QStringLiteral("ferocity refused");
        for (const cellule& c : depart)
            etat->document.remplir(c.id, c.colonne, QStringView(c.texte));
    }

    void lecture_data() {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("nombre") << "province(1).income"
                                << "12";
        QTest::newRow("nombre vide") << "province(5).income"
                                     << "null";
        QTest::newRow("pas un nombre") << "province(3).manpower"
                                       << "null";
        QTest::newRow("décimale") << "province(1).férocité"
                                  << "1.5";
        QTest::newRow("texte") << "province(1).nom_province"
                               << "\"Paris\"";
        QTest::newRow("code") << "province(1).culture"
                              << "\"french\"";
        QTest::newRow("région accentuée") << "province(2).région"
                                          << "\"maghreb\"";
        QTest::newRow("côtière") << "province(1).cote"
                                 << "true";
        QTest::newRow("intérieure") << "province(2).cote"
                                    << "false";
        QTest::newRow("glace") << "province(3).glace"
                               << "false";
        QTest::newRow("tordesillas") << "province(1).tot_portugal"
                                     << "true";
        QTest::newRow("id") << "province(3).id"
                            << "3";
        QTest::newRow("absente") << "province(4)"
                                 << "null";
        QTest::newRow("ordre") << "provinces.map(function (p) { return p.id; })"
                               << "[1,2,3,5]";
        QTest::newRow("sélection") << "selection"
                                   << "[2,3]";
        QTest::newRow("codes") << "tavelmoor.codes(\"région\")"
                               << "[{\"code\":\"france\",\"texte\":\"France\"},"
                                  "{\"code\":\"maghreb\",\"texte\":\"Maghreb\"}]";
    }
    void lecture() {
        QFETCH(QString, expression);
        QFETCH(QString, attendu);
        etat->document.fixer_choix(2, 1);
        etat->document.fixer_choix(3, 1);
        const resultat_script r = script("tavelmoor.log(JSON.stringify(" + expression + "));");
        QVERIFY2(r.reussie(), qPrintable(r.message));
        QCOMPARE(r.journal, QStringList{attendu});
    }

    void ecriture_data() {
        QTest::addColumn<QString>("affectation");
        QTest::addColumn<int>("colonne");
        QTest::addColumn<QString>("attendu");
        QTest::addColumn<QString>("relu");
        QTest::newRow("nombre") << "p.income = p.income + 2" << int(col::income) << "14"
                                << "14";
        QTest::newRow("décimal") << "p.income = 2.5" << int(col::income) << "2.5"
                                 << "2.5";
        QTest::newRow("null vide") << "p.income = null" << int(col::income) << ""
                                   << "null";
        QTest::newRow("texte") << "p.nom_ville = \"Lyon\"" << int(col::nom_ville) << "Lyon"
                               << "\"Lyon\"";
        QTest::newRow("code par son texte")
            << "p.culture = \"BERBER\"" << int(col::culture) << "berber"
            << "\"berber\"";
        QTest::newRow("case décochée") << "p.cote = false" << int(col::cote) << "inland"
                                       << "false";
        QTest::newRow("case cochée") << "p.glace = true" << int(col::glace) << "1"
                                     << "true";
        QTest::newRow("curseur") << "p.férocité = 2.5" << int(col::férocité) << "2.5"
                                 << "2.5";
        QTest::newRow("virgule") << "p.férocité = \"3,5\"" << int(col::férocité) << "3.5"
                                 << "3.5";
        QTest::newRow("or et sa mine") << "p.production = \"gold\"" << int(col::mine_or) << "1"
                                       << "1";
        QTest::newRow("tordesillas") << "p.tot_espagne = true" << int(col::tot_portugal) << "0"
                                     << "false";
    }
    void ecriture() {
        QFETCH(QString, affectation);
        QFETCH(int, colonne);
        QFETCH(QString, attendu);
        QFETCH(QString, relu);
        const QString nom = colonne_nommee_de(colonne).nom.toString();
        const resultat_script r = script("var p = province(1); " + affectation +
                                         "; tavelmoor.log(JSON.stringify(p." + nom + "));");
        QVERIFY2(r.reussie(), qPrintable(r.message));
        QCOMPARE(r.journal, QStringList{relu});
        QVERIFY(appliquer_script(etat->document, r, QStringLiteral("essai")));
        QCOMPARE(cell(1, colonne), attendu);
    }

    // A refused value refuses the whole run, the writes before it included.
    void refus_data() {
        QTest::addColumn<QString>("affectation");
        QTest::addColumn<QString>("dans_message");
        QTest::newRow("férocité de 7") << "province(1).férocité = 7"
                                       << "ferocity refused";
        QTest::newRow("code absent") << "province(1).culture = \"klingon\""
                                     << "klingon";
        QTest::newRow("point-virgule") << "province(1).nom_province = \"a;b\""
                                       << "a;b";
        QTest::newRow("position") << "province(1).ville_x = 3"
                                  << "ville_x";
        QTest::newRow("pas un nombre") << "province(1).income = 0 / 0"
                                       << "NaN";
        QTest::newRow("id") << "province(1).id = 4"
                            << "essai.js:2: TypeError";
        QTest::newRow("colonne inconnue") << "province(1).incme = 4"
                                          << "incme";
        QTest::newRow("sélection") << "selection = [1, 4]"
                                   << "4";
        QTest::newRow("refus rattrapé") << "try { province(1).férocité = 9; } catch (e) {}"
                                        << "ferocity refused";
    }
    void refus() {
        QFETCH(QString, affectation);
        QFETCH(QString, dans_message);
        const QString avant = lignes();
        const resultat_script r = script("province(2).income = 99;\n" + affectation + ";\n");
        QVERIFY(!r.reussie());
        QVERIFY2(r.message.contains(dans_message), qPrintable(r.message));
        QVERIFY(r.ecritures.empty());
        QVERIFY(!appliquer_script(etat->document, r, QStringLiteral("essai")));
        QCOMPARE(lignes(), avant);
        QCOMPARE(etat->document.pile().count(), 0);
    }

    void refus_nomme_la_province() {
        const resultat_script r = script("province(3).férocité = 7;");
        QCOMPARE(r.issue, issue_script::refus);
        QVERIFY2(r.message.contains(u"3") && r.message.contains(u"Fez") &&
                     r.message.contains(u"férocité"),
                 qPrintable(r.message));
    }

    void selection_data() {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QList<int>>("attendus");
        QTest::newRow("région et revenu") << "région == \"maghreb\" && income < 3" << QList<int>{2};
        QTest::newRow("code différent") << "religion != \"0\"" << QList<int>{1, 2, 3};
        QTest::newRow("nul") << "manpower === null" << QList<int>{3, 5};
        QTest::newRow("booléen") << "cote" << QList<int>{1};
        QTest::newRow("math") << "Math.max(income, 4) == 5" << QList<int>{3};
        QTest::newRow("id") << "id > 2" << QList<int>{3, 5};
        QTest::newRow("aucune") << "false" << QList<int>{};
    }
    void selection() {
        QFETCH(QString, condition);
        QFETCH(QList<int>, attendus);
        const resultat_script r = selectionner_expression(contexte(), condition);
        QVERIFY2(r.reussie(), qPrintable(r.message));
        QCOMPARE(QList<int>(r.ids.begin(), r.ids.end()), attendus);
    }

    void expression_fautive_data() {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("dans_message");
        QTest::newRow("syntaxe") << "income >"
                                 << "expression:1:";
        QTest::newRow("inconnu") << "revenu > 2"
                                 << "revenu";
        QTest::newRow("vide") << "  "
                              << "";
    }
    void expression_fautive() {
        QFETCH(QString, condition);
        QFETCH(QString, dans_message);
        const resultat_script r = selectionner_expression(contexte(), condition);
        QCOMPARE(r.issue, issue_script::erreur);
        QVERIFY(r.ids.empty());
        QVERIFY(!r.message.isEmpty());
        QVERIFY2(r.message.contains(dans_message), qPrintable(r.message));
    }

    void calcul_data() {
        QTest::addColumn<int>("colonne");
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QStringList>("attendus"); // provinces 1, 2, 3, 5
        QTest::newRow("revenu + 2") << int(col::income) << "income + 2" << QList<int>{1, 2, 3, 5}
                                    << QStringList{"14", "4", "7", "2"};
        QTest::newRow("choisies") << int(col::income) << "income * 2" << QList<int>{2, 3}
                                  << QStringList{"12", "4", "10", ""};
        QTest::newRow("culture") << int(col::culture)
                                 << "culture == \"none\" ? \"berber\" : culture"
                                 << QList<int>{1, 2, 3}
                                 << QStringList{"french", "berber", "berber", ""};
        QTest::newRow("arrondi") << int(col::manpower) << "Math.round(income * 1.5)"
                                 << QList<int>{1, 2, 3} << QStringList{"18", "3", "8", ""};
    }
    void calcul() {
        QFETCH(int, colonne);
        QFETCH(QString, expression);
        QFETCH(QList<int>, ids);
        QFETCH(QStringList, attendus);
        const resultat_script r = calculer_colonne(contexte(), colonne, expression,
                                                   std::vector<int>(ids.begin(), ids.end()));
        QVERIFY2(r.reussie(), qPrintable(r.message));
        QVERIFY(appliquer_calcul(etat->document, *etat, r, colonne));
        const int tous[] = {1, 2, 3, 5};
        for (int k = 0; k < 4; ++k)
            QCOMPARE(cell(tous[k], colonne), attendus[k]);
    }

    void calcul_refuse() {
        const QString avant = lignes();
        const resultat_script r =
            calculer_colonne(contexte(), col::férocité, "income * 2", std::vector<int>{2, 3});
        QCOMPARE(r.issue, issue_script::refus);
        QVERIFY2(r.message.contains(u"Fez"), qPrintable(r.message));
        QVERIFY(!appliquer_calcul(etat->document, *etat, r, col::férocité));
        QCOMPARE(lignes(), avant);
    }

    // Three columns of two provinces, one step, undone byte for byte.
    void un_pas_par_script() {
        const QString avant = lignes();
        const resultat_script r = script("for (const p of provinces)\n"
                                         "    if (p.région == \"maghreb\") {\n"
                                         "        p.income = p.income * 2;\n"
                                         "        p.culture = \"french\";\n"
                                         "        p.cote = true;\n"
                                         "    }\n"
                                         "tavelmoor.log(\"fait\");\n");
        QVERIFY2(r.reussie(), qPrintable(r.message));
        QCOMPARE(r.journal, QStringList{"fait"});
        QVERIFY(appliquer_script(etat->document, r, QStringLiteral("doubler.js")));
        QCOMPARE(cell(2, col::income), "4");
        QCOMPARE(cell(3, col::culture), "french");
        QCOMPARE(cell(3, col::cote), "coastal");
        QCOMPARE(etat->document.pile().count(), 1);
        QCOMPARE(etat->document.pile().undoText(), "doubler.js");
        etat->document.pile().undo();
        QCOMPARE(lignes(), avant);
    }

    void selection_affectee() {
        const resultat_script r = script("selection = provinces.filter(function (p) {\n"
                                         "    return p.income >= 5; }).map(function (p) {\n"
                                         "    return p.id; });");
        QVERIFY2(r.reussie(), qPrintable(r.message));
        QVERIFY(!appliquer_script(etat->document, r, QStringLiteral("essai")));
        QVERIFY(etat->province_choisie.choisie(1) && etat->province_choisie.choisie(3));
        QVERIFY(!etat->province_choisie.choisie(2) && !etat->province_choisie.choisie(5));
    }

    // The fixture's first line is a write, so the lines named are those of the whole file.
    void erreur_et_sa_ligne_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("debut");
        QTest::newRow("exception") << "var a = 1;\nvar b = 2;\nthrow new Error(\"boum\");"
                                   << "essai.js:4: Error: boum";
        QTest::newRow("syntaxe") << "var a = 1;\nvar = ;\n"
                                 << "essai.js:3: SyntaxError";
        QTest::newRow("non déclarée") << "\n\nx = 3;"
                                      << "essai.js:4: ReferenceError";
        QTest::newRow("dans une fonction") << "function f() {\n    null.x;\n}\nf();"
                                           << "essai.js:3: TypeError";
    }
    void erreur_et_sa_ligne() {
        QFETCH(QString, source);
        QFETCH(QString, debut);
        const resultat_script r = script("province(1).income = 1;\n" + source);
        QCOMPARE(r.issue, issue_script::erreur);
        QVERIFY2(r.message.startsWith(debut), qPrintable(r.message));
        QVERIFY(r.ecritures.empty());
    }

    void delai() {
        const QString avant = lignes();
        const resultat_script r = script("province(1).income = 1;\nwhile (true) {}", 200);
        QCOMPARE(r.issue, issue_script::delai);
        QVERIFY2(r.message.contains(u"essai.js"), qPrintable(r.message));
        QVERIFY(!appliquer_script(etat->document, r, QStringLiteral("essai")));
        QCOMPARE(lignes(), avant);
    }

    void annulation() {
        controle_script c;
        c.annuler();
        contexte_script x{*etat, etat->document, delai_script_defaut_ms, &c, {}};
        const resultat_script r =
            executer_script(x, "province(1).income = 1;\nwhile (true) {}", "essai.js");
        QCOMPARE(r.issue, issue_script::annulee);
        QVERIFY(r.ecritures.empty());
    }

    // Nothing outside the provinces: no file, module, network, process.
    void hors_de_portee_data() {
        QTest::addColumn<QString>("source");
        QTest::newRow("import") << "import x from \"/etc/hostname\";";
        QTest::newRow("import dynamique") << "import(\"file:///etc/hostname\");";
        QTest::newRow("require") << "require(\"fs\").readFileSync(\"/etc/hostname\");";
        QTest::newRow("Qt.include") << "Qt.include(\"/etc/hostname\");";
        QTest::newRow("XMLHttpRequest") << "new XMLHttpRequest();";
        QTest::newRow("console") << "console.log(1);";
        QTest::newRow("fetch") << "fetch(\"http://localhost/\");";
    }
    void hors_de_portee() {
        QFETCH(QString, source);
        const resultat_script r = script("province(1).income = 1;\n" + source);
        QCOMPARE(r.issue, issue_script::erreur);
        QVERIFY2(r.message.startsWith(u"essai.js:"), qPrintable(r.message));
        QVERIFY(r.ecritures.empty());
    }
};

QTEST_GUILESS_MAIN(test_moteur_script)
#include "test_moteur_script.moc"
