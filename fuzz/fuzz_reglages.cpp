// "config.txt" on any bytes, in a program folder of the target's own that also holds two
// sprite definition files ("@DOSSIER@" in the input stands for that folder, so that seeds can
// name them). Nothing passes a table, and the file written back from what was read reads into
// the same settings and records.

#include "commun_fuzz.h"
#include "commun_gfx.h"
#include "core/gfx/registre_gfx.h"
#include "core/session/config_programme.h"
#include "core/session/etat_application.h"
#include "core/settings/reglages.h"

#include <QDir>

namespace {

// The first definition is one braced block; the second lists three bitmaps in a row with CRLF
// endings, a brace-free origin and a last entry without origin or frames.
const QByteArray definitions[2] = {
    "Sprite = {\n\tBitmap = \"a.bmp\"\n\tOrigin = { x = 14 y = 16 }\n\tFrames = 1\n}\n",
    "Bitmap = \"b1.bmp\"\r\nOrigin = { x = -3 y = 2 }\r\nFrames = 2\r\n"
    "Bitmap = \"b2.bmp\" Frames = 4\r\norigin x=1 y=1\r\nBitmap = \"reste.bmp\"\r\n",
};

// Both program folders get identical copies, so a sprite file name resolved against either one
// leads to the same content.
QString preparer(const QString& nom) {
    const QString d = fuzz::dossier() + u'/' + nom;
    QDir().mkpath(d);
    EXIGER(fuzz::ecrire(d + QStringLiteral("/a.spr"), definitions[0]));
    EXIGER(fuzz::ecrire(d + QStringLiteral("/b.spr"), definitions[1]));
    return d;
}

// With two records in use, slots 0 and 1 must hold a kind and each slot from 2 up to the capacity
// must hold none.
void verifier(const etat_application& e) {
    fuzz::verifier_comptes(e.gfx);
    for (int i = 0; i < capacite_gfx_fichiers; ++i) {
        const fichier_gfx& f = e.gfx.fichiers[size_t(i)];
        // Records in use have a kind (one without would end the list when written).
        EXIGER((i < e.gfx.nb_fichiers) == !f.genre.isEmpty());
    }
}

bool ecrivable(const QString& t) {
    return !t.contains(u'"');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    // Static, so the folders and sprite files are made on the first input only; later inputs
    // replace just config.txt.
    static const QString dossier = preparer(QStringLiteral("programme"));
    static const QString dossier_relu = preparer(QStringLiteral("relu"));
    QByteArray octets = fuzz::octets(donnees, taille);
    // The folder goes in as encoded file-name bytes, since the input is raw bytes, and before the
    // file is written.
    octets.replace("@DOSSIER@", QFile::encodeName(dossier));
    EXIGER(fuzz::ecrire(dossier + QStringLiteral("/config.txt"), octets));

    etat_application e;
    e.dossier_programme = dossier;
    const resultat_reglages r = lire_reglages(e.dossier_programme, e.reglages, e.gfx);
    // The file was just written, so odd content alone must not count as a failed read.
    EXIGER(r.fichier_present && r.lecture.ok);
    verifier(e);

    const QString valeurs[] = {e.reglages.gfx(),  e.reglages.gfx2(), e.reglages.csv(),
                               e.reglages.csv2(), e.reglages.bmp(),  e.reglages.lan()};
    // A double quote in a value ends the run here, after the table checks above have been made.
    for (const QString& v : valeurs)
        if (!ecrivable(v)) return 0;
    for (int i = 0; i < e.gfx.nb_fichiers; ++i) {
        const fichier_gfx& f = e.gfx.fichiers[size_t(i)];
        if (!ecrivable(f.genre) || !ecrivable(f.chemin) || !ecrivable(f.nom)) return 0;
    }
    // Built from the settings and records in memory, not from the input, so the comparisons below
    // are between two readings, not with the original bytes.
    const QByteArray ecrit = octets_reglages(e.reglages, e.gfx);
    EXIGER(fuzz::ecrire(dossier_relu + QStringLiteral("/config.txt"), ecrit));
    etat_application relu;
    relu.dossier_programme = dossier_relu;
    EXIGER(lire_reglages(relu.dossier_programme, relu.reglages, relu.gfx).fichier_present);
    verifier(relu);
    EXIGER(relu.reglages.gfx() == e.reglages.gfx() && relu.reglages.gfx2() == e.reglages.gfx2() &&
           relu.reglages.csv() == e.reglages.csv() && relu.reglages.csv2() == e.reglages.csv2() &&
           relu.reglages.bmp() == e.reglages.bmp() && relu.reglages.lan() == e.reglages.lan() &&
           relu.gfx.dessins_ok == e.gfx.dessins_ok);
    // Equal counts come first, since the loop below indexes both lists with one bound.
    EXIGER(relu.gfx.nb_fichiers == e.gfx.nb_fichiers);
    for (int i = 0; i < e.gfx.nb_fichiers; ++i) {
        const fichier_gfx &a = e.gfx.fichiers[size_t(i)], &b = relu.gfx.fichiers[size_t(i)];
        EXIGER(a.genre == b.genre && a.chemin == b.chemin && a.nom == b.nom);
    }
    EXIGER(relu.gfx[genre_gfx::ville].nb == e.gfx[genre_gfx::ville].nb &&
           relu.gfx[genre_gfx::armées].nb == e.gfx[genre_gfx::armées].nb &&
           relu.gfx[genre_gfx::port].nb == e.gfx[genre_gfx::port].nb &&
           relu.gfx[genre_gfx::manuf].nb == e.gfx[genre_gfx::manuf].nb);
    // Writing what was read back must repeat the same bytes.
    EXIGER(octets_reglages(relu.reglages, relu.gfx) == ecrit);
    return 0;
}
