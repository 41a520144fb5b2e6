#include "core/map/saisie_position.h"

#include "common/texte.h"
#include "core/province/colonnes.h"

#include <optional>

const std::vector<mode_carte>& modes_carte() {
    using m = mode_outil;
    static const std::vector<mode_carte> modes = {
        {m::normal, u"normal", 2, true},       {m::ville, u"ville_menu", 4, false},
        {m::armées, u"armées_menu", 5, false}, {m::port, u"port_menu", 3, false},
        {m::manuf, u"manuf_menu", 6, false},   {m::dessin, u"dessin_menu", 7, false}};
    return modes;
}

const mode_carte* trouver_mode(QStringView mode) {
    const std::optional<mode_outil> m = mode_nomme(mode);
    return m ? &trouver_mode(*m) : nullptr;
}

const mode_carte& trouver_mode(mode_outil mode) {
    for (const mode_carte& m : modes_carte())
        if (m.mode == mode) return m;
    return modes_carte().front();
}

namespace {

// First x column of each kind whose position is a plain (x, y) pair.
std::optional<int> colonne_position(mode_outil mode) {
    switch (mode) {
    case mode_outil::ville:
        return col::ville_x;
    case mode_outil::armées:
        return col::armées_x;
    case mode_outil::manuf:
        return col::manuf_x;
    default:
        return std::nullopt;
    }
}

// First x column of terrain drawing 1..4, chosen by Shift and Ctrl; none with Alt.
std::optional<int> colonne_dessin(int touches) {
    if (touches < 0 || touches > (touche_maj | touche_ctrl)) return std::nullopt;
    // The four drawings' columns follow one another, three each.
    return col::dessin1_x + (col::dessin2_x - col::dessin1_x) * touches;
}

} // namespace

effet_clic saisie_position(const clic_carte& clic, const table_provinces& provinces) {
    effet_clic effet;
    effet.etape_port = clic.etape_port;
    effet.province_port = clic.province_port;
    const int p = clic.province;
    // Row 0 is the fixed line that a save writes from its own text: what a click put there
    // would never reach the file, so a click on id 0 is ignored like one beyond the table.
    if (!id_valide(p) || p == 0) return effet;
    const bool gauche = clic.bouton == bouton_gauche, droit = clic.bouton == bouton_droit;
    if (!gauche && !droit) return effet;

    auto ecrire = [&](int id, int colonne, const QString& texte) {
        effet.ecritures.push_back({id, colonne, texte});
    };
    const QString moins_un = QStringLiteral("-1");
    const bool dessin = clic.mode == mode_outil::dessin;
    const bool port = clic.mode == mode_outil::port;
    const std::optional<int> position = colonne_position(clic.mode);

    if (droit) {
        std::optional<int> colonne = position;
        if (dessin) colonne = colonne_dessin(clic.touches);
        if (colonne) {
            ecrire(p, *colonne, moins_un);
            ecrire(p, *colonne + 1, moins_un);
            effet.redessiner = true;
        } else if (port) {
            ecrire(p, col::port_mer, QStringLiteral("0"));
            ecrire(p, col::port_x, moins_un);
            ecrire(p, col::port_y, moins_un);
            effet.etape_port = 0;
            effet.redessiner = true;
        }
        return effet;
    }

    // Second port click: names the sea province; the point itself is not used.
    if (port && clic.etape_port == 1) {
        if (!id_valide(clic.province_port)) return effet;
        ecrire(clic.province_port, col::port_mer, QString::number(p));
        effet.etape_port = 0;
        effet.redessiner = true;
        return effet;
    }

    std::optional<int> colonne = position;
    if (dessin) colonne = colonne_dessin(clic.touches);
    if (!colonne && !port) return effet;

    const std::optional<qint16> y = en_entier16(double(clic.coord_y) + double(clic.clic_y));
    if (!y) return effet;
    const QString texte_x = texte_nombre(clic.coord_x + clic.clic_x);
    const QString texte_y = QString::number(*y);

    if (port) {
        ecrire(p, col::port_x, texte_x);
        ecrire(p, col::port_y, texte_y);
        effet.province_port = p;
        effet.etape_port = 1;
        return effet;
    }
    ecrire(p, *colonne, texte_x);
    ecrire(p, *colonne + 1, texte_y);
    if (dessin) ecrire(p, *colonne + 2, variante_suivante(provinces.cellule(p, *colonne + 2)));
    effet.redessiner = true;
    return effet;
}
