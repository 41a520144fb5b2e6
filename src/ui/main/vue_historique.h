#pragma once
// The history's list: one column of rows all of one height, placed by their number. Nothing is
// laid out when rows come and go, so an edit costs the same however long the history; only
// the visible rows are drawn. While edits follow one another, the list catches up with them
// once a frame, not once an edit: it is a side view, and the edit is what the user waits for.

#include <QAbstractItemView>
#include <QPersistentModelIndex>
#include <QTimer>
#include <optional>

class vue_historique : public QAbstractItemView {
    Q_OBJECT
public:
    explicit vue_historique(QWidget* parent = nullptr);

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;

    // The history's current step became `courante`: it is current and selected at once; the
    // list shows it, scrolled into view, at the next refresh.
    void suivre(const QModelIndex& courante);
    // How long the list waits before it shows what changed, in ms: about a frame.
    static constexpr int delai_rafraichissement = 20;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex&) const override { return false; }
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void paintEvent(QPaintEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void currentChanged(const QModelIndex& courante, const QModelIndex& precedente) override;
    void selectionChanged(const QItemSelection& choisies, const QItemSelection& quittees) override;
    void showEvent(QShowEvent* event) override;

private:
    int hauteur() const;
    int lignes() const;
    void a_rafraichir();
    void rafraichir();

    QTimer rafraichissement_;
    bool suivi_en_cours_ = false;
    bool tout_redessiner_ = false;
    int premiere_nouvelle_ = -1;
    // The row drawn current before the changes that wait for the refresh.
    std::optional<QPersistentModelIndex> precedente_;
};
