#pragma once
// The graphics location dialog: adds sprite definition files of the GFX folder to the four
// sprite kinds under a name, removes sets, and changes the two graphics folders.

#include "core/gfx/registre_gfx.h"
#include "core/lang/catalogue_langue.h"
#include "core/settings/reglages_programme.h"

#include <QDialog>
#include <array>

class QKeyEvent;
class QListWidget;

class Form3 : public QDialog {
    Q_OBJECT
public:
    // The dialog changes the sprite registry and the two graphics folders of the settings.
    Form3(const catalogue_langue& langue, reglages_programme& reglages, registre_gfx& registre,
          QWidget* parent = nullptr);

    // The folder that `File1` shows (GFX as found on disk).
    const QString& dossier_fichiers() const { return dossier_fichiers_; }

    // Cancelled (its button or Escape): the sets, their files and the two folders go back to
    // what they were when the dialog opened. Closed by its frame, it keeps them, as "OK" does.
    void done(int resultat) override;
signals:
    // The drawings folder was accepted by the chooser that this dialog opened.
    void dessins_acceptes();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    struct groupe {
        genre_gfx genre;
        QListWidget* liste = nullptr;
    };

    void afficher_fichiers();
    void remplir_listes();
    void entre_click(const groupe& g);
    void sort_click(const groupe& g);
    void command2_click();
    void command1_click();

    // What the dialog changes, as it stood when it opened.
    struct avant {
        QString GFX, GFX2;
        // The sets, their files and the marks.
        registre_gfx::releve gfx;
    };
    static avant relever(const reglages_programme& reglages, const registre_gfx& gfx);

    const catalogue_langue& langue_;
    reglages_programme& reglages_;
    registre_gfx& gfx_;
    const avant avant_;
    bool annule_ = false;
    QListWidget* fichiers_ = nullptr;
    QString dossier_fichiers_;
    std::vector<groupe> groupes_;
};
