/*
 * Turns a tool mode into its name and back by searching one shared table, so both directions
 * agree. The order of the entries does not matter to either search.
 */
#include "core/map/outil_carte.h"

#include "common/texte.h"

namespace {

struct nom_de_mode {
    mode_outil mode;
    const char16_t* nom;
};
constexpr nom_de_mode noms_modes[] = {
    {mode_outil::normal, u"normal"}, {mode_outil::ville, u"ville"},
    {mode_outil::armées, u"armées"}, {mode_outil::port, u"port"},
    {mode_outil::manuf, u"manuf"},   {mode_outil::dessin, u"dessin"}};

} // namespace

QString nom_mode(mode_outil mode) {
    for (const nom_de_mode& n : noms_modes)
        if (n.mode == mode) return QString::fromUtf16(n.nom);
    return QString();
}

std::optional<mode_outil> mode_nomme(QStringView nom) {
    for (const nom_de_mode& n : noms_modes)
        if (egal_sans_casse(nom, QStringView(n.nom))) return n.mode;
    // Unknown text gives an empty optional, which callers must test before use.
    return std::nullopt;
}
