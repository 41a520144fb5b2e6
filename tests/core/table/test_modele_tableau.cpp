// The province table as a table: its rows and what its cells show, the sort orders, the filter
// expressions, the checks of typed and pasted values, and how it follows the document.

#include "core/lang/langue.h"
#include "core/session/etat_application.h"
#include "core/table/filtre_tableau.h"
#include "core/table/modele_tableau.h"
#include "core/tools/copier_coller.h"
#include "core/tools/verification.h"
#include "provinces_essai.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>

using outils_test::remplir;

namespace {

// The text is a plain UTF-16 pointer, so the table below can be built at compile time; init()
// wraps it in a QStringView.
struct cellule {
    int id;
    int colonne;
    const char16_t* texte;
};

// Six provinces; id 4 holds a culture the language file lacks, id 8 an income that is no
// number, id 7 no income.
constexpr cellule depart[] = {
    {1, col::nom_province, u"Paris"},
    {1, col::culture, u"french"},
    {1, col::income, u"12"},
    {1, col::cote, u"coastal"},
    {2, col::nom_province, u"évreux"},
    {2, col::culture, u"iberian"},
    {2, col::income, u"5"},
    {3, col::nom_province, u"Zurich"},
    {3, col::culture, u"german"},
    {3, col::income, u"100"},
    {4, col::nom_province, u"arles"},
    {4, col::culture, u"basque"},
    {4, col::income, u"5.5"},
    {7, col::nom_province, u"Le Puy"},
    {7, col::culture, u"FRENCH"},
    {8, col::nom_province, u"Ébène"},
    {8, col::income, u"#N/A"},
};

} // namespace

class test_modele_tableau : public QObject {
    Q_OBJECT

    std::unique_ptr<etat_application> etat;
    // Each object is built on the one before: the model on the document and the state, the filter
    // on the model.
    std::unique_ptr<modele_tableau> modele;
    std::unique_ptr<filtre_tableau> filtre;

    // Reads the rows through the filter, so the list shows at once which provinces pass and in
    // what order they stand.
    QList<int> ids_montres() const {
        QList<int> ids;
        for (int l = 0; l < filtre->rowCount(); ++l)
            ids << filtre->id_de_ligne(l);
        return ids;
    }
    // The model's row, not the filter's; -1 when the province has no row. Ask again after an edit
    // that can add or remove rows, since the ones below move: province 7 is at row 4, and at row 5
    // while province 5 exists.
    int ligne(int id) const { return modele->ligne_de_id(id); }
    // Reads the stored text from the provinces themselves, past the model, so an edit is checked
    // where it lands.
    QString cell(int id, int c) const { return etat->provinces.cellule(id, c).toString(); }
    // Starts from an empty set of flags, so an id that is not listed is not selected.
    void choisir(const QList<int>& ids) {
        drapeaux_selection d;
        for (int id : ids)
            d.fixer(id, 1);
        etat->document.choisir(d);
    }

private slots:
    // Qt Test calls this before each case and before each row of its data, so no edit, selection
    // or undo step passes from one to the next.
    void init() {
        etat = std::make_unique<etat_application>();
        remplir(etat->cultures,
                {{"french", "French"}, {"iberian", "Iberian"}, {"german", "German"}});
        // GOLD is stored in capitals so that the cases can tell a code given back as the list
        // spells it from one kept as typed.
        remplir(etat->productions, {{"clo", "Cloth"}, {"GOLD", "Gold"}, {"wine", "Wine"}});
        // A text found nowhere else, by which raison_du_refus() knows that the refusal came from
        // the state's messages.
        etat->message(message_numerote::ferocite_hors_bornes) = QStringLiteral("ferocity refused");
        // Filling the document makes no undo step: the cases below count the steps from 0. It
        // comes before the model is built, so the six provinces are there from the start.
        for (const cellule& c : depart)
            etat->document.remplir(c.id, c.colonne, QStringView(c.texte));
        modele = std::make_unique<modele_tableau>(etat->document, *etat);
        filtre = std::make_unique<filtre_tableau>(*modele);
    }
    // Taken down in the reverse order of init(), so that neither the filter nor the model outlives
    // what it was built on.
    void cleanup() {
        filtre.reset();
        modele.reset();
        etat.reset();
    }

    void lignes_et_cellules() {
        // One row per province holding a cell, in id order, and one column per column.
        QCOMPARE(ids_montres(), (QList<int>{1, 2, 3, 4, 7, 8}));
        QCOMPARE(modele->columnCount(), nb_colonnes);
        // The row header is the province's id and not the row number: the third row shows 3, but
        // the fifth would show 7.
        QCOMPARE(modele->headerData(ligne(3), Qt::Vertical, Qt::DisplayRole).toInt(), 3);
        // A code shows its text, with the code in the tooltip; case does not count.
        const QModelIndex paris = modele->index(ligne(1), col::culture);
        // The three roles differ: the cell shows the text "French", while the tooltip and the
        // editor get the stored code "french".
        QCOMPARE(paris.data().toString(), QStringLiteral("French"));
        QCOMPARE(paris.data(Qt::ToolTipRole).toString(), QStringLiteral("french"));
        QCOMPARE(paris.data(Qt::EditRole).toString(), QStringLiteral("french"));
        // Province 7 stores "FRENCH", which finds the same entry of the language list.
        QCOMPARE(modele->index(ligne(7), col::culture).data().toString(), QStringLiteral("French"));
        QVERIFY(!paris.data(modele_tableau::role_code_inconnu).toBool());
        // An unknown code shows as itself, marked.
        const QModelIndex arles = modele->index(ligne(4), col::culture);
        QCOMPARE(arles.data().toString(), QStringLiteral("basque"));
        QVERIFY(arles.data(modele_tableau::role_code_inconnu).toBool());
        QVERIFY(arles.data(Qt::ToolTipRole).toString().contains(u"basque"));
        QVERIFY(arles.data(Qt::ForegroundRole).isValid());
        // A check column shows a box; positions are not edited here.
        QCOMPARE(modele->index(ligne(1), col::cote).data(Qt::CheckStateRole).toInt(),
                 int(Qt::Checked));
        // Province 2 has no cell in this column at all, and an empty cell is an unchecked box.
        QCOMPARE(modele->index(ligne(2), col::cote).data(Qt::CheckStateRole).toInt(),
                 int(Qt::Unchecked));
        QVERIFY(!(modele->flags(modele->index(0, col::ville_x)) & Qt::ItemIsEditable));
        QVERIFY(modele->flags(modele->index(0, col::income)) & Qt::ItemIsEditable);
    }

    void marques_data() {
        // A cell written into province 2: what it shows, whether it is marked in red (and
        // italics for an unknown code), and a part of its tooltip.
        QTest::addColumn<int>("colonne");
        QTest::addColumn<QString>("cellule");
        QTest::addColumn<QString>("montre");
        QTest::addColumn<bool>("rouge");
        QTest::addColumn<bool>("italique");
        QTest::addColumn<QString>("infobulle");
        // init() loads no language file, so the text expected is the built-in one.
        const QString aucun = QStringLiteral("Aucun");
        // The game's "none" values: the "none" text, in the normal style, the code as tooltip.
        QTest::newRow("religion 0") << int(col::religion) << "0" << aucun << false << false << "0";
        QTest::newRow("culture none")
            << int(col::culture) << "none" << aucun << false << false << "none";
        // The capital N shows that a "none" value is known in any case, and that the tooltip keeps
        // it as stored.
        QTest::newRow("production nothing")
            << int(col::production) << "Nothing" << aucun << false << false << "Nothing";
        QTest::newRow("aire -") << int(col::aire) << "-" << aucun << false << false << "-";
        QTest::newRow("continent -")
            << int(col::continent) << "-" << aucun << false << false << "-";
        // The same texts where they mean nothing stay unknown codes.
        QTest::newRow("religion -") << int(col::religion) << "-"
                                    << "-" << true << true << "-";
        QTest::newRow("culture 0") << int(col::culture) << "0"
                                   << "0" << true << true << "0";
        // A number column's text that is not a number: red, the check's reason as tooltip.
        QTest::newRow("revenus x1y") << int(col::income) << "x1y"
                                     << "x1y" << true << false << "x1y";
        // A decimal is no valid income and is marked, although the sort and the filter still read
        // 5.5 as a number.
        QTest::newRow("revenus décimal") << int(col::income) << "5.5"
                                         << "5.5" << true << false << "5.5";
        // Positions cannot be edited in the table, but a wrong text already stored there is marked
        // like any other.
        QTest::newRow("position x") << int(col::ville_x) << "x"
                                    << "x" << true << false << "x";
        QTest::newRow("revenus nombre") << int(col::income) << "12"
                                        << "12" << false << false << "";
        QTest::newRow("revenus négatif") << int(col::income) << "-3"
                                         << "-3" << false << false << "";
        // An empty income is not marked although the check lists it; the case stops before
        // comparing the two.
        QTest::newRow("revenus vide") << int(col::income) << ""
                                      << "" << false << false << "";
        QTest::newRow("nom") << int(col::nom_province) << "x1y"
                             << "x1y" << false << false << "";
    }
    void marques() {
        QFETCH(int, colonne);
        QFETCH(QString, cellule);
        QFETCH(QString, montre);
        QFETCH(bool, rouge);
        QFETCH(bool, italique);
        QFETCH(QString, infobulle);
        const ecriture_cellule e{2, colonne, cellule};
        // Written straight through the document, which does not judge the value as setData() does.
        // That is how a wrong text can get into a cell here.
        etat->document.agir(QStringLiteral("essai"), std::span(&e, 1));
        const QModelIndex i = modele->index(ligne(2), colonne);
        QCOMPARE(i.data().toString(), montre);
        QCOMPARE(i.data(Qt::ForegroundRole).isValid(), rouge);
        QCOMPARE(i.data(modele_tableau::role_code_inconnu).toBool(), italique);
        // Red alone means a text that is no valid number; red with a font of its own means an
        // unknown code.
        QCOMPARE(i.data(Qt::FontRole).isValid(), italique);
        const QString bulle = i.data(Qt::ToolTipRole).toString();
        // When no tooltip is expected there must be none at all. The tooltip found is printed on
        // failure.
        QVERIFY2(infobulle.isEmpty() ? bulle.isEmpty() : bulle.contains(infobulle),
                 qPrintable(bulle));
        // A mark and the check say the same; an empty number cell, which the check lists, has
        // no text to mark.
        if (cellule.isEmpty()) return;
        const std::vector<probleme> p = verifier_provinces(*etat, etat->provinces);
        // The starting provinces have faults of their own, such as "basque" in province 4, so only
        // the cell just written counts.
        const bool signale = std::any_of(p.begin(), p.end(), [&](const probleme& k) {
            return k.id == 2 && k.colonne == colonne;
        });
        QCOMPARE(signale, rouge);
        if (rouge && !italique)
            QVERIFY(std::any_of(p.begin(), p.end(), [&](const probleme& k) {
                // For a number column the tooltip is the check's own text, word for word, and not
                // merely a similar one.
                return k.id == 2 && k.colonne == colonne && k.texte == bulle;
            }));
    }

    void legendes() {
        QCOMPARE(modele->headerData(col::income, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Revenus"));
        remplir(etat->textes_tableau, {{"income", "Income"}});
        // The model is told that the language texts have changed before its captions are read
        // again.
        modele->langue_lue();
        QCOMPARE(modele->headerData(col::income, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Income"));
        // The tooltip keeps the column's own name in small letters, so it can still be found when
        // the caption is translated.
        QVERIFY(modele->headerData(col::income, Qt::Horizontal, Qt::ToolTipRole)
                    .toString()
                    .contains(u"income"));
    }

    void fichiers_livres_data() {
        QTest::addColumn<QString>("fichier");
        QTest::newRow("anglais") << "english.lng";
        QTest::newRow("français") << "francais.lng";
    }
    void fichiers_livres() {
        // Each shipped file captions every column and gives every text of the table.
        QFETCH(QString, fichier);
        // A state of its own, because reading a language file would replace the lists that init()
        // has set up.
        etat_application e;
        e.dossier_programme = QStringLiteral(TAVELMOOR_LANG);
        e.reglages.fixer(cle_reglage::lan, fichier);
        QVERIFY(lire_langue(e).ok);
        QStringList codes;
        for (int i = 0; i < e.textes_tableau.nb; ++i)
            codes << e.textes_tableau.entrees[size_t(i)].code;
        // Each column name is a code the language file must hold, so a new column needs its
        // caption in both files.
        for (const colonne_nommee& c : colonnes_nommees())
            QVERIFY2(codes.contains(c.nom.toString()), qPrintable(c.nom.toString()));
        for (const char* code : {"code_inconnu",
                                 "aucun",
                                 "filtre",
                                 "filtre_colonne",
                                 "filtre_nombre",
                                 "filtre_sans_valeur",
                                 "filtre_sans_colonne",
                                 "filtre_ouvrante",
                                 "filtre_fermante",
                                 "filtre_ou",
                                 "filtre_expression",
                                 "filtre_compte",
                                 "refus_colonne",
                                 "refus_caractere",
                                 "refus_code",
                                 "refus_case",
                                 "collage_refuse",
                                 "collage_lignes",
                                 "collage_colonnes",
                                 "refus_longueur",
                                 "collage_trop_grand"}) {
            const QString c = QString::fromLatin1(code);
            // Once and only once: a code given twice would leave it unclear which of the two texts
            // counts.
            QVERIFY2(codes.count(c) == 1, code);
            // The file's text takes the same values as the built-in one.
            const QString texte = texte_tableau(e, c),
                          defaut = texte_tableau(etat_application{}, c);
            // The built-in texts are French, so the French file may repeat them. The English text
            // must differ, which also shows that the file was really read.
            QVERIFY(texte != defaut || fichier == u"francais.lng");
            // The texts are completed with arg(), which needs its marker to place a value. A
            // translation that lost %2 would lose that value, and one with a marker too many would
            // show it to the user.
            for (const char* marque : {"%1", "%2", "%3", "%4"})
                QCOMPARE(texte.contains(QLatin1String(marque)),
                         defaut.contains(QLatin1String(marque)));
        }
    }

    void tri_data() {
        QTest::addColumn<int>("colonne");
        QTest::addColumn<int>("ordre");
        QTest::addColumn<QList<int>>("ids");
        // Texts without regard to case or accents: arles, Ébène, évreux, Le Puy, Paris, Zurich.
        QTest::newRow("nom") << int(col::nom_province) << int(Qt::AscendingOrder)
                             << QList<int>{4, 8, 2, 7, 1, 3};
        QTest::newRow("nom décroissant")
            << int(col::nom_province) << int(Qt::DescendingOrder) << QList<int>{3, 1, 7, 2, 8, 4};
        // Numbers as numbers (5 < 5.5 < 12 < 100), then a text that is no number, then empty.
        QTest::newRow("revenus") << int(col::income) << int(Qt::AscendingOrder)
                                 << QList<int>{2, 4, 1, 3, 8, 7};
        // Codes by the text shown; the same text keeps the id order; an empty cell last.
        QTest::newRow("culture") << int(col::culture) << int(Qt::AscendingOrder)
                                 << QList<int>{4, 1, 7, 3, 2, 8};
        // Paris alone is coastal and comes first. The five others are equal, and they keep their
        // id order even when the sort is descending.
        QTest::newRow("côtière") << int(col::cote) << int(Qt::DescendingOrder)
                                 << QList<int>{1, 2, 3, 4, 7, 8};
    }
    void tri() {
        QFETCH(int, colonne);
        QFETCH(int, ordre);
        QFETCH(QList<int>, ids);
        filtre->sort(colonne, Qt::SortOrder(ordre));
        QCOMPARE(ids_montres(), ids);
    }

    // Conditions side by side must all hold, "or" binds less tightly than that, and parentheses
    // group. A bare word is looked for in the shown texts, while a condition compares one column.
    void filtres_data() {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("vide") << "" << QList<int>{1, 2, 3, 4, 7, 8};
        QTest::newRow("mot") << "paris" << QList<int>{1};
        QTest::newRow("mot en capitales") << "PARIS" << QList<int>{1};
        QTest::newRow("mot sans accent") << "evreux" << QList<int>{2};
        QTest::newRow("mot accentué") << "ÉBÈ" << QList<int>{8};
        QTest::newRow("texte montré d'un code") << "iberi" << QList<int>{2};
        // Each word may be found in a different cell: Zurich has its "e" in "German". Province 8
        // goes out because no text of it holds an "r".
        QTest::newRow("deux mots") << "e r" << QList<int>{1, 2, 3, 4, 7};
        // Province 7 stores "FRENCH" and is found too, as codes are compared without regard to
        // case.
        QTest::newRow("code") << "culture=french" << QList<int>{1, 7};
        QTest::newRow("texte d'un code") << "culture=German" << QList<int>{3};
        QTest::newRow("code inconnu") << "culture=basque" << QList<int>{4};
        // 5.5, 12 and 100 pass. The empty income of province 7 and the "#N/A" of province 8 are no
        // numbers and match no order comparison.
        QTest::newRow("plus grand") << "income>5" << QList<int>{1, 3, 4};
        QTest::newRow("plus petit") << "income<12" << QList<int>{2, 4};
        QTest::newRow("au moins") << "income>=12" << QList<int>{1, 3};
        QTest::newRow("au plus") << "income<=5.5" << QList<int>{2, 4};
        // Compared as numbers, 5.0 equals the stored "5"; compared as texts they would differ.
        QTest::newRow("égal en nombre") << "income=5.0" << QList<int>{2};
        // A column answers to its caption as well as to its name, here the built-in "Revenus", in
        // any case.
        QTest::newRow("par la légende") << "revenus>50" << QList<int>{3};
        QTest::newRow("texte égal") << "nom_province=PARIS" << QList<int>{1};
        // Without accents and capitals, arles, ebene and evreux come before "f"; le puy, paris and
        // zurich come after it.
        QTest::newRow("texte comparé") << "nom_province<f" << QList<int>{2, 4, 8};
        QTest::newRow("entre guillemets") << "nom_province=\"le puy\"" << QList<int>{7};
        // In quotes the blank belongs to the text: "e p" is found in "Le Puy" only. Without them
        // these would be two separate words.
        QTest::newRow("mot entre guillemets") << "\"e p\"" << QList<int>{7};
        QTest::newRow("id") << "id<3" << QList<int>{1, 2};
        QTest::newRow("conditions ensemble") << "culture=french income>5" << QList<int>{1};
        QTest::newRow("case") << "cote=coastal" << QList<int>{1};
        // In a check column an empty cell counts as 0, so every province but Paris passes.
        QTest::newRow("case en nombre") << "cote=0" << QList<int>{2, 3, 4, 7, 8};
        // Province 8 has no culture and passes: an empty cell is different from french.
        QTest::newRow("différent") << "culture!=french" << QList<int>{2, 3, 4, 8};
        QTest::newRow("différent à chevrons") << "culture<>French" << QList<int>{2, 3, 4, 8};
        // This is the exact opposite of income=5, so it keeps the empty cell of 7 and the text of
        // 8, which ">" and "<" both leave out.
        QTest::newRow("nombre différent") << "income!=5" << QList<int>{1, 3, 4, 7, 8};
        QTest::newRow("blancs autour") << "income = 5" << QList<int>{2};
        // The operator is read together with its column and its value whatever blanks stand
        // between them, instead of being split off as a word.
        QTest::newRow("blanc avant") << "income >5" << QList<int>{1, 3, 4};
        QTest::newRow("blanc après") << "income>= 12" << QList<int>{1, 3};
        // The sign belongs to the number. Province 7 stays out, which shows that an empty income
        // is not read as 0.
        QTest::newRow("négatif") << "income > -1" << QList<int>{1, 2, 3, 4};
        // 5.5 is not below 5.5, so province 4 stays out; german gives 3 and the income gives 2.
        QTest::newRow("ou") << "culture=german or income<5.5" << QList<int>{2, 3};
        QTest::newRow("ou en capitales") << "paris OR zurich" << QList<int>{1, 3};
        // Read as (french and income>5) or id=3, this gives 1 and 3. If "or" were applied first,
        // province 3 would have to be french and only 1 would be left.
        QTest::newRow("et avant ou") << "culture=french income>5 or id=3" << QList<int>{1, 3};
        // The group gives 2 and 3, and the income of 100 puts 3 out. Without the parentheses the
        // income would bear on iberian alone, and 3 would stay.
        QTest::newRow("parenthèses")
            << "(culture=german or culture=iberian) income<50" << QList<int>{2};
        QTest::newRow("parenthèses imbriquées")
            << "((id=1) or (id=2 or id=8)) nom_province!=paris" << QList<int>{2, 8};
        // In quotes a parenthesis is plain text and opens no group.
        QTest::newRow("parenthèse entre guillemets")
            << "nom_province!=\"(\"" << QList<int>{1, 2, 3, 4, 7, 8};
        QTest::newRow("mots entre guillemets ou") << "\"le puy\" or zurich" << QList<int>{3, 7};
        // An unknown column shows no row at all; filtres_refuses() checks the reason that goes
        // with it.
        QTest::newRow("colonne inconnue") << "foo=3" << QList<int>{};
        QTest::newRow("rien") << "xyz" << QList<int>{};
    }
    void filtres() {
        QFETCH(QString, expression);
        QFETCH(QList<int>, ids);
        filtre->fixer_filtre(expression);
        QCOMPARE(ids_montres(), ids);
    }

    // The code names the text expected as the reason, and the names fill its markers in order.
    void filtres_refuses_data() {
        // A line that cannot be read: no row, and the reason, with what it names.
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("noms");
        QTest::newRow("colonne inconnue") << "incom>5"
                                          << "filtre_colonne" << QStringList{"incom"};
        // The value comes first and the column second, as the text's markers take them.
        QTest::newRow("pas un nombre") << "income>abc"
                                       << "filtre_nombre" << QStringList{"abc", "income"};
        QTest::newRow("id pas un nombre") << "id = x"
                                          << "filtre_nombre" << QStringList{"x", "id"};
        QTest::newRow("opérateur seul") << "!="
                                        << "filtre_sans_colonne" << QStringList{"!="};
        QTest::newRow("chevrons seuls") << "<>"
                                        << "filtre_sans_colonne" << QStringList{"<>"};
        // The first word is fine, but one bad condition refuses the whole line. The name given is
        // the condition as typed, operator included.
        QTest::newRow("sans valeur") << "paris income>"
                                     << "filtre_sans_valeur" << QStringList{"income>"};
        QTest::newRow("parenthèse ouverte") << "(income>5"
                                            << "filtre_ouvrante" << QStringList{};
        QTest::newRow("parenthèse en trop") << "income>5)"
                                            << "filtre_fermante" << QStringList{};
        // An empty group is told as a misplaced closing parenthesis, because that is where the
        // reading stops.
        QTest::newRow("parenthèses vides") << "()"
                                           << "filtre_fermante" << QStringList{};
        // An "or" needs a condition on both sides: missing before it, after it, or between two of
        // them, the reason is the same.
        QTest::newRow("ou au début") << "or paris"
                                     << "filtre_ou" << QStringList{};
        QTest::newRow("ou à la fin") << "paris or"
                                     << "filtre_ou" << QStringList{};
        QTest::newRow("deux ou") << "paris or or zurich"
                                 << "filtre_ou" << QStringList{};
        // A leading "=" has a reason of its own, different from the one for an operator without a
        // column.
        QTest::newRow("expression") << "= income * 2"
                                    << "filtre_expression" << QStringList{};
    }
    void filtres_refuses() {
        QFETCH(QString, expression);
        QFETCH(QString, code);
        QFETCH(QStringList, noms);
        QString attendu = texte_tableau(*etat, code);
        for (const QString& n : noms)
            attendu = attendu.arg(n);
        filtre->fixer_filtre(expression);
        QCOMPARE(filtre->raison(), attendu);
        // A line that cannot be read shows nothing. Showing every row would look like a filter
        // that all provinces pass.
        QCOMPARE(ids_montres(), QList<int>{});
        // A line that reads again shows its rows, without a reason.
        filtre->fixer_filtre(QStringLiteral("income>50"));
        QCOMPARE(filtre->raison(), QString());
        QCOMPARE(ids_montres(), QList<int>{3});
    }

    void ligne_choisie_gardee() {
        // A selected row that an edit puts out of the filter stays until the filter changes,
        // as a spreadsheet's filter does; a row not selected goes at once.
        filtre->fixer_filtre(QStringLiteral("income>5"));
        QCOMPARE(ids_montres(), (QList<int>{1, 3, 4}));
        choisir({1, 3});
        // Row 1 is selected together with row 3, so both incomes become 2 and both fail income>5,
        // yet both rows stay.
        QVERIFY(modele->setData(modele->index(ligne(1), col::income), QStringLiteral("2"),
                                Qt::EditRole));
        QCOMPARE(cell(3, col::income), QStringLiteral("2"));
        QCOMPARE(ids_montres(), (QList<int>{1, 3, 4}));
        // Province 4 is not selected: it is written alone and leaves the view as soon as its
        // income is 1.
        QVERIFY(modele->setData(modele->index(ligne(4), col::income), QStringLiteral("1"),
                                Qt::EditRole));
        QCOMPARE(ids_montres(), (QList<int>{1, 3}));
        // Undone, redone, and sorted: still there.
        etat->document.pile().undo();
        // The undo gives 4 its 5.5 back, so it passes again; 1 and 3 are still at 2 and are still
        // only held.
        QCOMPARE(ids_montres(), (QList<int>{1, 3, 4}));
        etat->document.pile().redo();
        // Sorting orders the rows held but must not judge them again. Both incomes are 2, so the
        // id order decides.
        filtre->sort(col::income);
        QCOMPARE(ids_montres(), (QList<int>{1, 3}));
        filtre->fixer_filtre(QStringLiteral("income>5 ")); // a blank more is the same filter
        QCOMPARE(ids_montres(), (QList<int>{1, 3}));
        // A really new filter lets go of the rows held. The incomes are now 2, 5, 2 and 1 for
        // provinces 1 to 4, so only province 2 is above 4.
        filtre->fixer_filtre(QStringLiteral("income>4")); // 2 (income 5) alone passes
        QCOMPARE(ids_montres(), QList<int>{2});
    }

    void colonne_cachee() {
        // A plain word looks only at the shown columns.
        filtre->fixer_filtre(QStringLiteral("paris"));
        QCOMPARE(ids_montres(), QList<int>{1});
        // Hiding a column applies the filter again at once, without a new call to fixer_filtre().
        // No other cell of province 1 holds "paris".
        filtre->fixer_cachee(col::nom_province, true);
        QVERIFY(filtre->cachee(col::nom_province));
        QCOMPARE(ids_montres(), QList<int>{});
        filtre->fixer_cachee(col::nom_province, false);
        QCOMPARE(ids_montres(), QList<int>{1});
    }

    void valeurs_data() {
        QTest::addColumn<int>("colonne");
        QTest::addColumn<QString>("valeur");
        QTest::addColumn<bool>("accepte");
        // The writes, "column=text" joined by "|".
        QTest::addColumn<QString>("ecritures");
        // Short names for the rows below. The expected writes give the columns as plain numbers, 3
        // for the culture and 0 for the name, so renumbering the columns changes them.
        const int cu = col::culture, pr = col::production, fe = col::férocité,
                  no = col::nom_province;
        QTest::newRow("code") << cu << "german" << true << "3=german";
        // The code is written as the language list spells it, not as it was typed.
        QTest::newRow("code en capitales") << cu << "GERMAN" << true << "3=german";
        // The shown text is accepted in place of the code, but it is the code that goes into the
        // cell.
        QTest::newRow("texte d'un code") << cu << "Iberian" << true << "3=iberian";
        QTest::newRow("code inconnu") << cu << "basque" << false << "";
        // A code cell cannot be emptied by typing, while a name can, as the empty text below
        // shows.
        QTest::newRow("code vide") << cu << "" << false << "";
        // One value gives two writes: the production itself, and column 16, which is 1 for gold
        // and 0 for any other production. The two have to go in together to agree.
        QTest::newRow("or") << pr << "gold" << true << "18=GOLD|16=1";
        QTest::newRow("autre production") << pr << "Wine" << true << "18=wine|16=0";
        QTest::newRow("décimale") << fe << "3" << true << "23=3";
        // A decimal comma is accepted and stored as a point.
        QTest::newRow("décimale à virgule") << fe << "1,5" << true << "23=1.5";
        QTest::newRow("décimale trop grande") << fe << "5.5" << false << "";
        QTest::newRow("décimale négative") << fe << "-1" << false << "";
        QTest::newRow("texte") << no << "Île-de-France" << true << "0=Île-de-France";
        QTest::newRow("texte vide") << no << "" << true << "0=";
        QTest::newRow("point-virgule") << no << "a;b" << false << "";
        QTest::newRow("saut de ligne") << no << "a\nb" << false << "";
        // The cells are limited to what the game's code page can hold, and this letter is not in
        // code page 1252.
        QTest::newRow("hors page de code") << no << "Ā" << false << "";
        // The NUL is put in by arg(), because a plain C string would end at it and the row would
        // only test "Na".
        QTest::newRow("NUL") << no << QStringLiteral("Na%1me").arg(QChar(0)) << false << "";
        QTest::newRow("contrôle 1A") << no << "Na\x1Ame" << false << "";
        QTest::newRow("échappement") << no << "\x1B[31m" << false << "";
        QTest::newRow("tabulation") << no << "a\tb" << false << "";
        QTest::newRow("DEL") << no << "a\x7F" << false << "";
        QTest::newRow("contrôle en décimale") << fe << "1\x01" << false << "";
        // 32767 characters is the longest text a cell takes; the row below has one more and is
        // refused.
        QTest::newRow("longueur d'une zone de texte")
            << no << QString(32767, u'x') << true << "0=" + QString(32767, u'x');
        QTest::newRow("un caractère de trop") << no << QString(32768, u'x') << false << "";
        QTest::newRow("code trop long") << cu << QString(40000, u'g') << false << "";
        // An income is taken without a check of its number. The table marks it in red afterwards,
        // and the program's check reports it.
        QTest::newRow("nombre non vérifié") << int(col::income) << "abc" << true << "11=abc";
        // Positions are refused whatever the value, even a good number.
        QTest::newRow("position") << int(col::ville_x) << "12" << false << "";
        // The two words are accepted in any case and stored in small letters.
        QTest::newRow("côtière") << int(col::cote) << "COASTAL" << true << "1=coastal";
        QTest::newRow("intérieure") << int(col::cote) << "inland" << true << "1=inland";
        QTest::newRow("côtière refusée") << int(col::cote) << "yes" << false << "";
        QTest::newRow("glace") << int(col::glace) << "1" << true << "7=1";
        QTest::newRow("glace refusée") << int(col::glace) << "2" << false << "";
        // Setting one of the two columns clears the other, so they cannot both be 1 after an edit.
        QTest::newRow("Espagne") << int(col::tot_espagne) << "1" << true << "14=0|13=1";
        QTest::newRow("Portugal") << int(col::tot_portugal) << "1" << true << "14=1|13=0";
    }
    void valeurs() {
        QFETCH(int, colonne);
        QFETCH(QString, valeur);
        QFETCH(bool, accepte);
        QFETCH(QString, ecritures);
        // Only judges the value and returns the writes it would need; the document is not changed
        // here.
        const verdict_valeur v = verifier_valeur(*etat, colonne, valeur);
        QCOMPARE(v.accepte, accepte);
        // A refusal has a reason and an accepted value has none, so a caller may rely on either.
        QCOMPARE(v.raison.isEmpty(), accepte);
        QStringList e;
        // Joined in the order given, so the order of the writes is checked as well.
        for (const ecriture_colonne& w : v.ecritures)
            e << QStringLiteral("%1=%2").arg(w.colonne).arg(w.texte);
        QCOMPARE(e.join(u'|'), ecritures);
    }

    void raison_du_refus() {
        QCOMPARE(verifier_valeur(*etat, col::férocité, u"9").raison,
                 QStringLiteral("ferocity refused"));
        QVERIFY(verifier_valeur(*etat, col::culture, u"basque").raison.contains(u"basque"));
        // An invisible character shows in the refusal, and a huge value is cut, with its length.
        QVERIFY(verifier_valeur(*etat, col::nom_province, u"A\rB").raison.contains(u"A\u240DB"));
        // 10,485,760 letters and one semicolon make the 10,485,761 characters that the message has
        // to give.
        const QString immense = QString(10485760, u'x') + u';';
        const QString raison = verifier_valeur(*etat, col::nom_province, immense).raison;
        QVERIFY2(raison.size() < 300 && raison.contains(QStringLiteral("10,485,761")),
                 qPrintable(raison.left(300)));
        // A value too long for a cell is told by its length, not by its text.
        for (int c : {int(col::nom_province), int(col::culture), int(col::férocité)}) {
            // The same rule holds for a free text, a code and a decimal. The message gives both
            // the length found and the limit, and quotes none of the value.
            const QString raison = verifier_valeur(*etat, c, QString(40000, u'y')).raison;
            QVERIFY2(raison.contains(u"40,000") && raison.contains(u"32,767") &&
                         !raison.contains(u"yyyy"),
                     qPrintable(raison));
        }
    }

    void edition_dans_la_selection() {
        // A value typed into a selected row goes into every selected province, as one step.
        choisir({1, 3});
        QVERIFY(modele->setData(modele->index(ligne(3), col::income), QStringLiteral("42"),
                                Qt::EditRole));
        QCOMPARE(cell(1, col::income), QStringLiteral("42"));
        QCOMPARE(cell(3, col::income), QStringLiteral("42"));
        QCOMPARE(cell(2, col::income), QStringLiteral("5"));
        // Two provinces written by one edit make one step, so a single undo brings both incomes
        // back.
        QCOMPARE(etat->document.pile().count(), 1);
        etat->document.pile().undo();
        QCOMPARE(cell(1, col::income), QStringLiteral("12"));
        QCOMPARE(cell(3, col::income), QStringLiteral("100"));
        etat->document.pile().redo();
        QCOMPARE(cell(1, col::income), QStringLiteral("42"));
        // A row outside the selection is written alone.
        QVERIFY(modele->setData(modele->index(ligne(2), col::income), QStringLiteral("7"),
                                Qt::EditRole));
        QCOMPARE(cell(2, col::income), QStringLiteral("7"));
        QCOMPARE(cell(1, col::income), QStringLiteral("42"));
        // A refused value changes nothing and makes no step.
        QVERIFY(!modele->setData(modele->index(ligne(1), col::culture), QStringLiteral("basque"),
                                 Qt::EditRole));
        QCOMPARE(cell(1, col::culture), QStringLiteral("french"));
        // Two steps: the edit of 1 and 3 with its undo and redo, and the edit of 2. The refused
        // value added none.
        QCOMPARE(etat->document.pile().count(), 2);
        // A check box switched in a selected row switches the whole selection.
        QVERIFY(
            modele->setData(modele->index(ligne(3), col::cote), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(cell(3, col::cote), QStringLiteral("coastal"));
        QCOMPARE(cell(1, col::cote), QStringLiteral("coastal"));
        // Province 1 was coastal already; the box still makes one step for the selection.
        QCOMPARE(etat->document.pile().count(), 3);
    }

    void collages_data() {
        QTest::addColumn<QList<int>>("choisies");
        QTest::addColumn<int>("courante"); // id of the current row
        QTest::addColumn<QString>("bloc");
        QTest::addColumn<bool>("fait");
        // The cells (id, culture, income) after the paste, for ids 1, 2, 3.
        QTest::addColumn<QStringList>("apres");
        // The cells before the paste. A refused paste must leave exactly these, since none of its
        // lines may go in alone.
        const QStringList avant{"french/12", "iberian/5", "german/100"};
        // The lines go to the selected provinces in order, so 1 and 3 are written and 2 between
        // them is not. The line end that closes the block adds no third line.
        QTest::newRow("deux lignes, deux choisies")
            << QList<int>{1, 3} << 1 << "German\t7\r\niberian\t8\r\n"
            << true << QStringList{"german/7", "iberian/5", "iberian/8"};
        // A single line is repeated into every selected province.
        QTest::newRow("une ligne dans toute la sélection")
            << QList<int>{1, 2, 3} << 1 << "french\t1" << true
            << QStringList{"french/1", "french/1", "french/1"};
        // The lines would go to 2, 3 and 4, but the empty one gives a culture no code. The whole
        // block is refused.
        QTest::newRow("une choisie, lignes vers le bas")
            << QList<int>{2} << 2 << "german\n\ngerman" << false << avant; // empty code refused
        // With one province selected the block runs down from it, past the selection, so province
        // 3 is written as well.
        QTest::newRow("une choisie, les lignes suivantes")
            << QList<int>{2} << 2 << "german\t1\nfrench\t2" << true
            << QStringList{"french/12", "german/1", "french/2"};
        // The first line is good, but nothing is written because the second is refused.
        QTest::newRow("une valeur refusée")
            << QList<int>{1, 3} << 1 << "german\t7\nbasque\t8" << false << avant;
        // With several provinces selected, the lines must fit them: three lines for two provinces
        // are refused, not cut.
        QTest::newRow("trop de lignes")
            << QList<int>{1, 3} << 1 << "german\ngerman\ngerman" << false << avant;
        // The paste starts at the culture, and only the income follows it in the column list, so a
        // third value has no place to go.
        QTest::newRow("trop large") << QList<int>{1} << 1 << "german\t1\tx" << false << avant;
        // Read as a spreadsheet writes its cells: a quoted field keeps its tabs and line breaks
        // and halves its doubled quotes; quotes inside an unquoted field are plain characters.
        QTest::newRow("champ entre guillemets")
            << QList<int>{1, 3} << 1 << "\"german\"\t\"7\"\n\"iberian\"\t8\n"
            << true << QStringList{"german/7", "iberian/5", "iberian/8"};
        // Inside a quoted field two quotes stand for one. The income is not checked as a number,
        // so the text 1"2 goes in.
        QTest::newRow("guillemets doublés")
            << QList<int>{1} << 1 << "french\t\"1\"\"2\"" << true
            << QStringList{"french/1\"2", "iberian/5", "german/100"};
        QTest::newRow("guillemet dans un champ nu")
            << QList<int>{1} << 1 << "french\t1\"2" << true
            << QStringList{"french/1\"2", "iberian/5", "german/100"};
        // The break belongs to the income of one line. Cut there, the block would have given its
        // second half to province 2.
        QTest::newRow("saut de ligne entre guillemets")
            << QList<int>{1, 2} << 1 << "french\t\"Line one\nLine two\"\n"
            << false << avant;
        QTest::newRow("saut de ligne CR LF entre guillemets")
            << QList<int>{1, 2} << 1 << "french\t\"one\r\ntwo\"\r\n"
            << false << avant;
        // The tab in quotes does not start a third value; it makes a single value holding a
        // control character, which is refused.
        QTest::newRow("tabulation entre guillemets")
            << QList<int>{1} << 1 << "french\t\"1\t2\"" << false << avant;
        QTest::newRow("contrôle collé") << QList<int>{1} << 1 << "french\t1\x1A" << false << avant;
    }
    void collages() {
        QFETCH(QList<int>, choisies);
        QFETCH(int, courante);
        QFETCH(QString, bloc);
        QFETCH(bool, fait);
        QFETCH(QStringList, apres);
        choisir(choisies);
        const std::vector<int> ids{1, 2, 3, 4, 7, 8};
        const std::vector<int> colonnes{col::nom_province, col::culture, col::income};
        // coller() takes a place in the list of rows shown, not an id: province 2 is at 1.
        const int ligne_courante = int(std::find(ids.begin(), ids.end(), courante) - ids.begin());
        // The last argument is the place in colonnes where the paste starts; 1 is the culture.
        const resultat_collage r =
            coller(etat->document, *etat, bloc, ids, ligne_courante, colonnes, 1);
        QCOMPARE(r.fait, fait);
        QCOMPARE(r.message.isEmpty(), fait);
        // A paste is one step whatever its size, and a refused one leaves the history untouched.
        QCOMPARE(etat->document.pile().count(), fait ? 1 : 0);
        auto cellules = [this] {
            QStringList l;
            for (int id : {1, 2, 3})
                l << cell(id, col::culture) + u'/' + cell(id, col::income);
            return l;
        };
        QCOMPARE(cellules(), apres);
        if (!fait) return;
        // The undo text is what the user reads in the menu, so it must say that the step was a
        // paste.
        QVERIFY2(etat->document.pile().undoText().startsWith(u"Collage ("),
                 qPrintable(etat->document.pile().undoText()));
        // One step: undone and redone whole.
        const QStringList colle = cellules();
        etat->document.pile().undo();
        QCOMPARE(cellules(), (QStringList{"french/12", "iberian/5", "german/100"}));
        etat->document.pile().redo();
        QCOMPARE(cellules(), colle);
    }

    void copie_et_recollage() {
        // Cells as stored, codes and unknown codes included; pasted back where they came from,
        // they leave every cell as it is, read-only columns and refused codes included.
        etat->document.remplir(3, col::ville_x, u"120");
        const std::vector<int> colonnes{col::nom_province, col::culture, col::income, col::ville_x};
        const QString bloc = copier(etat->provinces, {3, 4}, colonnes);
        // The cells are copied as stored: the code german and not its text, and the unknown
        // basque. The empty position still gets its tab, so each line keeps four values.
        QCOMPARE(bloc, QStringLiteral("Zurich\tgerman\t100\t120\narles\tbasque\t5.5\t\n"));
        choisir({3, 4});
        const resultat_collage r =
            coller(etat->document, *etat, bloc, {1, 2, 3, 4, 7, 8}, 2, colonnes, 0);
        QVERIFY2(r.fait, qPrintable(r.message));
        // The paste is done, but nothing changed, so there is no step to undo. Values are compared
        // with the cells before they are judged, or basque and the position would have refused it.
        QCOMPARE(etat->document.pile().count(), 0);
        // Into other rows, a read-only column that would change refuses the whole paste.
        choisir({1, 2});
        const resultat_collage autre =
            coller(etat->document, *etat, bloc, {1, 2, 3, 4, 7, 8}, 0, colonnes, 0);
        // Province 1 has no position and the block brings 120 for it.
        QVERIFY(!autre.fait);
        // The name on the same line was acceptable but stays as it was: nothing is written before
        // the whole block has passed.
        QCOMPARE(cell(1, col::nom_province), QStringLiteral("Paris"));
    }

    void collage_de_saut_de_ligne_dit_pourquoi() {
        // A spreadsheet cell holding a line break is one value, refused as such: no province
        // receives half of it.
        choisir({1, 2});
        const resultat_collage r = coller(etat->document, *etat, u"\"Line one\nLine two\"\n",
                                          {1, 2, 3}, 0, {col::nom_province}, 0);
        QVERIFY(!r.fait);
        // The message has to quote the value, so that the user can find the cell it came from.
        QVERIFY2(r.message.contains(u"Line one"), qPrintable(r.message));
        QCOMPARE(cell(1, col::nom_province), QStringLiteral("Paris"));
        QCOMPARE(cell(2, col::nom_province), QString::fromUtf8("évreux"));
    }

    void collages_trop_grands_data() {
        QTest::addColumn<int>("longueur"); // of each value
        QTest::addColumn<int>("largeur");  // values in the line
        QTest::addColumn<QString>("dans_le_message");
        // Into 2018 selected provinces.
        QTest::newRow("10 Mo dans le nom") << 10 * 1024 * 1024 << 1 << "256";
        // Each value is at the limit and allowed by itself; their total is what is refused. 3
        // values of 32,767 characters in 2018 provinces make 198,371,418 characters.
        QTest::newRow("trois cellules pleines") << 32767 << 3 << "256";
        // Here the message must tell the length of the value itself, since 40,000 is over what one
        // cell takes.
        QTest::newRow("une valeur trop longue") << 40000 << 1 << "40,000";
    }
    void collages_trop_grands() {
        QFETCH(int, longueur);
        QFETCH(int, largeur);
        QFETCH(QString, dans_le_message);
        // Refused whole, with the reason, before the memory it would take is asked for: the
        // cells and the undo history stay as they were.
        std::vector<int> ids;
        drapeaux_selection d;
        // Every province is selected, so the single line of the block would be repeated into each
        // of them.
        for (int id = 1; id <= id_max; ++id) {
            ids.push_back(id);
            d.fixer(id, 1);
        }
        etat->document.choisir(d);
        QStringList valeurs;
        for (int k = 0; k < largeur; ++k)
            valeurs << QString(longueur, QChar(u'a' + k));
        // Three columns, so that the widest row fits and is not refused for its width.
        const std::vector<int> colonnes{col::nom_province, col::income, col::nom_ville};
        const resultat_collage r =
            coller(etat->document, *etat, valeurs.join(u'\t'), ids, 0, colonnes, 0);
        QVERIFY(!r.fait);
        // The message must stay short although the values are huge, so it cannot quote them whole.
        QVERIFY2(r.message.contains(dans_le_message) && r.message.size() < 400,
                 qPrintable(r.message.left(400)));
        QCOMPARE(etat->document.pile().count(), 0);
        QCOMPARE(cell(1, col::nom_province), QStringLiteral("Paris"));
        QCOMPARE(cell(1, col::income), QStringLiteral("12"));
    }

    void refus_de_collage_dit_la_ligne() {
        choisir({1, 3});
        const resultat_collage r =
            coller(etat->document, *etat, u"german\nbasque", {1, 2, 3}, 0, {col::culture}, 0);
        QVERIFY(!r.fait);
        // The lines of the block are counted from 1, and the message names both the line and the
        // value at fault.
        QVERIFY2(r.message.contains(u'2') && r.message.contains(u"basque"), qPrintable(r.message));
    }

    void suit_le_document() {
        // Only the changed cells are told, one range per column and run of rows.
        QSignalSpy change(modele.get(), &QAbstractItemModel::dataChanged);
        const ecriture_cellule e[] = {{1, col::income, QStringLiteral("1")},
                                      {2, col::income, QStringLiteral("2")},
                                      {4, col::income, QStringLiteral("6")}};
        QVERIFY(etat->document.agir(QStringLiteral("essai"), e));
        // Provinces 1 and 2 are in rows next to each other and make one range. Province 3 is not
        // written, so 4 makes a second one.
        QCOMPARE(change.size(), 2);
        QList<QPair<QModelIndex, QModelIndex>> plages;
        for (const QList<QVariant>& s : change)
            plages << qMakePair(s[0].toModelIndex(), s[1].toModelIndex());
        QCOMPARE(plages[0].first, modele->index(ligne(1), col::income));
        QCOMPARE(plages[0].second, modele->index(ligne(2), col::income));
        QCOMPARE(plages[1].first, modele->index(ligne(4), col::income));
        QCOMPARE(plages[1].second, modele->index(ligne(4), col::income));
        QCOMPARE(modele->index(ligne(4), col::income).data().toString(), QStringLiteral("6"));
        // The keys follow: the sort on income sees the new values.
        filtre->sort(col::income);
        // The incomes are now 1, 2, 6 and 100 for provinces 1, 2, 4 and 3, then the text of 8 and
        // the empty cell of 7.
        QCOMPARE(ids_montres(), (QList<int>{1, 2, 4, 3, 8, 7}));
    }

    void tri_suivi_data() {
        // Incomes written into rows that are not next to each other, and the order after.
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QStringList>("revenus");
        QTest::addColumn<QList<int>>("ordre");
        // 1, 2 and 3 all go before the 5 of province 2 and the 5.5 of province 4, so three rows
        // that were apart move up together.
        QTest::newRow("vers le haut")
            << QList<int>{1, 3, 7} << QStringList{"1", "2", "3"} << QList<int>{1, 3, 7, 2, 4, 8};
        // The rows cross: 2 goes from first to behind 100, 4 takes the lead with -1, and 8 leaves
        // the texts for a place between 4 and 1. Moving them one at a time by their old neighbours
        // could go wrong.
        QTest::newRow("croisés") << QList<int>{2, 4, 8} << QStringList{"500", "-1", "6"}
                                 << QList<int>{4, 8, 1, 3, 2, 7};
    }
    void tri_suivi() {
        // Every changed row takes its place in the sort, after the action, its undo and its
        // redo; a row that the view follows stays on its province.
        QFETCH(QList<int>, ids);
        QFETCH(QStringList, revenus);
        QFETCH(QList<int>, ordre);
        filtre->sort(col::income);
        const QList<int> avant{2, 4, 1, 3, 8, 7};
        QCOMPARE(ids_montres(), avant);
        // A persistent index is what a view keeps for its current row. The new sort has to update
        // it, or the selection would slip to another province.
        const QPersistentModelIndex suivie = filtre->index(avant.indexOf(ids[1]), col::income);
        std::vector<ecriture_cellule> e;
        // All the rows go into one action, so the filter gets several changed rows at a time.
        for (int k = 0; k < ids.size(); ++k)
            e.push_back({ids[k], col::income, revenus[k]});
        QVERIFY(etat->document.agir(QStringLiteral("essai"), e));
        QCOMPARE(ids_montres(), ordre);
        QCOMPARE(filtre->id_de_ligne(suivie.row()), ids[1]);
        etat->document.pile().undo();
        QCOMPARE(ids_montres(), avant);
        etat->document.pile().redo();
        QCOMPARE(ids_montres(), ordre);
        QCOMPARE(filtre->id_de_ligne(suivie.row()), ids[1]);
    }

    void lignes_qui_viennent_et_partent() {
        // A province that gains its first cell comes as a row; undone, it goes.
        QSignalSpy entrees(modele.get(), &QAbstractItemModel::rowsInserted);
        const ecriture_cellule e{5, col::nom_province, QStringLiteral("Lyon")};
        QVERIFY(etat->document.agir(QStringLiteral("essai"), std::span(&e, 1)));
        // One province gives one insertion; a reset of the model would make the views lose their
        // place.
        QCOMPARE(entrees.size(), 1);
        // The new row goes in by its id, between 4 and 7, and not at the end.
        QCOMPARE(ids_montres(), (QList<int>{1, 2, 3, 4, 5, 7, 8}));
        QCOMPARE(modele->index(ligne(5), col::nom_province).data().toString(),
                 QStringLiteral("Lyon"));
        etat->document.pile().undo();
        QCOMPARE(ids_montres(), (QList<int>{1, 2, 3, 4, 7, 8}));
        QCOMPARE(ligne(5), -1);
        // Province 7 is back at row 4, after 1, 2, 3 and 4: the lookup from ids to rows was
        // rebuilt when the row went.
        QCOMPARE(ligne(7), 4);
    }
};

QTEST_GUILESS_MAIN(test_modele_tableau)
#include "test_modele_tableau.moc"
