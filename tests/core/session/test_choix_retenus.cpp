#include "core/session/choix_retenus.h"
#include "outils_test.h"

#include <QTemporaryDir>
#include <QtTest>

// The remembered choices: the recent lists, and the file that carries them to the next start.
class test_choix_retenus : public QObject {
    Q_OBJECT

    static cartes_retenues jeu(int n) {
        return {QStringLiteral("/jeu/carte%1.bmp").arg(n), QString(),
                QStringLiteral("/jeu/id%1.bmp").arg(n), n + 0.5, qint16(-n)};
    }

private slots:
    // Five at most, most recent first, each once.
    void recents() {
        choix_retenus c;
        for (int i = 1; i <= 7; ++i)
            retenir_fichier_province(c, QStringLiteral("/p/%1.csv").arg(i));
        retenir_fichier_province(c, QStringLiteral("/p/4.csv"));
        QCOMPARE(c.fichiers_province,
                 (QStringList{"/p/4.csv", "/p/7.csv", "/p/6.csv", "/p/5.csv", "/p/3.csv"}));
        for (int i = 1; i <= 6; ++i)
            retenir_cartes(c, jeu(i));
        retenir_cartes(c, jeu(3));
        QCOMPARE(c.jeux_cartes, (QList<cartes_retenues>{jeu(3), jeu(6), jeu(5), jeu(4), jeu(2)}));
        QCOMPARE(c.cartes, std::optional<cartes_retenues>(jeu(3)));
        for (int i = 1; i <= 6; ++i)
            retenir_script(c, QStringLiteral("/s/%1.js").arg(i));
        retenir_script(c, QStringLiteral("/s/2.js"));
        QCOMPARE(c.scripts, (QStringList{"/s/2.js", "/s/6.js", "/s/5.js", "/s/4.js", "/s/3.js"}));
    }

    // Everything written comes back, odd characters in the paths too.
    void aller_retour() {
        choix_retenus c;
        retenir_fichier_province(c, QStringLiteral("C:\\jeu\\Province=1.csv"));
        retenir_fichier_province(c, QStringLiteral("/données/a\tb\\n.csv"));
        cartes_retenues j{QStringLiteral("/a/c 1.bmp"), QStringLiteral("/a/c\\2.bmp"),
                          QStringLiteral("/a/id.bmp"), -1e9, qint16(-32768)};
        retenir_cartes(c, jeu(1));
        retenir_cartes(c, j);
        c.geometrie = QByteArray("\x01\x02\n=\xff", 5);
        c.disposition = QByteArray("état");
        c.couleurs = QStringLiteral("férocité");
        c.intervalles = true;
        retenir_script(c, QStringLiteral("/scripts/a=b\tc.js"));
        retenir_script(c, QStringLiteral("C:\\mod\\revenus.js"));
        QCOMPARE(lire_octets_choix_retenus(octets_choix_retenus(c)), c);
        // The table's hidden columns, none hidden being a choice too.
        for (const QStringList& cachees : {QStringList{"culture", "libre_1"}, QStringList{}}) {
            c.colonnes_cachees = cachees;
            QCOMPARE(lire_octets_choix_retenus(octets_choix_retenus(c)), c);
        }

        QTemporaryDir dossier;
        QVERIFY(ecrire_choix_retenus(dossier.path(), c).ok);
        choix_retenus relu;
        QVERIFY(lire_choix_retenus(dossier.path(), relu).ok);
        QCOMPARE(relu, c);
        QVERIFY(QFile::exists(dossier.filePath(nom_choix_retenus)));
    }

    // The files by name, then the coordinates and the folder they are in; a file kept in
    // another folder than the first map is given whole.
    void legendes_data() {
        QTest::addColumn<cartes_retenues>("cartes");
        QTest::addColumn<QString>("legende");
        QTest::newRow("une carte") << cartes_retenues{"/j/c1.bmp", "", "/j/ID.bmp", 12.5, -3}
                                   << QStringLiteral("c1.bmp, ID.bmp (12.5, -3) — /j");
        QTest::newRow("deux cartes") << cartes_retenues{"/j/c1.bmp", "/j/c2.bmp", "/j/id.bmp", 0, 0}
                                     << QStringLiteral("c1.bmp, c2.bmp, id.bmp (0, 0) — /j");
        QTest::newRow("chemin windows")
            << cartes_retenues{"C:\\jeu\\c1.bmp", "", "C:\\jeu\\id.bmp", 1, 2}
            << QStringLiteral("c1.bmp, id.bmp (1, 2) — ") + chemin_natif("C:/jeu");
        QTest::newRow("ailleurs") << cartes_retenues{"/j/c1.bmp", "", "/autre/id.bmp", 1, 2}
                                  << QStringLiteral("c1.bmp, ") + chemin_natif("/autre/id.bmp") +
                                         QStringLiteral(" (1, 2) — /j");
    }
    void legendes() {
        QFETCH(cartes_retenues, cartes);
        QFETCH(QString, legende);
        QCOMPARE(legende_cartes(cartes), legende);
    }

    void fichier_absent_ou_abime() {
        QTemporaryDir dossier;
        choix_retenus c;
        retenir_fichier_province(c, QStringLiteral("/vieux.csv"));
        QVERIFY(lire_choix_retenus(dossier.path(), c).ok);
        QCOMPARE(c, choix_retenus{});

        const QByteArray abime = "sans egal\n=vide\ncartes=a\tb\n"
                                 "jeu_cartes=a\tb\tc\tx\t0\n"
                                 "jeu_cartes=a\t\tc\t1.5\t99999\n"
                                 "inconnu=1\r\n"
                                 "fichier_province=/bon.csv\r\n"
                                 "fichier_province=\n"
                                 "jeu_cartes=a\t\tc\t1.5\t-3\r\n";
        QVERIFY(outils_test::ecrire_octets(dossier.filePath(nom_choix_retenus), abime));
        QVERIFY(lire_choix_retenus(dossier.path(), c).ok);
        QVERIFY(!c.cartes);
        QCOMPARE(c.fichiers_province, QStringList{"/bon.csv"});
        QCOMPARE(c.jeux_cartes, (QList<cartes_retenues>{{"a", "", "c", 1.5, qint16(-3)}}));
    }

    // A map set is offered again only when the map files dialog could have confirmed it; each
    // one refused is named once, so the window can say so.
    void coordonnees_refusees_data() {
        QTest::addColumn<QString>("x");
        QTest::addColumn<bool>("gardee");
        QTest::newRow("nan") << "nan" << false;
        QTest::newRow("inf") << "inf" << false;
        QTest::newRow("-inf") << "-inf" << false;
        QTest::newRow("1e300") << "1e300" << false;
        QTest::newRow("5e9") << "5e9" << false;
        QTest::newRow("à la limite") << "-1e9" << true;
        QTest::newRow("ordinaire") << "12.5" << true;
    }
    void coordonnees_refusees() {
        QFETCH(QString, x);
        QFETCH(bool, gardee);
        const QString ligne = QStringLiteral("jeu_cartes=a\t\tc\t%1\t-3").arg(x);
        const QByteArray octets =
            (QStringLiteral("cartes=a\t\tc\t%1\t0\n").arg(x) + ligne + u'\n').toUtf8();
        QStringList refusees;
        const choix_retenus c = lire_octets_choix_retenus(octets, &refusees);
        QCOMPARE(c.jeux_cartes.size(), gardee ? 1 : 0);
        QCOMPARE(c.cartes.has_value(), gardee);
        QCOMPARE(refusees.size(), gardee ? 0 : 2);
        if (!gardee) QCOMPARE(refusees.last(), ligne);
    }

    // A file that is not text the program wrote is kept aside under another name, instead of
    // being replaced at exit without a word; a later start finds nothing remembered.
    void fichier_illisible_mis_de_cote() {
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath(nom_choix_retenus);
        // Split so that the hex escape stops at 01; the length is the literal's own.
        const QByteArray illisible("cartes=\xff\xfe\x00\x01"
                                   "binaire",
                                   18);
        QVERIFY(outils_test::ecrire_octets(chemin, illisible));
        choix_retenus c;
        retenir_fichier_province(c, QStringLiteral("/vieux.csv"));
        QString mis_de_cote;
        QVERIFY(!lire_choix_retenus(dossier.path(), c, nullptr, &mis_de_cote).ok);
        QCOMPARE(c, choix_retenus{});
        QCOMPARE(mis_de_cote, chemin + suffixe_illisible);
        QVERIFY(!QFileInfo::exists(chemin));
        QCOMPARE(outils_test::lire_octets(mis_de_cote), illisible);
        QVERIFY(lire_choix_retenus(dossier.path(), c).ok);
    }
};

QTEST_GUILESS_MAIN(test_choix_retenus)
#include "test_choix_retenus.moc"
