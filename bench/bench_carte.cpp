// The map window on a world map of 18944 x 7296 pixels: opening the three bitmaps (first and
// later times, with the peak resident memory of each, against Qt's reader), repainting
// with every province selected (the whole map, and a screen-sized exposure), the decoding under
// the pointer, and the resident memory against the decoded size of the bitmaps. At the zooms:
// the window's repaint of a full HD view at 1/16, 1/4, 1, 4 and 8, in the mode "normal" (every
// province marked) and in a position mode (the full overlay, 2018 provinces with their eight
// elements), a scroll of 100 screen pixels and one zoom step, and the memory once the reduced
// copies are made.

#include "carte_monde.h"
#include "core/map/couleur_id.h"
#include "core/map/lecture_carte.h"
#include "core/map/vue_carte.h"
#include "core/province/colonnes.h"
#include "overlay_monde.h"
#include "rapport_bench.h"
#include "ui/main/MDIForm1.h"
#include "ui/map/Form1.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QImageReader>
#include <QMdiArea>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>

namespace {

constexpr int ecran_l = 1920, ecran_h = 1080;

QTemporaryDir* dossier = nullptr;
etat_application* etat = nullptr;
MDIForm1* fenetre = nullptr;
QString chemin1, chemin2, chemin_id;

void preparer() {
    dossier = new QTemporaryDir;
    chemin1 = dossier->filePath(QStringLiteral("carte1.bmp"));
    chemin2 = dossier->filePath(QStringLiteral("carte2.bmp"));
    chemin_id = dossier->filePath(QStringLiteral("id.bmp"));
    {
        const QImage id = fabriquer_carte_id();
        id.save(chemin_id);
        vue_de(id, 1).save(chemin1);
        vue_de(id, 2).save(chemin2);
    }
    etat = new etat_application;
    etat->dossier_programme = dossier->path();
    etat->cartes.carte1 = chemin1;
    etat->cartes.carte2 = chemin2;
    etat->cartes.fichier_id = chemin_id;
    for (int id = 1; id <= id_max; ++id)
        etat->document.fixer_choix(id, 1);
    preparer_overlay_monde(dossier->path(), *etat);
    fenetre = new MDIForm1(*etat);
    fenetre->options();
    fenetre->show();
    // The MDI area's viewport the size of a full HD screen.
    QApplication::processEvents();
    const QSize vue = fenetre->zone_mdi()->viewport()->size();
    fenetre->resize(fenetre->size() + QSize(ecran_l, ecran_h) - vue);
    QApplication::processEvents();
}

Form1* carte() {
    return fenetre->form1();
}

// What one `repaint()` of Picture1 asks it to paint.
class espion_peinture : public QObject {
public:
    QRect dernier;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) dernier = static_cast<QPaintEvent*>(e)->rect();
        return false;
    }
};

void ouverture(benchmark::State& s) {
    for (auto _ : s) {
        const bool ok = fenetre->afficher_cartes();
        benchmark::DoNotOptimize(ok);
    }
    // The reduced copies of the last window, made before the next figures are taken.
    carte()->attendre_reductions();
}

// Every province selected: the bitmap and the marks of the whole of Picture1, drawn tile by
// tile into a screen-sized image.
void repeinte_complete(benchmark::State& s) {
    QImage tuile(ecran_l, ecran_h, QImage::Format_RGB32);
    image_carte* image = carte()->Picture1();
    for (auto _ : s)
        for (int y = 0; y < hauteur; y += ecran_h)
            for (int x = 0; x < largeur; x += ecran_l)
                image->render(&tuile, QPoint(), QRegion(x, y, ecran_l, ecran_h),
                              QWidget::DrawChildren);
}

// A screen-sized exposure in the middle of the map, every province selected.
void repeinte_ecran(benchmark::State& s) {
    QImage tuile(ecran_l, ecran_h, QImage::Format_RGB32);
    image_carte* image = carte()->Picture1();
    const QRegion expose(largeur / 2 - ecran_l / 2, hauteur / 2 - ecran_h / 2, ecran_l, ecran_h);
    for (auto _ : s)
        image->render(&tuile, QPoint(), expose, QWidget::DrawChildren);
}

// The same exposure with nothing selected: the cost of the bitmap alone.
void repeinte_ecran_sans_marques(benchmark::State& s) {
    QImage tuile(ecran_l, ecran_h, QImage::Format_RGB32);
    image_carte* image = carte()->Picture1();
    const QRegion expose(largeur / 2 - ecran_l / 2, hauteur / 2 - ecran_h / 2, ecran_l, ecran_h);
    const drapeaux_selection choisies = etat->province_choisie;
    etat->document.effacer_choix();
    for (auto _ : s)
        image->render(&tuile, QPoint(), expose, QWidget::DrawChildren);
    etat->document.choisir(choisies);
}

// The map window's own repaint request, scrolled to the middle of the map in a viewport of a
// full HD screen: the backing store limits the paint to what is visible.
void repeinte_fenetre(benchmark::State& s) {
    QMdiArea* zone = fenetre->zone_mdi();
    zone->horizontalScrollBar()->setValue(zone->horizontalScrollBar()->maximum() / 2);
    zone->verticalScrollBar()->setValue(zone->verticalScrollBar()->maximum() / 2);
    QApplication::processEvents();
    espion_peinture espion;
    carte()->Picture1()->installEventFilter(&espion);
    for (auto _ : s)
        carte()->Picture1()->repaint();
    carte()->Picture1()->removeEventFilter(&espion);
    s.counters["peint_l"] = espion.dernier.width();
    s.counters["peint_h"] = espion.dernier.height();
}

// The province under the pointer alone.
void decodage_seul(benchmark::State& s) {
    std::mt19937 alea{7};
    std::vector<QPointF> points(4096);
    for (QPointF& p : points)
        p = QPointF(alea() % largeur, alea() % hauteur);
    size_t i = 0;
    int somme = 0;
    for (auto _ : s) {
        const QPointF& p = points[i++ & 4095];
        somme += province_sous(carte()->Picture_id2(), p.x(), p.y());
    }
    benchmark::DoNotOptimize(somme);
}

// The pointer moving over the map: decoding and the status text.
void decodage_pointeur(benchmark::State& s) {
    std::mt19937 alea{7};
    std::vector<QPointF> points(4096);
    for (QPointF& p : points)
        p = QPointF(alea() % largeur, alea() % hauteur);
    size_t i = 0;
    for (auto _ : s) {
        const QPointF& p = points[i++ & 4095];
        carte()->picture_Mousemove(false, p.x(), p.y());
    }
}

// The view at zoom step `index`, its centre on the middle of the map.
void regler_vue(int index, bool normal) {
    etat->outil.mode = normal ? mode_outil::normal : mode_outil::ville;
    carte()->fixer_zoom(index);
    carte()->centrer_sur(largeur / 2.0, hauteur / 2.0);
    QApplication::processEvents();
}

int index_de(int num, int den) {
    for (int i = 0; i < nb_zooms; ++i)
        if (zoom_numero(i) == facteur_zoom{num, den}) return i;
    return zoom_100;
}

// The map window's repaint of the whole view at a zoom (the backing store limits the paint to
// the 1920 x 1080 viewport).
void repeinte_zoom(benchmark::State& s) {
    regler_vue(index_de(int(s.range(0)), int(s.range(1))), s.range(2) == 0);
    espion_peinture espion;
    carte()->Picture1()->installEventFilter(&espion);
    for (auto _ : s)
        carte()->Picture1()->repaint();
    carte()->Picture1()->removeEventFilter(&espion);
    s.counters["peint_l"] = espion.dernier.width();
    s.counters["peint_h"] = espion.dernier.height();
    etat->outil.mode = mode_outil::normal;
}

// A scroll of 100 screen pixels, to the right then back, and the paint of what it uncovers.
void defilement_100(benchmark::State& s) {
    regler_vue(index_de(int(s.range(0)), int(s.range(1))), s.range(2) == 0);
    int sens = 1;
    for (auto _ : s) {
        carte()->defiler(100 * sens, 0);
        QApplication::processEvents();
        sens = -sens;
    }
    etat->outil.mode = mode_outil::normal;
}

// One zoom step about the middle of the view, in then out, each with its repaint.
void pas_de_zoom(benchmark::State& s) {
    const int depart = index_de(int(s.range(0)), int(s.range(1)));
    regler_vue(depart, s.range(2) == 0);
    int cible = depart + 1;
    for (auto _ : s) {
        carte()->fixer_zoom(cible);
        QApplication::processEvents();
        cible = cible == depart ? depart + 1 : depart;
    }
    carte()->fixer_zoom(depart);
    etat->outil.mode = mode_outil::normal;
}

void arguments_zoom(benchmark::internal::Benchmark* b) {
    for (int mode : {0, 1})
        for (auto [num, den] : {std::pair{1, 16}, {1, 4}, {1, 1}, {4, 1}, {8, 1}})
            b->Args({num, den, mode});
}

void arguments_pas(benchmark::internal::Benchmark* b) {
    for (int mode : {0, 1})
        for (auto [num, den] : {std::pair{1, 4}, {1, 1}, {4, 1}})
            b->Args({num, den, mode});
}

BENCHMARK(repeinte_zoom)->Apply(arguments_zoom)->Unit(benchmark::kMillisecond);
BENCHMARK(defilement_100)->Apply(arguments_pas)->Unit(benchmark::kMillisecond);
BENCHMARK(pas_de_zoom)->Apply(arguments_pas)->Unit(benchmark::kMillisecond);
BENCHMARK(ouverture)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(repeinte_complete)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(repeinte_ecran)->Unit(benchmark::kMillisecond);
BENCHMARK(repeinte_ecran_sans_marques)->Unit(benchmark::kMillisecond);
BENCHMARK(repeinte_fenetre)->Unit(benchmark::kMillisecond);
BENCHMARK(decodage_seul)->Unit(benchmark::kNanosecond);
BENCHMARK(decodage_pointeur)->Unit(benchmark::kNanosecond);

// Peak resident memory since the last reset, in kB.
void remettre_pic() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

struct mesure_ouverture {
    double secondes;
    long pic_ko;
};

mesure_ouverture ouvrir_une_fois() {
    remettre_pic();
    QElapsedTimer chrono;
    chrono.start();
    const bool ok = fenetre->afficher_cartes();
    const double s = chrono.nsecsElapsed() / 1e9;
    if (!ok) {
        std::printf("the maps could not be opened\n");
        std::exit(1);
    }
    return {s, memoire_residente_ko("VmHWM:")};
}

// The toolkit's own reader on the three files, one after the other, as the maps were read
// before (the sum of the three decodings); each is compared with the map window's pixels and
// dropped before the next, to keep the memory of the machine for the others.
double decodage_qt(bool comparer) {
    QImageReader::setAllocationLimit(0);
    const QString chemins[3] = {chemin1, chemin2, chemin_id};
    const QImage* notres[3] = {&carte()->Picture1()->image(), &carte()->Picture2()->image(),
                               &carte()->Picture_id2()};
    double total = 0;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer chrono;
        chrono.start();
        QImage image = QImageReader(chemins[i]).read();
        total += chrono.nsecsElapsed() / 1e9;
        if (comparer)
            std::printf("map %d: pixels equal to Qt's: %s\n", i + 1,
                        std::move(image).convertToFormat(QImage::Format_RGB32) == *notres[i]
                            ? "yes"
                            : "NO");
    }
    return total;
}

// With nothing selected, the map window's repaint at each zoom against its peer, the bitmap's
// draw alone over the same rectangle: medians of 31 of each, taken in turn.
void repeinte_sans_selection() {
    const drapeaux_selection choisies = etat->province_choisie;
    etat->document.effacer_choix();
    for (auto [num, den] : {std::pair{1, 16}, {1, 8}, {1, 4}, {1, 2}, {1, 1}, {4, 1}, {8, 1}}) {
        regler_vue(index_de(num, den), true);
        espion_peinture espion;
        carte()->Picture1()->installEventFilter(&espion);
        carte()->Picture1()->repaint();
        carte()->Picture1()->removeEventFilter(&espion);
        const QRect r = espion.dernier;
        QImage tampon(r.size(), QImage::Format_RGB32);
        const QImage& image = carte()->Picture1()->image();
        std::vector<double> repeinte, dessin;
        for (int k = 0; k < 31; ++k) {
            QElapsedTimer chrono;
            chrono.start();
            carte()->Picture1()->repaint();
            repeinte.push_back(chrono.nsecsElapsed() / 1e6);
            chrono.restart();
            tampon.fill(Qt::black);
            peindre_carte(tampon, r.topLeft(), image, carte()->reductions_de(image),
                          facteur_zoom{num, den});
            dessin.push_back(chrono.nsecsElapsed() / 1e6);
        }
        std::sort(repeinte.begin(), repeinte.end());
        std::sort(dessin.begin(), dessin.end());
        std::printf("nothing selected, zoom %d/%d, %dx%d: repaint %.3f ms, bitmap draw %.3f ms, "
                    "ratio %.2f (goal <= 2)\n",
                    num, den, r.width(), r.height(), repeinte[15], dessin[15],
                    repeinte[15] / dessin[15]);
    }
    etat->document.choisir(choisies);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    preparer();
    const long avant = memoire_residente_ko("VmRSS:");
    const mesure_ouverture premiere = ouvrir_une_fois();
    QApplication::processEvents();
    const long apres = memoire_residente_ko("VmRSS:");
    carte()->attendre_reductions();
    QApplication::processEvents();
    const long reduites = memoire_residente_ko("VmRSS:");
    // The overview now takes its room: the viewport made a full HD screen again.
    const QSize vue = fenetre->zone_mdi()->viewport()->size();
    fenetre->resize(fenetre->size() + QSize(ecran_l, ecran_h) - vue);
    QApplication::processEvents();
    const double decode =
        double(carte()->Picture1()->image().sizeInBytes() +
               carte()->Picture2()->image().sizeInBytes() + carte()->Picture_id2().sizeInBytes());
    std::printf("map %dx%d; decoded bitmaps %.0f MB; resident %.0f MB before opening, %.0f MB "
                "with the window open: %.3f x the decoded size (added by opening: %.3f x)\n",
                largeur, hauteur, decode / 1048576, avant / 1024.0, apres / 1024.0,
                apres * 1024.0 / decode, (apres - avant) * 1024.0 / decode);
    std::printf("with the reduced copies made: resident %.0f MB, %.3f x the decoded size "
                "(goal <= 1.35 x)\n",
                reduites / 1024.0, reduites * 1024.0 / decode);
    auto afficher = [&](const char* quoi, const mesure_ouverture& m) {
        std::printf("%s: %.3f s, peak resident %.0f MB = %.3f x the decoded set (goals < 0.5 s, "
                    "< 1.25 x)\n",
                    quoi, m.secondes, m.pic_ko / 1024.0, m.pic_ko * 1024.0 / decode);
    };
    afficher("first opening", premiere);
    std::vector<mesure_ouverture> reouvertures;
    for (int i = 0; i < 5; ++i)
        reouvertures.push_back(ouvrir_une_fois());
    for (const mesure_ouverture& m : reouvertures)
        afficher("reopening", m);
    std::sort(reouvertures.begin(), reouvertures.end(),
              [](const auto& a, const auto& b) { return a.secondes < b.secondes; });
    std::printf("reopening: min %.3f s, median %.3f s, max %.3f s\n", reouvertures.front().secondes,
                reouvertures[2].secondes, reouvertures.back().secondes);
    const double qt1 = decodage_qt(true), qt2 = decodage_qt(false);
    std::printf("Qt's reader on the three files, one after the other: %.3f s, %.3f s\n", qt1, qt2);

    repeinte_sans_selection();
    rapport_bench rapport;
    if (!lancer_benchmarks(argc, argv, rapport)) return 1;
    std::printf("screen-sized repaint with marks: %.2f ms (goal < 16 ms); window repaint %.2f ms\n",
                rapport.temps["repeinte_ecran"], rapport.temps["repeinte_fenetre"]);
    delete fenetre;
    delete etat;
    delete dossier;
    return 0;
}
