/*
 * Lists the cells that differ between the document and a compared file, held in a model and seen
 * through a sorting and filtering proxy. Selected lines are mapped back through that proxy to
 * difference records, which feed the province selection and the two buttons. When the comparison
 * reports a change, the column list and the count are rebuilt and the filter is applied again. The
 * flag remplissage_ is up during the rebuild, so that slots fired by half-filled widgets return at
 * once.
 */
#include "ui/table/differences_ui.h"

#include "core/province/document_provinces.h"
#include "core/tools/comparaison_fichiers.h"
#include "core/tools/modele_differences.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>
#include <set>

dock_differences::dock_differences(document_provinces& document, const catalogue_langue& langue,
                                   comparaison_document& comparaison, QWidget* parent)
    : QDockWidget(parent), document_(document), langue_(langue), comparaison_(comparaison) {
    setObjectName(QStringLiteral("differences"));
    auto* contenu = new QWidget(this);
    auto* colonne = new QVBoxLayout(contenu);
    colonne->setContentsMargins(2, 2, 2, 2);
    auto* haut = new QHBoxLayout;
    colonnes_ = new QComboBox(contenu);
    colonnes_->setObjectName(QStringLiteral("filtre_colonne"));
    nombre_ = new QLabel(contenu);
    nombre_->setObjectName(QStringLiteral("nombre_differences"));
    prendre_ = new QPushButton(contenu);
    prendre_->setObjectName(QStringLiteral("prendre_autre"));
    garder_ = new QPushButton(contenu);
    garder_->setObjectName(QStringLiteral("garder_celui_ci"));
    haut->addWidget(colonnes_);
    haut->addWidget(nombre_, 1);
    haut->addWidget(prendre_);
    haut->addWidget(garder_);
    colonne->addLayout(haut);

    modele_ = new modele_differences(langue_, document_.table(), comparaison_, this);
    filtre_ = new QSortFilterProxyModel(this);
    filtre_->setSourceModel(modele_);
    filtre_->setSortRole(modele_differences::role_tri);
    // The filter reads the field number under role_champ, not the text shown in the id cell;
    // filtrer() writes its pattern for that number.
    filtre_->setFilterRole(modele_differences::role_champ);
    filtre_->setFilterKeyColumn(modele_differences::col_id);
    vue_ = new QTableView(contenu);
    vue_->setObjectName(QStringLiteral("liste_differences"));
    vue_->setModel(filtre_);
    vue_->setSortingEnabled(true);
    vue_->sortByColumn(modele_differences::col_id, Qt::AscendingOrder);
    vue_->setSelectionBehavior(QAbstractItemView::SelectRows);
    vue_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vue_->verticalHeader()->hide();
    vue_->horizontalHeader()->setStretchLastSection(true);
    colonne->addWidget(vue_);
    setWidget(contenu);

    // The view gets its selection model from setModel(), so this connection has to come after it.
    connect(vue_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &dock_differences::lignes_choisies);
    connect(colonnes_, &QComboBox::currentIndexChanged, this, &dock_differences::filtrer);
    connect(prendre_, &QPushButton::clicked, this, [this] {
        comparaison_.prendre_autre(choisies(), texte_comparer(langue_, u"etape_prendre"));
    });
    connect(garder_, &QPushButton::clicked, this, [this] { comparaison_.garder(choisies()); });
    connect(&comparaison_, &comparaison_document::differences_changees, this,
            &dock_differences::differences_changees);
    connect(&document_, &document_provinces::langue_lue, this, &dock_differences::legender);
    legender();
    differences_changees();
}

// The column list and the count hold language texts too, hence the rebuild at the end.
void dock_differences::legender() {
    setWindowTitle(texte_comparer(langue_, u"titre"));
    prendre_->setText(texte_comparer(langue_, u"prendre_autre"));
    garder_->setText(texte_comparer(langue_, u"garder_celui_ci"));
    differences_changees();
}

std::vector<difference_document> dock_differences::choisies() const {
    std::vector<difference_document> r;
    // The view's rows are the proxy's: once sorted or filtered, row 0 on screen may be row 5 of
    // the model.
    for (const QModelIndex& i : vue_->selectionModel()->selectedRows())
        r.push_back(modele_->difference(filtre_->mapToSource(i).row()));
    return r;
}

void dock_differences::lignes_choisies() {
    if (remplissage_) return;
    // Several lines can belong to one province; the set keeps its id once.
    std::set<int> ids;
    for (const difference_document& d : choisies())
        ids.insert(d.id);
    // With no line selected, the province selection stays as it is instead of being cleared.
    if (ids.empty()) return;
    drapeaux_selection choix;
    for (const int id : ids)
        choix.fixer(id, 1);
    document_.choisir(choix);
}

void dock_differences::differences_changees() {
    // The column list offers the columns that still differ, keeping the one chosen.
    remplissage_ = true;
    // Read before clear() loses it. The entry for all columns carries no data, so -1 stands for
    // it.
    const int garde = colonnes_->currentData().isValid() ? colonnes_->currentData().toInt() : -1;
    colonnes_->clear();
    colonnes_->addItem(texte_comparer(langue_, u"toutes_colonnes"));
    for (const int champ : modele_->champs_presents())
        colonnes_->addItem(modele_->nom_colonne(champ), champ);
    // findData() gives -1 when the chosen column no longer differs; the list then falls back to
    // entry 0, all columns.
    const int ligne = garde < 0 ? 0 : colonnes_->findData(garde);
    colonnes_->setCurrentIndex(ligne < 0 ? 0 : ligne);
    // Lowered before filtrer(), which would otherwise return without filtering.
    remplissage_ = false;
    filtrer();
    // Both texts go in by one arg() call, so a file name that itself contains %1 is not filled in
    // again. The number counts the whole comparison, not the filtered lines.
    nombre_->setText(texte_comparer(langue_, u"nombre")
                         .arg(QString::number(comparaison_.differences().size()),
                              QFileInfo(comparaison_.chemin()).fileName()));
}

void dock_differences::filtrer() {
    if (remplissage_) return;
    const QVariant champ = colonnes_->currentData();
    // The anchors keep field 1 from matching 12 or 21; an empty pattern lets every line through.
    filtre_->setFilterRegularExpression(
        champ.isValid() ? QRegularExpression(QStringLiteral("^%1$").arg(champ.toInt()))
                        : QRegularExpression());
}
