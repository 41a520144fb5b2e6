#pragma once
// The province document: the one owner of the province table and the selection flags, and the
// only way the user's edits reach them. Every user action becomes one step of an undo stack
// that keeps the old and new texts of exactly the cells the action changed; "modified" is the
// stack's clean state. Views learn of changes through the signals, never from each other.

#include "common/fichiers.h"
#include "core/lang/catalogue_langue.h"
#include "core/province/table_provinces.h"

#include <QByteArrayView>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringView>
#include <QUndoStack>
#include <memory>
#include <span>
#include <utility>
#include <vector>

// One cell written by an action.
struct ecriture_cellule {
    int id;
    int colonne;
    QString texte;
    bool operator==(const ecriture_cellule&) const = default;
};

// A value kept beside the table that a step sets and restores with its cells (the port that
// waits for its sea province). `cible` must outlive the document's history.
struct valeur_liee {
    int* cible;
    int avant;
    int apres;
};

// The same text into one column of every selected province.
struct ecriture_colonne {
    int colonne;
    QString texte;
};

// How a list of provinces changes the selection.
enum class mode_choix { remplacer, ajouter, retirer };

// The cells of one step, fixed once the step is made: each cell's old and new text, the texts
// kept once each. Shared, not copied, with whoever keeps a record of the step.
struct contenu_etape {
    struct cellule {
        quint16 id;
        quint8 colonne;
        quint32 ancien; // indexes of texts
        quint32 nouveau;
    };
    std::vector<cellule> cellules; // by id, then column
    QString textes;
    std::vector<quint32> debuts{0};

    int nb_textes() const { return int(debuts.size()) - 1; }
    QStringView texte(quint32 n) const {
        return QStringView(textes).sliced(debuts[n], debuts[n + 1] - debuts[n]);
    }
};

class document_provinces : public QObject {
    Q_OBJECT
public:
    explicit document_provinces(QObject* parent = nullptr);
    ~document_provinces() override;

    const table_provinces& table() const { return table_; }
    const drapeaux_selection& selection() const { return choix_; }
    int nb_choisies() const;
    QUndoStack& pile() { return pile_; }
    const QUndoStack& pile() const { return pile_; }
    // Unsaved changes: the history stands elsewhere than where it was last saved or read.
    bool modifie() const { return !pile_.isClean(); }

    // One user action, the writes in the order made, as one step named `nom`. Writes that
    // leave a cell as it was are not kept; a cell written twice keeps its first old text and
    // its last new one. An action that changes no cell and no linked value makes no step.
    // True when a step was made.
    bool agir(const QString& nom, std::span<const ecriture_cellule> ecritures,
              std::span<const valeur_liee> valeurs = {});
    // One user action that writes the same texts into the same columns of every selected
    // province (the panel's `changement`), as `agir` does.
    bool ecrire_selection(const QString& nom, std::span<const ecriture_colonne> ecritures);
    // The same two actions named by the document: the text of the step code `code` in
    // `langue`, for the provinces written (the selected ones), the lowest id first (see
    // `nom_etape`). An action without cells has no name.
    bool agir_nomme(const catalogue_langue& langue, QStringView code,
                    std::span<const ecriture_cellule> ecritures,
                    std::span<const valeur_liee> valeurs = {});
    bool ecrire_selection_nommee(const catalogue_langue& langue, QStringView code,
                                 std::span<const ecriture_colonne> ecritures);

    // The language file was read: whoever shows its texts takes them anew.
    void annoncer_langue() { emit langue_lue(); }

    // A step made again as it was recorded, from its new texts (the old ones are the table's):
    // it is made even when it changes nothing now, so that the history keeps its steps.
    void refaire_etape(const QString& nom, const contenu_etape& contenu);
    // The cells of the step at `index` of the history (null for an index outside it).
    std::shared_ptr<const contenu_etape> contenu(int index) const;

    // Moves the history to `index` (0: before the first step), as the stack's setIndex does,
    // but each cell that the steps on the way change is written once, with the text it has at
    // the target, and the views are told once.
    void aller_a(int index);

    // Reads a province file over the table (rows merge as the reader says). On success the
    // history is emptied and the table counts as saved; a file that cannot be read changes
    // nothing, history included.
    resultat_fichier lire_fichier(const QString& chemin);
    // The same reading, of a file's bytes already in memory.
    void lire_octets(QByteArrayView octets);
    // After a successful save: the current state is the saved one.
    void marquer_enregistre();
    // After a save that could not hold every edit: no state of the history counts as saved.
    void marquer_non_enregistre();

    // Writes a cell as reading a file does: no step, no signal. For loading data that is not an
    // edit (generated tables, test fixtures).
    void remplir(int id, int colonne, QStringView texte);
    void remplir_table(const table_provinces& table);

    // The selection flags, replaced as a whole or one by one; each call tells the views.
    void choisir(const drapeaux_selection& choix);
    // The provinces `ids` replace the selection, join it or leave it. Ids outside 1..2018 name
    // no province and are passed over, as in a typed list.
    void choisir(std::span<const int> ids, mode_choix mode);
    void fixer_choix(int id, qint16 valeur);
    // Empties the selection; an empty one stays as it is, without a signal.
    void effacer_choix();

signals:
    // Cells changed by an action, an undo or a redo: the rows (ascending) and the columns
    // (ascending) that hold them.
    void cellules_changees(const QList<int>& ids, const QList<int>& colonnes);
    // A province file was read over the table.
    void table_lue();
    // Sent before the selection changes, whoever changes it: what is being typed for the old
    // selection is written to it first.
    void selection_va_changer();
    void selection_changee();
    // The clean state of the history changed: false when there is something to save.
    void propre_change(bool propre);
    // A new step stands at `index - 1` of the history (the steps after it are gone).
    void etape_ajoutee(int index);
    // The history moved to `index` by undoing or redoing, not by a new step.
    void position_changee(int index);
    // The language catalogue was read (see `annoncer_langue`).
    void langue_lue();

private:
    class etape;
    friend class etape;
    class saut;
    std::unique_ptr<saut> saut_; // set while a jump runs its steps
    table_provinces table_;
    drapeaux_selection choix_;
    QUndoStack pile_;
    bool ajout_en_cours_ = false;
    bool pousser(std::unique_ptr<etape> pas, bool meme_vide);
};
