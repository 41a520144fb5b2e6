#pragma once
// Provinces as JavaScript objects, on Qt's own engine. A run reads the document's table, checks
// every value assigned through the same rule that the table's editor applies, and keeps its
// writes aside: the caller turns a successful run into one step of the document, and a failed
// one leaves the document as it was. A script reaches only what is handed to it here: the
// provinces, the selection, a log and the codes of the language file; no file, network,
// process or module.

#include "core/lang/catalogue_langue.h"
#include "core/province/document_provinces.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

class QJSEngine;

// The texts of the scripts and the calculator ("SCRIPT_" records), or the code itself when no
// file has one.
QString texte_script(const catalogue_langue& langue, QStringView code);

// The time a run may take unless told otherwise.
inline constexpr int delai_script_defaut_ms = 10000;

// Stops a run from any thread: the watchdog when the time is up, or the user's Cancel.
class controle_script {
public:
    void annuler() { arreter(arret_annule); }

private:
    friend class execution_script;
    enum : int { arret_aucun, arret_delai, arret_annule };
    void arreter(int raison);
    void attacher(QJSEngine* moteur);
    std::mutex verrou_;
    QJSEngine* moteur_ = nullptr;
    std::atomic<int> arret_{arret_aucun};
};

enum class issue_script {
    reussie,
    erreur,  // a syntax error or an exception: `message` names the line
    refus,   // a value that its column's rule refuses: `message` names the province
    delai,   // stopped at the time limit
    annulee, // stopped by the user
};

struct resultat_script {
    issue_script issue = issue_script::reussie;
    QString message;
    // The cells the run changed, each once with its last text, in the order first written.
    std::vector<ecriture_cellule> ecritures;
    // The selection that the run assigned, if it did.
    std::optional<std::vector<int>> selection;
    // Select by expression: the provinces for which the condition holds, ascending.
    std::vector<int> ids;
    QStringList journal;
    bool reussie() const { return issue == issue_script::reussie; }
};

struct contexte_script {
    const catalogue_langue& langue;
    const document_provinces& document; // read only: a run keeps its writes aside
    int delai_ms = delai_script_defaut_ms;
    controle_script* controle = nullptr; // may be null
    // Told of each line logged, as it is logged (from the thread of the run).
    std::function<void(const QString&)> journal;
};

// The provinces that a run sees: those that hold any cell, in id order.
std::vector<int> provinces_du_fichier(const table_provinces& table);

// A script file's text, run once. `nom_fichier` is the name its errors give.
resultat_script executer_script(const contexte_script& contexte, const QString& source,
                                const QString& nom_fichier);
// `expression` worked out for each province of `ids` and assigned to `colonne`.
resultat_script calculer_colonne(const contexte_script& contexte, int colonne,
                                 const QString& expression, const std::vector<int>& ids);
// The provinces of the file for which `condition` is true.
resultat_script selectionner_expression(const contexte_script& contexte, const QString& condition);

// A run's changes made into one step named `nom`, and its selection given to the document.
// True when a step was made.
bool appliquer_script(document_provinces& document, const resultat_script& resultat,
                      const QString& nom);
// A calculation's changes made into one step, named after its column as every edit of that
// column is. True when a step was made.
bool appliquer_calcul(document_provinces& document, const catalogue_langue& langue,
                      const resultat_script& resultat, int colonne);
