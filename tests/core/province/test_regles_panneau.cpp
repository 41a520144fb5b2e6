// The panel's rules without a window: the shared value of the columns, the choice of option,
// the decimal boxes and the reading of id lists.

#include "core/province/affichage.h"
#include "core/province/edition_panneau.h"
#include "core/province/nombres_colonnes.h"
#include "core/province/selection.h"
#include "core/province/validateur_cellule.h"

#include <QtTest>

using textes_ids = QList<QPair<int, QString>>;
// The alias is needed here: the comma in QPair<int, QString> would cut the macro's argument in
// two.
Q_DECLARE_METATYPE(textes_ids)

class test_regles_panneau : public QObject {
    Q_OBJECT
private slots:
    void valeur_partagee_data() {
        QTest::addColumn<textes_ids>("cellules"); // (id, text) of column 0, each id selected
        QTest::addColumn<QString>("attendu");
        QTest::newRow("rien de choisi") << textes_ids{} << "";
        QTest::newRow("une seule") << textes_ids{{7, "Tver"}} << "Tver";
        // Case is ignored in the comparison, accented letters included, and the spelling kept is
        // that of the first cell, id 2.
        QTest::newRow("casse") << textes_ids{{2, "tver"}, {9, "TVER"}} << "tver";
        QTest::newRow("accents et casse") << textes_ids{{2, "Évora"}, {9, "éVORA"}} << "Évora";
        QTest::newRow("casses alternées")
            << textes_ids{{2, "ab"}, {3, "AB"}, {4, "ab"}, {5, "AB"}, {6, "aB"}} << "ab";
        QTest::newRow("casses puis autre")
            << textes_ids{{2, "ab"}, {3, "AB"}, {4, "AB"}, {5, "ab"}, {6, "abc"}} << "null";
        // "null" is the answer for cells that differ, and it holds once given: a later cell equal
        // to the first, as in the next case, does not bring "a" back.
        QTest::newRow("différentes") << textes_ids{{2, "a"}, {3, "a"}, {4, "b"}} << "null";
        QTest::newRow("null reste null") << textes_ids{{2, "a"}, {3, "b"}, {4, "a"}} << "null";
        // The word premier in a cell counts as no value yet: followed by x the answer is x, and
        // alone, in the next case, an empty text.
        QTest::newRow("cellule premier puis autre")
            << textes_ids{{2, "PREMIER"}, {3, "x"}, {4, "x"}} << "x";
        QTest::newRow("cellule premier seule") << textes_ids{{2, "Premier"}} << "";
        // Here the cells really hold the word, so the first one's own "NULL" comes back, not the
        // lower-case mark for differing cells.
        QTest::newRow("cellule NULL") << textes_ids{{2, "NULL"}, {3, "null"}} << "NULL";
        QTest::newRow("province 0 comptée") << textes_ids{{0, "a"}, {5, "b"}} << "null";
        // An empty cell differs from a filled one, wherever it comes in the selection.
        QTest::newRow("0 puis vide") << textes_ids{{2, "0"}, {3, ""}} << "null";
        QTest::newRow("vide puis 0") << textes_ids{{2, ""}, {3, "0"}} << "null";
        QTest::newRow("vide entre deux") << textes_ids{{2, "x"}, {3, ""}, {4, "x"}} << "null";
        QTest::newRow("casses puis vide") << textes_ids{{2, "ab"}, {3, "AB"}, {4, ""}} << "null";
        QTest::newRow("vides seulement") << textes_ids{{2, ""}, {3, ""}} << "";
    }
    void valeur_partagee() {
        QFETCH(textes_ids, cellules);
        QFETCH(QString, attendu);
        table_provinces t;
        drapeaux_selection choisies;
        for (const auto& [id, texte] : cellules) {
            t.ecrire(id, 0, texte);
            choisies.fixer(id, 1);
        }
        // A province outside the selection never counts.
        t.ecrire(1, 0, QStringLiteral("autre"));
        const auto v = valeurs_partagees(t, choisies);
        QCOMPARE(v[0], attendu);
        // Worked out for one column alone: the same value, the other columns left as they were.
        std::array<QString, nb_colonnes> seule;
        // The fill marks the cells of the array, so the last check can tell a column left alone
        // from one worked out as empty: column 1 would otherwise give an empty text.
        seule.fill(QStringLiteral("avant"));
        const int colonnes[] = {0};
        valeurs_partagees(t, choisies, colonnes, seule);
        QCOMPARE(seule[0], attendu);
        QCOMPARE(seule[1], QStringLiteral("avant"));
    }

    void colonnes_independantes() {
        table_provinces t;
        drapeaux_selection choisies;
        // Columns 0, 1, 30 and 57 are worked out each on its own: equal texts, p4 against p8,
        // empty on both sides, and a difference of case, where id 4's "Fin" wins.
        for (int id : {4, 8}) {
            choisies.fixer(id, 1);
            t.ecrire(id, 0, QStringLiteral("même"));
            t.ecrire(id, 1, QStringLiteral("p%1").arg(id));
            t.ecrire(id, 57, id == 4 ? QStringLiteral("Fin") : QStringLiteral("FIN"));
        }
        const auto v = valeurs_partagees(t, choisies);
        QCOMPARE(v[0], QString::fromUtf8("même"));
        QCOMPARE(v[1], "null");
        QCOMPARE(v[30], QString());
        QCOMPARE(v[57], "Fin");
    }

    void option_affichee_data() {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("valeur");
        QTest::addColumn<int>("index");
        QTest::newRow("trouvée") << QStringList{"a", "b", "c"} << "b" << 1;
        QTest::newRow("casse") << QStringList{"a", "b", "c"} << "C" << 2;
        // Two options carry "x", at 0 and 2, and the higher index is the answer; ligne_de_code
        // below takes the first instead.
        QTest::newRow("la plus haute gagne") << QStringList{"x", "y", "x", "z"} << "x" << 2;
        QTest::newRow("aucune") << QStringList{"a", "b"} << "q" << -1;
        QTest::newRow("vide choisit un code vide") << QStringList{"a", "", "", "b"} << "" << 2;
        QTest::newRow("vide sans code vide") << QStringList{"a", "b"} << "" << -1;
        // The "null" of a mixed selection matches no option, not even one whose code is empty.
        QTest::newRow("mêlé") << QStringList{"a", ""} << "null" << -1;
    }
    void option_affichee() {
        QFETCH(QStringList, codes);
        QFETCH(QString, valeur);
        QFETCH(int, index);
        // The :: is needed: inside this method the plain name means the method itself.
        QCOMPARE(::option_affichee(codes, valeur), index);
    }

    // The line a code cell shows, in the panel's lists and in the table alike.
    void ligne_de_code_data() {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("valeur");
        QTest::addColumn<int>("ligne");
        QTest::newRow("trouvée") << QStringList{"a", "b", "c"} << "b" << 1;
        QTest::newRow("casse") << QStringList{"french", "GOLD"} << "gold" << 1;
        QTest::newRow("casse hors ASCII") << QStringList{"x", "Évora"} << "éVORA" << 1;
        // The codes are compared without regard to case, so "X" matches too, but the first match
        // wins.
        QTest::newRow("la première gagne") << QStringList{"x", "y", "X", "z"} << "x" << 0;
        QTest::newRow("aucune") << QStringList{"a", "b"} << "q" << -1;
        QTest::newRow("vide: le premier code vide") << QStringList{"a", "", "", "b"} << "" << 1;
        QTest::newRow("mêlé") << QStringList{"a", ""} << "null" << -1;
    }
    void ligne_de_code() {
        QFETCH(QStringList, codes);
        QFETCH(QString, valeur);
        QFETCH(int, ligne);
        table_langue t(int(codes.size()));
        for (qsizetype k = 0; k < codes.size(); ++k)
            t.entrees[size_t(k)] = {codes[k], QStringLiteral("texte %1").arg(k)};
        t.nb = int(codes.size());
        QCOMPARE(lignes_codes(t).ligne(valeur), ligne);
    }

    void decimale_data() {
        QTest::addColumn<bool>("ferocite");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("acceptee");
        QTest::addColumn<QString>("ecrit");
        QTest::addColumn<int>("position");
        // The position is the value times the steps in a unit: 10 for paire_efficacite, over 0..2,
        // and 4 for paire_ferocite, over 0..5, so both run from 0 to 20. Here 1.5 gives 15; the
        // comma is written as a point.
        QTest::newRow("virgule") << false << "1,5" << true << "1.5" << 15;
        // 0.25 stands at 2.5 steps and 0.35 at 3.5; a half goes to the even step, 2 and 4, while
        // the text keeps what was typed.
        QTest::newRow("demi pair") << false << "0.25" << true << "0.25" << 2;
        QTest::newRow("demi impair") << false << "0.35" << true << "0.35" << 4;
        // A text that is no number is accepted as it is, with position 0; the refused rows are
        // numbers out of range.
        QTest::newRow("lettres") << false << "abc" << true << "abc" << 0;
        QTest::newRow("négatif") << false << "-1" << false << "" << 0;
        // What follows a comma does not count for the range: 2,5 is accepted, written as 2.5 and
        // its position held at the top, 20. With a point, 2.01 is refused.
        QTest::newRow("au-delà après la virgule") << false << "2,5" << true << "2.5" << 20;
        QTest::newRow("borne haute") << false << "2" << true << "2" << 20;
        QTest::newRow("juste au-delà") << false << "2.01" << false << "" << 0;
        QTest::newRow("seule la première virgule") << false << "1,2,3" << true << "1.2,3" << 12;
        QTest::newRow("férocité 3") << true << "3" << true << "3" << 12;
        QTest::newRow("férocité 5") << true << "5" << true << "5" << 20;
        QTest::newRow("férocité 5.5") << true << "5.5" << false << "" << 0;
        // 0.3 x 4 = 1.2 steps, so the position is 1; the text stays 0.3 and does not move to 0.25.
        QTest::newRow("férocité 0,3") << true << "0,3" << true << "0.3" << 1;
    }
    void decimale() {
        QFETCH(bool, ferocite);
        QFETCH(QString, texte);
        QFETCH(bool, acceptee);
        QFETCH(QString, ecrit);
        QFETCH(int, position);
        const saisie_decimale s =
            verifier_decimale(ferocite ? paire_ferocite : paire_efficacite, texte);
        QCOMPARE(s.acceptee, acceptee);
        if (!acceptee) return;
        QCOMPARE(s.texte, ecrit);
        QCOMPARE(s.position, position);
    }

    void texte_curseur_data() {
        // The way back from decimale: position / 10 or position / 4, in the shortest form, so 10
        // gives "1" and 3 gives "0.3", with no trailing zeros.
        QTest::addColumn<bool>("ferocite");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("texte");
        QTest::newRow("0") << false << 0 << "0";
        QTest::newRow("0.3") << false << 3 << "0.3";
        QTest::newRow("0.7") << false << 7 << "0.7";
        QTest::newRow("1") << false << 10 << "1";
        QTest::newRow("1.9") << false << 19 << "1.9";
        QTest::newRow("2") << false << 20 << "2";
        QTest::newRow("0.25") << true << 1 << "0.25";
        QTest::newRow("0.75") << true << 3 << "0.75";
        QTest::newRow("4.5") << true << 18 << "4.5";
        QTest::newRow("5") << true << 20 << "5";
    }
    void texte_curseur() {
        QFETCH(bool, ferocite);
        QFETCH(int, position);
        QFETCH(QString, texte);
        QCOMPARE(::texte_curseur(ferocite ? paire_ferocite : paire_efficacite, position), texte);
    }

    void ids_lus_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("premier"); // the ids selected are premier..dernier
        QTest::addColumn<int>("dernier");
        // Each bound is rounded to the nearest id, a half to the even one: 2.5 gives 2 and 3.5
        // gives 4.
        QTest::newRow("demi vers pair") << "2.5" << 2 << 2;
        QTest::newRow("demi vers pair impair") << "3.5" << 4 << 4;
        // 2.5 becomes 2 as above; the range starts at 1, the lowest id of a range, whichever way
        // 0.5 rounds.
        QTest::newRow("plage décimale") << "0.5-2.5" << 1 << 2;
        QTest::newRow("exposant") << "2E3" << 2000 << 2000;
        QTest::newRow("exposant énorme") << "1-1E300" << 1 << id_max;
        QTest::newRow("énorme négatif") << "-1E300" << 1 << id_max;
        // The first "-" is the sign, so the range runs from -5 to the number after it.
        QTest::newRow("signe en tête") << "-5--2" << 1 << 5;
        // Bounds 0 and -1 make the loop that builds the expected list run no times: a range wholly
        // past the table selects nothing, rather than being cut to 2018.
        QTest::newRow("au-delà") << "2019-3000" << 0 << -1;
    }
    void ids_lus() {
        QFETCH(QString, texte);
        QFETCH(int, premier);
        QFETCH(int, dernier);
        drapeaux_selection d;
        lire_ids(texte, d);
        QList<int> choisis, attendus;
        for (int id = 0; id < nb_ids; ++id)
            if (d.valeur(id) != 0) choisis << id;
        for (int id = premier; id <= dernier; ++id)
            attendus << id;
        QCOMPARE(choisis, attendus);
    }

    // The list that names a selection: accepted by the box's check and read back as the same
    // selection.
    void liste_d_une_selection_data() {
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QString>("texte");
        QTest::newRow("rien") << QList<int>{} << "";
        QTest::newRow("une") << QList<int>{7} << "7";
        // Two neighbours stay apart with ";"; a dash is used from three ids on.
        QTest::newRow("deux de suite") << QList<int>{7, 8} << "7;8";
        QTest::newRow("trois de suite") << QList<int>{7, 8, 9} << "7-9";
        QTest::newRow("plage et seule")
            << QList<int>{31, 12, 13, 14, 15, 16, 17, 18, 19, 20} << "12-20;31";
        QTest::newRow("les bouts de la table") << QList<int>{1, 2, 3, id_max} << "1-3;2018";
    }
    void liste_d_une_selection() {
        QFETCH(QList<int>, ids);
        QFETCH(QString, texte);
        drapeaux_selection d;
        for (int id : ids)
            d.fixer(id, 1);
        QCOMPARE(texte_ids(d), texte);
        QVERIFY(!selection_refusee(texte));
        drapeaux_selection relue;
        lire_ids(texte, relue);
        for (int id = 0; id < nb_ids; ++id)
            QCOMPARE(relue.choisie(id), d.choisie(id));
    }

    void controle_syntaxe_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("refusee");
        QTest::newRow("vide") << "" << false;
        QTest::newRow("plages") << "1-5;7;9-10" << false;
        // The check is stricter than lire_ids, which does read a leading dash, as a sign: "-5--2"
        // selects 1..5 there.
        QTest::newRow("tiret en tête") << "-3" << true;
        QTest::newRow("point-virgule en tête") << ";3" << true;
        QTest::newRow("tiret après point-virgule") << "3;-4" << true;
        QTest::newRow("tab") << "3\t" << true;
        // An Arabic-Indic three: a Unicode digit, but not one of 0 to 9, so it is refused.
        QTest::newRow("chiffre non ASCII") << QString::fromUtf8("٣") << true;
    }
    void controle_syntaxe() {
        QFETCH(QString, texte);
        QFETCH(bool, refusee);
        QCOMPARE(selection_refusee(texte), refusee);
    }

    void ecritures() {
        // Goods also set the gold flag, whatever the code's case; Portugal before Spain.
        QCOMPARE(ecritures_option(u"production", u"Gold"),
                 (std::vector<ecriture>{{"Gold", col::production}, {"1", col::mine_or}}));
        // Both columns are written, so choosing Spain also clears Portugal; a name that is
        // neither, such as FRANCE, writes nothing.
        QCOMPARE(ecritures_option(u"tot", u"espagne"),
                 (std::vector<ecriture>{{"0", col::tot_portugal}, {"1", col::tot_espagne}}));
        QVERIFY(ecritures_option(u"tot", u"FRANCE").empty());
        QCOMPARE(ecritures_option(u"dt", u"3"), (std::vector<ecriture>{{"3", col::dt}}));
        QVERIFY(ecritures_option(u"inconnu", u"3").empty());
        // The flag is not the text written: océan(2) with false writes 1, production_plus with
        // true writes 0, and cote with true writes a word.
        QCOMPARE(ecriture_case(u"océan(2)", false), (ecriture{"1", col::galeres}));
        QCOMPARE(ecriture_case(u"production_plus", true), (ecriture{"0", col::production_plus}));
        QCOMPARE(ecriture_case(u"cote", true), (ecriture{"inland", col::cote}));
        // The result is optional: a name that is not such a box gives no write.
        QVERIFY(!ecriture_case(u"nom_province", true));
    }

    // The text boxes write the columns they show, and only those; the drawing numbers are
    // written back by a click, not typed.
    void colonnes_des_textes_data() {
        QTest::addColumn<QString>("controle");
        // A colonne of -1 means that the name belongs to no text box that writes a column.
        QTest::addColumn<int>("colonne");
        // The column numbers of the file's layout, written out here on purpose.
        const QList<QPair<const char*, int>> cas = {
            {"nom_province", 0},  {"taille", 4},      {"manpower", 10},  {"income", 11},
            {"mine", 17},         {"natif", 22},      {"nom_ville", 51}, {"rivière0", 52},
            {"rivière1", 53},     {"rivière2", 54},   {"ville(0)", -1},  {"Port(0)", -1},
            {"dessin_c(39)", -1}, {"efficacité", -1}, {"sélection", -1}};
        for (const auto& [controle, colonne] : cas)
            QTest::newRow(controle) << QString::fromUtf8(controle) << colonne;
    }
    void colonnes_des_textes() {
        QFETCH(QString, controle);
        QFETCH(int, colonne);
        QCOMPARE(colonne_texte(controle), colonne);
    }

    // The panel's text boxes and the table's editors share one validator: what a cell cannot
    // hold is dropped, the rest kept, and the cursor stays after the same kept character.
    void validateur_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("attendu");
        QTest::addColumn<int>("position_attendue");
        QTest::newRow("propre") << "Tver" << 2 << "Tver" << 2;
        // The dropped ";" lies before the cursor, which moves back from 3 to 2 and stays just
        // after "v".
        QTest::newRow("point-virgule tapé") << "Tv;er" << 3 << "Tver" << 2;
        // Seven characters, of which LF, CR and LF go, so the cursor at the end moves to 4.
        QTest::newRow("collé avec saut de ligne") << "ab\ncd\r\n" << 7 << "abcd" << 4;
        QTest::newRow("après le curseur") << "ab;c" << 1 << "abc" << 1;
        QTest::newRow("hors de la page de code") << QStringLiteral("a\u4e2db") << 3 << "ab" << 2;
        QTest::newRow("accents gardés")
            << QStringLiteral("\u00c9vora") << 5 << QStringLiteral("\u00c9vora") << 5;
    }
    void validateur() {
        QFETCH(QString, texte);
        QFETCH(int, position);
        QFETCH(QString, attendu);
        QFETCH(int, position_attendue);
        validateur_cellule v;
        // validate changes both arguments in place and still answers Acceptable after dropping
        // characters; texte and position hold the result from here on.
        QCOMPARE(v.validate(texte, position), QValidator::Acceptable);
        QCOMPARE(texte, attendu);
        QCOMPARE(position, position_attendue);
    }

    // The number columns and their ranges, one rule a column for the checks, the table and the
    // panel: the decimal columns take their pair's range and check.
    void regles_des_nombres_data() {
        QTest::addColumn<int>("colonne");
        QTest::addColumn<bool>("nombre");
        QTest::addColumn<bool>("entier");
        QTest::addColumn<QString>("bornes"); // "min..max", a side empty when open
        QTest::newRow("nom") << int(col::nom_province) << false << false << "";
        // ".." is a number column with both sides open, while an empty text is a column that has
        // no number rule.
        QTest::newRow("revenus") << int(col::income) << true << true << "..";
        QTest::newRow("côte") << int(col::cote) << false << false << "";
        QTest::newRow("mine d'or") << int(col::mine_or) << true << true << "0..1";
        QTest::newRow("tordesillas") << int(col::tot_portugal) << true << true << "0..1";
        // The same 0..5 and 0..2 as in decimale(); these columns are not whole numbers.
        QTest::newRow("férocité") << int(col::férocité) << true << false << "0..5";
        QTest::newRow("efficacité") << int(col::efficacité) << true << false << "0..2";
        QTest::newRow("port de mer") << int(col::port_mer) << true << true << "0..2018";
        QTest::newRow("variante") << int(col::dessin3_variante) << true << true << "0..7";
        QTest::newRow("ville x") << int(col::ville_x) << true << false << "..";
    }
    void regles_des_nombres() {
        QFETCH(int, colonne);
        QFETCH(bool, nombre);
        QFETCH(bool, entier);
        QFETCH(QString, bornes);
        // A null pointer means that the column holds no number; the test ends there, as no rule is
        // left to check.
        const regle_nombre* r = regle_nombre_de(colonne);
        QCOMPARE(r != nullptr, nombre);
        if (!r) return;
        QCOMPARE(r->colonne, colonne);
        QCOMPARE(r->entier, entier);
        auto borne = [](const std::optional<double>& b) {
            return b ? QString::number(*b) : QString();
        };
        QCOMPARE(borne(r->minimum) + QStringLiteral("..") + borne(r->maximum), bornes);
        // This asks for the same pair object on both sides, or null on both for a column without
        // one; the pair must also point back to the column.
        QCOMPARE(r->paire, paire_de_colonne(colonne));
        if (r->paire) QCOMPARE(r->paire->colonne, colonne);
    }
};

QTEST_MAIN(test_regles_panneau)
#include "test_regles_panneau.moc"
