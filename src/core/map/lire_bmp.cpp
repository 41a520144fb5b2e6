#include "core/map/lire_bmp.h"

#include "common/fichiers.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#ifdef __linux__
#include <fcntl.h>
#include <sys/mman.h>
#endif

// The 24-bit rows of the world maps converted by the processor's byte shuffle where it has one.
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define AVEC_SSSE3
#include <immintrin.h>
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

quint32 mot32(const uchar* p) {
    quint32 m;
    std::memcpy(&m, p, 4);
    return qFromLittleEndian(m);
}

#ifdef AVEC_SSSE3
// Four pixels a shuffle: 16 bytes loaded, the 12 of four pixels spread into four words, each
// made opaque. Gives how many pixels it did: a load never reaches past the row's last pixel, so
// the last few are left to the caller.
[[gnu::target("ssse3")]] int convertir_24_ssse3(const uchar* source, QRgb* ligne, int largeur) {
    const __m128i ordre = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    int x = 0;
    for (; x + 6 <= largeur; x += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + 3 * x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(ligne + x),
                         _mm_or_si128(_mm_shuffle_epi8(v, ordre), opaque));
    }
    return x;
}

bool ssse3_present() {
    static const bool present = __builtin_cpu_supports("ssse3");
    return present;
}
#endif

// A row of the file into a row of the image.
void convertir_ligne(const bitmap_examine& b, const uchar* source, QRgb* ligne, int largeur) {
    constexpr quint32 opaque = 0xFF000000u;
    switch (b.bits) {
    case 24: {
        int x = 0;
#ifdef AVEC_SSSE3
        if (ssse3_present()) {
            x = convertir_24_ssse3(source, ligne, largeur);
            source += 3 * x;
        }
#endif
        // Four pixels from three words (B G R B | G R B G | R B G R), then the rest one by one.
        for (; x + 4 <= largeur; x += 4, source += 12) {
            const quint32 a = mot32(source), m = mot32(source + 4), z = mot32(source + 8);
            ligne[x] = opaque | (a & 0xFFFFFFu);
            ligne[x + 1] = opaque | a >> 24 | (m & 0xFFFFu) << 8;
            ligne[x + 2] = opaque | m >> 16 | (z & 0xFFu) << 16;
            ligne[x + 3] = opaque | z >> 8;
        }
        for (; x < largeur; ++x, source += 3)
            ligne[x] = opaque | quint32(source[2]) << 16 | quint32(source[1]) << 8 | source[0];
        break;
    }
    case 32:
        for (int x = 0; x < largeur; ++x, source += 4)
            ligne[x] = opaque | (mot32(source) & 0xFFFFFFu);
        break;
    default:
        for (int x = 0; x < largeur; ++x)
            ligne[x] = b.palette[source[x]];
        break;
    }
}

// A file decoded here is read from start to end, one slice of whole rows at a time, by
// whichever thread holds its reader: the disk sees one sequential read a file, while the
// threads convert the slices they have read in parallel.
constexpr qint64 octets_par_lecture = qint64(4) << 20;

struct lecteur_bmp {
    const bitmap_examine* b = nullptr;
    uchar* pixels = nullptr;
    qsizetype pas_image = 0;
    echec_bitmap* echec = nullptr;
    std::mutex garde; // held while a slice is read, so that the reads follow each other
    QFile f;
    bool ouvert = false;
    qint64 suivant = 0;            // the next row to read, in the file's order
    std::atomic<bool> fini{false}; // every row read, or the reading stopped
    qint64 lignes_par_lecture() const {
        return std::max<qint64>(1, octets_par_lecture / b->pas_ligne);
    }
};

// Reads the reader's next slice into `tampon`, its lock held by the caller; the first row and
// the count of rows read, 0 when there is none left or the reading stopped (the failure kept
// in `echec`).
std::pair<qint64, qint64> lire_tranche(lecteur_bmp& l, QByteArray& tampon,
                                       std::mutex& garde_echecs) {
    const qint64 hauteur = l.b->taille.height();
    if (l.fini || l.suivant >= hauteur) {
        l.fini = true;
        return {0, 0};
    }
    auto arreter = [&](const QString& raison) -> std::pair<qint64, qint64> {
        l.fini = true;
        const std::lock_guard v(garde_echecs);
        if (l.echec->ok()) {
            l.echec->g = echec_bitmap::lecture;
            l.echec->systeme = raison;
        }
        return {0, 0};
    };
    if (!l.ouvert) {
        l.f.setFileName(l.b->fichier);
        if (!l.f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return arreter(l.f.errorString());
        if (!l.f.seek(l.b->debut_pixels)) return arreter(l.f.errorString());
#ifdef __linux__
        // Read from start to end: the system may read further ahead.
        posix_fadvise(l.f.handle(), 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
        l.ouvert = true;
    }
    const qint64 premier = l.suivant;
    const qint64 n = std::min(l.lignes_par_lecture(), hauteur - premier);
    const qint64 voulus = n * l.b->pas_ligne;
    if (tampon.size() < voulus) tampon.resize(qsizetype(voulus));
    if (l.f.read(tampon.data(), voulus) != voulus)
        return arreter(l.f.error() != QFile::NoError ? l.f.errorString() : QString());
    l.suivant += n;
    if (l.suivant >= hauteur) {
        l.fini = true;
        l.f.close();
    }
    return {premier, n};
}

void convertir_tranche(const lecteur_bmp& l, const QByteArray& tampon, qint64 premier, qint64 n) {
    const bitmap_examine& b = *l.b;
    const int hauteur = b.taille.height();
    for (qint64 i = 0; i < n; ++i) {
        const qint64 rang = premier + i;
        const qint64 y = b.haut_en_bas ? rang : hauteur - 1 - rang;
        convertir_ligne(b, reinterpret_cast<const uchar*>(tampon.constData()) + i * b.pas_ligne,
                        reinterpret_cast<QRgb*>(l.pixels + y * l.pas_image), b.taille.width());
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
    // Six threads convert faster than a disk reads; more only wait on the readers' locks and,
    // on a busy machine, take the processors from the thread that reads next.
    if (fils <= 0) fils = int(std::clamp(std::thread::hardware_concurrency(), 1u, 6u));

    // The files read through Qt first, each as one task: they take longest.
    std::vector<size_t> par_qt;
    std::vector<std::unique_ptr<lecteur_bmp>> lecteurs;
    for (size_t i = 0; i < n; ++i) {
        const bitmap_examine& b = *fichiers[i];
        echecs[i] = b.echec;
        if (b.echec.ok() && !b.simple) par_qt.push_back(i);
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
        auto l = std::make_unique<lecteur_bmp>();
        l->b = &b;
        l->pixels = images[i].bits(); // taken here: bits() may detach, never from the threads
        l->pas_image = images[i].bytesPerLine();
        l->echec = &echecs[i];
        demander_grandes_pages(l->pixels, images[i].sizeInBytes());
        lecteurs.push_back(std::move(l));
    }

    std::mutex garde;
    std::atomic<size_t> suivante{0};
    auto travailler = [&] {
        for (size_t k; (k = suivante++) < par_qt.size();) {
            const size_t i = par_qt[k];
            const bitmap_examine& b = *fichiers[i];
            images[i] = decoder_par_qt(b, echecs[i]);
            if (avance) *avance += 4 * qint64(b.taille.width()) * b.taille.height();
        }
        // The files in their order: a thread reads a slice of the first file whose reader is
        // free, and waits for the first unfinished one when all are busy.
        QByteArray tampon;
        for (;;) {
            lecteur_bmp* choisi = nullptr;
            std::pair<qint64, qint64> tranche{0, 0};
            bool reste = false;
            for (const auto& l : lecteurs) {
                if (l->fini) continue;
                reste = true;
                const std::unique_lock essai(l->garde, std::try_to_lock);
                if (!essai.owns_lock()) continue;
                tranche = lire_tranche(*l, tampon, garde);
                if (tranche.second > 0) {
                    choisi = l.get();
                    break;
                }
            }
            if (!choisi && reste) {
                for (const auto& l : lecteurs) {
                    if (l->fini) continue;
                    const std::lock_guard attente(l->garde);
                    tranche = lire_tranche(*l, tampon, garde);
                    if (tranche.second > 0) choisi = l.get();
                    break;
                }
            }
            if (!choisi) {
                if (std::none_of(lecteurs.begin(), lecteurs.end(),
                                 [](const auto& l) { return !l->fini; }))
                    break;
                continue;
            }
            convertir_tranche(*choisi, tampon, tranche.first, tranche.second);
            if (avance) *avance += tranche.second * choisi->b->pas_ligne;
        }
    };
    suivre_limite_qt();
    std::vector<std::thread> aides;
    // No more threads than there is work for: one a file read by Qt; the files decoded here
    // keep any number of them busy.
    const size_t travaux = par_qt.size() + (lecteurs.empty() ? 0 : size_t(fils));
    const size_t nb_aides = std::min(travaux, size_t(fils)) - (travaux == 0 ? 0 : 1);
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
