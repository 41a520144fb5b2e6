// Writes the demo game folder: an invented world map with its id map, political map and
// "Province.csv", the sprites with their definition files, and the terrain drawings.
//
//   generer-demo <game folder>
//   generer-demo --reglages <game folder> <config.txt to write>
//
// The second form writes the editor's settings file for a program folder, naming the demo's
// folders, its province file and its sprite definition files, so that the editor starts on the
// demo without asking anything.
//
// The same program always writes the same bytes: everything comes from one fixed seed.

#include "core/session/config_programme.h"
#include "images_demo.h"
#include "monde.h"
#include "provinces_demo.h"

#include "common/fichiers.h"
#include "core/gfx/registre_gfx.h"
#include "core/province/fichier_provinces.h"
#include "core/session/etat_application.h"
#include "core/settings/reglages.h"

#include <QBuffer>
#include <QDir>
#include <QTextStream>

namespace {

constexpr std::uint64_t graine_demo = 0x74617665'6c6d6f6full;

bool ecrire(const QString& chemin, const QByteArray& octets) {
    const resultat_fichier r = ecrire_fichier_sur(chemin, octets);
    if (!r.ok) QTextStream(stderr) << chemin << ": " << r.raison << "\n";
    return r.ok;
}

bool ecrire_bmp(const QString& chemin, const QImage& image) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    if (!image.save(&tampon, "BMP")) {
        QTextStream(stderr) << chemin << ": the picture could not be encoded\n";
        return false;
    }
    return ecrire(chemin, octets);
}

// The settings that open the demo: its folders, its files, and its sprites in the four kinds.
QByteArray reglages_demo(const QDir& jeu) {
    etat_application etat;
    auto chemin = [&](const QString& nom) {
        return QDir::toNativeSeparators(jeu.absoluteFilePath(nom));
    };
    etat.reglages.fixer(cle_reglage::gfx, chemin(QStringLiteral("gfx")));
    etat.reglages.fixer(cle_reglage::gfx2, chemin(QStringLiteral("gfx2")));
    etat.gfx.dessins_ok = 1;
    etat.reglages.fixer(cle_reglage::csv, chemin(QStringLiteral("Province.csv")));
    etat.reglages.fixer(cle_reglage::csv2, chemin(QStringLiteral("Province.csv")));
    etat.reglages.fixer(cle_reglage::bmp, chemin(QStringLiteral("carte1.bmp")));
    etat.reglages.fixer(cle_reglage::lan, QStringLiteral("english.lng"));
    for (const demo::sprite_demo& s : demo::dessiner_sprites()) {
        fichier_gfx& f = etat.gfx.fichiers[std::size_t(etat.gfx.nb_fichiers++)];
        f.genre = s.genre;
        f.chemin = chemin(QStringLiteral("gfx/") + s.fichier_spr);
        f.nom = s.nom;
    }
    return octets_reglages(etat.reglages, etat.gfx);
}

} // namespace

int main(int argc, char** argv) {
    // Pictures are painted on QImage only: no window system, no application object needed.
    if (argc == 4 && QByteArray(argv[1]) == "--reglages") {
        const QDir jeu(QString::fromLocal8Bit(argv[2]));
        return ecrire(QString::fromLocal8Bit(argv[3]), reglages_demo(jeu)) ? 0 : 1;
    }
    if (argc != 2) {
        QTextStream(stderr) << "usage: generer-demo <game folder>\n"
                               "       generer-demo --reglages <game folder> <config.txt>\n";
        return 2;
    }
    const QDir jeu(QString::fromLocal8Bit(argv[1]));
    for (const char* sous : {".", "gfx/bmp", "gfx2"})
        if (!jeu.mkpath(QString::fromLatin1(sous))) {
            QTextStream(stderr) << jeu.filePath(QString::fromLatin1(sous))
                                << ": the folder could not be created\n";
            return 1;
        }

    const demo::monde_demo monde = demo::generer_monde(graine_demo);
    const demo::descriptions_demo descriptions = demo::decrire_provinces(monde, graine_demo);
    bool ok = true;
    {
        table_provinces table;
        demo::remplir_table(monde, descriptions, graine_demo, table);
        const resultat_fichier r = ecrire_fichier_provinces(jeu.filePath("Province.csv"), table);
        if (!r.ok) QTextStream(stderr) << jeu.filePath("Province.csv") << ": " << r.raison << "\n";
        ok = ok && r.ok;
    }
    const demo::cartes_demo cartes = demo::dessiner_cartes(monde, descriptions);
    ok = ecrire_bmp(jeu.filePath("id.bmp"), cartes.id) && ok;
    ok = ecrire_bmp(jeu.filePath("carte1.bmp"), cartes.terrain) && ok;
    ok = ecrire_bmp(jeu.filePath("carte2.bmp"), cartes.politique) && ok;
    for (const demo::sprite_demo& s : demo::dessiner_sprites()) {
        ok = ecrire(jeu.filePath("gfx/" + s.fichier_spr), demo::texte_spr(s)) && ok;
        ok = ecrire_bmp(jeu.filePath("gfx/bmp/" + s.fichier_bmp), s.image) && ok;
    }
    for (const demo::dessin_terrain& d : demo::dessiner_terrains())
        ok = ecrire_bmp(jeu.filePath("gfx2/" + d.fichier), d.image) && ok;
    if (ok)
        QTextStream(stdout) << "Demo game folder written to "
                            << QDir::toNativeSeparators(jeu.absolutePath()) << ": "
                            << monde.provinces.size() << " provinces\n";
    return ok ? 0 : 1;
}
