// Faults met through the windows, as the user meets them: a save that the disk refuses, a
// chosen province file that is gone by the time it is read, a settings file that is a folder,
// map bitmaps that lie about their size. Each time one message names the file, the old file and the
// table stay as they were, and the program goes on working.

#include "core/lang/langue.h"
#include "core/province/colonnes.h"
#include "outils_test.h"
#include "pannes_disque.h"
#include "tables_essai.h"
#include "ui/main/MDIForm1.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <memory>

using outils_test::lire_octets;
using outils_test::quand_visible;
using outils_test::repondeur;

namespace {

// A BMP header (24 bits, no compression) that claims the given size, followed by `donnees`
// bytes of pixels.
QByteArray bmp_annonce(qint32 largeur, qint32 hauteur, int donnees) {
    QByteArray b(54, '\0');
    b[0] = 'B';
    b[1] = 'M';
    qToLittleEndian<quint32>(quint32(54 + donnees), b.data() + 2);
    qToLittleEndian<quint32>(54, b.data() + 10);
    qToLittleEndian<quint32>(40, b.data() + 14);
    qToLittleEndian<qint32>(largeur, b.data() + 18);
    qToLittleEndian<qint32>(hauteur, b.data() + 22);
    qToLittleEndian<quint16>(1, b.data() + 26);
    qToLittleEndian<quint16>(24, b.data() + 28);
    return b + QByteArray(donnees, '\x40');
}

QByteArray morceau_png(const char* type, const QByteArray& donnees) {
    QByteArray m(4, '\0');
    qToBigEndian<quint32>(quint32(donnees.size()), m.data());
    // The checksum is left wrong on purpose: a reader must refuse the file either way.
    return m + type + donnees + QByteArray(4, '\0');
}

// A PNG whose header claims the given size and that holds no pixel data at all.
QByteArray png_annonce(quint32 largeur, quint32 hauteur) {
    QByteArray entete(13, '\0');
    qToBigEndian<quint32>(largeur, entete.data());
    qToBigEndian<quint32>(hauteur, entete.data() + 4);
    entete[8] = 8; // bits per channel
    entete[9] = 2; // RGB
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + morceau_png("IHDR", entete) +
           morceau_png("IEND", {});
}

} // namespace

class test_pannes_fenetres : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dossier_;
    std::unique_ptr<etat_application> etat_;
    std::unique_ptr<MDIForm1> fenetre_;

    QString p(const QString& nom) const { return dossier_->filePath(nom); }
    // Answers the chooser: picks the first file of the list (to open) or types a name (to
    // save), then presses OK. `avant_ok` runs just before the press.
    static std::function<void(QWidget*)> choisir(const QString& nom_tape,
                                                 std::function<void()> avant_ok = {}) {
        return [nom_tape, avant_ok](QWidget* f) {
            if (nom_tape.isEmpty()) {
                auto* liste = f->findChild<QListWidget*>(QStringLiteral("File1"));
                QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                                  liste->visualItemRect(liste->item(0)).center());
            } else {
                QTest::keyClicks(f->findChild<QLineEdit*>(QStringLiteral("Text1")), nom_tape);
            }
            if (avant_ok) avant_ok();
            QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("Command1")),
                              Qt::LeftButton);
        };
    }
    // Saves through "Enregister" into `dossier` under `nom`; the boxes shown are returned.
    QStringList enregistrer(const QString& dossier, const QString& nom) {
        etat_->reglages.fixer(cle_reglage::csv2, dossier + QStringLiteral("/"));
        quand_visible choix(QStringLiteral("Form4"), choisir(nom));
        repondeur r;
        fenetre_->action(QStringLiteral("enregister"))->trigger();
        return choix.fois == 1 ? r.textes : QStringList{QStringLiteral("no chooser")};
    }
    // The program still answers: a save into a folder that takes it gives a whole file.
    void encore_en_marche() {
        QVERIFY(fenetre_->isVisible());
        QVERIFY(QDir().mkpath(p(QStringLiteral("ailleurs"))));
        QCOMPARE(enregistrer(p(QStringLiteral("ailleurs")), QStringLiteral("Province.csv")),
                 QStringList{});
        QCOMPARE(lire_octets(p(QStringLiteral("ailleurs/Province.csv"))).count("\r\n"), 2021);
        QVERIFY(!etat_->document.modifie());
    }

private slots:
    void initTestCase() {
        QApplication::setApplicationName(QStringLiteral("Tavelmoor"));
        outils_test::taire_notes_offscreen();
    }
    void init() {
        dossier_ = std::make_unique<QTemporaryDir>();
        QVERIFY(QFile::copy(QStringLiteral(TAVELMOOR_LANG "/english.lng"),
                            p(QStringLiteral("english.lng"))));
        etat_ = std::make_unique<etat_application>();
        etat_->dossier_programme = dossier_->path();
        fenetre_ = std::make_unique<MDIForm1>(*etat_);
        {
            repondeur r;
            fenetre_->form_load();
        }
        fenetre_->show();
        // As if read from a file: saving asks nothing about empty provinces.
        etat_->document.remplir_table(tables_essai::table(1));
        etat_->document.compter_comme_lu();
        // An edit not yet saved, in row 0, which no file holds.
        const ecriture_cellule e{0, 0, QStringLiteral("modifiée")};
        etat_->document.agir(QStringLiteral("essai"), std::span(&e, 1));
    }
    void cleanup() {
        {
            repondeur r(QMessageBox::No);
            fenetre_.reset();
        }
        etat_.reset();
        dossier_.reset();
    }

    // The disk refuses the save: one warning naming the file and the reason, the old file
    // whole, the edits still counted as unsaved.
    void enregistrement_refuse_data() {
        QTest::addColumn<bool>("dossier_bloque"); // else: the write itself fails part way
        QTest::newRow("dossier en lecture seule") << true;
        QTest::newRow("disque plein") << false;
    }
    void enregistrement_refuse() {
        QFETCH(bool, dossier_bloque);
        const QString jeu = p(QStringLiteral("jeu"));
        QVERIFY(QDir().mkpath(jeu));
        const QString chemin = jeu + QStringLiteral("/Province.csv");
        const QByteArray ancien = tables_essai::octets(0);
        QVERIFY(outils_test::ecrire_octets(chemin, ancien));
        QStringList messages;
        // A folder that takes no new file still lets the file there be written in place: the
        // save that it refuses is one under a new name.
        const QString cible =
            dossier_bloque ? QStringLiteral("Nouveau.csv") : QStringLiteral("Province.csv");
        if (dossier_bloque) {
            pannes_disque::dossier_verrouille verrou(jeu);
            if (!verrou.refuse()) QSKIP("no way to make a folder refuse new files here");
            messages = enregistrer(jeu, cible);
        } else {
            pannes_disque::taille_limitee limite(32 * 1024);
            messages = enregistrer(jeu, cible);
        }
        // Over a file other than the current one, the save first asks to replace it.
        QCOMPARE(messages.size(), dossier_bloque ? 1 : 2);
        if (!dossier_bloque)
            QCOMPARE(messages.takeFirst(), texte_erreur(*etat_, question_remplacer).arg(chemin));
        QVERIFY2(messages[0].contains(jeu + u'/' + cible), qPrintable(messages[0]));
        if (!dossier_bloque)
            QVERIFY2(messages[0].contains(QString::fromLocal8Bit(std::strerror(EFBIG))),
                     qPrintable(messages[0]));
        QCOMPARE(lire_octets(chemin), ancien);
        QCOMPARE(QDir(jeu).entryList(QDir::Files | QDir::Hidden), QStringList{"Province.csv"});
        QVERIFY(etat_->document.modifie());
        QCOMPARE(etat_->provinces.cellule(5, col::culture), QStringView(u"v1-5-3"));
        encore_en_marche();
    }

    // Save over a file whose folder takes no new file: asked first (No as the default), the
    // question saying where the old bytes go; Yes writes in place after keeping them there.
    void enregistrement_sur_place_data() {
        QTest::addColumn<bool>("oui");
        QTest::newRow("oui") << true;
        QTest::newRow("non") << false;
    }
    void enregistrement_sur_place() {
        QFETCH(bool, oui);
        const QString jeu = p(QStringLiteral("jeu"));
        QVERIFY(QDir().mkpath(jeu));
        const QString chemin = jeu + QStringLiteral("/Province.csv");
        const QByteArray ancien = tables_essai::octets(0);
        QVERIFY(outils_test::ecrire_octets(chemin, ancien));
        {
            repondeur r(QMessageBox::No); // the edit of init() is dropped
            QVERIFY(fenetre_->lire_province(chemin));
        }
        const ecriture_cellule e{5, col::culture, QStringLiteral("nouvelle")};
        etat_->document.agir(QStringLiteral("essai"), std::span(&e, 1));
        const QString copie = chemin_copie_sur_place(etat_->dossier_programme, chemin);
        QStringList textes;
        QList<QMessageBox::StandardButton> defauts;
        {
            pannes_disque::dossier_verrouille verrou(jeu);
            if (!verrou.refuse()) QSKIP("no way to make a folder refuse new files here");
            repondeur r(oui ? QMessageBox::Yes : QMessageBox::No);
            fenetre_->action(QStringLiteral("enregistrer_direct"))->trigger();
            textes = r.textes;
            defauts = r.defauts;
        }
        QCOMPARE(textes, QStringList{texte_erreur(*etat_, question_sur_place)
                                         .arg(QStringLiteral("Province.csv"), copie)});
        QCOMPARE(defauts, QList<QMessageBox::StandardButton>{QMessageBox::No});
        QCOMPARE(QFileInfo::exists(copie), oui);
        if (oui) QCOMPARE(lire_octets(copie), ancien);
        table_provinces relue;
        QVERIFY(lire_fichier_provinces(chemin, relue).ok);
        QCOMPARE(relue.cellule(5, col::culture), QStringView(oui ? u"nouvelle" : u"v0-5-3"));
        QCOMPARE(etat_->document.modifie(), !oui);
        QCOMPARE(QDir(jeu).entryList(QDir::Files | QDir::Hidden), QStringList{"Province.csv"});
    }

    // The file chosen in the chooser is replaced by a folder before the reader gets to it.
    void fichier_remplace_avant_la_lecture() {
        const QString jeu = p(QStringLiteral("jeu"));
        QVERIFY(QDir().mkpath(jeu));
        const QString chemin = jeu + QStringLiteral("/Province.csv");
        QVERIFY(ecrire_fichier_provinces(chemin, tables_essai::table(0)).ok);
        etat_->reglages.fixer(cle_reglage::csv, jeu + QStringLiteral("/"));
        quand_visible choix(QStringLiteral("Form4"), choisir(QString(), [chemin] {
                                QFile::remove(chemin);
                                QDir().mkdir(chemin);
                            }));
        repondeur r(QMessageBox::Yes);
        fenetre_->action(QStringLiteral("ouvrir_csv"))->trigger();
        QCOMPARE(choix.fois, 1);
        QCOMPARE(r.textes.size(), 2); // the confirmation, then the warning
        QVERIFY2(r.textes[1].contains(chemin), qPrintable(r.textes[1]));
        QCOMPARE(r.icones[1], QMessageBox::Warning);
        QCOMPARE(etat_->provinces.cellule(5, col::culture), QStringView(u"v1-5-3"));
        QVERIFY(etat_->document.modifie());
        encore_en_marche();
    }

    // A "config.txt" that is a folder: the start and the end each say so, and the folder and
    // what it holds are left alone.
    void reglages_dans_un_dossier() {
        fenetre_.reset();
        const QString dossier_reglages = p(QStringLiteral("config.txt"));
        QVERIFY(QDir().mkpath(dossier_reglages));
        QVERIFY(outils_test::ecrire_octets(dossier_reglages + QStringLiteral("/garde"), "x"));
        fenetre_ = std::make_unique<MDIForm1>(*etat_);
        QStringList debut;
        {
            repondeur r;
            fenetre_->form_load();
            debut = r.textes;
        }
        fenetre_->show();
        QCOMPARE(debut.filter(dossier_reglages).size(), 1);
        QStringList fin;
        {
            repondeur r(QMessageBox::No);
            fenetre_->close();
            fin = r.textes;
        }
        QCOMPARE(fin.filter(dossier_reglages).size(), 1);
        QVERIFY(QFileInfo(dossier_reglages).isDir());
        QCOMPARE(lire_octets(dossier_reglages + QStringLiteral("/garde")), QByteArray("x"));
    }

    // Map bitmaps whose header claims a picture that the file does not hold: refused with a
    // message and without a crash; the maps open afterwards.
    void bitmaps_menteurs_data() {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<QString>("nom");
        QTest::newRow("bmp 30000 x 30000 tronqué") << bmp_annonce(30000, 30000, 100) << "id.bmp";
        QTest::newRow("bmp 2 x 2 sans pixels") << bmp_annonce(2, 2, 0) << "id.bmp";
        QTest::newRow("bmp largeur négative") << bmp_annonce(-40, 30, 3600) << "id.bmp";
        QTest::newRow("bmp hauteur extrême") << bmp_annonce(1, INT_MIN, 100) << "id.bmp";
        QTest::newRow("png 30000 x 30000 vide") << png_annonce(30000, 30000) << "id.png";
        QTest::newRow("png au-delà de toute limite") << png_annonce(200000, 200000) << "id.png";
    }
    void bitmaps_menteurs() {
        QFETCH(QByteArray, contenu);
        QFETCH(QString, nom);
        QImage carte(40, 30, QImage::Format_RGB32);
        carte.fill(Qt::darkGreen);
        QVERIFY(carte.save(p(QStringLiteral("carte1.bmp"))));
        QVERIFY(outils_test::ecrire_octets(p(nom), contenu));
        auto ouvrir = [this](const QString& id) {
            quand_visible remplir(QStringLiteral("Form2"), [this, id](QWidget* d) {
                d->findChild<QLineEdit*>(QStringLiteral("Text1(0)"))
                    ->setText(p(QStringLiteral("carte1.bmp")));
                d->findChild<QLineEdit*>(QStringLiteral("Text1(2)"))->setText(id);
                QTest::keyClicks(d->findChild<QLineEdit*>(QStringLiteral("Text3")), "0");
                QTest::keyClicks(d->findChild<QLineEdit*>(QStringLiteral("Text4")), "0");
                QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Command1")),
                                  Qt::LeftButton);
            });
            repondeur r;
            fenetre_->action(QStringLiteral("ouvrir_cartes"))->trigger();
            return remplir.fois == 1 ? r.textes : QStringList{QStringLiteral("no dialog")};
        };
        const QStringList messages = ouvrir(p(nom));
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains(p(nom)), qPrintable(messages[0]));
        QVERIFY(!fenetre_->form1());
        QVERIFY(!fenetre_->menu(QStringLiteral("mode"))->menuAction()->isEnabled());
        QCOMPARE(etat_->provinces.cellule(5, col::culture), QStringView(u"v1-5-3"));

        // The same dialog with a true id map opens the maps.
        QVERIFY(carte.save(p(QStringLiteral("vrai_id.bmp"))));
        QCOMPARE(ouvrir(p(QStringLiteral("vrai_id.bmp"))), QStringList{});
        QVERIFY(fenetre_->form1());
        QVERIFY(fenetre_->menu(QStringLiteral("mode"))->menuAction()->isEnabled());
    }
};

QTEST_MAIN(test_pannes_fenetres)
#include "test_pannes_fenetres.moc"
