#pragma once
// The scripts of the main window: Edit > Calculate a column (`calculer`), Edit > Select by
// expression (`selectionner_expression`), the Tools menu (`outils`) with Run script (`script`),
// the scripts of the `scripts` folder beside the program and the last five run, and the dock
// `journal_scripts` where a run's log and errors show.

#include <QObject>

class MDIForm1;
class QAction;
class QDockWidget;
class QMenu;
class QPlainTextEdit;
class QString;
class document_provinces;
struct catalogue_langue;
struct choix_retenus;

// What the scripts' commands use: the document they read and write, the texts, the scripts
// run lately, and the program folder that holds the `scripts` folder.
struct liens_scripts {
    document_provinces& document;
    const catalogue_langue& langue;
    choix_retenus& retenus;
    const QString& dossier_programme;
};

class scripts_fenetre : public QObject {
    Q_OBJECT
public:
    scripts_fenetre(const liens_scripts& liens, MDIForm1& fenetre);

    // Captions from the language file, at creation and after each reading of it.
    void appliquer_langue();

    void calculer();
    void selectionner_expression();
    // Tools > Run script: the chooser, then the run.
    void choisir_script();
    // Runs a script file on the document: its edits one step named after the file, its log
    // and errors in the dock. False when it failed (nothing changed then).
    bool executer(const QString& chemin);

    QDockWidget* dock() const { return dock_; }

private:
    void maj_menu();
    void journal(const QString& texte);

    liens_scripts liens_;
    MDIForm1& fenetre_;
    QAction* calculer_ = nullptr;
    QAction* selectionner_ = nullptr;
    QAction* script_ = nullptr;
    QMenu* outils_ = nullptr;
    QDockWidget* dock_ = nullptr;
    QPlainTextEdit* texte_ = nullptr;
};
