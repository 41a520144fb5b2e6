#pragma once
// Bitmap files read into the opaque 32-bit format that the map window draws and reads ids from.
// A file is first examined (its header, its size on disk against what the header needs, the
// memory its pixels would take) without decoding anything, then decoded. Uncompressed BMPs of
// 8 (palette), 24 or 32 bits are decoded here, each read once from start to end in slices
// that the threads convert as they come; every other file goes through Qt's reader and is
// converted afterwards.

#include <QImage>
#include <QSize>
#include <QString>
#include <array>
#include <atomic>
#include <vector>

// Why a bitmap could not be read; turned into the user's language by `raison_bitmap`.
struct echec_bitmap {
    enum genre {
        aucun,
        introuvable, // no such file
        illisible,   // the file cannot be opened: `systeme` says why
        inconnu,     // not an image that can be read
        tronque,     // the file holds `lus` bytes of the `attendus` that its header needs
        trop_grand,  // `largeur` x `hauteur` pixels would take more memory than allowed
        lecture,     // reading stopped in the middle: `systeme` says why
    };
    genre g = aucun;
    QString systeme;
    qint64 lus = 0, attendus = 0;
    qint64 largeur = 0, hauteur = 0;
    bool ok() const { return g == aucun; }
};

// What examining a file found.
struct bitmap_examine {
    QString fichier; // the path on this platform
    QSize taille;
    echec_bitmap echec;
    // A run-length BMP, whose runs may leave pixels unwritten (Qt's reader does not clear them).
    bool rle = false;
    // Set for the BMPs decoded here.
    bool simple = false;
    int bits = 0;
    bool haut_en_bas = false;
    qint64 debut_pixels = 0;
    qint64 pas_ligne = 0; // bytes of a row in the file, padding included
    std::array<QRgb, 256> palette{};
};

// The memory that decoding may take for one bitmap (bytes of the decoded pixels). Set lower
// by the fuzz targets, which cannot afford the default.
qint64 limite_decodage();
void fixer_limite_decodage(qint64 octets);

bitmap_examine examiner_bitmap(const QString& chemin);

// One decoding job over several examined files: `images` receives one image per file (null
// where the file failed, with `echecs` saying why). The work is split among `fils` threads
// (0: as many as the machine has, at most 6), the files read one slice at a time each, in their
// order; `avance` counts the bytes decoded so far out of `octets_a_decoder(fichiers)`.
void decoder_bitmaps(const std::vector<const bitmap_examine*>& fichiers,
                     std::vector<QImage>& images, std::vector<echec_bitmap>& echecs, int fils = 0,
                     std::atomic<qint64>* avance = nullptr);
qint64 octets_a_decoder(const std::vector<const bitmap_examine*>& fichiers);

// Examines and decodes one file on the calling thread.
QImage lire_bitmap(const QString& chemin, echec_bitmap& echec);
