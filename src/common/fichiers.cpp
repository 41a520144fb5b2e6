#include "common/fichiers.h"

#include "common/texte.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

QString refus_fichier(const QString& chemin, qint64 limite) {
    const QFileInfo info(chemin);
    if (!info.exists()) return {}; // opening tells the system's own reason
    if (info.isDir()) return QStringLiteral("Is a directory");
    // A device or a FIFO would be read without end, or block the program on opening.
    if (!info.isFile()) return QStringLiteral("Not a regular file");
    if (info.size() > limite)
        return QStringLiteral("The file holds %1 bytes, more than the %2 that a file of this kind "
                              "may hold")
            .arg(info.size())
            .arg(limite);
    return {};
}

resultat_fichier lire_fichier_entier(const QString& chemin, QByteArray& octets, qint64 limite) {
    octets.clear();
    if (const QString refus = refus_fichier(chemin, limite); !refus.isEmpty())
        return {false, refus};
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return {false, f.errorString()};
    // Room for the size the file has now and one byte more, which tells whether it grew since;
    // reading on to one byte past the limit, a file that grew beyond it is still refused.
    // Reserving the limit itself would map and clear 64 MiB for every read.
    qint64 lus = 0;
    octets.resize(qsizetype(std::min(f.size(), limite) + 1));
    for (;;) {
        const qint64 n = f.read(octets.data() + lus, octets.size() - lus);
        if (n < 0) {
            octets.clear();
            return {false, f.errorString()};
        }
        lus += n;
        if (n == 0 || lus > limite) break;
        if (lus == octets.size())
            octets.resize(qsizetype(std::min(limite + 1, qint64(octets.size()) * 2)));
    }
    octets.resize(qsizetype(lus));
    if (octets.size() > limite) {
        octets.clear();
        return {false, refus_fichier(chemin, limite)};
    }
    return {};
}

namespace {

// The old version of a file being replaced is read whatever its size (it is the user's), with
// room for a little growth since it was looked at.
qint64 octets_ancienne_version(const QString& chemin) {
    return QFileInfo(chemin).size() + (qint64(1) << 20);
}

QString raison_systeme(int erreur) {
    return QString::fromLocal8Bit(std::strerror(erreur));
}

QByteArray encoder(const QString& chemin) {
    return QFile::encodeName(chemin);
}

// Writes all the bytes with as few calls as the system allows (one for a regular file),
// trying again for the rest after a short write: the next attempt fails outright and carries
// the system's reason (a full disk, a size limit).
int ecrire_tout(int fd, const QByteArray& octets) {
    for (qsizetype ecrit = 0; ecrit < octets.size();) {
        const ssize_t n = ::write(fd, octets.constData() + ecrit, size_t(octets.size() - ecrit));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : EIO;
        ecrit += qsizetype(n);
    }
    return 0;
}

// The temporary files of a write are named after the target with a mark of this program and six
// random letters: hidden, and never mistaken for a copy the user made.
const QString marque_temporaire = QStringLiteral(".tavelmoor-");

QString lettres_au_hasard() {
    static constexpr char lettres[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffixe;
    for (int i = 0; i < 6; ++i)
        suffixe += QLatin1Char(lettres[QRandomGenerator::global()->bounded(62)]);
    return suffixe;
}

QString nom_temporaire(const QString& dossier, const QString& nom) {
    return dossier + u'/' + u'.' + nom + marque_temporaire + lettres_au_hasard();
}

bool est_nom_temporaire(const QString& chemin) {
    const QString nom = QFileInfo(chemin).fileName();
    const qsizetype marque = nom.lastIndexOf(marque_temporaire);
    return nom.startsWith(u'.') && marque > 1 &&
           marque + marque_temporaire.size() + 6 == nom.size();
}

QString dossier_notes(const QString& dossier_donnees) {
    return dossier_donnees + QStringLiteral("/ecritures_en_cours");
}

// Writes the note of a temporary file: its path, then a line end, which tells a complete note
// from one cut by a kill. The note has only to outlive a killed process, not a power loss (the
// system keeps it in memory either way), so it is not pushed to the disk. Returns the note's
// path, empty when it could not be made.
QByteArray ecrire_note(const QString& dossier_donnees, const QString& temporaire) {
    static std::atomic<int> compteur{0};
    const QString dossier = dossier_notes(dossier_donnees);
    const QByteArray note =
        encoder(dossier + QStringLiteral("/%1-%2").arg(::getpid()).arg(++compteur));
    int fd = ::open(note.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 && errno == ENOENT) {
        // Made inside the data folder only: a data folder that is not there is not made.
        ::mkdir(encoder(dossier).constData(), 0700);
        fd = ::open(note.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    }
    if (fd < 0) return {};
    ecrire_tout(fd, temporaire.toUtf8() + '\n');
    ::close(fd);
    return note;
}

// The temporary names of this run. Each target gets one name, drawn and noted in the data
// folder before its first write, then taken again by every later write of the run: the note
// is made once, not at every save, and stays as long as the run, so that a kill during any of
// its writes leaves a file that the next start knows. A second write of the same target while
// one is running, or a file of someone else's found under the name, gets a name of its own
// with a note of its own, removed when it is done.
class temporaires_seance {
public:
    static temporaires_seance& instance() {
        static temporaires_seance t;
        return t;
    }

    struct reserve {
        QString chemin;
        QByteArray note; // the note of a one-off name, removed once the write is over
    };

    reserve prendre(const QString& dossier_donnees, const QString& dossier, const QString& nom) {
        if (dossier_donnees.isEmpty()) return {nom_temporaire(dossier, nom), {}};
        const QString cle = dossier_donnees + u'\n' + dossier + u'/' + nom;
        {
            std::lock_guard<std::mutex> verrou(mutex_);
            const auto i = noms_.find(cle);
            if (i != noms_.end()) {
                if (i->en_cours) return un_seul(dossier_donnees, dossier, nom);
                i->en_cours = true;
                return {i->chemin, {}};
            }
        }
        const QString chemin = nom_temporaire(dossier, nom);
        const QByteArray note = ecrire_note(dossier_donnees, chemin);
        if (note.isEmpty()) return {chemin, {}}; // nothing noted: a leftover stays unknown
        std::lock_guard<std::mutex> verrou(mutex_);
        if (noms_.contains(cle)) return {chemin, note}; // another write was first
        noms_.insert(cle, {chemin, note, true});
        return {chemin, {}};
    }

    // The write with `r` is over. `etranger`: the name was found taken by a file this run did
    // not make, which its note must stop naming.
    void rendre(const QString& dossier_donnees, const reserve& r, bool etranger = false) {
        if (!r.note.isEmpty()) {
            ::unlink(r.note.constData());
            return;
        }
        if (dossier_donnees.isEmpty()) return;
        std::lock_guard<std::mutex> verrou(mutex_);
        for (auto i = noms_.begin(); i != noms_.end(); ++i)
            if (i->chemin == r.chemin) {
                if (etranger) {
                    ::unlink(i->note.constData());
                    noms_.erase(i);
                } else
                    i->en_cours = false;
                return;
            }
    }

    // Whether the note named `nom` in a notes folder is one this run keeps (the names of the
    // notes are unique within a run).
    bool note_vivante(const QString& nom) {
        const QByteArray n = '/' + encoder(nom);
        std::lock_guard<std::mutex> verrou(mutex_);
        for (const nom_seance& s : std::as_const(noms_))
            if (s.note.endsWith(n)) return true;
        return false;
    }

    // At the end of the run no write of it is left to be tidied.
    ~temporaires_seance() {
        for (const nom_seance& s : std::as_const(noms_))
            ::unlink(s.note.constData());
    }

private:
    reserve un_seul(const QString& dossier_donnees, const QString& dossier, const QString& nom) {
        const QString chemin = nom_temporaire(dossier, nom);
        return {chemin, ecrire_note(dossier_donnees, chemin)};
    }

    struct nom_seance {
        QString chemin;
        QByteArray note;
        bool en_cours = false;
    };
    std::mutex mutex_;
    QHash<QString, nom_seance> noms_;
};

// A hold on a file about to lose its last name, taken so that its blocks are given back only
// once the save has returned: on a disk that discards freed blocks, that release waits for the
// device, which the user need not wait for. -1 when there is no such file.
int tenir(const QByteArray& chemin) {
    return ::open(chemin.constData(), O_PATH | O_CLOEXEC);
}

void liberer_plus_tard(int fd) {
    if (fd < 0) return;
    static QThreadPool* const liberations = [] {
        // Kept to the end of the process: the releases left then are the system's to make.
        auto* p = new QThreadPool;
        p->setMaxThreadCount(1);
        return p;
    }();
    liberations->start([fd] { ::close(fd); });
}

// Keeps the target's old version as its ".bak": a second name for the old file, which the
// rename that follows leaves in place; a copy of the bytes where the file system has no such
// names.
int garder_bak(const QString& cible) {
    const QString bak = chemin_copie_bak(cible);
    const QByteArray b = encoder(bak);
    const int precedent = tenir(b);
    if (::unlink(b.constData()) != 0 && errno != ENOENT) {
        const int erreur = errno;
        if (precedent >= 0) ::close(precedent);
        return erreur;
    }
    liberer_plus_tard(precedent);
    if (::link(encoder(cible).constData(), b.constData()) == 0) return 0;
    QByteArray ancien;
    if (!lire_fichier_entier(cible, ancien, octets_ancienne_version(cible)).ok) return EIO;
    const resultat_fichier r = ecrire_fichier_sur(bak, ancien);
    return r.ok ? 0 : EIO;
}

resultat_fichier ecrire_sur_place(const QString& cible, const QByteArray& octets,
                                  const options_ecriture& options) {
    // The old bytes first, whole and on the disk, where they can be taken back from.
    QByteArray ancien;
    resultat_fichier r = lire_fichier_entier(cible, ancien, octets_ancienne_version(cible));
    if (!r.ok) return r;
    const QString copie = chemin_copie_sur_place(options.dossier_donnees, cible);
    ::mkdir(encoder(QFileInfo(copie).absolutePath()).constData(), 0700);
    r = ecrire_fichier_sur(copie, ancien, {options.dossier_donnees, false, false});
    if (!r.ok) return {false, QDir::toNativeSeparators(copie) + QStringLiteral(": ") + r.raison};
    // Opened without truncation: a write stopped before it starts leaves the old file whole.
    const int fd = ::open(encoder(cible).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return {false, raison_systeme(errno)};
    int erreur = ecrire_tout(fd, octets);
    if (!erreur && ::ftruncate(fd, off_t(octets.size())) != 0) erreur = errno;
    if (!erreur && ::fdatasync(fd) != 0) erreur = errno;
    if (::close(fd) != 0 && !erreur) erreur = errno;
    if (erreur) return {false, raison_systeme(erreur)};
    return {};
}

} // namespace

QString chemin_copie_sur_place(const QString& dossier_donnees, const QString& chemin) {
    // One copy per file: its name, and a short mark of its folder so that two files of the
    // same name in different folders keep their own copies.
    const QFileInfo info(chemin);
    const QByteArray marque =
        QCryptographicHash::hash(info.absolutePath().toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(8);
    return dossier_donnees + QStringLiteral("/copies_avant_ecriture/") + info.fileName() + u'.' +
           QString::fromLatin1(marque);
}

QString chemin_copie_bak(const QString& chemin) {
    return chemin + QStringLiteral(".bak");
}

resultat_fichier ecrire_fichier_sur(const QString& chemin, const QByteArray& octets,
                                    const options_ecriture& options) {
    QString cible = QFileInfo(chemin).absoluteFilePath();
    QByteArray cible_c = encoder(cible);
    struct stat ancien {};
    bool existe = ::lstat(cible_c.constData(), &ancien) == 0;
    if (existe && S_ISLNK(ancien.st_mode)) {
        // A link is followed: the file it names is the one replaced, the link stays. A link
        // to nothing is replaced by the file.
        existe = ::stat(cible_c.constData(), &ancien) == 0;
        if (existe) {
            cible = QFileInfo(cible).canonicalFilePath();
            cible_c = encoder(cible);
        }
    }
    if (existe && S_ISDIR(ancien.st_mode)) return {false, raison_systeme(EISDIR)};
    const mode_t mode = existe ? (ancien.st_mode & 07777) : 0666;
    const QFileInfo info(cible);
    const QString dossier = info.absolutePath(), nom = info.fileName();

    // The name is noted before the file exists: a kill at any later point leaves a file that
    // the next start knows to be this program's.
    temporaires_seance& seance = temporaires_seance::instance();
    temporaires_seance::reserve temporaire;
    QByteArray temporaire_c;
    int fd = -1;
    for (int essai = 0; essai < 4 && fd < 0; ++essai) {
        temporaire = seance.prendre(options.dossier_donnees, dossier, nom);
        temporaire_c = encoder(temporaire.chemin);
        fd = ::open(temporaire_c.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) break;
        const int erreur = errno;
        // Someone else's file under the name: left alone, and another name drawn.
        seance.rendre(options.dossier_donnees, temporaire, erreur == EEXIST);
        if (erreur == EEXIST && essai < 3) continue;
        // A folder that takes no new file (no write permission, or marked immutable, which
        // binds root too) while the file itself may be written.
        const bool sur_place_possible = (erreur == EACCES || erreur == EPERM) && existe &&
                                        S_ISREG(ancien.st_mode) &&
                                        ::access(cible_c.constData(), W_OK) == 0;
        if (!sur_place_possible) return {false, raison_systeme(erreur)};
        if (!options.sur_place || options.dossier_donnees.isEmpty())
            return {false, raison_systeme(erreur), true};
        return ecrire_sur_place(cible, octets, options);
    }
    // The mode of the file replaced, as the process's mask would otherwise narrow it.
    if (existe) ::fchmod(fd, mode);
    int erreur = ecrire_tout(fd, octets);
    if (!erreur && ::fdatasync(fd) != 0) erreur = errno;
    if (::close(fd) != 0 && !erreur) erreur = errno;
    if (!erreur && existe && options.garder_copie) erreur = garder_bak(cible);
    const int remplace = !erreur && existe && S_ISREG(ancien.st_mode) ? tenir(cible_c) : -1;
    if (!erreur && ::rename(temporaire_c.constData(), cible_c.constData()) != 0) erreur = errno;
    if (erreur) {
        ::unlink(temporaire_c.constData());
        if (remplace >= 0) ::close(remplace);
    } else
        liberer_plus_tard(remplace);
    seance.rendre(options.dossier_donnees, temporaire);
    if (erreur) return {false, raison_systeme(erreur)};
    return {};
}

QStringList retirer_restes_notes(const QString& dossier_donnees) {
    QStringList retires;
    if (dossier_donnees.isEmpty()) return retires;
    QDir dossier(dossier_notes(dossier_donnees));
    const QStringList notes = dossier.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& nom : notes) {
        const bool ok_pid = nom.contains(u'-');
        const int pid = ok_pid ? nom.left(nom.indexOf(u'-')).toInt() : 0;
        // A write still running in another program: its file is not a leftover. Nor are the
        // names this run keeps for its own writes.
        if (pid > 0 && pid != ::getpid() && (::kill(pid_t(pid), 0) == 0 || errno == EPERM))
            continue;
        if (pid == ::getpid() && temporaires_seance::instance().note_vivante(nom)) continue;
        QByteArray contenu;
        lire_fichier_entier(dossier.filePath(nom), contenu, 1 << 16);
        // A note cut by a kill names no file for sure: nothing is removed on its word.
        if (contenu.endsWith('\n')) {
            const QString temporaire = QString::fromUtf8(contenu.chopped(1));
            if (est_nom_temporaire(temporaire) && QFileInfo(temporaire).isFile() &&
                QFile::remove(temporaire))
                retires << temporaire;
        }
        dossier.remove(nom);
    }
    return retires;
}

namespace {

// The hash of a file's bytes that tells a change on disk, kept within one run. A seeded hash:
// Qt takes its fast hash (AES instructions) only with a seed, and its slow one (SipHash, a
// quarter of a millisecond on a province file) with 0.
size_t empreinte_octets(QByteArrayView octets) {
    return qHash(octets, size_t(0x9E3779B97F4A7C15u));
}

bool lire_stat(const QString& chemin, etat_disque& e) {
    struct stat st {};
    if (::stat(encoder(chemin).constData(), &st) != 0) return false;
    e.taille = qint64(st.st_size);
    e.modifie_ns = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

} // namespace

etat_disque etat_disque_de(const QString& chemin, QByteArrayView octets) {
    etat_disque e;
    lire_stat(chemin, e);
    e.empreinte = empreinte_octets(octets);
    return e;
}

bool fichier_change(const QString& chemin, const etat_disque& connu, etat_disque* actuel) {
    etat_disque e;
    if (!lire_stat(chemin, e)) {
        if (actuel) *actuel = {};
        return true;
    }
    e.empreinte = connu.empreinte;
    if (e == connu) {
        if (actuel) *actuel = e;
        return false;
    }
    QByteArray octets;
    if (!lire_fichier_entier(chemin, octets, octets_ancienne_version(chemin)).ok) {
        if (actuel) *actuel = {};
        return true;
    }
    e.empreinte = empreinte_octets(octets);
    if (actuel) *actuel = e;
    return e.empreinte != connu.empreinte || qint64(octets.size()) != connu.taille;
}

QString chemin_natif(const QString& chemin) {
    QString c = chemin;
    c.replace(u'\\', u'/');
    return QDir::toNativeSeparators(c);
}

QString joindre_chemin(const QString& dossier, const QString& nom) {
    QString d = chemin_natif(dossier);
    if (d.isEmpty()) return chemin_natif(nom);
    if (!d.endsWith(QDir::separator())) d += QDir::separator();
    QString n = chemin_natif(nom);
    while (n.startsWith(QDir::separator()))
        n.remove(0, 1);
    return d + n;
}

QString trouver_sans_casse(const QString& chemin) {
    const QString natif = QDir::fromNativeSeparators(chemin_natif(chemin));
    if (natif.isEmpty() || QFileInfo::exists(natif)) return QDir::toNativeSeparators(natif);
    const QStringList parties = natif.split(u'/');
    QString courant = natif.startsWith(u'/') ? QStringLiteral("/") : QString();
    bool perdu = false;
    for (int i = 0; i < parties.size(); ++i) {
        const QString& partie = parties[i];
        if (partie.isEmpty()) continue;
        QString essai = courant.isEmpty()        ? partie
                        : courant.endsWith(u'/') ? courant + partie
                                                 : courant + u'/' + partie;
        if (!perdu && !QFileInfo::exists(essai)) {
            QDir dossier(courant.isEmpty() ? QStringLiteral(".") : courant);
            const QStringList noms = dossier.entryList(QDir::AllEntries | QDir::Hidden |
                                                       QDir::System | QDir::NoDotAndDotDot);
            QString trouve;
            for (const QString& nom : noms)
                if (egal_sans_casse(nom, partie)) {
                    trouve = nom;
                    break;
                }
            if (trouve.isEmpty())
                perdu = true;
            else
                essai = courant.isEmpty()        ? trouve
                        : courant.endsWith(u'/') ? courant + trouve
                                                 : courant + u'/' + trouve;
        }
        courant = essai;
    }
    if (perdu) return QDir::toNativeSeparators(natif);
    return QDir::toNativeSeparators(courant);
}
