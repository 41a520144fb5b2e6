#pragma once
// The thematic map: every province coloured by the class of its value in one column. The
// classes of a column (one per code met, or ranges of numbers), their colours and counts, the
// colour of every id of the id map, and the drawing of that colour at any zoom with a darker
// pixel where two ids meet. The windows only show what is decided here.

#include "core/lang/catalogue_langue.h"
#include "core/map/vue_carte.h"
#include "core/province/document_provinces.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringView>
#include <array>
#include <vector>

// What kind of values a colourable column holds.
enum class sorte_theme {
    codes,       // codes of a language table
    coche,       // a check box: checked or not
    tordesillas, // the two Tordesillas columns read together, as the panel's buttons show them
    nombres,     // numbers, put into ranges
};

struct colonne_theme {
    QStringView nom; // the column's name ("tot" for the Tordesillas pair)
    int colonne;     // the column read (Spain's for the Tordesillas pair)
    sorte_theme sorte;
};
// The columns the map can be coloured by, in the menu's order.
const std::vector<colonne_theme>& colonnes_theme();
// The entry of a name, or null.
const colonne_theme* colonne_theme_de_nom(QStringView nom);

// How numbers are put into ranges.
enum class methode_classes { quantiles, intervalles };

struct classe_theme {
    enum genre_ : quint8 {
        code,       // a code the language file offers
        aucune,     // the game's "none" value of the column
        inconnu,    // a code the language file lacks (an empty cell included)
        coche,      // a checked box
        non_coche,  // an unchecked box
        intervalle, // a range of numbers
        vide,       // an empty number cell
        pas_nombre, // a number cell that holds no number
    } genre = code;
    QString valeur;          // the code as met (codes); empty for the other kinds
    QString texte;           // what the legend shows
    double min = 0, max = 0; // ranges: the bounds shown
    QRgb couleur = 0;
    int nombre = 0; // provinces in the class
    bool operator==(const classe_theme&) const = default;
};

// Ids that have no row, id 0 and the ids past the table.
inline constexpr QRgb couleur_sans_province = 0xff9a9a9a;
// The game's "none" values and empty number cells.
inline constexpr QRgb couleur_aucune = 0xffece6d6;
inline constexpr QRgb couleur_vide = 0xffdfe7ec;
// Codes the language file lacks and cells that should hold a number but do not.
inline constexpr QRgb couleur_inconnue = 0xffff00ff;
inline constexpr QRgb couleur_coche = 0xff3182bd;
inline constexpr QRgb couleur_non_coche = 0xffdeebf7;

// The colour of the code at line `ligne` of its language table: the same line keeps it in
// every run and in every column that reads that table; lines next to each other are far apart.
QRgb couleur_de_ligne(int ligne);
// The border's shade of a colour.
QRgb couleur_bord(QRgb c);
// The colour of class `k` out of `n` on the ramp of numbers, from pale to dark.
QRgb couleur_rampe(int k, int n);

// The classes of a column and the class of every province (-1 for ids without a row).
struct classes_theme {
    std::vector<classe_theme> classes;
    std::array<qint16, nb_ids> classe_de{};
};
// Whether the row of `id` holds anything: an id without a row is not a province of the file.
bool province_presente(const table_provinces& provinces, int id);
classes_theme calculer_classes(const catalogue_langue& langue, const table_provinces& provinces,
                               const colonne_theme& colonne, methode_classes methode);
// How many classes numbers are put into, for `n` values of which `distinctes` differ.
int nombre_classes(int n, int distinctes);

// An id map pixel's province key: the upper four bits of red, green and blue (12 bits), which
// alone decide its id.
inline int cle_pixel(QRgb c) {
    return int(((c >> 12) & 0xf00u) | ((c >> 8) & 0xf0u) | ((c >> 4) & 0xfu));
}
// The id of a key.
int id_de_cle(int cle);

// The colour of every key, inside a province and on its border.
struct palette_theme {
    std::array<QRgb, 4096> couleur{};
    std::array<QRgb, 4096> bord{};
};
palette_theme palette_de(const classes_theme& c);

// Whether map pixel (x, y) of the id map is on a border: the pixel to its right or the one
// below it belongs to another id. The last column and row have no neighbour there.
bool pixel_de_bord(const QImage& carte_id, int x, int y);

// Paints the thematic picture of the part of the map that `cible` covers (its top-left pixel
// at screen pixel `origine`) at zoom z: each screen pixel takes the colour of the id under it
// (the map pixel it shows), its border shade where the pixel shown to its right or below
// belongs to another id. From `reduite` (the id map reduced by `diviseur`, each pixel one of
// those it stands for) when one is given and the zoom is small enough for it.
void peindre_theme(QImage& cible, QPoint origine, const QImage& carte_id, const palette_theme& p,
                   facteur_zoom z, const QImage* reduite = nullptr, int diviseur = 1);

// The id map reduced by 4, 8 and 16 for the small zooms, each pixel the one at the centre of
// the block it stands for (never a mean: a mean of two ids' colours is a third id).
std::vector<QImage> reduire_carte_id(const QImage& carte_id);

// The order of the legend's lines: by count (the largest first), or by name (codes in the
// order of their texts, ranges from the lowest); ties and the classes of empty or unknown
// values last, each kind in a fixed order.
std::vector<int> ordre_classes(const classes_theme& c, bool par_nom);
// The caption of a colourable column, as the table's header shows it.
QString titre_colonne(const catalogue_langue& langue, const colonne_theme& c);
// Draws the legend (the column's caption, then a line per class: colour, text, count) in the
// top-left corner of `image`.
void dessiner_legende(QImage& image, const catalogue_langue& langue, const classes_theme& c,
                      const colonne_theme* colonne, bool par_nom = false);

// The chosen column, its classes and colours, kept in step with the document. Views repaint on
// `change`.
class theme_carte : public QObject {
    Q_OBJECT
public:
    theme_carte(const document_provinces& document, const catalogue_langue& langue,
                QObject* parent = nullptr);

    // The column chosen, or null for none (the maps shown as they are).
    const colonne_theme* colonne() const { return colonne_; }
    bool actif() const { return colonne_ != nullptr; }
    // Chooses a column by name; an unknown name or "" chooses none.
    void choisir(QStringView nom);
    methode_classes methode() const { return methode_; }
    void fixer_methode(methode_classes m);

    const classes_theme& classes() const { return classes_; }
    const palette_theme& palette() const { return palette_; }
    // The provinces of class `k`.
    QList<int> provinces_de(int k) const;

    // The texts changed (language file read): the classes are made again.
    void recalculer();

signals:
    // The column, the method, the classes or the colours changed.
    void change();

private:
    void cellules_changees(const QList<int>& ids, const QList<int>& colonnes);

    const document_provinces& document_;
    const catalogue_langue& langue_;
    const colonne_theme* colonne_ = nullptr;
    methode_classes methode_ = methode_classes::quantiles;
    classes_theme classes_;
    palette_theme palette_;
};

// The texts of the thematic map ("THEME_" records), or the code itself when no file has one.
QString texte_theme(const catalogue_langue& langue, QStringView code);
