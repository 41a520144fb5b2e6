// The sprite definition reader on any bytes, called again and again on the same file with
// every kind in turn, until the list of files is full: the counts never pass the tables.

#include "commun_fuzz.h"
#include "commun_gfx.h"
#include "core/gfx/lire_spr.h"
#include "core/gfx/registre_gfx.h"
#include "core/session/etat_application.h"

namespace {

void verifier(const etat_application& e) {
    fuzz::verifier_comptes(e.gfx);
    for (int i = 0; i < capacite_gfx_fichiers; ++i)
        EXIGER((i < e.gfx.nb_fichiers) != e.gfx.fichiers[size_t(i)].chemin.isEmpty());
}

// Every counted set of a kind came from the file, under the name it was read with (a set made
// of origins and frames alone has no bitmap and no name).
void verifier_ensembles(const ensembles_genre& ensembles, const QString& gfx) {
    for (int i = 0; i < ensembles.nb; ++i) {
        const gfx_sprite& s = ensembles.table[size_t(i)];
        EXIGER(s.nom.isEmpty() == s.bitmap.isEmpty());
        EXIGER(s.nom.isEmpty() || s.nom.startsWith(QStringLiteral("nom ")));
        EXIGER(s.bitmap.isEmpty() || s.bitmap.startsWith(gfx + QStringLiteral("\\bmp\\")));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    const QString chemin = fuzz::dossier() + QStringLiteral("/essai.spr");
    EXIGER(fuzz::ecrire(chemin, fuzz::octets(donnees, taille)));
    const QString genres[] = {QStringLiteral("ville"), QStringLiteral("armées"),
                              QStringLiteral("port"),  QStringLiteral("manuf"),
                              QStringLiteral("Ville"), QStringLiteral("autre")};
    etat_application e;
    e.reglages.fixer(cle_reglage::gfx, QStringLiteral("c:\\jeu\\gfx"));
    for (int appel = 0; appel < capacite_gfx_fichiers + 2; ++appel) {
        const qint16 avant = e.gfx.nb_fichiers;
        const resultat_spr r = lire_spr(e.gfx, e.reglages.gfx(), genres[appel % 6], chemin,
                                        QStringLiteral("nom %1").arg(appel));
        EXIGER(r.ouverture.ok);
        EXIGER(e.gfx.nb_fichiers == qMin<int>(avant + 1, capacite_gfx_fichiers));
        verifier(e);
    }
    for (genre_gfx g : genres_gfx)
        verifier_ensembles(e.gfx[g], e.reglages.gfx());
    return 0;
}
