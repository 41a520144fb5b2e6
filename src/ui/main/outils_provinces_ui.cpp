/*
 * Checks the province table and lists what it finds in a dock, fills in missing positions, and
 * brings chosen provinces into view. cartes_ouvertes starts the computing of the index, and the
 * methods that use it call calcul_.attendre first. The dock is built by the first verifier; after
 * that, changes of the document start a timer that leads back to remplir while the dock is
 * visible. Selections and edits go through the document, whose signals keep the other views in
 * step.
 */
#include "ui/main/outils_provinces_ui.h"

#include "core/map/cartes_ouvertes.h"
#include "core/province/colonnes.h"
#include "core/province/document_provinces.h"
#include "core/province/edition.h"
#include "core/tools/positions_manquantes.h"
#include "core/tools/verification.h"
#include "ui/main/MDIForm1.h"
#include "ui/map/Form1.h"
#include "ui/panel/recherche_ui.h"

#include <QAction>
#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

// The menus and the search panel must already exist: each part is set up only if its owner is
// found, so verifier_ and placer_ may stay null. The window is the parent and destroys this object
// with itself.
outils_provinces::outils_provinces(document_provinces& document, const catalogue_langue& langue,
                                   ::cartes_ouvertes& cartes, MDIForm1& fenetre)
    : QObject(&fenetre), document_(document), langue_(langue), cartes_(cartes), fenetre_(fenetre),
      calcul_(cartes) {
    setObjectName(QStringLiteral("outils_provinces"));
    if (QMenu* fichier = fenetre_.menu(QStringLiteral("fichier"))) {
        verifier_ = new QAction(texte_verif(langue_, u"menu_verifier"), &fenetre_);
        verifier_->setObjectName(QStringLiteral("verifier"));
        verifier_->setShortcut(Qt::Key_F7);
        // Before "Quitter", which stays last.
        fichier->insertAction(fenetre_.action(QStringLiteral("quitter")), verifier_);
        connect(verifier_, &QAction::triggered, this, &outils_provinces::verifier);
    }
    if (QMenu* mode = fenetre_.menu(QStringLiteral("mode"))) {
        mode->addSeparator();
        placer_ = new QAction(texte_verif(langue_, u"menu_placer"), &fenetre_);
        placer_->setObjectName(QStringLiteral("placer_manquants"));
        mode->addAction(placer_);
        connect(placer_, &QAction::triggered, this, &outils_provinces::placer_manquants);
    }
    if (auto* recherche = fenetre_.findChild<recherche_ui*>()) {
        connect(recherche, &recherche_ui::choix_demande, this, [this](const QList<int>& ids) {
            montrer({ids.begin(), ids.end()});
        });
        // The find shortcut belongs to the whole window and only moves the focus to the search
        // panel; the provinces found come back through choix_demande.
        auto* raccourci = new QShortcut(QKeySequence::Find, &fenetre_);
        connect(raccourci, &QShortcut::activated, recherche, &recherche_ui::prendre_focus);
    }
    connect(&document_, &document_provinces::langue_lue, this, &outils_provinces::appliquer_langue);
}

// Runs at each reading of a language and at the end of creer_dock. Before the first check there is
// no dock, hence the test. The plain title set here gets its count from the next remplir.
void outils_provinces::appliquer_langue() {
    if (verifier_) verifier_->setText(texte_verif(langue_, u"menu_verifier"));
    if (placer_) placer_->setText(texte_verif(langue_, u"menu_placer"));
    if (dock_) {
        dock_->setWindowTitle(texte_verif(langue_, u"titre"));
        table_->setHorizontalHeaderLabels(
            {texte_verif(langue_, u"colonne_id"), texte_verif(langue_, u"colonne_nom"),
             texte_verif(langue_, u"colonne_colonne"), texte_verif(langue_, u"colonne_probleme")});
    }
}

void outils_provinces::cartes_ouvertes(const QImage& carte_id) {
    calcul_.lancer(carte_id);
}

// Also called with the result of a search, so an empty list leaves the selection as it is;
// ids.front() below relies on that test.
void outils_provinces::montrer(const std::vector<int>& ids) {
    if (ids.empty()) return;
    // The selection box follows the document, as for any selection.
    document_.choisir(ids, mode_choix::remplacer);
    Form1* carte = fenetre_.form1();
    // Without an open map the provinces are still selected; only the centring is left out.
    if (!carte) return;
    // The index may still be in the making, and the point to show is looked up in the open maps.
    calcul_.attendre();
    if (const std::optional<QPointF> p = point_a_montrer(document_.table(), cartes_, ids.front()))
        carte->centrer_sur(p->x(), p->y());
}

// Runs once, from verifier. It makes the table, the label and the timer along with the dock, so a
// test of dock_ answers for all of them.
void outils_provinces::creer_dock() {
    dock_ = new QDockWidget(&fenetre_);
    dock_->setObjectName(QStringLiteral("verification"));
    auto* contenu = new QWidget(dock_);
    auto* pile = new QVBoxLayout(contenu);
    pile->setContentsMargins(2, 2, 2, 2);
    comptes_ = new QLabel(contenu);
    comptes_->setObjectName(QStringLiteral("verification_comptes"));
    comptes_->setWordWrap(true);
    pile->addWidget(comptes_);
    table_ = new QTableWidget(0, 4, contenu);
    table_->setObjectName(QStringLiteral("verification_liste"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    // Set before sorting is enabled, because setSortingEnabled(true) sorts at once by the current
    // indicator.
    table_->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder); // by id at first
    table_->setSortingEnabled(true);
    pile->addWidget(table_, 1);
    dock_->setWidget(contenu);
    // Under the other bottom docks (the province table), not beside them: the problems are
    // read along the window's whole width.
    fenetre_.addDockWidget(Qt::BottomDockWidgetArea, dock_, Qt::Vertical);
    // Room for a dozen lines at first; the user drags the edge for more.
    fenetre_.resizeDocks({dock_}, {table_->verticalHeader()->defaultSectionSize() * 12},
                         Qt::Vertical);
    connect(table_, &QTableWidget::cellDoubleClicked, this,
            [this](int rang, int) { ligne_activee(rang); });
    // The list follows the document while it is shown: edits, undo and redo, a file read.
    // One check for all the changes told in a row.
    a_refaire_ = new QTimer(this);
    a_refaire_->setSingleShot(true);
    // At 0 ms the timer fires when the event loop has control again. A start before that only
    // restarts it, so a hundred cellules_changees in one operation lead to one remplir.
    a_refaire_->setInterval(0);
    // A hidden dock is not checked for; verifier fills the list anew before it shows the dock
    // again.
    connect(a_refaire_, &QTimer::timeout, this, [this] {
        if (dock_->isVisible()) remplir();
    });
    auto changement = [this] { a_refaire_->start(); };
    connect(&document_, &document_provinces::cellules_changees, this, changement);
    connect(&document_, &document_provinces::table_lue, this, changement);
    appliquer_langue();
}

void outils_provinces::verifier() {
    if (!dock_) creer_dock();
    remplir();
    dock_->show();
    dock_->raise();
}

// Rebuilds the list from nothing. It needs the dock, so its callers make it first or test for it.
void outils_provinces::remplir() {
    std::vector<probleme> problemes;
    Form1* carte = fenetre_.form1();
    if (carte) {
        // Wait before index.get(): the pointer is taken once here and must be that of the finished
        // index.
        calcul_.attendre();
        const carte_verifiee c{&carte->Picture_id2(), cartes_.index.get(), cartes_.coord_x,
                               double(cartes_.coord_y)};
        problemes = verifier_provinces(langue_, document_.table(), &c);
    } else {
        problemes = verifier_provinces(langue_, document_.table());
    }
    // With sorting on, filling a cell of the sorted column could move its row at once, and the
    // cells that follow would land in another province's row.
    table_->setSortingEnabled(false);
    table_->clearContents();
    // Five problems and two bitmaps give seven rows, with the bitmaps in rows 5 and 6 until the
    // sort.
    table_->setRowCount(int(problemes.size() + size_t(bitmaps_.size())));
    for (int r = 0; r < int(problemes.size()); ++r) {
        const probleme& p = problemes[size_t(r)];
        auto* id = new QTableWidgetItem;
        // Stored as an int: as texts, 10 would come before 9.
        id->setData(Qt::DisplayRole, p.id); // sorted as a number
        table_->setItem(r, 0, id);
        table_->setItem(
            r, 1,
            new QTableWidgetItem(document_.table().cellule(p.id, col::nom_province).toString()));
        table_->setItem(r, 2, new QTableWidgetItem(nom_colonne(p.colonne)));
        auto* texte = new QTableWidgetItem(p.texte);
        texte->setToolTip(p.texte); // whole, however narrow the dock is made
        table_->setItem(r, 3, texte);
    }
    // The bitmaps belong to no province: the rows after them, without an id.
    for (int k = 0; k < bitmaps_.size(); ++k) {
        const int r = int(problemes.size()) + k;
        // The item is left without data on purpose: ligne_activee knows a bitmap's row by its
        // invalid id.
        table_->setItem(r, 0, new QTableWidgetItem);
        table_->setItem(r, 1, new QTableWidgetItem);
        table_->setItem(r, 2, new QTableWidgetItem);
        auto* texte = new QTableWidgetItem(bitmaps_[k]);
        texte->setToolTip(bitmaps_[k]);
        table_->setItem(r, 3, texte);
    }
    // The sort the user chose stays.
    const QHeaderView* entete = table_->horizontalHeader();
    // A section outside the four columns falls back to the id, in the order the header shows.
    const int colonne_tri = entete->sortIndicatorSection();
    const Qt::SortOrder ordre = entete->sortIndicatorOrder();
    table_->setSortingEnabled(true);
    table_->sortByColumn(colonne_tri >= 0 && colonne_tri < 4 ? colonne_tri : 0, ordre);
    table_->resizeColumnsToContents();
    // The number in the title counts the provinces' problems alone; the bitmap rows are not part
    // of it.
    dock_->setWindowTitle(texte_verif(langue_, u"titre") + QStringLiteral(" — ") +
                          (problemes.empty()
                               ? texte_verif(langue_, u"aucun")
                               : texte_verif(langue_, u"nombre").arg(problemes.size())));
    comptes_->setText(resume_problemes(langue_, problemes));
}

// The texts add up from call to call and appear in each later check. The list is refilled at once
// only if it is on screen.
void outils_provinces::bitmaps_illisibles(const QStringList& textes) {
    bitmaps_ << textes;
    if (dock_ && dock_->isVisible()) remplir();
}

// rang is the row as displayed, so the province is read from the row's own id item; after a sort
// the row says nothing about the order of the problems.
void outils_provinces::ligne_activee(int rang) {
    const QTableWidgetItem* id = table_->item(rang, 0);
    // A bitmap's row names no province.
    if (id && id->data(Qt::DisplayRole).isValid()) montrer({id->data(Qt::DisplayRole).toInt()});
}

void outils_provinces::placer_manquants() {
    if (!fenetre_.form1()) return;
    calcul_.attendre();
    // Even after the wait there may be no index, and then there is nothing to take positions from.
    if (!cartes_.index) return;
    const std::vector<cellule_editee> cellules =
        positions_a_placer(document_, cartes_, *cartes_.index);
    // One step; the panel and the map follow the document.
    if (!cellules.empty()) ecrire_editions(document_, langue_, u"placer_manquants", cellules);
    // The summary is shown even when no cell was written, so the command does not end without a
    // word.
    fenetre_.montrer_message(bilan_placement(langue_, cellules));
}
