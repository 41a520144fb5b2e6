#include "core/province/document_provinces.h"

#include "core/province/edition.h"
#include "core/province/fichier_provinces.h"

#include <QHash>
#include <QUndoCommand>
#include <algorithm>
#include <vector>

// A jump through several steps of the history: the texts that each cell takes on the way, the
// last one standing, written at once when the last step has run.
class document_provinces::saut {
public:
    explicit saut(int etapes) : restantes_(etapes) {}
    void noter(int id, int colonne, QStringView texte) {
        const size_t k = size_t(id) * nb_colonnes + size_t(colonne);
        if (!vu_[k]) {
            vu_[k] = true;
            touchees_.push_back(quint32(k));
        }
        textes_[k] = texte;
    }
    void etape_faite(document_provinces& d) {
        if (--restantes_ == 0) ecrire(d);
    }
    // After the stack's jump: anything not yet written (a step of another kind ran) is.
    void terminer(document_provinces& d) {
        if (restantes_ > 0) ecrire(d);
    }

private:
    void ecrire(document_provinces& d) {
        restantes_ = 0;
        // Before the stack tells its new index: whoever listens to it sees the table as it is.
        std::sort(touchees_.begin(), touchees_.end());
        QList<int> ids;
        bool colonnes_vues[nb_colonnes] = {};
        int colonnes[nb_colonnes];
        QStringView morceaux[nb_colonnes];
        for (size_t i = 0; i < touchees_.size();) {
            const int id = int(touchees_[i] / nb_colonnes);
            int n = 0;
            for (; i < touchees_.size() && int(touchees_[i] / nb_colonnes) == id; ++i, ++n) {
                const int c = int(touchees_[i] % nb_colonnes);
                colonnes[n] = c;
                morceaux[n] = textes_[touchees_[i]];
                colonnes_vues[c] = true;
            }
            d.table_.ecrire_plusieurs(id, colonnes, morceaux, n);
            ids.push_back(id);
        }
        if (ids.isEmpty()) return;
        QList<int> vues;
        for (int c = 0; c < nb_colonnes; ++c)
            if (colonnes_vues[c]) vues.push_back(c);
        emit d.cellules_changees(ids, vues);
    }

    int restantes_;
    std::vector<QStringView> textes_ = std::vector<QStringView>(size_t(nb_ids) * nb_colonnes);
    std::vector<bool> vu_ = std::vector<bool>(size_t(nb_ids) * nb_colonnes);
    std::vector<quint32> touchees_;
};

// One step of the history. A step over 2018 provinces keeps 12 bytes a cell: the texts it
// needs are kept once each, so a column set to one code keeps that code once and the old
// values as many times as they differ.
class document_provinces::etape : public QUndoCommand {
public:
    etape(document_provinces& document, const QString& nom)
        : QUndoCommand(nom), document_(document) {}

    void redo() override { appliquer(true); }
    void undo() override { appliquer(false); }

    // A cell about to be written, with views that stay valid until the step is built.
    struct ecriture {
        int id;
        int colonne;
        QStringView texte;
    };
    // Keeps the writes that change a cell (every write with `toutes`); `ecritures` sorted by
    // (id, column), each cell once.
    void construire(const std::vector<ecriture>& ecritures, bool toutes = false) {
        const table_provinces& t = document_.table_;
        auto c = std::make_shared<contenu_etape>();
        QHash<QStringView, quint32> vus;
        // The views in `vus` point into the texts given, which outlive this loop, not into
        // `c->textes`, which grows.
        auto garder = [&](QStringView texte) {
            const auto i = vus.constFind(texte);
            if (i != vus.constEnd()) return *i;
            const quint32 n = quint32(c->debuts.size() - 1);
            c->textes.append(texte);
            c->debuts.push_back(quint32(c->textes.size()));
            vus.insert(texte, n);
            return n;
        };
        for (const ecriture& e : ecritures) {
            const QStringView avant = t.cellule(e.id, e.colonne);
            if (avant == e.texte && !toutes) continue;
            c->cellules.push_back(
                {quint16(e.id), quint8(e.colonne), garder(avant), garder(e.texte)});
        }
        c->cellules.shrink_to_fit();
        c->debuts.shrink_to_fit();
        c->textes.squeeze();
        contenu_ = std::move(c);
    }
    void lier(std::span<const valeur_liee> valeurs) {
        for (const valeur_liee& v : valeurs)
            if (v.cible && v.avant != v.apres) valeurs_.push_back(v);
    }
    bool vide() const { return contenu_->cellules.empty() && valeurs_.empty(); }
    const std::shared_ptr<const contenu_etape>& contenu() const { return contenu_; }

private:
    void appliquer(bool en_avant) {
        for (const valeur_liee& v : valeurs_)
            *v.cible = en_avant ? v.apres : v.avant;
        if (saut* j = document_.saut_.get()) {
            // Part of a jump through the history: the texts are noted, the jump writes them.
            for (const contenu_etape::cellule& c : contenu_->cellules)
                j->noter(c.id, c.colonne, contenu_->texte(en_avant ? c.nouveau : c.ancien));
            j->etape_faite(document_);
            return;
        }
        const std::vector<contenu_etape::cellule>& cellules = contenu_->cellules;
        if (cellules.empty()) return;
        QList<int> ids;
        bool colonnes_vues[nb_colonnes] = {};
        int colonnes[nb_colonnes];
        QStringView morceaux[nb_colonnes];
        for (size_t i = 0; i < cellules.size();) {
            const int id = cellules[i].id;
            int n = 0;
            for (; i < cellules.size() && cellules[i].id == id; ++i, ++n) {
                const contenu_etape::cellule& c = cellules[i];
                colonnes[n] = c.colonne;
                morceaux[n] = contenu_->texte(en_avant ? c.nouveau : c.ancien);
                colonnes_vues[c.colonne] = true;
            }
            document_.table_.ecrire_plusieurs(id, colonnes, morceaux, n);
            ids.push_back(id);
        }
        QList<int> vues;
        for (int c = 0; c < nb_colonnes; ++c)
            if (colonnes_vues[c]) vues.push_back(c);
        emit document_.cellules_changees(ids, vues);
    }

    document_provinces& document_;
    std::shared_ptr<const contenu_etape> contenu_;
    std::vector<valeur_liee> valeurs_;
};

document_provinces::document_provinces(QObject* parent) : QObject(parent) {
    connect(&pile_, &QUndoStack::cleanChanged, this, &document_provinces::propre_change);
    // A new step is told once pushed, with its cells; every other move of the history as such.
    connect(&pile_, &QUndoStack::indexChanged, this, [this](int index) {
        if (!ajout_en_cours_) emit position_changee(index);
    });
}

bool document_provinces::pousser(std::unique_ptr<etape> pas, bool meme_vide) {
    if (pas->vide() && !meme_vide) return false;
    ajout_en_cours_ = true;
    pile_.push(pas.release());
    ajout_en_cours_ = false;
    emit etape_ajoutee(pile_.index());
    return true;
}

std::shared_ptr<const contenu_etape> document_provinces::contenu(int index) const {
    const auto* pas = dynamic_cast<const etape*>(pile_.command(index));
    return pas ? pas->contenu() : nullptr;
}

void document_provinces::refaire_etape(const QString& nom, const contenu_etape& contenu) {
    std::vector<etape::ecriture> liste;
    liste.reserve(contenu.cellules.size());
    for (const contenu_etape::cellule& c : contenu.cellules)
        if (id_valide(c.id) && colonne_valide(c.colonne))
            liste.push_back({c.id, c.colonne, contenu.texte(c.nouveau)});
    auto pas = std::make_unique<etape>(*this, nom);
    pas->construire(liste, true);
    pousser(std::move(pas), true);
}

// The stack goes first (members are destroyed in reverse order); its steps never touch the
// table while they are deleted.
document_provinces::~document_provinces() = default;

void document_provinces::aller_a(int index) {
    index = std::clamp(index, 0, pile_.count());
    const int etapes = std::abs(index - pile_.index());
    if (etapes == 0) return;
    if (etapes == 1) {
        pile_.setIndex(index);
        return;
    }
    saut_ = std::make_unique<saut>(etapes);
    pile_.setIndex(index);
    const std::unique_ptr<saut> fait = std::move(saut_);
    fait->terminer(*this);
}

int document_provinces::nb_choisies() const {
    int n = 0;
    for (int id = 0; id < nb_ids; ++id)
        n += choix_.choisie(id) ? 1 : 0;
    return n;
}

bool document_provinces::agir(const QString& nom, std::span<const ecriture_cellule> ecritures,
                              std::span<const valeur_liee> valeurs) {
    std::vector<etape::ecriture> liste;
    liste.reserve(ecritures.size());
    for (const ecriture_cellule& e : ecritures) {
        Q_ASSERT_X(id_valide(e.id) && colonne_valide(e.colonne), "document_provinces::agir",
                   "index outside the province table");
        if (id_valide(e.id) && colonne_valide(e.colonne))
            liste.push_back({e.id, e.colonne, e.texte});
    }
    // The last write of a cell is the one that stands.
    std::stable_sort(liste.begin(), liste.end(),
                     [](const etape::ecriture& a, const etape::ecriture& b) {
                         return a.id != b.id ? a.id < b.id : a.colonne < b.colonne;
                     });
    std::vector<etape::ecriture> uniques;
    uniques.reserve(liste.size());
    for (const etape::ecriture& e : liste) {
        if (!uniques.empty() && uniques.back().id == e.id && uniques.back().colonne == e.colonne)
            uniques.back() = e;
        else
            uniques.push_back(e);
    }
    auto pas = std::make_unique<etape>(*this, nom);
    pas->construire(uniques);
    pas->lier(valeurs);
    return pousser(std::move(pas), false);
}

bool document_provinces::ecrire_selection(const QString& nom,
                                          std::span<const ecriture_colonne> ecritures) {
    // Each column once, its last text, in column order.
    const QString* par_colonne[nb_colonnes] = {};
    for (const ecriture_colonne& e : ecritures) {
        Q_ASSERT_X(colonne_valide(e.colonne), "document_provinces::ecrire_selection",
                   "column outside the province table");
        if (colonne_valide(e.colonne)) par_colonne[e.colonne] = &e.texte;
    }
    std::vector<etape::ecriture> liste;
    for (int id = 0; id < nb_ids; ++id) {
        if (!choix_.choisie(id)) continue;
        for (int c = 0; c < nb_colonnes; ++c)
            if (par_colonne[c]) liste.push_back({id, c, *par_colonne[c]});
    }
    auto pas = std::make_unique<etape>(*this, nom);
    pas->construire(liste);
    return pousser(std::move(pas), false);
}

bool document_provinces::agir_nomme(const catalogue_langue& langue, QStringView code,
                                    std::span<const ecriture_cellule> ecritures,
                                    std::span<const valeur_liee> valeurs) {
    QString nom;
    if (!ecritures.empty()) {
        std::vector<int> ids;
        ids.reserve(ecritures.size());
        for (const ecriture_cellule& e : ecritures)
            ids.push_back(e.id);
        std::sort(ids.begin(), ids.end());
        const int nb = int(std::unique(ids.begin(), ids.end()) - ids.begin());
        nom = nom_etape(langue, code, nb, ids.front());
    }
    return agir(nom, ecritures, valeurs);
}

bool document_provinces::ecrire_selection_nommee(const catalogue_langue& langue, QStringView code,
                                                 std::span<const ecriture_colonne> ecritures) {
    int nb = 0, premier = -1;
    for (int id = 0; id < nb_ids; ++id)
        if (choix_.choisie(id)) {
            if (premier < 0) premier = id;
            ++nb;
        }
    if (nb == 0 || ecritures.empty()) return false;
    return ecrire_selection(nom_etape(langue, code, nb, premier), ecritures);
}

resultat_fichier document_provinces::lire_fichier(const QString& chemin) {
    QByteArray octets;
    const resultat_fichier r = lire_fichier_entier(chemin, octets, taille_max::provinces);
    if (r.ok) lire_octets(octets);
    return r;
}

void document_provinces::lire_octets(QByteArrayView octets) {
    appliquer_octets_provinces(octets, table_);
    // As opening a document: nothing to undo into, nothing to save.
    pile_.clear();
    pile_.setClean();
    emit table_lue();
}

void document_provinces::marquer_enregistre() {
    pile_.setClean();
}

void document_provinces::marquer_non_enregistre() {
    pile_.resetClean();
}

void document_provinces::remplir(int id, int colonne, QStringView texte) {
    table_.ecrire(id, colonne, texte);
}

void document_provinces::remplir_table(const table_provinces& table) {
    table_ = table;
}

void document_provinces::choisir(const drapeaux_selection& choix) {
    emit selection_va_changer();
    choix_ = choix;
    emit selection_changee();
}

void document_provinces::choisir(std::span<const int> ids, mode_choix mode) {
    emit selection_va_changer();
    if (mode == mode_choix::remplacer) choix_.effacer();
    const qint16 valeur = mode == mode_choix::retirer ? 0 : 1;
    for (int id : ids)
        if (id >= 1 && id_valide(id)) choix_.fixer(id, valeur);
    emit selection_changee();
}

void document_provinces::fixer_choix(int id, qint16 valeur) {
    emit selection_va_changer();
    choix_.fixer(id, valeur);
    emit selection_changee();
}

void document_provinces::effacer_choix() {
    // Start-up clears a selection that is already empty, before the panel has its codes: a
    // refresh then would choose the option buttons that carry no code yet.
    if (nb_choisies() == 0) return;
    emit selection_va_changer();
    choix_.effacer();
    emit selection_changee();
}
