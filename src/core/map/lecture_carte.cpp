/*
 * Loads the map bitmaps, looks up colours and ids in them, and words what went wrong. An opening
 * first examines the files into an ouverture_cartes, where maps that name the same file share one
 * entry, then decodes each entry and hands the image to its maps. Both steps report failures by
 * map number, and cartes_ouvrables decides from that list whether the opening goes on. The final
 * warning is built from the same records, so they must be kept until then.
 */
#include "core/map/lecture_carte.h"

#include "core/lang/langue.h"
#include "core/map/couleur_id.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

// Rounds up to a multiple of `pas`: with 20, 21 gives 40 and 20 stays 20. Zero or less gives 0,
// the start of the grid.
int premier_multiple(int depuis, int pas) {
    if (depuis <= 0) return 0;
    return (depuis + pas - 1) / pas * pas;
}

} // namespace

echec_bitmap charger_bitmap(const QString& chemin, QImage& image) {
    echec_bitmap echec;
    image = lire_bitmap(chemin, echec);
    return echec;
}

namespace {

// Digits in groups of three, apart by a space, which reads the same in both languages.
QString nombre_groupe(qint64 n) {
    QString chiffres = QString::number(n < 0 ? -n : n);
    // Going from the right keeps the positions still to come valid: 1234567 is split at 4, then at
    // 1, giving 1 234 567.
    for (qsizetype i = chiffres.size() - 3; i > 0; i -= 3)
        chiffres.insert(i, u' ');
    return n < 0 ? u'-' + chiffres : chiffres;
}

} // namespace

QString raison_bitmap(const catalogue_langue& langue, const echec_bitmap& echec) {
    switch (echec.g) {
    case echec_bitmap::aucun:
        return {};
    case echec_bitmap::introuvable:
        return texte_erreur(langue, erreur_bitmap_introuvable);
    case echec_bitmap::illisible:
    case echec_bitmap::lecture: {
        // These two failures carry the system's own message, which fills the placeholder of either
        // text.
        const QString texte =
            texte_erreur(langue, echec.g == echec_bitmap::illisible ? erreur_bitmap_ouverture
                                                                    : erreur_bitmap_lecture);
        return texte.arg(echec.systeme);
    }
    case echec_bitmap::inconnu:
        return texte_erreur(langue, erreur_bitmap_inconnu);
    case echec_bitmap::tronque:
        return texte_erreur(langue, erreur_bitmap_tronque)
            .arg(nombre_groupe(echec.lus), nombre_groupe(echec.attendus));
    case echec_bitmap::trop_grand: {
        // Whole gigabytes, rounded up so that a refused size never reads as the limit.
        constexpr qint64 go = 1000 * 1000 * 1000;
        // Four bytes a pixel, computed in double so that the product cannot overflow: 40000 by
        // 30000 needs 4.8 gigabytes and reads as 5.
        const qint64 besoin =
            qint64(std::ceil(double(echec.largeur) * double(echec.hauteur) * 4 / go));
        return texte_erreur(langue, erreur_bitmap_trop_grand)
            .arg(nombre_groupe(echec.largeur), nombre_groupe(echec.hauteur), nombre_groupe(besoin),
                 nombre_groupe(limite_decodage() / go));
    }
    }
    return {};
}

qint32 lire_couleur(const QImage& carte_id, double x, double y) {
    if (!(x >= 0 && y >= 0)) return -1; // also refuses NaN
    // The bounds are tested before the conversion to int, which a huge coordinate would overflow.
    // In a bitmap 10 wide, 9.7 reads column 9 and 10.0 is refused.
    const double fx = std::floor(x), fy = std::floor(y);
    if (fx >= carte_id.width() || fy >= carte_id.height()) return -1;
    const QRgb c = carte_id.pixel(int(fx), int(fy));
    // Alpha is left out, so a real colour is never negative and cannot be mistaken for -1.
    return qint32((qRed(c) << 16) | (qGreen(c) << 8) | qBlue(c));
}

int province_sous(const QImage& carte_id, double x, double y) {
    // A point outside the bitmap gives 4095, since -1 has all its bits set; callers who must tell
    // it apart need lire_couleur.
    return couleur_en_id(lire_couleur(carte_id, x, y));
}

std::vector<QPoint> points_marques(const QImage& carte_id, QSize zone, const QRect& expose,
                                   const drapeaux_selection& choisies) {
    std::vector<QPoint> points;
    // Nothing chosen, nothing to mark: the id map is not read at all.
    if (choisies.aucune()) return points;
    // A mark centred just outside the exposed rectangle still paints into it.
    const int portee = diametre_marque / 2 + 1;
    const QRect r = expose.adjusted(-portee, -portee, portee, portee) & QRect(QPoint(0, 0), zone);
    if (r.isEmpty()) return points;
    // The grid is anchored at the map's origin and not at the exposed rectangle, so a partial
    // repaint finds the same points as a full one: a left edge at 27 starts at 40.
    const int x0 = premier_multiple(r.left(), pas_marques);
    const int y0 = premier_multiple(r.top(), pas_marques);
    for (int y = y0; y <= r.bottom(); y += pas_marques) {
        // Starting each row segment afresh gives the same marks as one scan of the whole map:
        // the remembered colour only spares decoding, the flag depends on the colour alone.
        qint32 precedente = -1;
        bool marquee = false;
        for (int x = x0; x <= r.right(); x += pas_marques) {
            const qint32 c = lire_couleur(carte_id, x, y);
            if (c != precedente) {
                const int p = couleur_en_id(c);
                // A decoded id can be any value up to 4095, so it is checked against the table
                // before the selection is asked about it.
                marquee = id_valide(p) && choisies.choisie(p);
                precedente = c;
            }
            if (marquee) points.emplace_back(x, y);
        }
    }
    return points;
}

namespace {

QString identite_fichier(const QString& chemin) {
    // The canonical path resolves links and relative parts, so two spellings of one file compare
    // equal. It is empty for a file that does not exist, hence the fallback.
    const QString canonique = QFileInfo(chemin_natif(chemin)).canonicalFilePath();
    return canonique.isEmpty() ? chemin_natif(chemin) : canonique;
}

// Keeps the order of `o.fichiers`, so results come back under the ranks stored in `o.fichier`. The
// pointers hold only while that vector is left unchanged.
std::vector<const bitmap_examine*> a_decoder(const ouverture_cartes& o) {
    std::vector<const bitmap_examine*> fichiers;
    for (const bitmap_examine& b : o.fichiers)
        fichiers.push_back(&b);
    return fichiers;
}

} // namespace

std::vector<echec_carte> examiner_cartes(const QString& carte1, const QString& carte2,
                                         const QString& fichier_id, ouverture_cartes& o) {
    o = {};
    o.chemins = {carte1, carte2, fichier_id};
    std::vector<echec_carte> echecs;
    std::vector<QString> identites;
    for (int i = 0; i < 3; ++i) {
        // An empty map 2 is no failure: its rank stays at -1, which the later steps skip.
        if (i == 1 && carte2.isEmpty()) continue;
        const QString identite = identite_fichier(o.chemins[size_t(i)]);
        const auto deja = std::find(identites.begin(), identites.end(), identite);
        // `identites` and `o.fichiers` grow together, so a position in one is valid in the other.
        // With map 1 and the id map in one file and no map 2, the ranks are 0, -1, 0.
        if (deja != identites.end()) {
            o.fichier[size_t(i)] = int(deja - identites.begin());
        } else {
            o.fichier[size_t(i)] = int(o.fichiers.size());
            identites.push_back(identite);
            o.fichiers.push_back(examiner_bitmap(o.chemins[size_t(i)]));
        }
        // Looked up through the rank, so a bad file named twice is reported for each map that
        // names it.
        const echec_bitmap& e = o.fichiers[size_t(o.fichier[size_t(i)])].echec;
        if (!e.ok()) echecs.push_back({i + 1, o.chemins[size_t(i)], e});
    }
    return echecs;
}

bool cartes_ouvrables(const std::vector<echec_carte>& echecs) {
    // Only map 2 may fail; an empty list also passes.
    return std::none_of(echecs.begin(), echecs.end(),
                        [](const echec_carte& e) { return e.carte != 2; });
}

qint64 octets_a_decoder(const ouverture_cartes& o) {
    return octets_a_decoder(a_decoder(o));
}

std::vector<echec_carte> decoder_cartes(const ouverture_cartes& o, bitmaps_carte& bitmaps,
                                        std::atomic<qint64>* avance, int fils) {
    bitmaps = {};
    std::vector<QImage> images;
    std::vector<echec_bitmap> echecs_fichiers;
    decoder_bitmaps(a_decoder(o), images, echecs_fichiers, fils, avance);
    std::vector<echec_carte> echecs;
    QImage* cibles[3] = {&bitmaps.carte1, &bitmaps.carte2, &bitmaps.id};
    for (int i = 0; i < 3; ++i) {
        const int f = o.fichier[size_t(i)];
        if (f < 0) continue;
        // Failures are kept per file and are turned back into one per map here. A failed file has
        // a null image, so its map becomes null too.
        if (!echecs_fichiers[size_t(f)].ok())
            echecs.push_back({i + 1, o.chemins[size_t(i)], echecs_fichiers[size_t(f)]});
        *cibles[i] = images[size_t(f)];
    }
    // Drops the local references first, so that emptying `bitmaps` below frees the pixels at once.
    images.clear();
    if (!cartes_ouvrables(echecs)) bitmaps = {};
    return echecs;
}

std::vector<echec_carte> charger_cartes(const QString& carte1, const QString& carte2,
                                        const QString& fichier_id, bitmaps_carte& bitmaps) {
    bitmaps = {};
    ouverture_cartes o;
    std::vector<echec_carte> echecs = examiner_cartes(carte1, carte2, fichier_id, o);
    if (!cartes_ouvrables(echecs)) return echecs;
    // Nothing is lost by returning this list alone: decoding starts from the failures of the
    // examination, so an unreadable map 2 is reported again.
    return decoder_cartes(o, bitmaps);
}

QString texte_ouverture_cartes(const catalogue_langue& langue, const ouverture_cartes& o,
                               const std::vector<echec_carte>& echecs) {
    // For each map, the key of its caption in the language file and the name used when that
    // caption is missing.
    const char16_t* const noms[3][2] = {{u"Form2.Label1", u"Carte 1"},
                                        {u"Form2.Label5", u"Carte 2"},
                                        {u"Form2.Label2", u"Fichier ID"}};
    auto nom = [&](int carte) {
        const auto& n = noms[carte - 1];
        return legende(langue, QStringView(n[0]), true).value_or(QString::fromUtf16(n[1]));
    };
    QStringList lignes;
    for (const echec_carte& e : echecs)
        lignes << texte_erreur(langue, erreur_carte_illisible)
                      .arg(nom(e.carte), chemin_natif(e.chemin), raison_bitmap(langue, e.echec));
    const int id = o.fichier[2];
    // Sizes are compared only between files whose examination succeeded; a failed one has its own
    // line above.
    if (id >= 0 && o.fichiers[size_t(id)].echec.ok()) {
        const QSize taille_id = o.fichiers[size_t(id)].taille;
        for (int carte : {1, 2}) {
            const int f = o.fichier[size_t(carte - 1)];
            if (f < 0 || !o.fichiers[size_t(f)].echec.ok()) continue;
            const QSize t = o.fichiers[size_t(f)].taille;
            if (t == taille_id) continue;
            lignes << texte_erreur(langue, erreur_carte_autre_taille)
                          .arg(nom(carte), chemin_natif(o.chemins[size_t(carte - 1)]),
                               QString::number(t.width()), QString::number(t.height()),
                               QString::number(taille_id.width()),
                               QString::number(taille_id.height()));
        }
    }
    // With no lines this gives an empty string, which tells the caller that there is nothing to
    // show.
    return lignes.join(u'\n');
}
