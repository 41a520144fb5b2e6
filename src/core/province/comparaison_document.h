#pragma once
// The document compared with another province file: every cell where they differ, kept in
// step with the document (an edit, an undo or a redo that makes a cell equal or different
// updates it), the provinces that differ, and the two ways to settle a difference: take the
// other file's text into the document (one step of its history), or keep this one (the
// difference leaves the list until the document's cell changes again).

#include "core/province/document_provinces.h"
#include "core/province/fusion_provinces.h"

#include <QObject>
#include <QString>
#include <map>
#include <utility>
#include <vector>

struct difference_document {
    enum genre_ {
        cellule,         // a cell of a province both have
        seulement_ici,   // a line that only the document's file has
        seulement_autre, // a line that only the other file has
    } genre = cellule;
    int id = 0;
    int champ = 0; // cellule only: the field, as in comparaison_provinces.h
    QString ici;   // the document's text
    QString autre; // the other file's text
    bool operator==(const difference_document&) const = default;
};

class comparaison_document : public QObject {
    Q_OBJECT
public:
    // `image` is the file the document was read from, as the document's owner keeps it (empty
    // when none was read: the document then stands for what the game's layout would write).
    comparaison_document(document_provinces& document, const image_fichier_provinces& image,
                         QObject* parent = nullptr);

    void comparer(version_provinces autre, const QString& chemin);
    void fermer();
    bool active() const { return active_; }
    const QString& chemin() const { return chemin_; }

    // By id, then field; the lines only one file has before the cells of their id.
    const std::vector<difference_document>& differences() const { return differences_; }
    // Whether a province has a difference in the list.
    bool differe(int id) const { return id_valide(id) && marquees_[size_t(id)]; }

    // Takes the other file's texts of these differences into the document, as one step named
    // `nom`; differences that are not cells the table holds are left. True when a step was made.
    bool prendre_autre(const std::vector<difference_document>& choisies, const QString& nom);
    // Keeps the document's texts: the differences leave the list.
    void garder(const std::vector<difference_document>& choisies);

signals:
    void differences_changees();

private:
    void tout_comparer();
    void cellules_changees(const QList<int>& ids, const QList<int>& colonnes);
    const image_fichier_provinces& image_ici() const;
    std::vector<difference_document> province(int id) const;
    bool gardee(const difference_document& d) const;
    void marquer();

    document_provinces& document_;
    const image_fichier_provinces& image_;
    image_fichier_provinces image_propre_; // when the document was read from no file
    version_provinces autre_;
    QString chemin_;
    bool active_ = false;
    std::vector<difference_document> differences_;
    std::vector<bool> marquees_ = std::vector<bool>(nb_ids, false);
    // Kept cells, with the document's text they were kept with.
    std::map<std::pair<int, int>, QString> gardees_;
};
