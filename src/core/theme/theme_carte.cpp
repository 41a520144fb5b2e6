/*
 * Puts the provinces into classes by their value in one column, gives the classes colours and
 * paints the id map with them. calculer_classes reads the table and makes the classes, then
 * palette_de spreads their colours over the 4096 pixel keys, so that peindre_theme looks up a key
 * for a pixel and never reads the table. theme_carte holds the chosen column, the classes and the
 * palette; recalculer makes them again in that order and emits change last, so that a view
 * repaints from values that agree. The legend is drawn from the same classes, sorted by
 * ordre_classes.
 */
#include "core/theme/theme_carte.h"

#include "common/texte.h"
#include "core/lang/catalogue_langue.h"
#include "core/map/couleur_id.h"
#include "core/province/affichage.h"
#include "core/province/colonnes.h"
#include "core/province/regles_cellules.h"
#include "core/province/textes_colonnes.h"

#include <QFontMetrics>
#include <QPainter>

#include <QColor>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

using s = sorte_theme;

// The language table of a code column; the theme colours Tordesillas by the TOT_ codes that its
// two columns make together.
const table_langue* table_des_codes(const catalogue_langue& langue, int c) {
    // The pair reads its own table, so it is answered before table_codes is asked. A null result
    // is allowed: classes_codes then finds no line for any code.
    if (c == col::tot_espagne) return &langue.tots;
    table_langue catalogue_langue::*const table = table_codes(c);
    return table ? &(langue.*table) : nullptr;
}

// A cell read as a number: the whole text, blanks at its ends aside, finite.
bool lire_nombre(QStringView v, double& x) {
    // Qt also parses "inf" and "nan". They are refused because a NaN has no place in a sorted list
    // and an infinity would make the step between equal ranges infinite.
    bool ok = false;
    x = v.trimmed().toDouble(&ok);
    return ok && std::isfinite(x);
}

// Classes of codes: one per distinct cell text (compared as the panel compares codes), known
// ones coloured by their line in the language table.
classes_theme classes_codes(const catalogue_langue& langue, const table_provinces& p,
                            const colonne_theme& c) {
    classes_theme r;
    // -1 means no class. Id 0 keeps it, as the loop starts at 1, and so does an id without a row.
    r.classe_de.fill(-1);
    const table_langue* table = table_des_codes(langue, c.colonne);
    const lignes_codes lignes = table ? lignes_codes(*table) : lignes_codes();
    // Cell text as met -> class, so that a text is looked up in the table once. The views stay
    // valid: nothing writes into the table meanwhile.
    QHash<QStringView, int> par_texte;
    // The Tordesillas codes, made from two cells, live here.
    const QString codes_tot[3] = {QStringLiteral("ESPAGNE"), QStringLiteral("PORTUGAL"),
                                  QStringLiteral("0")};
    // Line of the language table (or a kind's own slot) -> class, so that "Catholic" and
    // "catholic" make one class as they show one button.
    QHash<int, int> par_ligne;
    QHash<QString, int> inconnus; // folded key -> class
    for (int id = 1; id < nb_ids; ++id) {
        if (!province_presente(p, id)) continue;
        QStringView code;
        if (c.sorte == s::tordesillas) {
            const QString t =
                code_tordesillas(p.cellule(id, col::tot_espagne), p.cellule(id, col::tot_portugal));
            // The view must point into codes_tot and not into t: t dies at the end of this block,
            // while par_texte keeps the view as a key until the function returns. A result that is
            // neither of the first two codes counts as "0".
            code = t == codes_tot[0]   ? codes_tot[0]
                   : t == codes_tot[1] ? codes_tot[1]
                                       : codes_tot[2];
        } else {
            code = p.cellule(id, c.colonne);
        }
        auto trouve = par_texte.constFind(code);
        if (trouve == par_texte.constEnd()) {
            int k = -1;
            if (c.sorte == s::coche) {
                const bool cochee =
                    c.colonne == col::cote ? case_cote_cochee(code) : case_nombre_cochee(code);
                // Lines of the table are 0 and up and the "none" slot below is -1, so -2 and -3
                // cannot collide with them in par_ligne. Different texts that count as checked
                // reach the same slot, which leaves two classes at most.
                const int cle = cochee ? -2 : -3;
                auto l = par_ligne.constFind(cle);
                if (l == par_ligne.constEnd()) {
                    classe_theme n;
                    n.genre = cochee ? classe_theme::coche : classe_theme::non_coche;
                    n.texte = texte_theme(langue, cochee ? u"coche" : u"non_coche");
                    n.couleur = cochee ? couleur_coche : couleur_non_coche;
                    r.classes.push_back(n);
                    l = par_ligne.insert(cle, int(r.classes.size()) - 1);
                }
                k = *l;
            } else {
                const bool aucune = valeur_aucune(c.colonne, code);
                // An empty cell is never looked up as a code. It becomes a "none" class if
                // valeur_aucune accepts it for this column, otherwise an unknown class with the
                // text for empty.
                const int ligne = code.isEmpty() || !table ? -1 : lignes.ligne(code);
                if (ligne >= 0 || aucune) {
                    // A "none" value keeps its pale colour even when the file names it.
                    const int cle = aucune ? -1 : ligne;
                    // All "none" values of the column share slot -1, whatever their spelling. The
                    // class keeps the code and text of the first one met, that is of the lowest
                    // id.
                    auto l = par_ligne.constFind(cle);
                    if (l == par_ligne.constEnd()) {
                        classe_theme n;
                        n.genre = aucune ? classe_theme::aucune : classe_theme::code;
                        n.valeur = code.toString();
                        if (ligne >= 0) n.texte = table->entrees[size_t(ligne)].texte;
                        if (n.texte.isEmpty()) n.texte = texte_theme(langue, u"valeur_aucune");
                        n.couleur = aucune ? couleur_aucune : couleur_de_ligne(ligne);
                        r.classes.push_back(n);
                        l = par_ligne.insert(cle, int(r.classes.size()) - 1);
                    }
                    k = *l;
                } else {
                    // Unknown codes that differ only in case make one class, shown with the
                    // spelling of the lowest id that has it.
                    const QString cle = code.toString().toCaseFolded();
                    auto l = inconnus.constFind(cle);
                    if (l == inconnus.constEnd()) {
                        classe_theme n;
                        n.genre = classe_theme::inconnu;
                        n.valeur = code.toString();
                        n.texte = code.isEmpty() ? texte_theme(langue, u"vide")
                                                 : texte_theme(langue, u"inconnu").arg(code);
                        n.couleur = couleur_inconnue;
                        r.classes.push_back(n);
                        l = inconnus.insert(cle, int(r.classes.size()) - 1);
                    }
                    k = *l;
                }
            }
            // From here on the same cell text finds its class at once; the lookups above run once
            // per distinct text.
            trouve = par_texte.insert(code, k);
        }
        r.classe_de[size_t(id)] = qint16(*trouve);
        ++r.classes[size_t(*trouve)].nombre;
    }
    return r;
}

// Works in passes: mark the cells and collect the numbers, sort them and choose the bounds, give
// each province its class, then write the texts. Ranges take indexes 0 to nb - 1 and the two
// classes for cells without a number come after them, so a class index equals the index of its
// range.
classes_theme classes_nombres(const catalogue_langue& langue, const table_provinces& p,
                              const colonne_theme& c, methode_classes methode) {
    classes_theme r;
    r.classe_de.fill(-1);
    std::array<double, nb_ids> valeurs{};
    std::vector<double> tries;
    tries.reserve(nb_ids);
    // Empty and not-a-number cells are marked apart and get classes of their own at the end.
    constexpr qint16 marque_vide = -2, marque_pas_nombre = -3;
    for (int id = 1; id < nb_ids; ++id) {
        if (!province_presente(p, id)) continue;
        const QStringView v = p.cellule(id, c.colonne);
        double x = 0;
        // Blank cells are tested first because they would fail the parse too and be counted as
        // cells that hold no number.
        if (v.trimmed().isEmpty())
            r.classe_de[size_t(id)] = marque_vide;
        else if (!lire_nombre(v, x))
            r.classe_de[size_t(id)] = marque_pas_nombre;
        else {
            valeurs[size_t(id)] = x;
            tries.push_back(x);
            // A placeholder for "holds a number"; the real class is set once the bounds are known.
            r.classe_de[size_t(id)] = 0;
        }
    }
    // The sort serves three uses below: std::unique drops only neighbouring duplicates, the
    // quantile bounds are read by position, and front and back are the extremes.
    std::sort(tries.begin(), tries.end());
    const int n = int(tries.size());
    std::vector<double> uniques = tries;
    uniques.erase(std::unique(uniques.begin(), uniques.end()), uniques.end());
    const int k = nombre_classes(n, int(uniques.size()));

    // The lower bound of every class after the first: a value goes into the last class whose
    // bound it reaches.
    std::vector<double> bornes;
    // For 1, 1, 2, 5 there are three distinct values and k is 3, so the bounds are 2 and 5 and the
    // classes hold {1, 1}, {2} and {5}. Since k > 1 implies two distinct values, begin() + 1
    // exists.
    if (k > 1 && methode == methode_classes::quantiles && int(uniques.size()) <= k) {
        // As many values as classes: one class each.
        bornes.assign(uniques.begin() + 1, uniques.end());
    } else if (k > 1 && methode == methode_classes::quantiles) {
        for (int i = 1; i < k; ++i) {
            // The index is i * n / k rounded up: for n = 100 and k = 7 the first bound is
            // tries[15] and the last tries[86]. It stays below n because k never exceeds the
            // number of values. The product is taken in 64 bits. A bound equal to the smallest
            // value is dropped as well, since no value would lie below it.
            const double b = tries[size_t((qint64(i) * n + k - 1) / k)];
            // Equal values stay in one class: a bound that does not rise is dropped.
            if (b > tries.front() && (bornes.empty() || b > bornes.back())) bornes.push_back(b);
        }
    } else if (k > 1) {
        // Equal widths: from 0 to 100 with k = 5 the step is 20 and the bounds are 20, 40, 60 and
        // 80. A range that holds no value keeps its class, with a count of 0.
        const double pas = (tries.back() - tries.front()) / k;
        for (int i = 1; i < k; ++i)
            bornes.push_back(tries.front() + pas * i);
    }
    // Without any number there is no range at all. With one distinct value there are no bounds and
    // one class. Dropped quantile bounds can make nb smaller than k.
    const int nb = n == 0 ? 0 : int(bornes.size()) + 1;
    for (int i = 0; i < nb; ++i) {
        classe_theme cl;
        cl.genre = classe_theme::intervalle;
        cl.couleur = couleur_rampe(i, nb);
        if (methode == methode_classes::intervalles) {
            // Equal ranges show their limits, which are known already, even if no province has a
            // value near them.
            cl.min = i == 0 ? tries.front() : bornes[size_t(i - 1)];
            cl.max = i == nb - 1 ? tries.back() : bornes[size_t(i)];
        } else {
            // Quantile classes show the smallest and largest value they really hold. Starting from
            // inverted infinities lets the first value set both ends.
            cl.min = std::numeric_limits<double>::infinity();
            cl.max = -cl.min;
        }
        r.classes.push_back(cl);
    }
    // Appends the class and returns its index. It is called at the first cell that needs it, so a
    // column without such cells gets no such line in the legend.
    auto classe_vide = [&](classe_theme::genre_ g) {
        classe_theme cl;
        cl.genre = g;
        cl.texte = texte_theme(langue, g == classe_theme::vide ? u"vide" : u"pas_nombre");
        cl.couleur = g == classe_theme::vide ? couleur_vide : couleur_inconnue;
        r.classes.push_back(cl);
        return qint16(r.classes.size() - 1);
    };
    qint16 k_vide = -1, k_pas_nombre = -1;
    for (int id = 1; id < nb_ids; ++id) {
        qint16& k_id = r.classe_de[size_t(id)];
        // The marks are negative too, so only -1 itself, an id without a row, is skipped here.
        if (k_id == -1) continue;
        if (k_id == marque_vide) {
            if (k_vide < 0) k_vide = classe_vide(classe_theme::vide);
            k_id = k_vide;
        } else if (k_id == marque_pas_nombre) {
            if (k_pas_nombre < 0) k_pas_nombre = classe_vide(classe_theme::pas_nombre);
            k_id = k_pas_nombre;
        } else {
            const double x = valeurs[size_t(id)];
            // The distance from begin is the number of bounds at or below x. With bounds 20 and
            // 40, 19 goes to class 0, 20 to class 1 and 45 to class 2.
            k_id = qint16(std::upper_bound(bornes.begin(), bornes.end(), x) - bornes.begin());
            // The reference is taken anew for each province: classe_vide appends to the same
            // vector and may move its elements.
            classe_theme& cl = r.classes[size_t(k_id)];
            if (methode == methode_classes::quantiles) {
                cl.min = std::min(cl.min, x);
                cl.max = std::max(cl.max, x);
            }
        }
        ++r.classes[size_t(k_id)].nombre;
    }
    for (int i = 0; i < nb; ++i) {
        classe_theme& cl = r.classes[size_t(i)];
        if (cl.min > cl.max) cl.min = cl.max = 0; // a range that no province reached
        // A class that holds one value shows that number alone instead of a range from it to
        // itself.
        cl.texte = cl.min == cl.max ? texte_nombre(cl.min)
                                    : texte_theme(langue, u"intervalle")
                                          .arg(texte_nombre(cl.min), texte_nombre(cl.max));
    }
    return r;
}

// Mixes channel by channel: t = 0 gives a, t = 1 gives b. The result is opaque whatever the alpha
// of the two colours.
QRgb melange(QRgb a, QRgb b, double t) {
    auto m = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return qRgb(m(qRed(a), qRed(b)), m(qGreen(a), qGreen(b)), m(qBlue(a), qBlue(b)));
}

} // namespace

// Built on the first call and never changed afterwards, so pointers to its entries stay good for
// the whole run. theme_carte relies on this: it keeps such a pointer and compares it to see
// whether the choice changed.
const std::vector<colonne_theme>& colonnes_theme() {
    static const std::vector<colonne_theme> t = [] {
        std::vector<colonne_theme> r;
        for (const colonne_nommee& n : colonnes_nommees()) {
            switch (n.genre) {
            case genre_colonne::options:
            case genre_colonne::combo:
                r.push_back({n.nom, n.colonne, s::codes});
                break;
            case genre_colonne::cote:
            case genre_colonne::nombre:
                r.push_back({n.nom, n.colonne, s::coche});
                break;
            case genre_colonne::curseur:
                r.push_back({n.nom, n.colonne, s::nombres});
                break;
            case genre_colonne::tordesillas:
                // The two columns show as one set of buttons: one entry, read from both.
                if (n.colonne == col::tot_espagne)
                    r.push_back({u"tot", col::tot_espagne, s::tordesillas});
                break;
            case genre_colonne::texte:
                // Numbers typed by the user; names, positions and river links are not classes.
                if (n.edition == regle_edition::texte && n.colonne != col::nom_province &&
                    n.colonne != col::nom_ville && n.colonne != col::rivière0 &&
                    n.colonne != col::rivière1 && n.colonne != col::rivière2)
                    r.push_back({n.nom, n.colonne, s::nombres});
                break;
            case genre_colonne::aucun:
                break;
            }
        }
        return r;
    }();
    return t;
}

const colonne_theme* colonne_theme_de_nom(QStringView nom) {
    for (const colonne_theme& c : colonnes_theme())
        if (c.nom == nom) return &c;
    return nullptr;
}

QRgb couleur_de_ligne(int ligne) {
    // Hues a golden angle apart, kept away from the striking magenta of the unknown codes;
    // saturation and value change too, so that lines far apart seldom look alike.
    double teinte = std::fmod(ligne * 0.6180339887498949, 1.0) * 330.0;
    // The product above gives hues from 0 to 330. Moving those from 285 up by 30 leaves 285 to 315
    // empty, on both sides of magenta at 300.
    if (teinte >= 285) teinte += 30;
    static constexpr double saturations[3] = {0.62, 0.42, 0.80};
    static constexpr double valeurs[3] = {0.88, 0.74, 0.96};
    const QColor c = QColor::fromHsvF(float(teinte / 360.0), float(saturations[ligne % 3]),
                                      float(valeurs[(ligne / 3) % 3]));
    return c.rgb() | 0xff000000u;
}

QRgb couleur_bord(QRgb c) {
    // Three fifths of each channel, so 255 becomes 153. Multiplying before dividing keeps the
    // precision in whole numbers.
    return qRgb(qRed(c) * 3 / 5, qGreen(c) * 3 / 5, qBlue(c) * 3 / 5);
}

QRgb couleur_rampe(int k, int n) {
    // Pale yellow, orange, dark brown: a ramp that reads from light to dark in grey too.
    const QRgb debut = qRgb(255, 247, 188), milieu = qRgb(254, 153, 41), fin = qRgb(140, 45, 4);
    // A single class takes the middle orange, which also avoids a division by zero. Class 1 of 5
    // has t = 0.25, halfway from yellow to orange: 255, 200, 115.
    const double t = n <= 1 ? 0.5 : double(k) / (n - 1);
    return t <= 0.5 ? melange(debut, milieu, t * 2) : melange(milieu, fin, (t - 0.5) * 2);
}

bool province_presente(const table_provinces& provinces, int id) {
    // The range test comes first so that the table is not asked about an id outside it.
    return id_valide(id) && provinces.longueur_colonnes(id, nb_colonnes_lues) > 0;
}

int nombre_classes(int n, int distinctes) {
    // Must come before the logarithm, which has no finite value at 0.
    if (n <= 0) return 0;
    // About one class for each doubling of the count, five to seven, never more than the
    // values that differ.
    const int k = std::clamp(int(std::ceil(std::log2(double(n)))) + 1, 5, 7);
    // 16 values give 5 classes, 17 give 6, and 33 or more give 7. With only 3 distinct values the
    // answer is 3 however many provinces there are.
    return std::min(k, std::max(distinctes, 1));
}

classes_theme calculer_classes(const catalogue_langue& langue, const table_provinces& provinces,
                               const colonne_theme& colonne, methode_classes methode) {
    // The method matters for numbers only; codes and check boxes have one class per kind of value.
    if (colonne.sorte == s::nombres) return classes_nombres(langue, provinces, colonne, methode);
    return classes_codes(langue, provinces, colonne);
}

int id_de_cle(int cle) {
    // Puts the three groups of four bits back at the top of red, green and blue, the reverse of
    // cle_pixel: key 0xabc becomes colour 0xa0b0c0. The low bits left at 0 do not count in a key.
    const qint32 v = ((cle & 0xf00) << 12) | ((cle & 0xf0) << 8) | ((cle & 0xf) << 4);
    return couleur_en_id(v);
}

palette_theme palette_de(const classes_theme& c) {
    palette_theme p;
    // Every possible key gets a colour, so the painting can index the palette with any pixel of
    // the map without a test.
    for (int cle = 0; cle < 4096; ++cle) {
        const int id = id_de_cle(cle);
        QRgb couleur = couleur_sans_province;
        if (id_valide(id) && id != 0) {
            const int k = c.classe_de[size_t(id)];
            // An id without a row has class -1 and keeps the neutral colour. The test on the size
            // covers the empty class list used when no column is chosen.
            if (k >= 0 && size_t(k) < c.classes.size()) couleur = c.classes[size_t(k)].couleur;
        }
        p.couleur[size_t(cle)] = couleur;
        p.bord[size_t(cle)] = couleur_bord(couleur);
    }
    return p;
}

bool pixel_de_bord(const QImage& carte_id, int x, int y) {
    if (!carte_id.rect().contains(x, y)) return false;
    // Keys are compared and not colours, as two pixels that differ only in their low bits belong
    // to one id. Looking right and down only puts the border on one side of a frontier, one pixel
    // wide.
    const int k = cle_pixel(carte_id.pixel(x, y));
    return (x + 1 < carte_id.width() && cle_pixel(carte_id.pixel(x + 1, y)) != k) ||
           (y + 1 < carte_id.height() && cle_pixel(carte_id.pixel(x, y + 1)) != k);
}

void peindre_theme(QImage& cible, QPoint origine, const QImage& carte_id, const palette_theme& p,
                   facteur_zoom z, const QImage* reduite, int diviseur) {
    // Rows are read and written as 32-bit pixels below, so an image of another depth is left
    // alone.
    if (cible.isNull() || cible.depth() != 32 || carte_id.isNull() || carte_id.depth() != 32)
        return;
    const QImage* source = &carte_id;
    int d = 1;
    // The copy serves once a screen pixel covers at least diviseur map pixels: with a divisor of
    // 4, zoom 1/4 uses it and zoom 1/2 does not, since 4 * 1 > 2.
    if (reduite && !reduite->isNull() && reduite->depth() == 32 && diviseur > 1 &&
        qint64(diviseur) * z.num <= z.den) {
        source = reduite;
        d = diviseur;
    }
    // Only the part of the target that lies on the map is painted; its other pixels keep what they
    // held.
    const QRect ecran = rect_ecran(carte_id.rect(), z) & QRect(origine, cible.size());
    if (ecran.isEmpty()) return;
    // The bits that make up a key, without alpha. The xor of two pixels under this mask is nonzero
    // exactly when their keys differ, so neighbours need no key of their own.
    constexpr QRgb masque = 0x00f0f0f0u;
    if (z.unite()) {
        // One map pixel a screen pixel: its neighbours are the next pixels of the map.
        const int w = carte_id.width(), h = carte_id.height();
        for (int y = ecran.top(); y <= ecran.bottom(); ++y) {
            const auto* l = reinterpret_cast<const QRgb*>(carte_id.constScanLine(y));
            const QRgb* bas =
                y + 1 < h ? reinterpret_cast<const QRgb*>(carte_id.constScanLine(y + 1)) : nullptr;
            auto* sortie = reinterpret_cast<QRgb*>(cible.scanLine(y - origine.y())) - origine.x();
            for (int x = ecran.left(); x <= ecran.right(); ++x) {
                const QRgb c = l[x];
                const bool bord =
                    (x + 1 < w && ((l[x + 1] ^ c) & masque)) || (bas && ((bas[x] ^ c) & masque));
                const auto k = size_t(cle_pixel(c));
                sortie[x] = bord ? p.bord[k] : p.couleur[k];
            }
        }
        return;
    }
    const int largeur = source->width(), hauteur = source->height();
    // The source pixel a screen pixel shows (-1 off the map): the map pixel, or the sample of
    // the reduced copy that stands for it.
    auto source_de = [&](qint64 s, int taille_carte, int taille_source) {
        const qint64 m = carte_depuis_ecran(s, z);
        if (m < 0 || m >= taille_carte) return -1;
        // The reduced copy drops an incomplete last block. A map 1003 wide has 250 samples at a
        // divisor of 4, and map pixel 1002 would fall on sample 250, so it is held at 249.
        return int(std::min<qint64>(m / d, taille_source - 1));
    };
    auto colonne_de = [&](qint64 s) { return source_de(s, carte_id.width(), largeur); };
    auto ligne_de = [&](qint64 s) { return source_de(s, carte_id.height(), hauteur); };
    const bool agrandi = z.num >= z.den;
    const int w = ecran.width();
    // Each screen column's source column, and the column it is compared with for a border:
    // the next map pixel from 1 up (on the last screen column of a map pixel only, so that the
    // border is one screen pixel wide), the next sample below 1; -1 for none.
    std::vector<int> cx(static_cast<size_t>(w)), nx(static_cast<size_t>(w));
    // The columns are the same for all rows, so they are worked out once. If three screen columns
    // show map column 7, the first two get -1 and only the third is compared with column 8.
    for (int i = 0; i < w; ++i) {
        const qint64 s = ecran.left() + i;
        const int x = colonne_de(s);
        // The next column is asked for even past the right edge of the painted part, so a border
        // there comes out the same when the view is painted in pieces.
        const int apres = colonne_de(s + 1);
        cx[size_t(i)] = x;
        if (agrandi)
            nx[size_t(i)] = apres == x || x + 1 >= largeur ? -1 : x + 1;
        else
            nx[size_t(i)] = apres > x ? apres : -1;
    }
    // No row has a neighbour of -2, so the first row is always painted in full.
    int precedente = -1, suivante_precedente = -2;
    const QRgb* rangee_precedente = nullptr;
    const size_t octets = size_t(w) * sizeof(QRgb);
    for (int y = ecran.top(); y <= ecran.bottom(); ++y) {
        const int cy = ligne_de(y);
        const int apres = ligne_de(y + 1);
        // The same rule as for the columns: above 1 only the last screen row of a map row has a
        // neighbour, below 1 it is the next sample shown.
        const int voisine =
            agrandi ? (apres == cy || cy + 1 >= hauteur ? -1 : cy + 1) : (apres > cy ? apres : -1);
        auto* sortie =
            reinterpret_cast<QRgb*>(cible.scanLine(y - origine.y())) + (ecran.left() - origine.x());
        // At zooms above 1 many screen rows show one map row: the row is copied.
        if (cy == precedente && voisine == suivante_precedente && rangee_precedente) {
            // Both the source row and its neighbour must match. With three screen rows for one map
            // row, the second copies the first, while the third has the row below as neighbour and
            // is painted anew to get the border.
            std::memcpy(sortie, rangee_precedente, octets);
            continue;
        }
        const auto* l = reinterpret_cast<const QRgb*>(source->constScanLine(cy));
        const QRgb* bas =
            voisine >= 0 ? reinterpret_cast<const QRgb*>(source->constScanLine(voisine)) : nullptr;
        for (int i = 0; i < w; ++i) {
            const int x = cx[size_t(i)];
            const int n = nx[size_t(i)];
            const QRgb c = l[x];
            const bool bord = (n >= 0 && ((l[n] ^ c) & masque)) || (bas && ((bas[x] ^ c) & masque));
            const int k = cle_pixel(c);
            sortie[i] = bord ? p.bord[size_t(k)] : p.couleur[size_t(k)];
        }
        precedente = cy;
        suivante_precedente = voisine;
        rangee_precedente = sortie;
    }
}

// The images come in the order 4, 8, 16 and do not carry their divisor; the caller has to pass the
// matching one to peindre_theme. The list may be shorter, or empty for an image that is null or
// not 32 bits deep.
std::vector<QImage> reduire_carte_id(const QImage& carte_id) {
    std::vector<QImage> r;
    if (carte_id.isNull() || carte_id.depth() != 32) return r;
    for (int d : {4, 8, 16}) {
        const int w = carte_id.width() / d, h = carte_id.height() / d;
        // A larger divisor would give an even smaller image, so the loop ends here.
        if (w < 1 || h < 1) break;
        QImage image(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y) {
            // For a divisor of 4 this takes the third of four rows. As y * d + d / 2 stays below h
            // * d, the row always lies inside the map.
            const auto* l = reinterpret_cast<const QRgb*>(carte_id.constScanLine(y * d + d / 2));
            auto* sortie = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < w; ++x)
                sortie[x] = l[x * d + d / 2];
        }
        r.push_back(std::move(image));
    }
    return r;
}

std::vector<int> ordre_classes(const classes_theme& c, bool par_nom) {
    // Holds class indexes and not the classes themselves, so the indexes in classe_de stay true
    // whatever the order shown.
    std::vector<int> ordre(c.classes.size());
    for (size_t k = 0; k < ordre.size(); ++k)
        ordre[k] = int(k);
    // Codes and ranges first; then "none", unknown codes, empty cells, not numbers.
    auto rang = [](const classe_theme& cl) {
        switch (cl.genre) {
        case classe_theme::aucune:
            return 1;
        case classe_theme::inconnu:
            return 2;
        case classe_theme::vide:
            return 3;
        case classe_theme::pas_nombre:
            return 4;
        default:
            return 0;
        }
    };
    // The sort keys are made once per class, outside the comparison, which runs many times.
    std::vector<QString> cles(c.classes.size());
    for (size_t k = 0; k < cles.size(); ++k)
        cles[k] = cle_sans_accents(c.classes[k].texte);
    std::stable_sort(ordre.begin(), ordre.end(), [&](int a, int b) {
        const classe_theme &x = c.classes[size_t(a)], &y = c.classes[size_t(b)];
        // By count, rank and text only settle equal counts; by name, the rank decides first.
        if (!par_nom && x.nombre != y.nombre) return x.nombre > y.nombre;
        if (rang(x) != rang(y)) return rang(x) < rang(y);
        // Ranges compare by their lower end, because as text "10" would come before "9".
        if (x.genre == classe_theme::intervalle && y.genre == classe_theme::intervalle)
            return x.min < y.min;
        return cles[size_t(a)] < cles[size_t(b)];
    });
    return ordre;
}

QString titre_colonne(const catalogue_langue& langue, const colonne_theme& c) {
    // The pair is one entry made from two columns, so its caption comes from the texts of the
    // theme and not from those of the table.
    if (c.sorte == sorte_theme::tordesillas) return texte_theme(langue, u"tot");
    return texte_tableau(langue, c.nom);
}

void dessiner_legende(QImage& image, const catalogue_langue& langue, const classes_theme& c,
                      const colonne_theme* colonne, bool par_nom) {
    if (image.isNull() || !colonne) return;
    QPainter p(&image);
    QFont police = p.font();
    // A size in pixels keeps the legend the same whatever the resolution set for the image.
    police.setPixelSize(14);
    p.setFont(police);
    const QFontMetrics m(police);
    const int ligne = m.height() + 4, carre = m.height(), marge = 8;
    const std::vector<int> ordre = ordre_classes(c, par_nom);
    const QString titre = titre_colonne(langue, *colonne);
    // The widths are measured before anything is drawn, since the box lies under the text and must
    // be filled first. The width of a line includes its colour square and the gap of 6.
    int largeur_texte = m.horizontalAdvance(titre), largeur_nombre = 0;
    for (const classe_theme& cl : c.classes) {
        largeur_texte = std::max(largeur_texte, m.horizontalAdvance(cl.texte) + carre + 6);
        largeur_nombre = std::max(largeur_nombre, m.horizontalAdvance(QString::number(cl.nombre)));
    }
    // One line more than there are classes, for the caption. With a font height of 16 a line takes
    // 20, so 5 classes make a box 6 * 20 + 16 = 136 high.
    const QRect boite(marge, marge, largeur_texte + largeur_nombre + 12 + 2 * marge,
                      ligne * int(ordre.size() + 1) + 2 * marge);
    p.fillRect(boite, QColor(255, 255, 255, 230));
    p.setPen(Qt::black);
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle, hence the
    // -1 here and around the squares.
    p.drawRect(boite.adjusted(0, 0, -1, -1));
    int y = boite.top() + marge;
    p.drawText(QRect(boite.left() + marge, y, largeur_texte, ligne), Qt::AlignVCenter, titre);
    for (int k : ordre) {
        y += ligne;
        const classe_theme& cl = c.classes[size_t(k)];
        const QRect r(boite.left() + marge, y + (ligne - carre) / 2, carre, carre);
        p.fillRect(r, QColor(cl.couleur));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.drawText(QRect(r.right() + 6, y, largeur_texte, ligne), Qt::AlignVCenter, cl.texte);
        p.drawText(QRect(boite.right() - marge - largeur_nombre, y, largeur_nombre, ligne),
                   Qt::AlignVCenter | Qt::AlignRight, QString::number(cl.nombre));
    }
}

theme_carte::theme_carte(const document_provinces& document, const catalogue_langue& langue,
                         QObject* parent)
    : QObject(parent), document_(document), langue_(langue) {
    // Only references to the document and the catalogue are kept, so both must outlive this
    // object. Changed cells go through a filter first, while a newly read table always makes the
    // classes again.
    connect(&document_, &document_provinces::cellules_changees, this,
            &theme_carte::cellules_changees);
    connect(&document_, &document_provinces::table_lue, this, &theme_carte::recalculer);
}

void theme_carte::choisir(QStringView nom) {
    const colonne_theme* c = nom.isEmpty() ? nullptr : colonne_theme_de_nom(nom);
    // Choosing the same column again, or none when there is none, emits nothing.
    if (c == colonne_) return;
    colonne_ = c;
    recalculer();
}

void theme_carte::fixer_methode(methode_classes m) {
    if (m == methode_) return;
    methode_ = m;
    // For another kind of column the method is only remembered, without a signal, and serves when
    // a column of numbers is chosen.
    if (colonne_ && colonne_->sorte == sorte_theme::nombres) recalculer();
}

QList<int> theme_carte::provinces_de(int k) const {
    QList<int> ids;
    // Starts at 0, unlike the loops that make the classes, so k = -1 lists the ids without a
    // class, id 0 included.
    for (int id = 0; id < nb_ids; ++id)
        if (classes_.classe_de[size_t(id)] == k) ids << id;
    return ids;
}

void theme_carte::recalculer() {
    if (colonne_)
        classes_ = calculer_classes(langue_, document_.table(), *colonne_, methode_);
    else {
        classes_ = {};
        // The assignment leaves every entry at 0, which would mean the first class, so they are
        // set to -1.
        classes_.classe_de.fill(-1);
    }
    // The palette is derived from the classes and both must be ready before the signal, as the
    // views read them when they receive it.
    palette_ = palette_de(classes_);
    emit change();
}

void theme_carte::cellules_changees(const QList<int>& ids, const QList<int>& colonnes) {
    if (!colonne_ || ids.isEmpty()) return;
    // A cell of the column, or any cell of a province that had no row (it now counts).
    bool touche = false;
    for (int c : colonnes)
        if (c == colonne_->colonne ||
            (colonne_->sorte == sorte_theme::tordesillas && c == col::tot_portugal))
            touche = true;
    // classes_ still tells which provinces had a row at the last calculation. The two sides differ
    // when that has changed either way: a province that gained its first cell, or one that lost
    // its last and must leave its class.
    if (!touche)
        for (int id : ids)
            if (id_valide(id) &&
                (classes_.classe_de[size_t(id)] < 0) != !province_presente(document_.table(), id))
                touche = true;
    // Every class is made again: numbers may move every range, and the whole column is read
    // in a fraction of a millisecond.
    if (touche) recalculer();
}

QString texte_theme(const catalogue_langue& langue, QStringView code) {
    const QString t = texte_record(langue, &catalogue_langue::textes_theme, code);
    if (!t.isEmpty()) return t;
    return code.toString();
}
