#pragma once
// The file and folder chooser. The caller puts a setting key into `cle_choix` ("GFX", "GFX2",
// "CSV", "CSV2" or "BMP"), shows the chooser modally and reads `retour_dialogue` (1 when the
// user cancelled) and then the setting, which the chooser has rewritten with the chosen path.

#include "core/session/etat_application.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class Form4 : public QDialog {
    Q_OBJECT
public:
    Form4(etat_application& etat, QWidget* parent = nullptr);

    // The folder shown by `Dir1` and `File1`, with "/" separators.
    QString dossier() const { return dossier_; }

    // "Annuler", Escape and closing by the frame: the caller sees `retour_dialogue` 1.
    void reject() override;

signals:
    // The drawings folder (GFX2) was accepted: position entry of drawings may be offered.
    void dessins_acceptes();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // Captions, then the folder and the pattern for the purpose in `cle_choix`.
    void activation();
    // `Dir1` and `File1` show `dossier`; `Drive1` shows its drive.
    void ouvrir_dossier(const QString& dossier);
    void ok_click();
    // Follows a path typed into `Text1`; false when the chooser only moved to a folder and
    // "OK" goes no further.
    bool suivre_chemin_tape();
    // Warns and returns true when `chemin` cannot be kept in the settings file.
    bool chemin_refuse(const QString& chemin);
    QString fichier_choisi() const;

    etat_application& etat_;
    QString dossier_;
    QString motif_ = QStringLiteral("*.*");
    bool active_ = false;
    qint16 dessins_ok_avant_ = 0; // `dessins_ok` when the chooser opened
    QComboBox* lecteurs_ = nullptr;
    QListWidget* dossiers_ = nullptr;
    QLineEdit* texte_ = nullptr;
    QListWidget* fichiers_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* annuler_ = nullptr;
};
