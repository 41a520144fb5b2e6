#pragma once
// The history as a list: row 0 is the table before any step, row n the state after step n. The
// model follows the undo stack by inserting and removing the rows of the steps that come and
// go, so that a view keeps the rows it has laid out; the current row is the stack's index.

#include <QAbstractListModel>
#include <QString>
#include <vector>

class QUndoCommand;
class QUndoStack;

class modele_historique : public QAbstractListModel {
    Q_OBJECT
public:
    modele_historique(QUndoStack& pile, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The text of row 0.
    void fixer_origine(const QString& texte);

signals:
    // The stack's index moved (a step, an undo, a jump): the row now current.
    void ligne_courante(int ligne);

private:
    void suivre(int index);

    QUndoStack& pile_;
    QString origine_;
    // The steps the rows stand for, compared by address only: the stack deletes the steps it
    // drops, so a change of address at a row tells that its step was replaced.
    std::vector<const QUndoCommand*> etapes_;
    int index_ = 0;
};
