#include "core/map/lire_bmp.h"

#include "common/fichiers.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <thread>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

// Large enough for a 32-bit world map several times the size of the game's own.
std::atomic<qint64> limite{qint64(4096) << 20};

// Qt's own limit (the whole process shares it) follows ours, so that the files read through
// Qt are refused by our examination rather than by the toolkit.
std::mutex garde_limite_qt;
void suivre_limite_qt() {
    const std::lock_guard verrou(garde_limite_qt);
    const int mo = int(std::min<qint64>(limite.load() >> 20, 1 << 30)) + 1;
    if (QImageReader::allocationLimit() != mo) QImageReader::setAllocationLimit(mo);
}

quint32 u32(const QByteArray& o, qsizetype i) {
    const auto* p = reinterpret_cast<const uchar*>(o.constData()) + i;
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}
quint16 u16(const QByteArray& o, qsizetype i) {
    const auto* p = reinterpret_cast<const uchar*>(o.constData()) + i;
    return quint16(p[0] | p[1] << 8);
}

constexpr qint64 entete_fichier = 14;
constexpr quint32 rgb_sans_compression = 0, rle8 = 1, rle4 = 2, masques = 3, masques_alpha = 6;

void tronque(echec_bitmap& e, qint64 lus, qint64 attendus) {
    e.g = echec_bitmap::tronque;
    e.lus = lus;
    e.attendus = attendus;
}

bool trop_grand(echec_bitmap& e, qint64 largeur, qint64 hauteur) {
    // 4 bytes a pixel in the map window's format, whatever the file's depth.
    if (largeur <= 0 || hauteur <= 0 || largeur * hauteur <= limite.load() / 4) return false;
    e.g = echec_bitmap::trop_grand;
    e.largeur = largeur;
    e.hauteur = hauteur;
    return true;
}

// The checks of a file that starts like a BMP: the header whole, the pixels within the file,
// the decoded size within the limit; and whether this reader decodes it itself.
void examiner_bmp(bitmap_examine& b, const QByteArray& tete, qint64 taille_fichier) {
    if (tete.size() < entete_fichier + 4)
        return tronque(b.echec, taille_fichier, entete_fichier + 4);
    const quint32 taille_entete = u32(tete, 14);
    // Other header sizes are refused here: Qt's reader takes some of them and then leaves
    // pixels it never wrote.
    if (taille_entete != 12 && taille_entete != 40 && taille_entete != 64 && taille_entete != 108 &&
        taille_entete != 124) {
        b.echec.g = echec_bitmap::inconnu;
        return;
    }
    if (taille_fichier < entete_fichier + taille_entete)
        return tronque(b.echec, taille_fichier, entete_fichier + taille_entete);
    const qint64 debut = u32(tete, 10);
    qint64 largeur, hauteur;
    int plans, bits;
    quint32 compression = rgb_sans_compression, taille_image = 0, couleurs = 0;
    if (taille_entete == 12) {
        largeur = u16(tete, 18);
        hauteur = u16(tete, 20);
        plans = u16(tete, 22);
        bits = u16(tete, 24);
    } else {
        largeur = qint32(u32(tete, 18));
        hauteur = qint32(u32(tete, 22));
        plans = u16(tete, 26);
        bits = u16(tete, 28);
        compression = u32(tete, 30);
        taille_image = u32(tete, 34);
        couleurs = u32(tete, 46);
    }
    const bool haut_en_bas = hauteur < 0;
    const qint64 lignes = haut_en_bas ? -hauteur : hauteur;
    const bool brut = compression == rgb_sans_compression || compression == masques ||
                      compression == masques_alpha;
    const bool profondeur_connue =
        bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    if (largeur <= 0 || lignes <= 0 || !profondeur_connue) return;

    // A size past the limit is told as such even when the file is short too: the size is
    // what the user has to change.
    if (trop_grand(b.echec, largeur, lignes)) return;
    const qint64 pas = (largeur * bits + 31) / 32 * 4;
    if (brut) {
        const qint64 besoin = debut + pas * lignes;
        if (taille_fichier < besoin) return tronque(b.echec, taille_fichier, besoin);
    } else if (compression == rle8 || compression == rle4) {
        if (debut >= taille_fichier || debut + taille_image > taille_fichier)
            return tronque(b.echec, taille_fichier, std::max(debut + 1, debut + taille_image));
    }

    b.taille = QSize(int(largeur), int(lignes));
    b.rle = compression == rle8 || compression == rle4;
    const qint64 palette = entete_fichier + taille_entete;
    const qint64 nb_couleurs = couleurs ? couleurs : 256;
    // The OS/2 header (64 bytes) lays its fields out otherwise past the first 40.
    b.simple = taille_entete != 12 && taille_entete != 64 && plans == 1 &&
               compression == rgb_sans_compression &&
               (bits == 24 || bits == 32 || (bits == 8 && nb_couleurs <= 256)) &&
               debut >= palette + (bits == 8 ? 4 * nb_couleurs : 0);
    if (!b.simple) return;
    b.bits = bits;
    b.haut_en_bas = haut_en_bas;
    b.debut_pixels = debut;
    b.pas_ligne = pas;
    if (bits == 8) {
        // Indexes past the palette show black, as Qt's conversion of an indexed image does.
        b.palette.fill(qRgb(0, 0, 0));
        for (qint64 i = 0; i < nb_couleurs; ++i) {
            const auto* q = reinterpret_cast<const uchar*>(tete.constData()) + palette + 4 * i;
            b.palette[size_t(i)] = qRgb(q[2], q[1], q[0]);
        }
    }
}

// A row of the file into a row of the image.
void convertir_ligne(const bitmap_examine& b, const uchar* source, QRgb* ligne, int largeur) {
    switch (b.bits) {
    case 24:
        for (int x = 0; x < largeur; ++x, source += 3)
            ligne[x] = 0xFF000000u | quint32(source[2]) << 16 | quint32(source[1]) << 8 | source[0];
        break;
    case 32:
        for (int x = 0; x < largeur; ++x, source += 4)
            ligne[x] = 0xFF000000u | quint32(source[2]) << 16 | quint32(source[1]) << 8 | source[0];
        break;
    default:
        for (int x = 0; x < largeur; ++x)
            ligne[x] = b.palette[source[x]];
        break;
    }
}

// A band of rows [premier, dernier) in the file's order.
struct tache {
    size_t fichier;
    qint64 premier = 0, dernier = 0;
};

// Rows read a slice at a time: the file is never held whole in memory.
constexpr qint64 octets_par_lecture = qint64(1) << 20;

void decoder_bande(const bitmap_examine& b, const tache& t, uchar* pixels, qsizetype pas_image,
                   echec_bitmap& echec, std::mutex& garde, std::atomic<qint64>* avance) {
    QFile f(b.fichier);
    auto arreter = [&](const QString& raison) {
        const std::lock_guard verrou(garde);
        if (echec.ok()) {
            echec.g = echec_bitmap::lecture;
            echec.systeme = raison;
        }
    };
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return arreter(f.errorString());
    if (!f.seek(b.debut_pixels + t.premier * b.pas_ligne)) return arreter(f.errorString());
    const qint64 par_lecture = std::max<qint64>(1, octets_par_lecture / b.pas_ligne);
    QByteArray tampon(qsizetype(std::min(par_lecture, t.dernier - t.premier) * b.pas_ligne),
                      Qt::Uninitialized);
    const int hauteur = b.taille.height();
    for (qint64 r = t.premier; r < t.dernier; r += par_lecture) {
        const qint64 n = std::min(par_lecture, t.dernier - r);
        const qint64 voulus = n * b.pas_ligne;
        if (f.read(tampon.data(), voulus) != voulus)
            return arreter(f.error() != QFile::NoError ? f.errorString() : QString());
        for (qint64 i = 0; i < n; ++i) {
            const qint64 rang = r + i;
            const qint64 y = b.haut_en_bas ? rang : hauteur - 1 - rang;
            convertir_ligne(b, reinterpret_cast<const uchar*>(tampon.constData()) + i * b.pas_ligne,
                            reinterpret_cast<QRgb*>(pixels + y * pas_image), b.taille.width());
        }
        if (avance) *avance += voulus;
    }
}

// A world map's pixels fill some 140,000 pages of 4 kB at their first write; pages of 2 MB,
// where the system offers them, spare nearly all of those faults.
void demander_grandes_pages(uchar* debut, qsizetype taille) {
#ifdef __linux__
    constexpr quintptr grande = quintptr(2) << 20;
    const quintptr a = (quintptr(debut) + grande - 1) & ~(grande - 1);
    const quintptr b = (quintptr(debut) + quintptr(taille)) & ~(grande - 1);
    if (b > a) madvise(reinterpret_cast<void*>(a), b - a, MADV_HUGEPAGE);
#else
    Q_UNUSED(debut);
    Q_UNUSED(taille);
#endif
}

// Qt's reader into `image`, whose buffer it keeps when the size and format are those it
// decodes to; true when it read the file into that very buffer.
bool lire_par_qt(const QString& fichier, QImage& image) {
    const uchar* tampon = image.isNull() ? nullptr : image.constBits();
    QImageReader lecteur(fichier);
    if (!lecteur.read(&image) || image.isNull()) {
        image = QImage();
        return false;
    }
    return tampon && image.constBits() == tampon;
}

QImage decoder_par_qt(const bitmap_examine& b, echec_bitmap& echec) {
    QImage image;
    bool ok = true;
    if (b.rle) {
        // The pixels that no run writes stay at index 0: Qt decodes into a cleared buffer of
        // its own format, found by a first reading when it is not the expected one.
        image = QImage(b.taille, QImage::Format_Indexed8);
        image.fill(0);
        if (!lire_par_qt(b.fichier, image) && !image.isNull()) {
            QImage vide(image.size(), image.format());
            vide.fill(0);
            image = vide;
            vide = QImage();
            ok = lire_par_qt(b.fichier, image);
        }
    } else {
        lire_par_qt(b.fichier, image);
    }
    if (!ok || image.isNull()) {
        echec.g = echec_bitmap::inconnu;
        return {};
    }
    if (trop_grand(echec, image.width(), image.height())) return {};
    if (image.format() != QImage::Format_RGB32)
        image = std::move(image).convertToFormat(QImage::Format_RGB32);
    return image;
}

} // namespace

qint64 limite_decodage() {
    return limite.load();
}

void fixer_limite_decodage(qint64 octets) {
    limite = octets;
}

bitmap_examine examiner_bitmap(const QString& chemin) {
    bitmap_examine b;
    b.fichier = chemin_natif(chemin);
    const QFileInfo info(b.fichier);
    if (!info.exists()) {
        b.echec.g = echec_bitmap::introuvable;
        return b;
    }
    QFile f(b.fichier);
    // A folder or a device has no bitmap to give, and a FIFO would block the opening: each is
    // refused with its reason before any opening.
    if (info.isDir() || !info.isFile() || !f.open(QIODevice::ReadOnly)) {
        b.echec.g = echec_bitmap::illisible;
        b.echec.systeme = info.isDir()     ? QStringLiteral("Is a directory")
                          : !info.isFile() ? QStringLiteral("Not a regular file")
                                           : f.errorString();
        return b;
    }
    // The largest header and a full palette.
    const QByteArray tete = f.read(entete_fichier + 124 + 4 * 256);
    if (tete.startsWith("BM")) {
        examiner_bmp(b, tete, f.size());
        if (!b.echec.ok() || b.simple) return b;
    }
    f.close();
    suivre_limite_qt();
    QImageReader lecteur(b.fichier);
    if (!lecteur.canRead()) {
        b.echec.g = echec_bitmap::inconnu;
        return b;
    }
    // The size of a BMP is the one its header gives (Qt reports top-down BMPs with masks as
    // of a negative height).
    if (!b.taille.isValid()) b.taille = lecteur.size();
    trop_grand(b.echec, b.taille.width(), b.taille.height());
    return b;
}

qint64 octets_a_decoder(const std::vector<const bitmap_examine*>& fichiers) {
    qint64 total = 0;
    for (const bitmap_examine* b : fichiers)
        if (b->echec.ok())
            total += b->simple ? b->pas_ligne * b->taille.height()
                               : 4 * qint64(std::max(0, b->taille.width())) *
                                     std::max(0, b->taille.height());
    return total;
}

void decoder_bitmaps(const std::vector<const bitmap_examine*>& fichiers,
                     std::vector<QImage>& images, std::vector<echec_bitmap>& echecs, int fils,
                     std::atomic<qint64>* avance) {
    const size_t n = fichiers.size();
    images.assign(n, QImage());
    echecs.assign(n, echec_bitmap{});
    if (fils <= 0) fils = int(std::clamp(std::thread::hardware_concurrency(), 1u, 16u));

    // The files read through Qt first, each as one task: they take longest.
    std::vector<tache> taches;
    std::vector<uchar*> pixels(n, nullptr);
    for (size_t i = 0; i < n; ++i) {
        const bitmap_examine& b = *fichiers[i];
        echecs[i] = b.echec;
        if (b.echec.ok() && !b.simple) taches.push_back({i, 0, 0});
    }
    for (size_t i = 0; i < n; ++i) {
        const bitmap_examine& b = *fichiers[i];
        if (!b.echec.ok() || !b.simple) continue;
        images[i] = QImage(b.taille, QImage::Format_RGB32);
        if (images[i].isNull()) {
            echecs[i].g = echec_bitmap::trop_grand;
            echecs[i].largeur = b.taille.width();
            echecs[i].hauteur = b.taille.height();
            continue;
        }
        pixels[i] = images[i].bits(); // taken here: bits() may detach, never from the threads
        demander_grandes_pages(pixels[i], images[i].sizeInBytes());
        const qint64 lignes = b.taille.height();
        // Some four bands a thread over all the files, no band smaller than a slice.
        const qint64 par_bande = std::max<qint64>(
            {qint64(1), (lignes + 4 * fils - 1) / (4 * fils), octets_par_lecture / b.pas_ligne});
        for (qint64 r = 0; r < lignes; r += par_bande)
            taches.push_back({i, r, std::min(lignes, r + par_bande)});
    }

    std::mutex garde;
    std::atomic<size_t> suivante{0};
    auto travailler = [&] {
        for (size_t k; (k = suivante++) < taches.size();) {
            const tache& t = taches[k];
            const bitmap_examine& b = *fichiers[t.fichier];
            if (b.simple) {
                decoder_bande(b, t, pixels[t.fichier], images[t.fichier].bytesPerLine(),
                              echecs[t.fichier], garde, avance);
            } else {
                images[t.fichier] = decoder_par_qt(b, echecs[t.fichier]);
                if (avance) *avance += 4 * qint64(b.taille.width()) * b.taille.height();
            }
        }
    };
    suivre_limite_qt();
    std::vector<std::thread> aides;
    const size_t nb_aides = std::min(taches.size(), size_t(fils)) - (taches.empty() ? 0 : 1);
    for (size_t i = 0; i < nb_aides; ++i)
        aides.emplace_back(travailler);
    travailler();
    for (std::thread& t : aides)
        t.join();
    for (size_t i = 0; i < n; ++i)
        if (!echecs[i].ok()) images[i] = QImage();
}

QImage lire_bitmap(const QString& chemin, echec_bitmap& echec) {
    const bitmap_examine b = examiner_bitmap(chemin);
    std::vector<QImage> images;
    std::vector<echec_bitmap> echecs;
    decoder_bitmaps({&b}, images, echecs, 1);
    echec = echecs[0];
    return images[0];
}
