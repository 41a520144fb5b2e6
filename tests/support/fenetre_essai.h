#pragma once
// The main window as the tests of windows start it: in a fresh program folder per test, with a
// home folder of the test's own so that nothing of the user's is read or written.

#include "outils_test.h"
#include "ui/main/MDIForm1.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <memory>

class fenetre_essai : public QObject {
protected:
    QTemporaryDir maison_;
    std::unique_ptr<QTemporaryDir> programme_;
    std::unique_ptr<etat_application> etat_;
    std::unique_ptr<MDIForm1> fenetre_;

    QString p(const QString& nom) const { return programme_->filePath(nom); }
    QAction* a(const QString& nom) const { return fenetre_->action(nom); }

    // Once for the test case: the program's name and the home folder.
    void preparer_essais() {
        QApplication::setApplicationName(QStringLiteral("Tavelmoor"));
        qputenv("HOME", maison_.path().toLocal8Bit());
    }
    void nouveau_programme() { programme_ = std::make_unique<QTemporaryDir>(); }
    void fermer_essai() {
        fenetre_.reset();
        etat_.reset();
        programme_.reset();
    }
    // A window over a new state of the program folder, built but not yet loaded.
    void construire() {
        fenetre_.reset();
        etat_ = std::make_unique<etat_application>();
        etat_->dossier_programme = programme_->path();
        fenetre_ = std::make_unique<MDIForm1>(*etat_);
    }
    // A start as the program makes it: built, loaded and shown; the boxes that the loading
    // shows are answered and their texts returned.
    QStringList lancer() {
        construire();
        outils_test::repondeur r;
        fenetre_->form_load();
        fenetre_->show();
        return r.textes;
    }
    // The language file `langue` copied beside the program and named by config.txt.
    void choisir_langue(const QString& langue = QStringLiteral("english.lng")) {
        if (!QFile::exists(p(langue)))
            QFile::copy(QStringLiteral(TAVELMOOR_LANG "/") + langue, p(langue));
        outils_test::ecrire_octets(p("config.txt"),
                                   QStringLiteral("\"LAN\",\"%1\",0\r\n").arg(langue).toLatin1());
    }
    QString message() const {
        return fenetre_->findChild<QLabel*>(QStringLiteral("Bar(message)"))->text();
    }
    // The whole notice, path included, that the status bar's few words stand for.
    QString infobulle() const {
        return fenetre_->findChild<QLabel*>(QStringLiteral("Bar(message)"))->toolTip();
    }
};
