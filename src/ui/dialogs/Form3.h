#pragma once
// The graphics location dialog: adds sprite definition files of the GFX folder to the four
// sprite kinds under a name, removes sets, and changes the two graphics folders.

#include "core/session/etat_application.h"

#include <QDialog>

class QListWidget;

class Form3 : public QDialog {
    Q_OBJECT
public:
    Form3(etat_application& etat, QWidget* parent = nullptr);

    // The folder that `File1` shows (GFX as found on disk).
    const QString& dossier_fichiers() const { return dossier_fichiers_; }

signals:
    // The drawings folder was accepted by the chooser that this dialog opened.
    void dessins_acceptes();

private:
    struct groupe {
        QString genre; // "ville", "armées", "port", "manuf"
        QListWidget* liste = nullptr;
    };

    void afficher_fichiers();
    void remplir_listes();
    void entre_click(const groupe& g);
    void sort_click(const groupe& g);
    void command2_click();
    void command1_click();

    etat_application& etat_;
    QListWidget* fichiers_ = nullptr;
    QString dossier_fichiers_;
    std::vector<groupe> groupes_;
};
