// The overlay's elements looked up by area: a plan built from the index lists the same copies,
// in the same order, as the walk over every province, and an edit told to the index moves
// only what it changed.

#include "monde_overlay.h"

#include "core/gfx/index_overlay.h"

#include <QRandomGenerator>
#include <QtTest>

using monde_overlay::bitmap_deux_tons;
using monde_overlay::monde;

namespace {

QStringList copies(const plan_overlay& plan) {
    QStringList l;
    for (const element_overlay& e : plan.elements)
        l << QStringLiteral("%1:%2@%3,%4")
                 .arg(e.province)
                 .arg(e.genre)
                 .arg(e.cible.x())
                 .arg(e.cible.y());
    return l;
}

void peupler(monde& m, quint32 graine) {
    QRandomGenerator hasard(graine);
    m.ensemble(QStringLiteral("ville"), 0, QStringLiteral("V"), QStringLiteral("v.bmp"),
               bitmap_deux_tons(160, 30, 40, qRgb(255, 0, 0), qRgb(0, 0, 255)), 10, 20, 4);
    m.ensemble(QStringLiteral("armées"), 0, QStringLiteral("A"), QStringLiteral("a.bmp"),
               bitmap_deux_tons(20, 20, 20, qRgb(0, 255, 0), qRgb(0, 255, 0)), 3, 3, 1);
    m.dessin(QStringLiteral("plains0.bmp"),
             bitmap_deux_tons(64, 32, 32, qRgb(0, 200, 0), qRgb(0, 0, 255)));
    for (int id = 0; id < nb_ids; ++id) {
        // Terrains 0, 5 and 6 (the last draws nothing), positions on and off the map.
        m.etat.document.remplir(id, col::terrain,
                                QString::number(hasard.bounded(3) == 0 ? 5
                                                : id % 7 == 0          ? 6
                                                                       : 0));
        for (int colonne : {col::ville_x, col::armées_x, col::dessin1_x})
            m.position(id, colonne, hasard.bounded(-50, 450), hasard.bounded(-50, 350));
    }
}

} // namespace

class test_overlay_index : public QObject {
    Q_OBJECT
private slots:
    void comme_le_parcours_entier_data() {
        QTest::addColumn<QRect>("expose");
        QTest::addColumn<double>("coord_x");
        QTest::newRow("toute la carte") << QRect(0, 0, 400, 300) << 0.0;
        QTest::newRow("un coin") << QRect(0, 0, 37, 41) << 0.0;
        QTest::newRow("une bande") << QRect(150, 0, 3, 300) << 0.0;
        QTest::newRow("un point") << QRect(200, 120, 1, 1) << 0.0;
        QTest::newRow("décalée") << QRect(90, 60, 140, 90) << 0.0;
        QTest::newRow("coord_x") << QRect(90, 60, 140, 90) << -130.5;
    }
    void comme_le_parcours_entier() {
        QFETCH(QRect, expose);
        QFETCH(double, coord_x);
        monde m;
        peupler(m, 17);
        m.etat.cartes.coord_x = coord_x;
        index_overlay index;
        index.construire(m.etat.provinces);
        cache_bitmaps cache;
        choix_overlay sans = m.choix();
        sans.expose = expose;
        choix_overlay avec = sans;
        avec.index = &index;
        avec.marge = 64;
        const plan_overlay attendu = plan_ajout_graph(donnees_overlay_de(m.etat), sans, cache);
        QVERIFY(!attendu.elements.empty());
        QCOMPARE(copies(plan_ajout_graph(donnees_overlay_de(m.etat), avec, cache)),
                 copies(attendu));
        // The farthest copy: the city's frame, 30 pixels right of its origin (and the half
        // pixel of rounding when the positions fall between pixels).
        QCOMPARE(attendu.portee, coord_x == 0 ? 30 : 31);
    }

    void mise_a_jour_des_seules_provinces_changees() {
        monde m;
        peupler(m, 5);
        index_overlay index;
        index.construire(m.etat.provinces);
        std::vector<int> trouves;
        index.chercher(QRectF(1000, 1000, 10, 10), trouves);
        QVERIFY(trouves.empty());
        m.position(12, col::ville_x, 1003, 1004);
        m.position(13, col::ville_x, 1005, 1005);
        index.chercher(QRectF(1000, 1000, 10, 10), trouves);
        QVERIFY(trouves.empty()); // not told yet
        index.mettre_a_jour(m.etat.provinces, {13, 12, 5000});
        index.chercher(QRectF(1000, 1000, 10, 10), trouves);
        // Element 6 (the city) of provinces 12 and 13, in drawing order.
        QCOMPARE(trouves, (std::vector<int>{12 * 8 + 6, 13 * 8 + 6}));
        // Edges count; a move takes the element out of its old place.
        index.chercher(QRectF(1003, 1004, 0, 0), trouves);
        QCOMPARE(trouves, (std::vector<int>{12 * 8 + 6}));
        m.position(12, col::ville_x, -1, -1);
        index.mettre_a_jour(m.etat.provinces, {12});
        index.chercher(QRectF(1000, 1000, 10, 10), trouves);
        QCOMPARE(trouves, (std::vector<int>{13 * 8 + 6}));
        // A position far beyond any cell is still found.
        m.position(14, col::armées_x, 1e15, 3);
        index.mettre_a_jour(m.etat.provinces, {14});
        index.chercher(QRectF(1e15 - 1, 0, 2, 5), trouves);
        QCOMPARE(trouves, (std::vector<int>{14 * 8 + 7}));
    }
};

QTEST_MAIN(test_overlay_index)
#include "test_overlay_index.moc"
