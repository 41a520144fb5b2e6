/*
 * Turns typed text into a list of matching provinces and asks for a selection by signal, without
 * changing the selection itself. Each edit of the box runs the search and replaces the ids in the
 * model, and the list then appears above the box with its first line current. A click, or a key
 * caught by the event filter before the box sees it, emits the chosen ids through choix_demande.
 * The keyboard focus stays in the box throughout, so the list's current index is what tells Enter
 * which match to take.
 */
#include "ui/panel/recherche_ui.h"

#include "core/province/document_provinces.h"
#include "core/tools/verification.h"

#include <QAbstractListModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QVBoxLayout>

// The matches, each line made when the view asks for it.
class modele_trouves : public QAbstractListModel {
public:
    // The table is held by reference and read whenever a line is drawn, so it must outlive the
    // model.
    modele_trouves(const table_provinces& provinces, QObject* parent)
        : QAbstractListModel(parent), provinces_(provinces) {}
    int rowCount(const QModelIndex& parent = {}) const override {
        // The list is flat: a valid parent is a line, and lines have no children.
        return parent.isValid() ? 0 : int(ids.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= int(ids.size()))
            return {};
        return ligne_recherche(provinces_, ids[size_t(index.row())]);
    }
    void remplacer(std::vector<int>&& nouveaux) {
        // The swap must stay between these two calls, which make the view drop its current index
        // and the lines it knew.
        beginResetModel();
        ids = std::move(nouveaux);
        endResetModel();
    }
    // Ids in the order the search gave them; the row number is the index here.
    std::vector<int> ids;

private:
    const table_provinces& provinces_;
};

recherche_ui::recherche_ui(const document_provinces& document, const catalogue_langue& langue,
                           QWidget* parent)
    : QWidget(parent), document_(document), langue_(langue) {
    setObjectName(QStringLiteral("recherche_zone"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    boite_ = new QLineEdit(this);
    boite_->setObjectName(QStringLiteral("recherche"));
    boite_->setClearButtonEnabled(true);
    boite_->installEventFilter(this);
    l->addWidget(boite_);
    // The list belongs to the panel, outside every layout, above the box.
    liste_ = new QListView(parent ? parent : this);
    liste_->setObjectName(QStringLiteral("recherche_liste"));
    liste_->setUniformItemSizes(true);
    liste_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste_->setFocusPolicy(Qt::NoFocus); // the keys stay in the box
    modele_ = new modele_trouves(document_.table(), this);
    liste_->setModel(modele_);
    liste_->hide();
    // A widget filtering itself sees its own move and resize events in eventFilter.
    installEventFilter(this); // the list follows the box when the panel's layout moves it

    connect(boite_, &QLineEdit::textChanged, this, &recherche_ui::texte_change);
    connect(liste_, &QListView::clicked, this,
            [this](const QModelIndex& index) { choisir(index.row()); });
    connect(&document_, &document_provinces::langue_lue, this, &recherche_ui::langue_lue);
    langue_lue();
}

// Works in the coordinates of the list's parent. With 20-pixel lines and a frame of 1, the height
// wanted is 142: a box at y = 150 puts the list at 8, while a box at y = 100 puts it at 0, cut to
// 100 pixels.
void recherche_ui::placer_liste() {
    QWidget* hote = liste_->parentWidget();
    if (!hote) return;
    // Seven whole lines, measured on a line of the list itself, as wide as the panel's row.
    int hauteur_ligne = liste_->sizeHintForRow(0);
    // With no match there is no line to measure and the hint is negative, so the font gives the
    // height.
    if (hauteur_ligne <= 0) hauteur_ligne = liste_->fontMetrics().height() + 4;
    const int hauteur = hauteur_ligne * 7 + 2 * liste_->frameWidth();
    const QPoint haut_gauche = mapTo(hote, QPoint(0, 0));
    const QRect rangee(0, haut_gauche.y(), hote->width(), height());
    liste_->setGeometry(rangee.left(), std::max(0, rangee.top() - hauteur), rangee.width(),
                        std::min(hauteur, rangee.top()));
    liste_->raise();
}

void recherche_ui::prendre_focus() {
    if (!isVisible()) return; // the panel is hidden in the position-entry modes
    boite_->setFocus(Qt::ShortcutFocusReason);
    // Typing then replaces the previous search.
    boite_->selectAll();
}

void recherche_ui::langue_lue() {
    boite_->setPlaceholderText(texte_verif(langue_, u"recherche"));
}

// The reference is to the model's own vector, whose content changes with the next edit of the box.
const std::vector<int>& recherche_ui::trouves() const {
    return modele_->ids;
}

void recherche_ui::texte_change(const QString& texte) {
    // Comes before placing the list, which measures the first line of the new matches.
    modele_->remplacer(recherche_.chercher(document_.table(), texte));
    const bool montrer = !texte.trimmed().isEmpty();
    // A list already visible keeps its place; the event filter follows later moves of the box.
    if (montrer && !liste_->isVisible()) placer_liste();
    liste_->setVisible(montrer);
    // The reset cleared the current index, so it is set again for Enter and the arrows to start
    // from.
    if (!modele_->ids.empty()) liste_->setCurrentIndex(modele_->index(0));
}

void recherche_ui::choisir(int rang) {
    // Also covers Enter with no match, where row 0 does not exist.
    if (rang < 0 || rang >= int(modele_->ids.size())) return;
    emit choix_demande({modele_->ids[size_t(rang)]});
}

bool recherche_ui::eventFilter(QObject* objet, QEvent* e) {
    if (objet == this && (e->type() == QEvent::Move || e->type() == QEvent::Resize) &&
        liste_->isVisible())
        placer_liste();
    if (objet == boite_ && e->type() == QEvent::KeyPress) {
        auto* touche = static_cast<QKeyEvent*>(e);
        const int k = touche->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // Ctrl+Enter asks for all the matches at once, Enter alone for the current one.
            if (touche->modifiers() & Qt::ControlModifier)
                emit choix_demande(QList<int>(modele_->ids.begin(), modele_->ids.end()));
            else
                choisir(liste_->currentIndex().isValid() ? liste_->currentIndex().row() : 0);
            return true;
        }
        // Only a visible list consumes Escape; the text stays, and a further Escape goes on to the
        // box.
        if (k == Qt::Key_Escape && liste_->isVisible()) {
            liste_->hide();
            return true;
        }
        if ((k == Qt::Key_Down || k == Qt::Key_Up) && !modele_->ids.empty()) {
            const int n = int(modele_->ids.size());
            const int rang =
                std::clamp(liste_->currentIndex().row() + (k == Qt::Key_Down ? 1 : -1), 0, n - 1);
            liste_->setCurrentIndex(modele_->index(rang));
            return true;
        }
    }
    return QWidget::eventFilter(objet, e);
}
