// Comparing and merging on the game's real province file: "--diff" against a copy with 2,000
// changed cells, "--merge" of three versions (each side 1,000 cells of its own), each beside
// the time of reading its files; and the comparison dock's refresh after an edit (the list of
// differences and a sorted view over it), over 2,000 differences.

#include "common/fichiers.h"
#include "core/province/comparaison_document.h"
#include "core/province/comparaison_provinces.h"
#include "core/province/fusion_provinces.h"
#include "core/session/etat_application.h"
#include "core/tools/comparaison_fichiers.h"
#include "core/tools/modele_differences.h"
#include "rapport_bench.h"

#include <QCoreApplication>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>

namespace {

// Derives edited copies of one real province file in a temporary folder, then times comparing,
// merging and refreshing over them. The paths below are filled once by preparer, which main must
// call before the benchmarks, since they all read their files through these names. Reading is
// timed by benchmarks of its own, so diff and fusion load their versions ahead of the timed loop
// and measure the work alone; main then prints each pair side by side.
QTemporaryDir* dossier = nullptr;
QString chemin_reel, chemin_deux_mille, chemin_nous, chemin_eux, chemin_sortie;

// The real file with field `champ` of every `pas`-th id from `premier` set to a text of its own.
QByteArray changer(const QByteArray& octets, int premier, int pas, const QList<int>& champs,
                   int nombre) {
    // Splitting and joining on the same separators leaves untouched cells byte for byte as they
    // were; a carriage return stays inside the last field.
    QList<QByteArray> lignes = octets.split('\n');
    int faits = 0;
    for (QByteArray& l : lignes) {
        QList<QByteArray> f = l.split(';');
        const int id = f[0].toInt();
        // An empty line, or a header whose first field is no number, gives id 0 and falls below
        // both starting ids used here, 1 and 2. The minimum of 59 fields makes the indexes 4 and
        // 28 valid for the writes below.
        if (id < premier || (id - premier) % pas != 0 || f.size() < 59) continue;
        // The limit counts cells, not lines: with fields 4 and 28 and a limit of 2000, the first
        // 1000 matching lines take two cells each and later ones are joined again unchanged.
        for (const int c : champs)
            if (faits < nombre) {
                f[c] = "v" + QByteArray::number(id) + "_" + QByteArray::number(c);
                ++faits;
            }
        l = f.join(';');
    }
    return lignes.join('\n');
}

version_provinces lire(const QString& chemin) {
    QByteArray octets;
    lire_fichier_entier(chemin, octets, taille_max::provinces);
    return version_de_octets(std::move(octets));
}

void preparer() {
    dossier = new QTemporaryDir;
    chemin_reel = QStringLiteral(TAVELMOOR_REEL "/Province.csv");
    QByteArray reel;
    lire_fichier_entier(chemin_reel, reel, taille_max::provinces);
    auto ecrire = [](const QString& nom, const QByteArray& octets) {
        const QString c = dossier->filePath(nom);
        ecrire_fichier_sur(c, octets);
        return c;
    };
    chemin_deux_mille =
        ecrire(QStringLiteral("deux_mille.csv"), changer(reel, 1, 1, {4, 28}, 2000));
    // Odd ids get a new field 28 here and even ids a new field 4 in the next file, so no line is
    // changed on both sides of the merge.
    chemin_nous = ecrire(QStringLiteral("nous.csv"), changer(reel, 1, 2, {28}, 1000));
    chemin_eux = ecrire(QStringLiteral("eux.csv"), changer(reel, 2, 2, {4}, 1000));
    // Only a name at this point; fusion creates the file.
    chemin_sortie = dossier->filePath(QStringLiteral("sortie.csv"));
}

// Built at the first call, thus after main has made its QCoreApplication, then shared by diff and
// fusion so that later iterations don't pay for it.
etat_application& etat_textes() {
    static etat_application etat;
    return etat;
}

void lecture_diff(benchmark::State& state) {
    for (auto _ : state) {
        version_provinces a = lire(chemin_reel), n = lire(chemin_deux_mille);
        benchmark::DoNotOptimize(a.image.octets().data());
        benchmark::DoNotOptimize(n.image.octets().data());
    }
}
BENCHMARK(lecture_diff)->Unit(benchmark::kMillisecond);

void diff(benchmark::State& state) {
    const version_provinces a = lire(chemin_reel), n = lire(chemin_deux_mille);
    qsizetype taille = 0;
    for (auto _ : state) {
        const comparaison_provinces c = comparer_provinces(a.table, a.image, n.table, n.image);
        // The ids' line numbers are worked out again for both files in every iteration, so their
        // cost is part of the figure.
        const QStringList lignes = lignes_difference(
            etat_textes(), c, a.table, n.table, chemin_reel, lignes_des_ids(a.image.octets()),
            chemin_deux_mille, lignes_des_ids(n.image.octets()));
        // Joining and encoding the lines counts the making of the final text too, without printing
        // it.
        taille = lignes.join(u'\n').toUtf8().size();
        benchmark::DoNotOptimize(taille);
        state.counters["cellules"] = double(c.cellules.size());
    }
}
BENCHMARK(diff)->Unit(benchmark::kMillisecond);

void lecture_fusion(benchmark::State& state) {
    for (auto _ : state) {
        version_provinces b = lire(chemin_reel), n = lire(chemin_nous), e = lire(chemin_eux);
        benchmark::DoNotOptimize(b.image.octets().data());
        benchmark::DoNotOptimize(n.image.octets().data());
        benchmark::DoNotOptimize(e.image.octets().data());
    }
}
BENCHMARK(lecture_fusion)->Unit(benchmark::kMillisecond);

// The merge and the safe write of its result.
void fusion(benchmark::State& state) {
    const version_provinces b = lire(chemin_reel), n = lire(chemin_nous), e = lire(chemin_eux);
    for (auto _ : state) {
        const resultat_fusion r = fusionner_provinces(b, n, e);
        ecrire_fichier_sur(chemin_sortie, r.octets);
        // Only the number of lines is kept, but the conflict lines are built in full and so weigh
        // in the time.
        benchmark::DoNotOptimize(lignes_conflits(etat_textes(), r, n, e, chemin_nous).size());
        state.counters["conflits"] = double(r.conflits.size());
    }
}
BENCHMARK(fusion)->Unit(benchmark::kMillisecond);

// One edit undone or redone: the list follows it, the sorted view is read again.
void rafraichissement_apres_edition(benchmark::State& state) {
    etat_application etat;
    QByteArray reel;
    lire_fichier_entier(chemin_reel, reel, taille_max::provinces);
    etat.document.lire_octets(reel);
    etat.document.prendre_image(reel);
    // The document must hold its table and image by now, because the comparison is made on that
    // image and then follows the document's edits.
    comparaison_document comparaison(etat.document, etat.document.fichier().image);
    comparaison.comparer(lire(chemin_deux_mille), chemin_deux_mille);
    modele_differences modele(etat, etat.provinces, comparaison);
    QSortFilterProxyModel vue;
    vue.setSourceModel(&modele);
    vue.setSortRole(modele_differences::role_tri);
    vue.sort(modele_differences::col_colonne);
    // The text is spelled as changer writes field 28 of id 500. The column is 27 because the table
    // counts from the field after the id.
    etat.document.agir(QStringLiteral("x"),
                       std::vector<ecriture_cellule>{{500, 27, QStringLiteral("v500_28")}});
    // The edit above has just been made, so the first step has to be an undo; from there undo and
    // redo alternate on that one entry.
    bool annuler = true;
    for (auto _ : state) {
        if (annuler)
            etat.document.pile().undo();
        else
            etat.document.pile().redo();
        annuler = !annuler;
        benchmark::DoNotOptimize(vue.index(0, 0).data());
    }
    // Read after the last step, so it depends on parity: three iterations end with the edit
    // undone, four with it redone.
    state.counters["lignes"] = double(vue.rowCount());
}
BENCHMARK(rafraichissement_apres_edition)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    preparer();
    rapport_bench rapport;
    if (!lancer_benchmarks(argc, argv, rapport)) return 1;
    std::printf("--diff: work %.2f ms beside %.2f ms of reading the two files\n",
                rapport.temps["diff"], rapport.temps["lecture_diff"]);
    std::printf("--merge: work %.2f ms beside %.2f ms of reading the three files\n",
                rapport.temps["fusion"], rapport.temps["lecture_fusion"]);
    std::printf("dock refresh after an edit: %.3f ms\n",
                rapport.temps["rafraichissement_apres_edition"]);
    // Removes the temporary folder with the edited copies and the merged file.
    delete dossier;
    return 0;
}
