/*
 * Ties a line edit to a list of matching provinces. Each change of the text runs the search and
 * hands the ids found to the model, which the list view then asks for its lines; a row number is
 * therefore an index into those ids. A click or Enter sends one id out through choix_demande,
 * Ctrl+Enter sends them all. The arrow keys move the current row while the focus stays in the
 * edit.
 */
#include "panel/recherche_ui.h"

#include "province/verification.h"

#include <QAbstractListModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QVBoxLayout>

// The matches, each line made when the view asks for it.
class modele_trouves : public QAbstractListModel {
public:
    modele_trouves(const table_provinces& provinces, QObject* parent)
        : QAbstractListModel(parent), provinces_(provinces) {}
    int rowCount(const QModelIndex& parent = {}) const override {
        // A flat list: a row has no children, so a valid parent counts none.
        return parent.isValid() ? 0 : int(ids.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= int(ids.size()))
            return {};
        return ligne_recherche(provinces_, ids[size_t(index.row())]);
    }
    void remplacer(std::vector<int>&& nouveaux) {
        // The reset makes the view forget its rows and its current index, so texte_change has to
        // set the current row again.
        beginResetModel();
        ids = std::move(nouveaux);
        endResetModel();
    }
    // Read directly by recherche_ui, but to be changed through remplacer, or the view would not
    // learn of it.
    std::vector<int> ids;

private:
    const table_provinces& provinces_;
};

recherche_ui::recherche_ui(etat_application& etat, QWidget* parent) : QWidget(parent), etat_(etat) {
    setObjectName(QStringLiteral("recherche_zone"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    boite_ = new QLineEdit(this);
    boite_->setObjectName(QStringLiteral("recherche"));
    boite_->setClearButtonEnabled(true);
    boite_->installEventFilter(this);
    l->addWidget(boite_);
    liste_ = new QListView(this);
    liste_->setObjectName(QStringLiteral("recherche_liste"));
    liste_->setUniformItemSizes(true);
    liste_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    modele_ = new modele_trouves(etat_.provinces, this);
    liste_->setModel(modele_);
    // Seven whole lines high, measured on one line of the list itself.
    modele_->remplacer({0});
    // The height hint needs a row to measure, hence the temporary id 0. With lines of 16 pixels
    // and a frame of 1, the height is 16 * 7 + 2 = 114.
    liste_->setFixedHeight(liste_->sizeHintForRow(0) * 7 + 2 * liste_->frameWidth());
    modele_->remplacer({});
    // The list keeps its room while hidden: showing it then moves nothing else in the panel,
    // which spares a layout of the whole panel on the first key typed.
    {
        QSizePolicy p = liste_->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        // sizePolicy() returned a copy, so the change takes effect only once it is set back.
        liste_->setSizePolicy(p);
    }
    liste_->hide();
    l->addWidget(liste_);

    connect(boite_, &QLineEdit::textChanged, this, &recherche_ui::texte_change);
    connect(liste_, &QListView::clicked, this,
            [this](const QModelIndex& index) { choisir(index.row()); });
}

void recherche_ui::prendre_focus() {
    if (!isVisible()) return; // the panel is hidden in the position-entry modes
    boite_->setFocus(Qt::ShortcutFocusReason);
    // With the old text selected, the next key typed replaces it.
    boite_->selectAll();
}

void recherche_ui::appliquer_langue() {
    boite_->setPlaceholderText(texte_verif(etat_, u"recherche"));
}

const std::vector<int>& recherche_ui::trouves() const {
    // A reference to the model's own list: the next change of the text replaces its contents.
    return modele_->ids;
}

void recherche_ui::texte_change(const QString& texte) {
    modele_->remplacer(recherche_.chercher(etat_.provinces, texte));
    // Depends on the text, not on the matches: a search that finds nothing shows an empty list,
    // and blanks alone hide it.
    liste_->setVisible(!texte.trimmed().isEmpty());
    if (!modele_->ids.empty()) liste_->setCurrentIndex(modele_->index(0));
}

void recherche_ui::choisir(int rang) {
    // Also covers Enter with no match, where row 0 is asked of an empty list.
    if (rang < 0 || rang >= int(modele_->ids.size())) return;
    emit choix_demande({modele_->ids[size_t(rang)]});
}

bool recherche_ui::eventFilter(QObject* objet, QEvent* e) {
    if (objet == boite_ && e->type() == QEvent::KeyPress) {
        auto* touche = static_cast<QKeyEvent*>(e);
        const int k = touche->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (touche->modifiers() & Qt::ControlModifier)
                emit choix_demande(QList<int>(modele_->ids.begin(), modele_->ids.end()));
            else
                choisir(liste_->currentIndex().isValid() ? liste_->currentIndex().row() : 0);
            return true;
        }
        // With no match n - 1 would be -1, an upper bound below the lower one, which std::clamp
        // does not allow.
        if ((k == Qt::Key_Down || k == Qt::Key_Up) && !modele_->ids.empty()) {
            const int n = int(modele_->ids.size());
            // Stops at both ends: among 3 matches, Down on row 2 gives 3, brought back to 2.
            const int rang =
                std::clamp(liste_->currentIndex().row() + (k == Qt::Key_Down ? 1 : -1), 0, n - 1);
            liste_->setCurrentIndex(modele_->index(rang));
            return true;
        }
    }
    return QWidget::eventFilter(objet, e);
}
