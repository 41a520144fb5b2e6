#pragma once
// The sprite registry: the sets of the four sprite kinds read from the sprite definition files,
// the files recorded for the settings, the drawings folder's acceptance, and the choice of what
// the map draws of each kind (the marks of the Graphisme items and the hidden kinds). The
// menus show the choice and the map draws it; both learn of a change by `choix_change`.

#include "core/gfx/genre_gfx.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// One sprite set, taken from one definition of a sprite definition file.
struct gfx_sprite {
    QString bitmap;
    QString nom;
    qint16 origine_x = 0;
    qint16 origine_y = 0;
    qint16 frames = 0;
};

// One loaded sprite definition file, as the settings file keeps it (its kind as written there).
struct fichier_gfx {
    QString genre;
    QString chemin;
    QString nom;
};

inline constexpr int capacite_gfx_fichiers = 25;

// The sets of one kind: a table of fixed room, the sets read into it, and the Graphisme items
// that offer them (the menu slots).
struct ensembles_genre {
    std::vector<gfx_sprite> table;
    qint16 nb = 0;
    qint16 max = 0;
    int capacite() const { return int(table.size()); }
};

// The most Graphisme items a kind has.
inline constexpr int max_items_genre = 4;

class registre_gfx : public QObject {
    Q_OBJECT
public:
    registre_gfx();

    ensembles_genre& operator[](genre_gfx g) { return genres_[size_t(g)]; }
    const ensembles_genre& operator[](genre_gfx g) const { return genres_[size_t(g)]; }

    // The definition files read, in the order the settings file lists them.
    std::array<fichier_gfx, capacite_gfx_fichiers> fichiers{};
    qint16 nb_fichiers = 0;
    // 1 once the drawings folder (GFX2) was accepted: the terrain drawings can be shown.
    qint16 dessins_ok = 0;
    // Overlay bitmaps already reported as unreadable: each is told once in a run.
    QStringList bitmaps_signalees;

    // A start: no set, no file, the menu slots of each kind, every kind shown.
    void recommencer();

    // The choice. A kind's marks are those of its Graphisme items (index 0 is item 1); the
    // first marked item is the set drawn, unless the kind is hidden.
    const std::array<bool, max_items_genre>& coches(genre_gfx g) const {
        return coches_[size_t(g)];
    }
    bool cache(genre_gfx g) const { return caches_[size_t(g)]; }
    bool dessin_coche() const { return dessin_coche_; }
    bool cache_dessin() const { return cache_dessin_; }
    // The slot of the set drawn for a kind (its first marked item), or -1 when none is marked.
    int ensemble_choisi(genre_gfx g) const;

    // A click on Graphisme item `index` (from 1) of a kind: its mark turns over, the kind is
    // shown with the mark and hidden without it; the kind's other marks go.
    void choisir(genre_gfx g, int index);
    // A click on the drawings' item: the same for the terrain drawings.
    void choisir_dessins();
    // The maps opened: item 1 of each kind that `possibles` allows is marked, and the
    // drawings' item when `dessins` allows it; what is hidden stays hidden.
    void choisir_premiers(const std::array<bool, nb_genres_gfx>& possibles, bool dessins);
    // The sets changed: a kind without a set is hidden; a kind with sets is shown with item 1
    // marked (other marks stay); the drawings are shown once their folder was accepted.
    void reprendre_ensembles();
    // Hides or shows a kind's copies, or the drawings, on the map.
    void cacher(genre_gfx g, bool cache);
    void cacher_dessins(bool cache);

    // What a dialog changes, as it stood, to put back when the dialog is cancelled.
    struct releve {
        std::array<ensembles_genre, nb_genres_gfx> genres;
        std::array<fichier_gfx, capacite_gfx_fichiers> fichiers;
        qint16 nb_fichiers = 0;
        qint16 dessins_ok = 0;
        std::array<std::array<bool, max_items_genre>, nb_genres_gfx> coches{};
        std::array<bool, nb_genres_gfx> caches{};
        bool dessin_coche = false;
        bool cache_dessin = false;
    };
    releve relever() const;
    void remettre(const releve& r);

signals:
    // The marks or the hidden kinds changed: what the map draws may differ.
    void choix_change();

private:
    std::array<ensembles_genre, nb_genres_gfx> genres_;
    std::array<std::array<bool, max_items_genre>, nb_genres_gfx> coches_{};
    std::array<bool, nb_genres_gfx> caches_{};
    bool dessin_coche_ = false;
    bool cache_dessin_ = false;
};
