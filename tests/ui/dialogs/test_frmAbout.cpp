/*
 * Builds the about box on a fresh state and checks its window title, its labels, its icon and its
 * OK button. The title joins a caption looked up in the state's menu entries with the
 * application's name; the entries are either set by hand or read from the shipped language files.
 * Name and version are global to the application, so they are set once and a test that changes one
 * has to put it back.
 */
#include "core/gfx/icone.h"
#include "core/lang/langue.h"
#include "core/session/etat_application.h"
#include "ui/dialogs/frmAbout.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>

// The about box: title from the "about" entry, the program's title, version and icon.
class test_frmAbout : public QObject {
    Q_OBJECT
    std::unique_ptr<etat_application> etat_;

private slots:
    void initTestCase() {
        QApplication::setApplicationName(QStringLiteral("Tavelmoor"));
        QApplication::setApplicationVersion(QStringLiteral(TAVELMOOR_VERSION));
    }
    void init() { etat_ = std::make_unique<etat_application>(); }

    void titre_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("titre");
        QTest::newRow("entrée about") << "about"
                                      << "À propos de Tavelmoor";
        // With no caption found, the joining blank remains: an empty caption, " " and the name
        // give " Tavelmoor".
        QTest::newRow("sans entrée") << ""
                                     << " Tavelmoor";
        // The key is matched exactly, so "About" does not stand for "about".
        QTest::newRow("autre casse") << "About"
                                     << " Tavelmoor";
    }
    void titre() {
        QFETCH(QString, code);
        QFETCH(QString, titre);
        if (!code.isEmpty()) {
            // The entry has to be in place before the box is built, as the title is checked right
            // after construction.
            etat_->menus.entrees[0] = {code, QStringLiteral("À propos de")};
            etat_->menus.nb = 1;
        }
        frmAbout boite(*etat_);
        QCOMPARE(boite.windowTitle(), titre);
    }

    void titre_des_fichiers_livres_data() {
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<QString>("titre");
        QTest::newRow("français") << "francais.lng"
                                  << "À propos de Tavelmoor";
        QTest::newRow("anglais") << "english.lng"
                                 << "About Tavelmoor";
    }
    void titre_des_fichiers_livres() {
        QFETCH(QString, fichier);
        QFETCH(QString, titre);
        // Folder and file name come first, because `lire_langue` gets nothing but the state to
        // find its file.
        etat_->dossier_programme = QStringLiteral(TAVELMOOR_LANG);
        etat_->reglages.fixer(cle_reglage::lan, fichier);
        QVERIFY(lire_langue(*etat_).ok);
        frmAbout boite(*etat_);
        QCOMPARE(boite.windowTitle(), titre);
    }

    void contenu_et_ok() {
        frmAbout boite(*etat_);
        boite.show();
        QVERIFY(QTest::qWaitForWindowExposed(&boite));
        QCOMPARE(boite.findChild<QLabel*>(QStringLiteral("lblTitle"))->text(),
                 QStringLiteral("Tavelmoor"));
        // A literal, unlike the macro set in `initTestCase`: the two have to change together at
        // each release.
        QCOMPARE(boite.findChild<QLabel*>(QStringLiteral("lblVersion"))->text(),
                 QStringLiteral("Version 0.9.12"));
        auto* icone = boite.findChild<QLabel*>(QStringLiteral("picIcon"));
        QCOMPARE(icone->size(), QSize(56, 56));
        // QImage's comparison takes the pixel format into account, so the label's picture is first
        // brought to a fixed one.
        QCOMPARE(icone->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 icone_programme(56));
        QTest::mouseClick(boite.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        QVERIFY(!boite.isVisible());
    }

    // The version comes from the application, whatever release it is.
    void version_de_l_application() {
        QApplication::setApplicationVersion(QStringLiteral("1.2.3"));
        frmAbout boite(*etat_);
        // Put back before the check, since a failing QCOMPARE returns at once and would leave
        // "1.2.3" to later tests. The label keeps the version the application had when the box was
        // built.
        QApplication::setApplicationVersion(QStringLiteral(TAVELMOOR_VERSION));
        QCOMPARE(boite.findChild<QLabel*>(QStringLiteral("lblVersion"))->text(),
                 QStringLiteral("Version 1.2.3"));
    }
};

QTEST_MAIN(test_frmAbout)
#include "test_frmAbout.moc"
