#pragma once
// The map tool: the mode chosen in the Mode menu, the point where a button was last pressed on
// the map, and the port that waits for its sea province.

#include <QString>
#include <QStringView>
#include <optional>

// The Mode menu's modes, in its order.
enum class mode_outil { normal, ville, armées, port, manuf, dessin };

// The mode's name, as the journal keeps it ("normal", "ville", "armées", "port", "manuf",
// "dessin").
QString nom_mode(mode_outil mode);
// The mode that a name gives, without regard to case; none for another text.
std::optional<mode_outil> mode_nomme(QStringView nom);

// A point of the map in bitmap pixels: the position that a click writes.
struct point_carte {
    double x = 0;
    qint16 y = 0;
    bool operator==(const point_carte&) const = default;
};

// The port step: 1 once a port is placed and its sea province is to be clicked, with the
// province whose port it is; 0 otherwise.
struct etape_port {
    int etape = 0;
    int province = 0;
    bool operator==(const etape_port&) const = default;
};

struct outil_carte {
    mode_outil mode = mode_outil::normal;
    point_carte presse;
    etape_port port;

    bool normal() const { return mode == mode_outil::normal; }
    // The next left click chooses the sea province of the port just placed.
    bool attend_la_mer() const { return mode == mode_outil::port && port.etape == 1; }
};
