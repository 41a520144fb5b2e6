#pragma once
// Ways to make the disk say no, for the fault tests: a folder that refuses new files and a
// limit on the size of the files this process writes.

#include <QFile>
#include <QString>
#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace pannes_disque {

// Makes a folder refuse new entries, for as long as the object lives. Taking the write
// permission away is enough for a plain user; root ignores permissions, so the folder is then
// also marked immutable, which binds root too (where the file system has the flag).
class dossier_verrouille {
public:
    explicit dossier_verrouille(const QString& chemin) : chemin_(chemin) {
        QFile::setPermissions(chemin_, QFile::ReadOwner | QFile::ExeOwner);
        if (refuse()) return;
        const int fd = ::open(QFile::encodeName(chemin_).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return;
        int drapeaux = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &drapeaux) == 0) {
            drapeaux |= FS_IMMUTABLE_FL;
            immuable_ = ::ioctl(fd, FS_IOC_SETFLAGS, &drapeaux) == 0;
        }
        ::close(fd);
    }
    ~dossier_verrouille() {
        if (immuable_) {
            const int fd = ::open(QFile::encodeName(chemin_).constData(), O_RDONLY | O_DIRECTORY);
            int drapeaux = 0;
            if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &drapeaux) == 0) {
                drapeaux &= ~FS_IMMUTABLE_FL;
                ::ioctl(fd, FS_IOC_SETFLAGS, &drapeaux);
            }
            if (fd >= 0) ::close(fd);
        }
        QFile::setPermissions(chemin_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // True when a new file really cannot be made in the folder.
    bool refuse() const {
        const QString essai = chemin_ + QStringLiteral("/.essai");
        const int fd = ::open(QFile::encodeName(essai).constData(), O_CREAT | O_WRONLY, 0600);
        if (fd < 0) return true;
        ::close(fd);
        ::unlink(QFile::encodeName(essai).constData());
        return false;
    }

private:
    QString chemin_;
    bool immuable_ = false;
};

// Limits the size of any file this process writes, as a full disk would: a write past the
// limit fails with EFBIG (the signal that would end the process is ignored meanwhile).
class taille_limitee {
public:
    explicit taille_limitee(rlim_t octets) {
        ancien_signal_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &ancienne_);
        rlimit l = ancienne_;
        l.rlim_cur = octets;
        ::setrlimit(RLIMIT_FSIZE, &l);
    }
    ~taille_limitee() {
        ::setrlimit(RLIMIT_FSIZE, &ancienne_);
        std::signal(SIGXFSZ, ancien_signal_);
    }

private:
    rlimit ancienne_{};
    void (*ancien_signal_)(int) = nullptr;
};

} // namespace pannes_disque
