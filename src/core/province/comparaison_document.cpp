/*
 * Keeps a list of the differences between the edited document and a second province file, plus one
 * flag per id derived from that list. A full rebuild starts the comparison; later edits arrive
 * through the document's cellules_changees signal and replace just the entries of the ids they
 * name. Both routes take their entries from province, which drops those that garder has recorded.
 * Whenever the list changes, marquer runs before differences_changees is emitted, so a listener
 * finds list and flags in agreement.
 */
#include "core/province/comparaison_document.h"

#include "core/province/colonnes.h"
#include "core/province/comparaison_provinces.h"
#include "core/province/fichier_provinces.h"

#include <algorithm>

comparaison_document::comparaison_document(document_provinces& document,
                                           const image_fichier_provinces& image, QObject* parent)
    : QObject(parent), document_(document), image_(image) {
    connect(&document_, &document_provinces::cellules_changees, this,
            &comparaison_document::cellules_changees);
    // The owner takes the file's image after the read has told its views: the comparison is
    // made again once both are there.
    connect(
        &document_, &document_provinces::table_lue, this,
        [this] {
            // Tested when the queued call runs, so a comparison closed in the meantime is not
            // rebuilt.
            if (active_) tout_comparer();
        },
        Qt::QueuedConnection);
}

void comparaison_document::comparer(version_provinces autre, const QString& chemin) {
    autre_ = std::move(autre);
    chemin_ = chemin;
    active_ = true;
    gardees_.clear();
    tout_comparer();
}

void comparaison_document::fermer() {
    active_ = false;
    autre_ = {};
    chemin_.clear();
    gardees_.clear();
    differences_.clear();
    marquer();
    emit differences_changees();
}

const image_fichier_provinces& comparaison_document::image_ici() const {
    return image_.vide() ? image_propre_ : image_;
}

// The entry outlives a change of text: with "7" in the other file, keeping "5" hides the cell, an
// edit to "6" shows it, and undoing to "5" hides it again.
bool comparaison_document::gardee(const difference_document& d) const {
    const auto i = gardees_.find({d.id, d.champ});
    return i != gardees_.end() && i->second == d.ici;
}

std::vector<difference_document> comparaison_document::province(int id) const {
    std::vector<difference_document> r;
    const image_fichier_provinces& ici = image_ici();
    const bool a = ici.a_ligne(id), b = autre_.image.a_ligne(id);
    if (a && b) {
        for (difference_cellule& d :
             comparer_province(id, document_.table(), ici, autre_.table, autre_.image)) {
            difference_document x{difference_document::cellule, id, d.champ, std::move(d.ancien),
                                  std::move(d.nouveau)};
            if (!gardee(x)) r.push_back(std::move(x));
        }
    } else if (a || b) {
        difference_document x{a ? difference_document::seulement_ici
                                : difference_document::seulement_autre,
                              id,
                              0,
                              {},
                              {}};
        if (!gardee(x)) r.push_back(std::move(x));
    }
    return r;
}

void comparaison_document::tout_comparer() {
    // Without a file image, one is made from the table before the loop, because province asks an
    // image which ids have a line and what fields 56 and up hold.
    if (image_.vide())
        image_propre_ =
            image_fichier_provinces(octets_fichier_provinces(document_.table()), document_.table());
    differences_.clear();
    for (int id = 1; id <= id_max; ++id) {
        std::vector<difference_document> p = province(id);
        differences_.insert(differences_.end(), std::make_move_iterator(p.begin()),
                            std::make_move_iterator(p.end()));
    }
    marquer();
    emit differences_changees();
}

// One forward pass merges the new entries, which relies on `ids` being ascending and distinct.
// With entries for 3, 5, 5, 9 and ids {5}, the 3 moves over, both 5s are skipped, the fresh
// entries for 5 go in, and 9 follows.
void comparaison_document::cellules_changees(const QList<int>& ids, const QList<int>&) {
    if (!active_ || ids.isEmpty()) return;
    // Only the rows of the ids changed are made again; the rest of the list stands.
    std::vector<difference_document> nouvelles;
    nouvelles.reserve(differences_.size() + 16);
    auto d = differences_.begin();
    for (const int id : ids) {
        for (; d != differences_.end() && d->id < id; ++d)
            nouvelles.push_back(std::move(*d));
        for (; d != differences_.end() && d->id == id; ++d) {
        }
        std::vector<difference_document> p = province(id);
        nouvelles.insert(nouvelles.end(), std::make_move_iterator(p.begin()),
                         std::make_move_iterator(p.end()));
    }
    for (; d != differences_.end(); ++d)
        nouvelles.push_back(std::move(*d));
    differences_ = std::move(nouvelles);
    marquer();
    emit differences_changees();
}

void comparaison_document::marquer() {
    std::fill(marquees_.begin(), marquees_.end(), false);
    for (const difference_document& d : differences_)
        marquees_[size_t(d.id)] = true;
}

bool comparaison_document::prendre_autre(const std::vector<difference_document>& choisies,
                                         const QString& nom) {
    std::vector<ecriture_cellule> ecritures;
    // Field 0 is the id, so field 3 writes column 2. Lines that one file lacks and fields from 56
    // on are passed over. The list is not edited here: the write makes the document emit
    // cellules_changees, which refreshes it.
    for (const difference_document& d : choisies)
        if (d.genre == difference_document::cellule && d.champ >= 1 && d.champ <= nb_colonnes_lues)
            ecritures.push_back({d.id, d.champ - 1, d.autre});
    return !ecritures.empty() && document_.agir(nom, ecritures);
}

void comparaison_document::garder(const std::vector<difference_document>& choisies) {
    if (choisies.empty()) return;
    for (const difference_document& d : choisies)
        gardees_[{d.id, d.champ}] = d.ici;
    std::erase_if(differences_, [this](const difference_document& d) { return gardee(d); });
    marquer();
    emit differences_changees();
}
