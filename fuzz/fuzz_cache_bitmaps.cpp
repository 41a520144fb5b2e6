// The overlay's bitmap cache on any bytes: a file it reads is opaque and 32-bit, a file it
// cannot read has a reason; it reads the file again once it changes and never otherwise.

#include "core/session/etat_application.h"
#include "commun_fuzz.h"
#include "core/map/cache_bitmaps.h"
#include "core/map/lecture_carte.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    fixer_limite_decodage(qint64(16) << 20);
    const QString chemin = fuzz::dossier() + QStringLiteral("/sprite.bmp");
    const QByteArray octets = fuzz::octets(donnees, taille);
    EXIGER(fuzz::ecrire(chemin, octets));
    const etat_application etat;

    cache_bitmaps cache;
    cache.nouvelle_passe();
    const cache_bitmaps::bitmap& b = cache.charger(chemin);
    EXIGER(b.ok() == b.echec.ok());
    EXIGER(cache.echecs_de_la_passe().size() == (b.ok() ? 0 : 1));
    if (b.ok()) {
        EXIGER(b.image.format() == QImage::Format_RGB32);
        EXIGER(!b.image.hasAlphaChannel());
    } else {
        EXIGER(!raison_bitmap(etat, b.echec).isEmpty());
    }
    const QImage premiere = b.image;
    const bool lue = b.ok();
    cache.charger(chemin);
    cache.nouvelle_passe();
    const cache_bitmaps::bitmap& encore = cache.charger(chemin);
    EXIGER(cache.lectures() == 1);
    EXIGER(encore.ok() == lue);
    EXIGER(encore.image.constBits() == premiere.constBits());

    // The file cut in half is read again, and what is read then is what a fresh cache reads.
    EXIGER(fuzz::ecrire(chemin, octets.left(octets.size() / 2)));
    cache.nouvelle_passe();
    const cache_bitmaps::bitmap& coupee = cache.charger(chemin);
    EXIGER(cache.lectures() == 2 || octets.size() / 2 == octets.size());
    cache_bitmaps neuf;
    neuf.nouvelle_passe();
    const cache_bitmaps::bitmap& attendue = neuf.charger(chemin);
    EXIGER(coupee.ok() == attendue.ok());
    EXIGER(coupee.image == attendue.image);
    return 0;
}
