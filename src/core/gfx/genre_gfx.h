#pragma once
// The four sprite kinds, apart from the registry that holds their sets, for the code that
// names a kind without reading its sets.

#include <QString>
#include <QStringView>
#include <array>
#include <optional>

// The four sprite kinds, in the order of their sets and menus.
enum class genre_gfx { ville = 0, armées = 1, port = 2, manuf = 3 };
inline constexpr int nb_genres_gfx = 4;
inline constexpr std::array<genre_gfx, nb_genres_gfx> genres_gfx{
    genre_gfx::ville, genre_gfx::armées, genre_gfx::port, genre_gfx::manuf};

// The kind's name as the settings file and the dialogs write it: "ville", "armées", "port",
// "manuf".
QString nom_genre_gfx(genre_gfx g);
// The kind of a name compared without regard to case; none for any other text.
std::optional<genre_gfx> genre_gfx_nomme(QStringView nom);
