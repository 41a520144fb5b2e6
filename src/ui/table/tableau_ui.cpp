/*
 * Puts the province table on screen: a filter line drives a proxy over the table model, and the
 * view shows that proxy. Edits go from the delegate through the proxy to the model, which accepts
 * or refuses them. The selection runs both ways between view and document, and the counter
 * en_synchro_ tells the user's moves from those made by code or by changing rows. Copying and
 * pasting take rows and columns as they stand on screen. The constructor's order matters, since
 * some connections must be made before the view gets its model and others after.
 */
#include "ui/table/tableau_ui.h"

#include "common/texte.h"
#include "core/province/edition_panneau.h"
#include "core/province/validateur_cellule.h"
#include "core/script/moteur_script.h"
#include "core/session/choix_retenus.h"
#include "core/table/filtre_tableau.h"
#include "core/table/modele_tableau.h"
#include "core/tools/copier_coller.h"
#include "core/tools/verification.h"
#include "ui/dialogs/messages_ui.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

// The clipboard keys become signals, as the view knows neither the document nor the filter. Left
// to the base class, the copy key would take just the current cell's text.
void vue_tableau::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_C && e->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)) {
        emit copier_avec_entetes_demande();
        e->accept();
        return;
    }
    if (e->matches(QKeySequence::Paste)) {
        emit coller_demande();
        e->accept();
        return;
    }
    if (e->matches(QKeySequence::Copy)) {
        emit copier_demande();
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}

namespace {

// The header's list of columns: a click on a column shows or hides it and leaves the list
// open, so that several are picked in one go.
class menu_colonnes : public QMenu {
public:
    using QMenu::QMenu;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        QAction* a = actionAt(e->position().toPoint());
        // An entry that cannot be checked, such as the one showing all columns, goes on to QMenu,
        // which triggers it and closes the list.
        if (a && a->isCheckable() && a->isEnabled()) {
            a->trigger();
            return;
        }
        QMenu::mouseReleaseEvent(e);
    }
};

// The editors of the table's cells: the language file's entries for a code column, a line
// for a text. A refused value is told once the editor has closed.
class delegue_tableau : public QStyledItemDelegate {
public:
    delegue_tableau(const catalogue_langue& langue, filtre_tableau& filtre, QWidget* parent)
        : QStyledItemDelegate(parent), langue_(langue), filtre_(filtre), parent_(parent) {}

    // In the combo box, an item's text is what the user reads and its data is the code to be
    // written. Returning null makes the view open no editor.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        const colonne_tableau& c = colonne_tableau_de(index.column());
        if (c.sorte == sorte_tableau::code) {
            auto* combo = new QComboBox(parent);
            combo->setObjectName(QStringLiteral("editeur_code"));
            // The column names its list of entries by a pointer to member of the catalogue. An
            // entry without a code is left out; one without a text shows its code.
            for (const paire_langue& p : (langue_.*(c.codes)).entrees)
                if (!p.code.isEmpty()) combo->addItem(p.texte.isEmpty() ? p.code : p.texte, p.code);
            // A pick in the list is the edit.
            connect(combo, &QComboBox::activated, this, [this, combo] {
                // The delegate's signals are not const while createEditor() is. commitData goes
                // first, so that the view calls setModelData() while the combo still has its pick.
                auto* moi = const_cast<delegue_tableau*>(this);
                emit moi->commitData(combo);
                emit moi->closeEditor(combo);
            });
            // Put off until the event loop runs again, when the view has placed the editor; tied
            // to the combo, the call is dropped if the combo is gone by then.
            QTimer::singleShot(0, combo, [combo] { combo->showPopup(); });
            return combo;
        }
        auto* ligne = new QLineEdit(parent);
        ligne->setObjectName(QStringLiteral("editeur_texte"));
        ligne->setValidator(new validateur_cellule(ligne));
        ligne->setFrame(false);
        // A cell longer than the line holds would be written back cut: it is not edited here.
        if (index.data(Qt::EditRole).toString().size() > ligne->maxLength()) {
            // The view has not received this line yet, so it can be deleted directly.
            delete ligne;
            return nullptr;
        }
        return ligne;
    }

    void setEditorData(QWidget* editeur, const QModelIndex& index) const override {
        const QString cellule = index.data(Qt::EditRole).toString();
        if (auto* combo = qobject_cast<QComboBox*>(editeur)) {
            // The cell may hold the code in other letter case, so "Catholic" finds the entry
            // "catholic". When nothing matches, -1 leaves the combo without a pick, which
            // setModelData() takes as no edit.
            int ligne = -1;
            for (int k = 0; k < combo->count() && ligne < 0; ++k)
                if (egal_sans_casse(combo->itemData(k).toString(), cellule)) ligne = k;
            combo->setCurrentIndex(ligne);
        } else if (auto* l = qobject_cast<QLineEdit*>(editeur)) {
            l->setText(cellule);
        }
    }

    void setModelData(QWidget* editeur, QAbstractItemModel*,
                      const QModelIndex& index) const override {
        QString valeur;
        if (auto* combo = qobject_cast<QComboBox*>(editeur)) {
            if (combo->currentIndex() < 0) return; // nothing picked
            valeur = combo->currentData().toString();
        } else if (auto* l = qobject_cast<QLineEdit*>(editeur)) {
            valeur = l->text();
        } else {
            return;
        }
        if (valeur == index.data(Qt::EditRole).toString()) return; // left as it was
        // The index belongs to the filter, whose rows are sorted and filtered, so it is mapped
        // first. The model's ecrire() is called instead of setData() because it returns the reason
        // for a refusal, not just a bool.
        const QModelIndex source = filtre_.mapToSource(index);
        const verdict_valeur v = filtre_.modele().ecrire(source.row(), source.column(), valeur);
        if (!v.accepte && !v.raison.isEmpty()) {
            // Not from inside the editor's closing: the box would take its focus.
            QPointer<QWidget> parent = parent_;
            // The message comes after this call has returned, so the lambda carries its own copy
            // of the reason.
            const QString raison = v.raison;
            QTimer::singleShot(0, parent_, [parent, raison] { avertir(parent, raison); });
        }
    }

private:
    const catalogue_langue& langue_;
    filtre_tableau& filtre_;
    QWidget* parent_;
};

} // namespace

fenetre_tableau::fenetre_tableau(document_provinces& document, const catalogue_langue& langue,
                                 choix_retenus& retenus, QWidget* parent)
    : QWidget(parent), document_(document), langue_(langue), retenus_(retenus) {
    setObjectName(QStringLiteral("tableau_contenu"));
    modele_ = new modele_tableau(document_, langue_, this);
    filtre_ = new filtre_tableau(*modele_, this);
    // A line after "=" is a condition of the scripts' engine; a short limit keeps typing smooth.
    filtre_->fixer_evaluateur([this](const QString& condition, QString& raison) {
        const resultat_script r =
            selectionner_expression({langue_, document_, 1000, nullptr, {}}, condition);
        if (!r.reussie()) raison = r.message;
        return r.ids;
    });

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    l->setSpacing(2);
    filtre_ligne_ = new QLineEdit(this);
    filtre_ligne_->setObjectName(QStringLiteral("filtre_tableau"));
    filtre_ligne_->setClearButtonEnabled(true);
    l->addWidget(filtre_ligne_);
    // Under the line: why it is refused, and how many rows it lets through.
    auto* etat_filtre = new QHBoxLayout;
    etat_filtre->setContentsMargins(2, 0, 2, 0);
    raison_ = new QLabel(this);
    raison_->setObjectName(QStringLiteral("raison_filtre"));
    raison_->setWordWrap(true);
    QPalette rouge = raison_->palette();
    rouge.setColor(QPalette::WindowText, couleur_probleme());
    raison_->setPalette(rouge);
    raison_->hide();
    compte_ = new QLabel(this);
    compte_->setObjectName(QStringLiteral("compte_filtre"));
    etat_filtre->addWidget(raison_, 1);
    etat_filtre->addStretch(0);
    etat_filtre->addWidget(compte_, 0, Qt::AlignRight);
    l->addLayout(etat_filtre);
    // The state is shown from here as well as from the row signals below, since a refused line may
    // leave the rows unchanged. The selection is then put back on the rows now in sight, without
    // scrolling.
    connect(filtre_ligne_, &QLineEdit::textChanged, this, [this](const QString& t) {
        filtre_->fixer_filtre(t);
        montrer_filtre();
        montrer_selection(false);
    });
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(filtre_, signal, this, &fenetre_tableau::montrer_filtre);
    connect(filtre_, &QAbstractItemModel::modelReset, this, &fenetre_tableau::montrer_filtre);
    connect(filtre_, &QAbstractItemModel::layoutChanged, this, &fenetre_tableau::montrer_filtre);

    vue_ = new vue_tableau(this);
    vue_->setObjectName(QStringLiteral("vue_tableau"));
    // The rows' changes (filter, sort, rows coming and going) move the view's selection
    // without the user: those moves are not selections. Counted before the selection model
    // sees them, counted back after it has.
    auto debut = [this] { ++en_synchro_; };
    connect(filtre_, &QAbstractItemModel::layoutAboutToBeChanged, this, debut);
    connect(filtre_, &QAbstractItemModel::modelAboutToBeReset, this, debut);
    connect(filtre_, &QAbstractItemModel::rowsAboutToBeRemoved, this, debut);
    connect(filtre_, &QAbstractItemModel::rowsAboutToBeInserted, this, debut);
    // Slots run in the order of their connection. The view and its selection model connect to the
    // filter here, so this call must stay between the connections of debut and those of fin.
    vue_->setModel(filtre_);
    // Changes can nest: the counter then goes 1, 2, 1, 0, and the document's selection is put back
    // on the rows only at 0.
    auto fin = [this] {
        --en_synchro_;
        if (en_synchro_ == 0) montrer_selection(false);
    };
    connect(filtre_, &QAbstractItemModel::layoutChanged, this, fin);
    connect(filtre_, &QAbstractItemModel::modelReset, this, fin);
    connect(filtre_, &QAbstractItemModel::rowsRemoved, this, fin);
    connect(filtre_, &QAbstractItemModel::rowsInserted, this, fin);

    vue_->setItemDelegate(new delegue_tableau(langue_, *filtre_, vue_));
    vue_->setSelectionBehavior(QAbstractItemView::SelectRows);
    vue_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    vue_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    vue_->setSortingEnabled(true);
    vue_->sortByColumn(-1, Qt::AscendingOrder); // id order until the user picks a column
    vue_->setWordWrap(false);
    vue_->verticalHeader()->setDefaultSectionSize(vue_->fontMetrics().height() + 6);
    vue_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* entete = vue_->horizontalHeader();
    // Columns fit the rows in sight: measuring a thousand rows of 58 columns would make every
    // file read wait.
    entete->setResizeContentsPrecision(0);
    entete->setSectionsMovable(true);
    entete->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(entete, &QHeaderView::customContextMenuRequested, this, &fenetre_tableau::menu_entete);
    // The header turns ascending into descending; a click on a descending column goes back to
    // the file's id order instead of ascending again.
    connect(entete, &QHeaderView::sortIndicatorChanged, this,
            [this](int colonne, Qt::SortOrder ordre) {
                // Three clicks on column 4 give (4, ascending), (4, descending), then (4,
                // ascending) again, which is caught here. Setting the indicator to -1 calls this
                // slot again from inside, and that call stores -1 in tri_. The view's own sort was
                // connected earlier, by setSortingEnabled(), so it has already sorted by column 4
                // and the nested signal has the last word.
                if (colonne >= 0 && colonne == tri_.first && ordre == Qt::AscendingOrder &&
                    tri_.second == Qt::DescendingOrder) {
                    // Told again with no column: the view sorts by it, which is the id order.
                    vue_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
                    return;
                }
                tri_ = {colonne, ordre};
            });
    // The columns hidden as the remembered choices have them, when they have them.
    if (const auto& cachees = retenus_.colonnes_cachees)
        for (const colonne_nommee& c : colonnes_nommees())
            filtre_->fixer_cachee(c.colonne, cachees->contains(c.nom.toString()));
    // The filter keeps which columns are hidden and the view copies it, with or without remembered
    // choices. This needs setModel() done, as the header has no sections before it.
    for (int c = 0; c < nb_colonnes; ++c)
        vue_->setColumnHidden(c, filtre_->cachee(c));
    l->addWidget(vue_, 1);

    connect(vue_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &fenetre_tableau::selection_vue_changee);
    connect(&document_, &document_provinces::selection_changee, this,
            [this] { montrer_selection(true); });
    connect(vue_, &vue_tableau::coller_demande, this, &fenetre_tableau::coller);
    connect(vue_, &vue_tableau::copier_demande, this, [this] { copier(false); });
    connect(vue_, &vue_tableau::copier_avec_entetes_demande, this, [this] { copier(true); });
    // A file just read brings texts of other widths.
    connect(&document_, &document_provinces::table_lue, vue_, &QTableView::resizeColumnsToContents);
    connect(&document_, &document_provinces::langue_lue, this, &fenetre_tableau::langue_lue);
    // The signals connected above tell later changes; the captions, the row count and the
    // selection the document already has are shown once here.
    langue_lue();
    montrer_selection(false);
}

// Left to the base class, children are deleted in the order they were made, which would take the
// model first. A child deleted here leaves its parent's list, so it is not deleted twice.
fenetre_tableau::~fenetre_tableau() {
    // The view before the models it shows, the filter before the model it reads.
    delete vue_;
    delete filtre_;
    delete modele_;
}

// The model takes the new texts first, because the column widths measured at the end depend on
// them.
void fenetre_tableau::langue_lue() {
    modele_->langue_lue();
    filtre_ligne_->setPlaceholderText(texte_tableau(langue_, u"filtre"));
    montrer_filtre();
    vue_->resizeColumnsToContents();
}

void fenetre_tableau::montrer_filtre() {
    const QString& raison = filtre_->raison();
    raison_->setText(raison);
    raison_->setVisible(!raison.isEmpty());
    // The normal colour comes from this window's palette, since the line's own may still hold the
    // colour of an earlier refusal.
    QPalette p = filtre_ligne_->palette();
    p.setColor(QPalette::Text,
               raison.isEmpty() ? palette().color(QPalette::Text) : couleur_probleme());
    filtre_ligne_->setPalette(p);
    compte_->setText(
        texte_tableau(langue_, u"filtre_compte").arg(filtre_->rowCount()).arg(modele_->rowCount()));
}

void fenetre_tableau::montrer_colonne(int colonne, bool montree) {
    // A number outside the table's columns is ignored.
    if (!colonne_valide(colonne)) return;
    filtre_->fixer_cachee(colonne, !montree);
    vue_->setColumnHidden(colonne, !montree);
    // Remembered at once, for a table made again in this run as for the next run.
    QStringList cachees;
    for (const colonne_nommee& c : colonnes_nommees())
        if (filtre_->cachee(c.colonne)) cachees << c.nom.toString();
    // An empty list is still a choice: it says that no column is hidden, and the constructor then
    // shows them all instead of keeping the filter's own start.
    retenus_.colonnes_cachees = cachees;
}

void fenetre_tableau::menu_entete(const QPoint& point) {
    menu_colonnes menu(this);
    menu.setObjectName(QStringLiteral("colonnes_tableau"));
    QAction* toutes = menu.addAction(texte_tableau(langue_, u"montrer_toutes"));
    toutes->setObjectName(QStringLiteral("montrer_toutes"));
    connect(toutes, &QAction::triggered, this, [this] {
        for (int c = 0; c < nb_colonnes; ++c)
            montrer_colonne(c, true);
    });
    menu.addSeparator();
    for (int c = 0; c < nb_colonnes; ++c) {
        QAction* a =
            menu.addAction(modele_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        a->setObjectName(colonne_nommee_de(c).nom.toString());
        a->setCheckable(true);
        // Checked before toggled is connected, so that filling the menu does not call
        // montrer_colonne().
        a->setChecked(!filtre_->cachee(c));
        connect(a, &QAction::toggled, this,
                [this, c](bool montree) { montrer_colonne(c, montree); });
    }
    // The point given by the header is in its viewport's coordinates, so it is mapped from there.
    menu.exec(vue_->horizontalHeader()->viewport()->mapToGlobal(point));
}

void fenetre_tableau::montrer_selection(bool defiler) {
    if (en_synchro_ > 0) return;
    // The count goes back to its former value at each return below; meanwhile
    // selection_vue_changee() ignores what select() sets off.
    const QScopedValueRollback garde(en_synchro_, en_synchro_ + 1);
    const drapeaux_selection& choix = document_.selection();
    QItemSelection selection;
    const int n = filtre_->rowCount();
    const int derniere = filtre_->columnCount() - 1;
    int premiere = -1;
    // Neighbouring chosen rows are joined into one range: with rows 2, 3, 4 and 7 chosen, the
    // ranges are 2 to 4 and 7 to 7, and premiere is 2. Chosen provinces that the filter hides have
    // no row and are passed over.
    for (int l = 0; l < n;) {
        if (!choix.choisie(filtre_->id_de_ligne(l))) {
            ++l;
            continue;
        }
        int fin = l;
        while (fin + 1 < n && choix.choisie(filtre_->id_de_ligne(fin + 1)))
            ++fin;
        if (premiere < 0) premiere = l;
        selection.select(filtre_->index(l, 0), filtre_->index(fin, derniere));
        l = fin + 1;
    }
    QItemSelectionModel* m = vue_->selectionModel();
    // A selection already shown is left alone, so the current cell and the scrolling do not jump.
    if (selection == m->selection()) return;
    m->select(selection, QItemSelectionModel::ClearAndSelect);
    if (premiere >= 0) {
        const QModelIndex courant = m->currentIndex();
        // The current cell keeps its column when it moves to the first chosen row; without a
        // current cell it takes the leftmost column in sight, or 0 if columnAt() finds none and
        // gives -1.
        const int colonne = courant.isValid() ? courant.column() : vue_->columnAt(0);
        const QModelIndex cible = filtre_->index(premiere, std::max(colonne, 0));
        // NoUpdate moves the current cell without touching the rows just selected.
        m->setCurrentIndex(cible, QItemSelectionModel::NoUpdate);
        if (defiler) vue_->scrollTo(cible);
    }
}

// The new selection is built from the view's rows alone, so a province hidden by the filter is not
// in it. With the count raised, a selection_changee coming back from the document meets a
// montrer_selection() that returns at once.
void fenetre_tableau::selection_vue_changee() {
    if (en_synchro_ > 0) return;
    const QScopedValueRollback garde(en_synchro_, en_synchro_ + 1);
    drapeaux_selection choix;
    for (const QItemSelectionRange& r : vue_->selectionModel()->selection())
        for (int l = r.top(); l <= r.bottom(); ++l)
            choix.fixer(filtre_->id_de_ligne(l), 1);
    document_.choisir(choix);
}

// The text goes in from the current cell, over the rows in the view's order and the shown columns
// in the header's order. Without a text or a current cell nothing happens.
void fenetre_tableau::coller() {
    const QString bloc = QGuiApplication::clipboard()->text();
    const QModelIndex courant = vue_->currentIndex();
    if (bloc.isEmpty() || !courant.isValid()) return;
    std::vector<int> ids;
    ids.reserve(size_t(filtre_->rowCount()));
    for (int l = 0; l < filtre_->rowCount(); ++l)
        ids.push_back(filtre_->id_de_ligne(l));
    const std::vector<int> colonnes = colonnes_montrees();
    const auto i = std::find(colonnes.begin(), colonnes.end(), courant.column());
    if (i == colonnes.end()) return;
    // The paste wants the rank among the shown columns, not the column's number: with columns 0,
    // 5, 3 shown and column 3 current, the rank is 2. A hidden current column has no rank and
    // stops the paste above.
    const int colonne = int(i - colonnes.begin());
    // The leading :: reaches the free function, which the method of the same name hides. Success
    // is silent; a refusal is shown when it has a message.
    const resultat_collage r =
        ::coller(document_, langue_, bloc, ids, courant.row(), colonnes, colonne);
    if (!r.fait && !r.message.isEmpty()) avertir(this, r.message);
}

std::vector<int> fenetre_tableau::colonnes_montrees() const {
    const QHeaderView* entete = vue_->horizontalHeader();
    std::vector<int> colonnes;
    // The user can move columns, so the walk goes by place on screen, while isSectionHidden()
    // wants the column's own number.
    for (int v = 0; v < entete->count(); ++v) {
        const int c = entete->logicalIndex(v);
        if (!entete->isSectionHidden(c)) colonnes.push_back(c);
    }
    return colonnes;
}

void fenetre_tableau::copier(bool entetes) {
    std::vector<int> ids;
    // Walking the rows gives the ids in the order seen on screen, not the order in which they were
    // clicked. With no row selected the clipboard keeps what it had.
    for (int l = 0; l < filtre_->rowCount(); ++l)
        if (vue_->selectionModel()->isRowSelected(l)) ids.push_back(filtre_->id_de_ligne(l));
    if (ids.empty()) return;
    QGuiApplication::clipboard()->setText(
        entetes ? copier_avec_entetes(langue_, document_.table(), ids, colonnes_montrees())
                : ::copier(document_.table(), ids, colonnes_montrees()));
}
