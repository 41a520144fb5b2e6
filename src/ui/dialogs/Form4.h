#pragma once
// The file and folder chooser for one setting, named by its key ("GFX", "GFX2", "CSV", "CSV2",
// "BMP" or "PNG", without regard to case). `exec()` is Accepted once a path is chosen; the
// chooser rewrites the setting with it, and `chemin()` gives it.

#include "core/lang/catalogue_langue.h"
#include "core/settings/reglages_programme.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class registre_gfx;

class Form4 : public QDialog {
    Q_OBJECT
public:
    // The registry is told whether the drawings folder holds every terrain drawing.
    Form4(const catalogue_langue& langue, reglages_programme& reglages, registre_gfx& gfx,
          const QString& cle, QWidget* parent = nullptr);

    // Shows the chooser for `cle` modally: the path chosen, or none when cancelled.
    static std::optional<QString> choisir(const catalogue_langue& langue,
                                          reglages_programme& reglages, registre_gfx& gfx,
                                          const QString& cle, QWidget* parent);

    // The key of the setting that the chooser fills.
    const QString& cle() const { return cle_; }
    // The setting as the chooser leaves it: the path chosen once accepted.
    QString chemin() const;

    // The folder shown by `Dir1` and `File1`, with "/" separators.
    QString dossier() const { return dossier_; }

    // "Annuler", Escape and closing by the frame: nothing chosen.
    void reject() override;

signals:
    // The drawings folder (GFX2) was accepted: position entry of drawings may be offered.
    void dessins_acceptes();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // Captions, then the folder and the pattern for the setting to fill.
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

    const catalogue_langue& langue_;
    reglages_programme& reglages_;
    registre_gfx& gfx_;
    const QString cle_;
    // The setting that the key names.
    const std::optional<cle_reglage> reglage_;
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
