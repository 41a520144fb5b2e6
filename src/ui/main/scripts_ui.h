#pragma once
// The scripts of the main window: Edit > Calculate a column (`calculer`), Edit > Select by
// expression (`selectionner_expression`), the Tools menu (`outils`) with Run script (`script`),
// the scripts of the `scripts` folder beside the program and the last five run, and the dock
// `journal_scripts` where a run's log and errors show.

#include <QObject>

class etat_application;
class MDIForm1;
class QAction;
class QDockWidget;
class QMenu;
class QPlainTextEdit;

class scripts_fenetre : public QObject {
    Q_OBJECT
public:
    scripts_fenetre(etat_application& etat, MDIForm1& fenetre);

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

    etat_application& etat_;
    MDIForm1& fenetre_;
    QAction* calculer_ = nullptr;
    QAction* selectionner_ = nullptr;
    QAction* script_ = nullptr;
    QMenu* outils_ = nullptr;
    QDockWidget* dock_ = nullptr;
    QPlainTextEdit* texte_ = nullptr;
};
