#pragma once
// File access shared by every reader and writer: whole-file reads, safe writes through
// QSaveFile, paths written with "\" or "/", and names looked up without regard to case.

#include <QByteArray>
#include <QString>
#include <QStringList>

struct resultat_fichier {
    bool ok = true;
    QString raison; // the system's reason when ok is false
    // The folder takes no new file while the file there could be written in place: nothing
    // was written, since the caller did not allow such a write (see `options_ecriture`).
    bool sur_place_requis = false;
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

struct options_ecriture {
    // The program's own data folder. A write notes there the name of its temporary file before
    // making it, so that a write killed half-way can be tidied at the next start; an allowed
    // write in place keeps the old bytes there first. Empty: nothing noted, nothing kept.
    QString dossier_donnees;
    // In a folder that takes no new file, the file may be written in place (after the user
    // agreed): the old bytes are first kept in the data folder, then the new ones go in with one
    // write and reach the disk before the call returns. Never done without a data folder.
    bool sur_place = false;
    // Over an existing file, its old bytes are first kept beside it as `chemin_copie_bak`.
    bool garder_copie = false;
};

// Writes the bytes to a temporary file beside the target, pushes them to the disk, then puts
// the file in the target's place: the old file stays whole until the new one is complete,
// and a failure leaves nothing behind. The temporary file is never guessed at later: only one
// noted in the data folder is ever removed (see `retirer_restes_notes`).
resultat_fichier ecrire_fichier_sur(const QString& chemin, const QByteArray& octets,
                                    const options_ecriture& options = {});
// Where a write in place keeps the old bytes of `chemin`, in the data folder.
QString chemin_copie_sur_place(const QString& dossier_donnees, const QString& chemin);
// The previous version kept beside a file ("Province.csv.bak").
QString chemin_copie_bak(const QString& chemin);
// Removes the temporary files that writes killed before their end left behind, as the data
// folder noted them (writes still running in another live process are left alone). Returns
// the paths removed.
QStringList retirer_restes_notes(const QString& dossier_donnees);

// What is known of a file as it stood on disk when it was last read or written, to notice that
// another program changed it since.
struct etat_disque {
    qint64 taille = -1;
    qint64 modifie_ns = 0;
    size_t empreinte = 0; // a hash of the bytes
    bool operator==(const etat_disque&) const = default;
};
// The file's size and time now, with the hash of `octets`, the bytes just read or written.
etat_disque etat_disque_de(const QString& chemin, QByteArrayView octets);
// Whether the file is no longer what `connu` says. Its size and time are looked at first; only
// when they differ are the bytes read and hashed, so that a file touched but not changed is
// still the same file. A file gone counts as changed. `actuel` receives what is there now.
bool fichier_change(const QString& chemin, const etat_disque& connu, etat_disque* actuel = nullptr);


// A path as the game's files write it ("c:\jeu\gfx") turned into one for this platform.
QString chemin_natif(const QString& chemin);
// Joins a folder and a name with the platform's separator, whatever the folder ends with.
QString joindre_chemin(const QString& dossier, const QString& nom);
// The path of an existing entry whose name equals `chemin`'s last part without regard to case,
// searched in its folder (each folder of the path too); `chemin` itself when nothing matches.
QString trouver_sans_casse(const QString& chemin);
