/*
 * Shows the classes of a theme as table rows and turns a click on a row into a selection of
 * provinces. The theme's change signal runs remplir, which reads the classes and the method from
 * theme_, while the method box sends its choice back to the theme. The order of the rows is kept
 * here alone, in tri_, and a change of it runs remplir too. A click goes from liste_classes
 * through ligne_cliquee to document_.choisir. The constructor must fill both combo boxes and
 * create the table before it connects anything, since the slots use all three.
 */
#include "ui/map/legende_ui.h"

#include "core/province/document_provinces.h"

#include <QComboBox>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPixmap>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Index of the class in theme_.classes(), kept on the item of column 0, because a row's number
// need not match it once the rows are sorted.
constexpr int role_classe = Qt::UserRole + 1;
constexpr int role_couleur = Qt::UserRole + 2; // the colour its square shows

// The list of classes; a click is told with the keys held when the button went down.
class liste_classes : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    std::function<void(int, Qt::KeyboardModifiers)> clic;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        QTableWidget::mouseReleaseEvent(e);
        // A release below the last row gives an invalid index and reports no click.
        const QModelIndex i = indexAt(e->position().toPoint());
        if (e->button() == Qt::LeftButton && i.isValid() && clic) clic(i.row(), e->modifiers());
    }
};

} // namespace

legende_carte::legende_carte(document_provinces& document, const catalogue_langue& langue,
                             theme_carte& theme, QWidget* parent)
    : QDockWidget(parent), document_(document), langue_(langue), theme_(theme) {
    setObjectName(QStringLiteral("legende"));
    auto* contenu = new QWidget(this);
    auto* pile = new QVBoxLayout(contenu);
    pile->setContentsMargins(4, 4, 4, 4);

    tri_ = new QComboBox(contenu);
    tri_->setObjectName(QStringLiteral("legende_tri"));
    // The two empty entries exist from the start so that langue_lue can set their text by index.
    // Index 0 becomes current here, before the connections, and so runs no slot.
    tri_->addItems({QString(), QString()});
    methode_ = new QComboBox(contenu);
    methode_->setObjectName(QStringLiteral("legende_methode"));
    methode_->addItems({QString(), QString()});
    auto* liste = new liste_classes(0, 2, contenu);
    liste->setObjectName(QStringLiteral("legende_classes"));
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->setSelectionMode(QAbstractItemView::NoSelection);
    liste->verticalHeader()->hide();
    liste->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    liste->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    liste->clic = [this](int ligne, Qt::KeyboardModifiers m) { ligne_cliquee(ligne, m); };
    liste_ = liste;
    pile->addWidget(tri_);
    pile->addWidget(methode_);
    pile->addWidget(liste_);
    setWidget(contenu);

    connect(tri_, &QComboBox::currentIndexChanged, this, &legende_carte::remplir);
    connect(methode_, &QComboBox::currentIndexChanged, this, [this](int i) {
        theme_.fixer_methode(i == 1 ? methode_classes::intervalles : methode_classes::quantiles);
    });
    connect(&theme_, &theme_carte::change, this, &legende_carte::remplir);
    connect(&document_, &document_provinces::langue_lue, this, &legende_carte::langue_lue);
    langue_lue();
}

bool legende_carte::par_nom() const {
    return tri_->currentIndex() == 1;
}

void legende_carte::langue_lue() {
    setWindowTitle(texte_theme(langue_, u"legende"));
    tri_->setItemText(0, texte_theme(langue_, u"tri_nombre"));
    tri_->setItemText(1, texte_theme(langue_, u"tri_nom"));
    methode_->setItemText(0, texte_theme(langue_, u"quantiles"));
    methode_->setItemText(1, texte_theme(langue_, u"intervalles"));
    liste_->setHorizontalHeaderLabels(
        {texte_theme(langue_, u"colonne_classe"), texte_theme(langue_, u"colonne_nombre")});
    remplir();
}

void legende_carte::remplir() {
    const classes_theme& c = theme_.classes();
    const bool nombres = theme_.actif() && theme_.colonne()->sorte == sorte_theme::nombres;
    methode_->setVisible(nombres);
    {
        // Without the blocker, showing the theme's method would send it back through fixer_methode
        // in the middle of a refresh.
        const QSignalBlocker garde(methode_);
        methode_->setCurrentIndex(theme_.methode() == methode_classes::intervalles ? 1 : 0);
    }
    const std::vector<int> ordre = ordre_classes(c, par_nom());
    // Surplus rows go with their items, and new rows start without items. With ordre {2, 0, 1},
    // row 0 shows class 2.
    liste_->setRowCount(int(ordre.size()));
    for (int ligne = 0; ligne < int(ordre.size()); ++ligne) {
        const classe_theme& cl = c.classes[size_t(ordre[size_t(ligne)])];
        // The lines' items are kept from one change to the next: an edit changes a few counts.
        QTableWidgetItem* texte = liste_->item(ligne, 0);
        QTableWidgetItem* nombre = liste_->item(ligne, 1);
        if (!texte) {
            texte = new QTableWidgetItem;
            nombre = new QTableWidgetItem;
            nombre->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            liste_->setItem(ligne, 0, texte);
            liste_->setItem(ligne, 1, nombre);
        }
        // A new item has no colour yet, which would read as the number 0. Validity is tested
        // first, or a class of colour 0 would get no square.
        const QVariant couleur = texte->data(role_couleur);
        if (!couleur.isValid() || couleur.toUInt() != cl.couleur) {
            QPixmap carre(14, 14);
            carre.fill(QColor(cl.couleur));
            texte->setIcon(QIcon(carre));
            texte->setData(role_couleur, cl.couleur);
        }
        if (texte->text() != cl.texte) texte->setText(cl.texte);
        // Stored on each pass, since a kept item may now stand for another class.
        texte->setData(role_classe, ordre[size_t(ligne)]);
        const QString n = QString::number(cl.nombre);
        if (nombre->text() != n) nombre->setText(n);
    }
}

void legende_carte::ligne_cliquee(int ligne, Qt::KeyboardModifiers touches) {
    const QTableWidgetItem* item = liste_->item(ligne, 0);
    if (!item) return;
    // The list must outlive the call below, which gets a span over its data.
    const QList<int> ids = theme_.provinces_de(item->data(role_classe).toInt());
    document_.choisir(std::span<const int>(ids.constData(), size_t(ids.size())),
                      touches & Qt::ControlModifier ? mode_choix::ajouter : mode_choix::remplacer);
}
