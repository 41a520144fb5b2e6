/*
 * Converts setting keys to names and back through one table, and signals a stored value only when
 * it differs.
 */
#include "core/settings/reglages_programme.h"

#include "common/texte.h"

namespace {

// Indexed by cle_reglage, so the order must follow the enum.
constexpr const char16_t* noms_cles[nb_cles_reglage] = {u"GFX", u"GFX2", u"CSV", u"CSV2",
                                                        u"BMP", u"LAN",  u"PNG"};

} // namespace

QString nom_cle(cle_reglage cle) {
    return QString::fromUtf16(noms_cles[size_t(cle)]);
}

std::optional<cle_reglage> cle_nommee(QStringView nom) {
    for (int i = 0; i < nb_cles_reglage; ++i)
        if (egal_sans_casse(nom, QStringView(noms_cles[i]))) return cle_reglage(i);
    return std::nullopt;
}

void reglages_programme::fixer(cle_reglage cle, const QString& valeur) {
    QString& v = valeurs_[size_t(cle)];
    if (v == valeur) return;
    // Stored before the signal, so that slots read the new value.
    v = valeur;
    emit change(cle);
}
