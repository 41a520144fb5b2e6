#pragma once
// The province table dock's contents: the filter line ("filtre_tableau") above a table view
// ("vue_tableau") of every province that holds a cell. The rules (what a cell shows, sorting,
// filtering, checking and writing values) are in core/table/modele_tableau.h and
// core/table/filtre_tableau.h, pasting in core/tools/copier_coller.h; this window wires them to the
// widgets and keeps the view's selection and the province selection one and the same.

#include <QTableView>
#include <QWidget>

class QLabel;
class QLineEdit;
class document_provinces;
class filtre_tableau;
class modele_tableau;
struct catalogue_langue;
struct choix_retenus;

// The view: pastes with the usual key.
class vue_tableau : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;
signals:
    void coller_demande();
    void copier_demande();
    void copier_avec_entetes_demande(); // Ctrl+Shift+C

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

class fenetre_tableau : public QWidget {
    Q_OBJECT
public:
    // The table shows and edits the document; the hidden columns are kept in the remembered
    // choices.
    fenetre_tableau(document_provinces& document, const catalogue_langue& langue,
                    choix_retenus& retenus, QWidget* parent = nullptr);
    ~fenetre_tableau() override;

    vue_tableau* vue() const { return vue_; }
    QLineEdit* ligne_filtre() const { return filtre_ligne_; }
    filtre_tableau* filtre() const { return filtre_; }
    modele_tableau* modele() const { return modele_; }

    // Captions and code texts from the language file just read.
    void langue_lue();
    // Room for a few columns when the dock first opens.
    QSize sizeHint() const override { return {900, 320}; }
    // Pastes the clipboard's text at the current cell.
    void coller();
    // Copies the selected rows' shown columns to the clipboard; with `entetes`, under a line
    // of the columns' captions and after the ids.
    void copier(bool entetes = false);
    // Shows or hides a column, as the header's menu does; the choice is remembered.
    void montrer_colonne(int colonne, bool montree);

private:
    void menu_entete(const QPoint& point);
    // The filter's refusal and its count of rows, under the line.
    void montrer_filtre();
    // The province selection shown as the selected rows, the first one scrolled into view.
    void montrer_selection(bool defiler);
    // The selected rows become the province selection.
    void selection_vue_changee();
    // The shown columns in the header's order.
    std::vector<int> colonnes_montrees() const;

    document_provinces& document_;
    const catalogue_langue& langue_;
    choix_retenus& retenus_;
    modele_tableau* modele_ = nullptr;
    filtre_tableau* filtre_ = nullptr;
    vue_tableau* vue_ = nullptr;
    QLineEdit* filtre_ligne_ = nullptr;
    QLabel* raison_ = nullptr;
    QLabel* compte_ = nullptr;
    // While the view's selection follows the document or the rows change, its changes are
    // not the user's.
    int en_synchro_ = 0;
    // The sort the header shows, to tell its third click.
    std::pair<int, Qt::SortOrder> tri_{-1, Qt::AscendingOrder};
};
