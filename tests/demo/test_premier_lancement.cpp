// The first run on the demo: the program folder that "scripts/run" prepares (the settings file
// written by the generator, the language files) opens the demo with every sprite kind filled,
// and the demo's province file uses only codes that the language file defines.

#include "common/fichiers.h"
#include "common/texte.h"
#include "core/gfx/registre_gfx.h"
#include "core/lang/langue.h"
#include "core/province/colonnes.h"
#include "core/province/fichier_provinces.h"
#include "core/session/config_programme.h"
#include "core/session/etat_application.h"
#include "core/settings/reglages.h"
#include "outils_test.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Goes through the table's entries in turn, ignoring letter case. Entries without a code are
// passed over, so an empty cell cannot count as known by equalling a blank entry.
bool est_code(const table_langue& table, QStringView valeur) {
    for (const paire_langue& e : table.entrees)
        if (!e.code.isEmpty() && egal_sans_casse(e.code, valeur)) return true;
    return false;
}

} // namespace

// initTestCase() prepares the two folders once and both tests only read them. Each test builds its
// own etat_application, so a setting made in one cannot reach the other and they can run in either
// order.
class test_premier_lancement : public QObject {
    Q_OBJECT
    QTemporaryDir racine_;
    QString jeu_, programme_;

private slots:
    void initTestCase() {
        QVERIFY(racine_.isValid());
        jeu_ = racine_.filePath("jeu");
        programme_ = racine_.filePath("programme");
        // preparer_demo() hands back an error text, empty on success. A failure here makes Qt Test
        // skip the tests below, which need both folders.
        const QString erreur = outils_test::preparer_demo(jeu_, programme_);
        QVERIFY2(erreur.isEmpty(), qPrintable(erreur));
    }

    void reglages_ouvrent_la_demo() {
        etat_application etat;
        etat.dossier_programme = programme_;
        const resultat_reglages r = lire_reglages(etat.dossier_programme, etat.reglages, etat.gfx);
        QVERIFY(r.fichier_present);
        QVERIFY2(r.problemes.isEmpty(), qPrintable(r.problemes.join('\n')));
        const QDir jeu(jeu_);
        // QDir values are compared, not strings, so a trailing slash in a stored path does not
        // count as a difference.
        QCOMPARE(QDir(etat.reglages.gfx()), QDir(jeu.filePath("gfx")));
        QCOMPARE(QDir(etat.reglages.gfx2()), QDir(jeu.filePath("gfx2")));
        QCOMPARE(etat.gfx.dessins_ok, qint16(1));
        QCOMPARE(QFileInfo(etat.reglages.csv()), QFileInfo(jeu.filePath("Province.csv")));
        // absolutePath() drops what follows the last slash, so "/t/jeu/" and "/t/jeu/id.bmp" both
        // give "/t/jeu"; only the folder is checked.
        QCOMPARE(QFileInfo(etat.reglages.bmp()).absolutePath(), QFileInfo(jeu_).absoluteFilePath());
        QCOMPARE(etat.reglages.lan(), QStringLiteral("english.lng"));

        // Two sets of each kind, each with a bitmap that exists and holds its frames.
        for (const char* genre : {"ville", "armées", "port", "manuf"}) {
            const ensembles_genre& vue = etat.gfx[*genre_gfx_nomme(QString::fromUtf8(genre))];
            QVERIFY2(vue.nb >= 2, genre);
            for (int s = 0; s < vue.nb; ++s) {
                const gfx_sprite& g = vue.table[size_t(s)];
                const QImage image(trouver_sans_casse(chemin_natif(g.bitmap)));
                QVERIFY2(!image.isNull(), qPrintable(g.bitmap));
                // Checked before the division by `frames` below, which a zero would break.
                QVERIFY(g.frames >= 2);
                QCOMPARE(image.width() % g.frames, 0);
                const int largeur = image.width() / g.frames;
                // The origin must lie strictly inside one frame: a bitmap 120 wide with 4 frames
                // has frames of 30, so x may run from 1 to 29.
                QVERIFY(g.origine_x > 0 && g.origine_x < largeur);
                QVERIFY(g.origine_y > 0 && g.origine_y < image.height());
            }
        }
    }

    // Each coded column holds a code of its language table (sea provinces keep the game's "0"
    // for religion, as its own file does).
    void codes_du_fichier_de_langue() {
        etat_application etat;
        etat.dossier_programme = programme_;
        etat.reglages.fixer(cle_reglage::lan, QStringLiteral("english.lng"));
        QVERIFY(lire_langue(etat).ok);
        table_provinces t;
        QVERIFY(lire_fichier_provinces(QDir(jeu_).filePath("Province.csv"), t).ok);
        // Column numbers paired with the tables their codes come from. The tables are held by
        // reference, so `etat` must outlive the list; columns 21 and 25 share one table.
        const struct {
            int colonne;
            const table_langue& table;
        } colonnes[] = {{3, etat.cultures}, {6, etat.climats},      {12, etat.terrains},
                        {15, etat.serges},  {18, etat.productions}, {20, etat.cots},
                        {21, etat.dcs},     {25, etat.dcs},         {26, etat.tols},
                        {48, etat.aires},   {49, etat.regions},     {50, etat.continents}};
        int verifiees = 0;
        for (int id = 1; id <= id_max && !t.cellule(id, col::nom_province).isEmpty(); ++id) {
            // Only a sea province with "0" skips the religion check; a land province with "0"
            // needs that code in the table.
            const bool mer = t.cellule(id, col::terrain) == u"5";
            if (!mer || t.cellule(id, col::religion) != u"0")
                QVERIFY2(est_code(etat.religions, t.cellule(id, col::religion)),
                         qPrintable(QString::number(id)));
            for (const auto& c : colonnes) {
                QVERIFY2(est_code(c.table, t.cellule(id, c.colonne)),
                         qPrintable(QStringLiteral("province %1, column %2: %3")
                                        .arg(id)
                                        .arg(c.colonne)
                                        .arg(t.cellule(id, c.colonne))));
                ++verifiees;
            }
        }
        // Guards against an empty pass: if id 1 had no name, the loop would end at once and
        // nothing would be compared. Each province adds 12.
        QVERIFY(verifiees > 0);
    }
};

QTEST_MAIN(test_premier_lancement)
#include "test_premier_lancement.moc"
