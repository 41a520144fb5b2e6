// The folders of src/ are layers: common/ at the ground, core/ above it, ui/ on top. This test
// reads every quoted include under a source folder and names each one that breaks the layers:
// a folder that includes one that includes it back (directly or through others), a file of the
// core (common/ or core/) that includes a window file, and the main window's header included
// outside ui/main/.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <map>

namespace {

struct inclusion {
    QString fichier; // relative to the source folder
    QString inclus;  // as written, relative to the source folder
};

QString dossier_de(const QString& chemin) {
    const qsizetype n = chemin.lastIndexOf(u'/');
    return n < 0 ? QStringLiteral(".") : chemin.left(n);
}

std::vector<inclusion> lire_inclusions(const QString& racine) {
    static const QRegularExpression motif(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""),
                                          QRegularExpression::MultilineOption);
    std::vector<inclusion> resultat;
    const QDir dossier(racine);
    QDirIterator it(racine, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    QStringList fichiers;
    while (it.hasNext())
        fichiers << dossier.relativeFilePath(it.next());
    fichiers.sort();
    for (const QString& f : fichiers) {
        QFile lu(dossier.filePath(f));
        if (!lu.open(QIODevice::ReadOnly)) continue;
        const QString texte = QString::fromUtf8(lu.readAll());
        for (auto m = motif.globalMatch(texte); m.hasNext();) {
            const QString inclus = m.next().captured(1);
            // Only the project's own files count; a name found nowhere under the source
            // folder (a generated file) has no layer.
            if (QFile::exists(dossier.filePath(inclus))) resultat.push_back({f, inclus});
        }
    }
    return resultat;
}

bool dans_le_coeur(const QString& chemin) {
    return chemin.startsWith(u"common/") || chemin.startsWith(u"core/");
}

// Every breach, one line each naming the file and the include.
QStringList breches(const QString& racine) {
    const std::vector<inclusion> inclusions = lire_inclusions(racine);
    // The folders that each folder includes, and the include that first made each link.
    std::map<QString, std::map<QString, const inclusion*>> liens;
    for (const inclusion& i : inclusions) {
        const QString de = dossier_de(i.fichier), vers = dossier_de(i.inclus);
        if (de != vers) liens[de].emplace(vers, &i);
    }
    auto atteint = [&](const QString& depart, const QString& but) {
        QSet<QString> vus{depart};
        QStringList a_voir{depart};
        while (!a_voir.isEmpty()) {
            const QString d = a_voir.takeLast();
            if (d == but) return true;
            const auto l = liens.find(d);
            if (l == liens.end()) continue;
            for (const auto& [suivant, _] : l->second)
                if (!vus.contains(suivant)) {
                    vus.insert(suivant);
                    a_voir << suivant;
                }
        }
        return false;
    };

    QStringList resultat;
    for (const inclusion& i : inclusions) {
        const QString de = dossier_de(i.fichier), vers = dossier_de(i.inclus);
        const QString ligne =
            i.fichier + QStringLiteral(" includes ") + i.inclus + QStringLiteral(": ");
        if (de != vers && atteint(vers, de))
            resultat << ligne + vers + QStringLiteral(" includes ") + de + QStringLiteral(" back");
        if (dans_le_coeur(i.fichier) && i.inclus.startsWith(u"ui/"))
            resultat << ligne + QStringLiteral("the core includes a window file");
        if (i.fichier.startsWith(u"common/") && i.inclus.startsWith(u"core/"))
            resultat << ligne + QStringLiteral("common/ includes the core above it");
        if (i.inclus.endsWith(u"/MDIForm1.h") && de != u"ui/main")
            resultat << ligne + QStringLiteral("the main window is included outside ui/main/");
    }
    return resultat;
}

void ecrire(const QString& racine, const QString& chemin, const QByteArray& contenu) {
    const QString plein = QDir(racine).filePath(chemin);
    QVERIFY(QDir().mkpath(dossier_de(plein)));
    QFile f(plein);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QVERIFY(f.write(contenu) == contenu.size());
}

} // namespace

class test_couches : public QObject {
    Q_OBJECT
private slots:
    // The program's own tree keeps its layers.
    void sources_du_programme() {
        const QStringList trouvees = breches(QStringLiteral(TAVELMOOR_SOURCES));
        for (const QString& t : trouvees)
            qWarning().noquote() << t;
        QVERIFY2(trouvees.isEmpty(), "the includes above break the layers");
        // The reading found the tree: the core's files include one another.
        QVERIFY(!lire_inclusions(QStringLiteral(TAVELMOOR_SOURCES)).empty());
    }

    // Small trees, each file given as "path=include,include"; the breaches found, each given by
    // the file and its include.
    void arbres_essai_data() {
        QTest::addColumn<QStringList>("fichiers");
        QTest::addColumn<QStringList>("attendues");
        QTest::newRow("couches saines") << QStringList{"common/a.h=",
                                                       "core/x/b.h=common/a.h",
                                                       "core/y/c.h=core/x/b.h",
                                                       "ui/main/MDIForm1.h=core/y/c.h",
                                                       "ui/main/m.cpp=ui/main/MDIForm1.h",
                                                       "ui/map/v.cpp=core/x/b.h,ui/map/v.h",
                                                       "ui/map/v.h="}
                                        << QStringList{};
        QTest::newRow("retour direct")
            << QStringList{"core/x/a.h=core/y/b.h", "core/y/b.h=", "core/y/c.cpp=core/x/a.h"}
            << QStringList{"core/x/a.h includes core/y/b.h", "core/y/c.cpp includes core/x/a.h"};
        QTest::newRow("retour par un tiers")
            << QStringList{"core/x/a.h=core/y/b.h", "core/y/b.h=core/z/c.h",
                           "core/z/c.h=core/x/d.h", "core/x/d.h="}
            << QStringList{"core/x/a.h includes core/y/b.h", "core/y/b.h includes core/z/c.h",
                           "core/z/c.h includes core/x/d.h"};
        QTest::newRow("le coeur inclut une fenêtre")
            << QStringList{"core/x/a.cpp=ui/panel/p.h", "ui/panel/p.h="}
            << QStringList{"core/x/a.cpp includes ui/panel/p.h"};
        QTest::newRow("common inclut le coeur")
            << QStringList{"common/a.cpp=core/x/b.h", "core/x/b.h=", "common/c.cpp=ui/d/e.h",
                           "ui/d/e.h="}
            << QStringList{"common/a.cpp includes core/x/b.h", "common/c.cpp includes ui/d/e.h"};
        QTest::newRow("fenêtre principale hors de ui/main")
            << QStringList{"ui/main/MDIForm1.h=", "ui/dialogs/d.cpp=ui/main/MDIForm1.h"}
            << QStringList{"ui/dialogs/d.cpp includes ui/main/MDIForm1.h"};
        // A generated or system name has no layer.
        QTest::newRow("nom hors de l'arbre")
            << QStringList{"core/x/a.cpp=ui_fenetre.h,moc_a.cpp"} << QStringList{};
    }
    void arbres_essai() {
        QFETCH(QStringList, fichiers);
        QFETCH(QStringList, attendues);
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        for (const QString& f : fichiers) {
            const QStringList parties = f.split(u'=');
            QByteArray contenu = "#pragma once\n";
            for (const QString& i : parties[1].split(u',', Qt::SkipEmptyParts))
                contenu += "#include \"" + i.toUtf8() + "\"\n";
            ecrire(dossier.path(), parties[0], contenu);
        }
        const QStringList trouvees = breches(dossier.path());
        QStringList fichiers_trouves;
        for (const QString& t : trouvees)
            fichiers_trouves << t.section(u':', 0, 0);
        fichiers_trouves.removeDuplicates();
        fichiers_trouves.sort();
        attendues.sort();
        QCOMPARE(fichiers_trouves, attendues);
    }
};

QTEST_GUILESS_MAIN(test_couches)
#include "test_couches.moc"
