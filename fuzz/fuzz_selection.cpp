// The id list of the selection box on any text: the check and the reading of `lire_selection`,
// compared with the rules written the plain way. Flags are only 0 or 1, and only ids 1..2018
// are ever set.

#include "common/cp1252.h"
#include "common/texte.h"
#include "commun_fuzz.h"
#include "core/province/selection.h"

#include <QList>
#include <cmath>

namespace {

// The check: every character is a digit, "-" or ";", and a "-" or ";" follows a digit.
bool refusee_simple(QStringView t) {
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.unicode() >= '0' && c.unicode() <= '9') continue;
        if (c != u'-' && c != u';') return true;
        if (i == 0 || !(t[i - 1].unicode() >= '0' && t[i - 1].unicode() <= '9')) return true;
    }
    return false;
}

// The reading, one id at a time: an id is chosen when some piece names it, a piece being one
// number or a range between the number before its first "-" and the one after it.
void choisies_simple(QStringView t, std::array<bool, nb_ids>& choisies) {
    choisies.fill(false);
    struct intervalle {
        double bas, haut;
    };
    QList<intervalle> intervalles;
    for (QStringView piece : t.split(u';')) {
        const qsizetype tiret = piece.indexOf(u'-');
        const double a = nombre_en_tete(piece);
        const double b = tiret < 0 ? a : nombre_en_tete(piece.mid(tiret + 1));
        intervalles << intervalle{arrondi_pair(a), arrondi_pair(b)};
    }
    for (int id = 1; id <= id_max; ++id)
        for (const intervalle& i : intervalles)
            if (i.bas <= id && id <= i.haut) {
                choisies[size_t(id)] = true;
                break;
            }
}

void verifier(const QString& texte) {
    const QStringView t = sans_espaces_aux_bouts(texte);
    EXIGER(!t.startsWith(u' ') && !t.endsWith(u' '));
    EXIGER(selection_refusee(t) == refusee_simple(t));

    drapeaux_selection drapeaux;
    for (int id = 0; id < nb_ids; ++id)
        drapeaux.fixer(id, 1);
    drapeaux.effacer();
    lire_ids(t, drapeaux);
    std::array<bool, nb_ids> attendues;
    choisies_simple(t, attendues);
    EXIGER(drapeaux.valeur(0) == 0);
    for (int id = 1; id < nb_ids; ++id) {
        const qint16 v = drapeaux.valeur(id);
        EXIGER(v == 0 || v == 1);
        EXIGER((v == 1) == attendues[size_t(id)]);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    // The bytes as typed text, and as UTF-16 units of any value.
    verifier(cp1252_vers_texte(fuzz::octets(donnees, taille)));
    verifier(fuzz::unites(donnees, taille));
    return 0;
}
