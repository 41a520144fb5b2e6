#pragma once
// File access shared by every reader and writer: whole-file reads, safe writes through
// QSaveFile, paths written with "\" or "/", and names looked up without regard to case.

#include <QByteArray>
#include <QString>

struct resultat_fichier {
    bool ok = true;
    QString raison; // the system's reason when ok is false
};

// The largest file that each reader takes, far above any real file of its kind: a device, a
// FIFO or a huge file given by mistake is refused before it can fill the memory or block.
namespace taille_max {
inline constexpr qint64 provinces = qint64(64) << 20;
inline constexpr qint64 langue = qint64(16) << 20;
inline constexpr qint64 reglages = qint64(4) << 20; // config.txt, tavelmoor.ini
inline constexpr qint64 sprites = qint64(4) << 20;  // sprite definition files
inline constexpr qint64 scripts = qint64(4) << 20;  // JavaScript files
// The recovery journal.
inline constexpr qint64 journal = qint64(512) << 20;
} // namespace taille_max

// The reason why `chemin` cannot be read as a file of at most `limite` bytes (not a regular
// file, too large), or an empty text when it can be tried.
QString refus_fichier(const QString& chemin, qint64 limite);
// Reads the whole file, a regular file of at most `limite` bytes; on failure `octets` is left
// empty and the reason is returned.
resultat_fichier lire_fichier_entier(const QString& chemin, QByteArray& octets, qint64 limite);
// Writes through QSaveFile: the old file stays whole until the new one is complete. In a
// folder that takes no new file, an existing file is written in place instead. A successful
// save removes the temporary files that killed saves of the same target left beside it.
resultat_fichier ecrire_fichier_sur(const QString& chemin, const QByteArray& octets);

// A path as the game's files write it ("c:\jeu\gfx") turned into one for this platform.
QString chemin_natif(const QString& chemin);
// Joins a folder and a name with the platform's separator, whatever the folder ends with.
QString joindre_chemin(const QString& dossier, const QString& nom);
// The path of an existing entry whose name equals `chemin`'s last part without regard to case,
// searched in its folder (each folder of the path too); `chemin` itself when nothing matches.
QString trouver_sans_casse(const QString& chemin);
