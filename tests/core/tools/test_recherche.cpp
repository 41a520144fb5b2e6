// Finding provinces by name, city name or id, without regard to case or accents.

#include "core/province/fichier_provinces.h"
#include "core/tools/recherche.h"

#include <QtTest>

namespace {

// Rows id;name;... with the city name in column 51.
table_provinces table_de(const QList<std::tuple<int, QString, QString>>& rangs) {
    // The row is addressed by its id and the columns count from the name at 0, the id not being
    // one of them.
    table_provinces t;
    for (const auto& [id, nom, ville] : rangs) {
        t.ecrire(id, 0, nom);
        t.ecrire(id, 51, ville);
    }
    return t;
}

// The rows overlap on purpose: "Évora" and "Lisboa" each occur as a name and as a city, the ids
// 12, 120 and 1200 share their beginning, and two rows have no usable city, one empty and one
// "#N/A".
const QList<std::tuple<int, QString, QString>> rangs_essai = {
    {3, QStringLiteral("Évora"), QStringLiteral("Lisboa")},
    {12, QStringLiteral("Cœur"), QStringLiteral("#N/A")},
    {120, QStringLiteral("Alentejo"), QStringLiteral("Évora")},
    {1200, QStringLiteral("Gäste"), QString()},
    {2018, QStringLiteral("LISBOA"), QStringLiteral("Porto")},
};

} // namespace

// Checks the search against a small table built in memory by table_de, and then the text of a
// result line. The results are compared as lists, so their ascending order of ids is part of what
// is tested.
class test_recherche : public QObject {
    Q_OBJECT
private slots:
    void chercher_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QList<int>>("ids");
        // Id 3 matches by its name and id 120 by its city, both without the accent.
        QTest::newRow("sans accent") << "evora" << QList<int>{3, 120};
        QTest::newRow("avec accent, majuscules") << "ÉVORA" << QList<int>{3, 120};
        QTest::newRow("ville") << "lisb" << QList<int>{3, 2018};
        // The ligature in "Cœur" has to be unfolded into two letters, so folding can change the
        // length of a name.
        QTest::newRow("ligature") << "coeur" << QList<int>{12};
        QTest::newRow("tréma") << "gaste" << QList<int>{1200};
        QTest::newRow("ville #N/A ignorée") << "n/a" << QList<int>{};
        // A number finds the ids that begin with it, not only the equal one.
        QTest::newRow("id, début") << "12" << QList<int>{12, 120, 1200};
        QTest::newRow("id exact") << "2018" << QList<int>{2018};
        QTest::newRow("blancs aux bouts") << "  porto " << QList<int>{2018};
        // Blanks alone leave an empty text, which must find nothing and not every row.
        QTest::newRow("vide") << "   " << QList<int>{};
        QTest::newRow("rien") << "zzz" << QList<int>{};
    }
    void chercher() {
        QFETCH(QString, texte);
        const table_provinces t = table_de(rangs_essai);
        recherche_provinces r;
        const std::vector<int> trouves = r.chercher(t, texte);
        // QTEST compares with the column "ids" of the current row, so the vector is first turned
        // into the type of that column.
        QTEST(QList<int>(trouves.begin(), trouves.end()), "ids");
    }

    // The folded names are kept between searches: a name changed since is found by its new text.
    void nom_change() {
        table_provinces t = table_de(rangs_essai);
        recherche_provinces r;
        QCOMPARE(r.chercher(t, u"alentejo"), std::vector<int>{120});
        // The same searcher and the same table stay in use, so its kept names must notice this
        // write. Otherwise the old name would still be found and the new one missed.
        t.ecrire(120, 0, u"Ribatejo");
        QCOMPARE(r.chercher(t, u"alentejo"), std::vector<int>{});
        QCOMPARE(r.chercher(t, u"ribatejo"), std::vector<int>{120});
    }

    // The city stands in brackets only when there is one: both an empty cell and "#N/A" leave the
    // brackets out.
    void lignes_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("ligne");
        QTest::newRow("avec ville") << 3 << "3 — Évora (Lisboa)";
        QTest::newRow("#N/A") << 12 << "12 — Cœur";
        QTest::newRow("sans ville") << 1200 << "1200 — Gäste";
    }
    void lignes() {
        QFETCH(int, id);
        QTEST(ligne_recherche(table_de(rangs_essai), id), "ligne");
    }
};

QTEST_GUILESS_MAIN(test_recherche)
#include "test_recherche.moc"
