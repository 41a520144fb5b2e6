#pragma once
// A small world with one planted problem of each kind the checks know: a province file, an id
// map of 40 x 10 pixels whose top-left pixel is the game map point (100, 50), and the list of
// problems that the checks must find there, in the English language file's words.
//
//   x  0..9   province 1, land (its port on sea 2 is right)
//   x 10..19  province 2, sea, with the game's "none" values
//   x 20..29  province 4, sea, above (y 0..4); province 3, land, below
//   x 30..39  province 10, land, above; province 11, land, below
// Rows 5 to 16 lie off the map; row 15 is given with every cell empty.

#include "core/map/couleur_id.h"

#include <QByteArray>
#include <QImage>
#include <QStringList>
#include <vector>

namespace monde_verification {

inline constexpr double coord_x = 100;
inline constexpr int coord_y = 50;

inline QImage carte_id() {
    QImage image(40, 10, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            int id = x < 10 ? 1 : x < 20 ? 2 : x < 30 ? (y < 5 ? 4 : 3) : (y < 5 ? 10 : 11);
            image.setPixel(x, y, rgb_pour_id(id));
        }
    return image;
}

// The 55 cells of a land province with nothing wrong, positions none.
inline QStringList cellules_saines(const QString& nom) {
    QStringList c = {nom,    "inland", "catholic", "french", "0",  "0",  "3",  "0",  "0",
                     "0",    "5",      "6",        "0",      "0",  "0",  "0",  "0",  "0",
                     "grai", "0",      "0",        "0",      "0",  "0",  "0",  "0",  "0",
                     "-1",   "-1",     "-1",       "-1",     "-1", "-1", "-1", "-1", "0"};
    for (int d = 0; d < 4; ++d)
        c << "-100"
          << "-100"
          << "0";
    c << "France"
      << "Western Europe"
      << "Europe" << nom + "ville"
      << "0"
      << "0"
      << "0";
    return c;
}

inline void fixer(QStringList& c, int colonne, const QString& v) {
    c[colonne] = v;
}

// The province file: a header line, then one line a province (line n + 1 holds id n for the
// first rows; see `lignes` below).
inline QByteArray fichier_provinces() {
    std::vector<std::pair<int, QStringList>> rangs;
    QStringList p1 = cellules_saines("Aland");
    fixer(p1, 27, "105"), fixer(p1, 28, "55"); // city on its own pixels
    fixer(p1, 31, "108"), fixer(p1, 32, "55"); // port, on sea 2, which touches it
    fixer(p1, 35, "2");
    fixer(p1, 36, "102"), fixer(p1, 37, "51"); // a drawing
    rangs.push_back({1, p1});
    QStringList p2 = cellules_saines("Mare");
    fixer(p2, 2, "0"), fixer(p2, 3, "none"), fixer(p2, 18, "nothing"), fixer(p2, 12, "5");
    fixer(p2, 48, "-"), fixer(p2, 49, "-"), fixer(p2, 50, "-"), fixer(p2, 51, "#N/A");
    rangs.push_back({2, p2});
    QStringList p3 = cellules_saines("Terra");
    fixer(p3, 27, "125"), fixer(p3, 28, "57");
    fixer(p3, 31, "126"), fixer(p3, 32, "58"); // a port without its sea
    rangs.push_back({3, p3});
    QStringList p4 = cellules_saines("Oceanus");
    fixer(p4, 12, "5");
    rangs.push_back({4, p4});
    QStringList p5 = cellules_saines("Quinta");
    fixer(p5, 2, "voodoo");
    rangs.push_back({5, p5});
    QStringList p6 = cellules_saines("Sexta");
    fixer(p6, 23, "6");
    rangs.push_back({6, p6});
    QStringList p7 = cellules_saines("Septima");
    fixer(p7, 24, "abc");
    rangs.push_back({7, p7});
    QStringList p8 = cellules_saines("Octava");
    fixer(p8, 27, "500"), fixer(p8, 28, "55");
    rangs.push_back({8, p8});
    QStringList p9 = cellules_saines("Nona");
    fixer(p9, 29, "105"), fixer(p9, 30, "55");
    rangs.push_back({9, p9});
    QStringList p10 = cellules_saines("Decima");
    fixer(p10, 31, "131"), fixer(p10, 32, "52"), fixer(p10, 35, "2");
    rangs.push_back({10, p10});
    QStringList p11 = cellules_saines("Undecima");
    fixer(p11, 31, "131"), fixer(p11, 32, "57"), fixer(p11, 35, "3");
    rangs.push_back({11, p11});
    rangs.push_back({12, cellules_saines("Dupla")});
    rangs.push_back({13, cellules_saines("DUPLA")});
    QStringList vide;
    for (int k = 0; k < 55; ++k)
        vide << QString();
    rangs.push_back({15, vide});
    QStringList p16 = cellules_saines("Sedecima");
    fixer(p16, 10, "1.5");
    rangs.push_back({16, p16});

    QByteArray octets = "Id;Name\r\n";
    for (const auto& [id, cellules] : rangs)
        octets += QByteArray::number(id) + ';' + cellules.join(u';').toLatin1() + ";;0;0\r\n";
    return octets;
}

// The file line that holds an id (the header is line 1).
inline int ligne(int id) {
    return id <= 13 ? id + 1 : id == 15 ? 15 : 16;
}

struct attendu {
    int id;
    int colonne;
    bool carte; // found only with the map
    const char* texte;
};
// Every problem of the world, by id and column.
inline const std::vector<attendu>& problemes() {
    static const std::vector<attendu> a = {
        {3, 35, false, "the port has no sea province"},
        {5, 2, false,
         "Religion: the code \u201cvoodoo\u201d is not in the language file (the panel shows it "
         "empty, and an edit of this column replaces it)"},
        {6, 23, false, "Ferocity: 6 lies outside 0 to 5"},
        {7, 24, false, "Efficiency of Natives in combat: \u201cabc\u201d is not a number"},
        {8, 27, true, "City XPos: the point 500, 55 lies outside the map"},
        {9, 29, true, "Army XPos: the point 105, 55 lies on province 1"},
        {10, 35, true, "the port's sea province 2 does not touch the province"},
        {11, 35, false, "the port's sea province 3 is not a sea"},
        {12, 0, false, "the name is also that of id 13"},
        {13, 0, false, "the name is also that of id 12"},
        {16, 10, false, "Manpower: \u201c1.5\u201d is not a whole number"},
    };
    return a;
}

} // namespace monde_verification
