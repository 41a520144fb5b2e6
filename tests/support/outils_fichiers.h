#pragma once
// Helpers shared by the tests that need no window: files read and written whole, a fresh
// folder per case, the program and the demo generator run as programs, and a text read as a
// whole number.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace outils_test {

inline QByteArray lire_octets(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

inline bool ecrire_octets(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return f.write(octets) == octets.size();
}

// Fresh, empty folders "1", "2", ... under `racine`, one per call.
class dossiers_numerotes {
public:
    explicit dossiers_numerotes(const QString& racine) : racine_(racine) {}
    QString nouveau() {
        const QString d = QDir(racine_).filePath(QString::number(++numero_));
        QDir().mkpath(d);
        return d;
    }

private:
    QString racine_;
    int numero_ = 0;
};

// The whole number a text holds, or -9999 when it holds none.
inline int nombre(QStringView texte) {
    bool ok = false;
    const int v = texte.toInt(&ok);
    return ok ? v : -9999;
}

// What a run of the program left: its exit status (-1 when it did not end by itself), its
// output's lines and its error output.
struct execution {
    int etat = -1;
    QStringList lignes;
    QString erreurs;
    QStringList lignes_erreur() const { return erreurs.split(u'\n', Qt::SkipEmptyParts); }
};

// The program beside the test, run without a display (no X, no Wayland, no platform named), or
// with the offscreen one.
inline execution lancer_programme(const QStringList& arguments, bool affichage = false) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(v));
    if (affichage) env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/tavelmoor"), arguments);
    execution e;
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) return e;
    e.etat = p.exitCode();
    e.lignes = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    e.erreurs = QString::fromUtf8(p.readAllStandardError());
    return e;
}

#ifdef TAVELMOOR_GENERATEUR_DEMO
// Runs the demo generator; `erreur` receives what it wrote on its error output.
inline bool lancer_generateur(const QStringList& arguments, QString* erreur = nullptr) {
    QProcess p;
    p.start(QStringLiteral(TAVELMOOR_GENERATEUR_DEMO), arguments);
    if (!p.waitForFinished(300000)) return false;
    if (erreur) *erreur = QString::fromLocal8Bit(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The first run as "scripts/run" prepares it: the demo game made in `jeu`, the program folder
// `programme` with the settings file the generator writes for that game and both language
// files. Empty when done, else what went wrong.
inline QString preparer_demo(const QString& jeu, const QString& programme) {
    if (!QDir().mkpath(programme)) return QStringLiteral("no folder ") + programme;
    QString erreur;
    if (!lancer_generateur({jeu}, &erreur))
        return QStringLiteral("generator: ") + (erreur.isEmpty() ? jeu : erreur);
    if (!lancer_generateur({QStringLiteral("--reglages"), jeu,
                            QDir(programme).filePath(QStringLiteral("config.txt"))},
                           &erreur))
        return QStringLiteral("generator --reglages: ") + (erreur.isEmpty() ? jeu : erreur);
    for (const char* nom : {"english.lng", "francais.lng"})
        if (!QFile::copy(QDir(QStringLiteral(TAVELMOOR_LANG)).filePath(QString::fromLatin1(nom)),
                         QDir(programme).filePath(QString::fromLatin1(nom))))
            return QStringLiteral("no copy of ") + QString::fromLatin1(nom);
    return {};
}
#endif

} // namespace outils_test
