/*
 * Reads a filter line into a tree of conditions, then accepts and orders province rows with the
 * keys kept by the table model. decouper cuts the line into pieces, lecteur_filtre turns them into
 * nodes by recursive descent, and passe walks those nodes for one source row. A line that starts
 * with "=" goes to the evaluator instead, whose answer is stored by province id. Both ways leave a
 * refusal in lu_, which hides every row. What a row test reads must be in place before
 * invalidateFilter, which runs the tests again.
 */
#include "core/table/filtre_tableau.h"

#include "common/texte.h"
#include "core/province/colonnes.h"

namespace {

struct jeton {
    enum sorte_ { mot, operateur, ouvre, ferme, ou } sorte = mot;
    QString texte;
};

bool debut_operateur(QStringView t, qsizetype i) {
    const QChar c = t[i];
    if (c == u'=' || c == u'<' || c == u'>') return true;
    return c == u'!' && i + 1 < t.size() && t[i + 1] == u'=';
}

// Words (double quotes keep blanks, parentheses and operators in them, and are dropped),
// operators, parentheses and the word "or".
std::vector<jeton> decouper(QStringView texte) {
    std::vector<jeton> r;
    qsizetype i = 0;
    while (i < texte.size()) {
        const QChar c = texte[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'(' || c == u')') {
            r.push_back({c == u'(' ? jeton::ouvre : jeton::ferme, QString(c)});
            ++i;
        } else if (debut_operateur(texte, i)) {
            // Two characters are taken only for a listed pair: <= is one piece, while == gives two
            // pieces and the line is refused because no value follows the first.
            qsizetype n = 1;
            if (i + 1 < texte.size()) {
                const QStringView deux = texte.sliced(i, 2);
                if (deux == u"<=" || deux == u">=" || deux == u"<>" || deux == u"!=") n = 2;
            }
            r.push_back({jeton::operateur, texte.sliced(i, n).toString()});
            i += n;
        } else {
            // A word runs to the next blank, parenthesis or operator outside quotes. Quotes may
            // open in mid-word, so ab"c d" gives abc d, and a quote left open takes the rest of
            // the line. A pair with nothing inside still makes a piece, which lets a value be
            // empty.
            jeton j;
            bool dans_guillemets = false, cite = false;
            while (i < texte.size()) {
                const QChar d = texte[i];
                if (d == u'"') {
                    dans_guillemets = !dans_guillemets;
                    cite = true;
                    ++i;
                    continue;
                }
                if (!dans_guillemets &&
                    (d.isSpace() || d == u'(' || d == u')' || debut_operateur(texte, i)))
                    break;
                j.texte.append(d);
                ++i;
            }
            // Quotes make "or" an ordinary word, to search for or to use as a value.
            if (!cite && cle_sans_accents(j.texte) == u"or") j.sorte = jeton::ou;
            r.push_back(std::move(j));
        }
    }
    return r;
}

// Both sides are folded before they are compared. The word id is tested first, so it wins over a
// caption that folds to the same text; -1 means no column fits, which is why colonne_id has
// another value.
int colonne_du_nom(const catalogue_langue& langue, QStringView nom) {
    const QString cle = cle_sans_accents(nom);
    if (cle == u"id") return colonne_id;
    for (const colonne_nommee& c : colonnes_nommees())
        if (cle_sans_accents(c.nom) == cle || cle_sans_accents(texte_tableau(langue, c.nom)) == cle)
            return c.colonne;
    return -1;
}

std::optional<double> nombre_ecrit(QStringView t) {
    bool ok = false;
    const double x = t.trimmed().toDouble(&ok);
    if (ok) return x;
    return std::nullopt;
}

// Everything is derived from == and <, so a type needs only these two. For inf_egal on 5 and 5,
// the test 5 < 5 is false and the result is true.
template <typename T> bool comparer(condition_filtre::operation op, const T& a, const T& b) {
    switch (op) {
    case condition_filtre::egal:
        return a == b;
    case condition_filtre::different:
        return !(a == b);
    case condition_filtre::inf:
        return a < b;
    case condition_filtre::sup:
        return b < a;
    case condition_filtre::inf_egal:
        return !(b < a);
    case condition_filtre::sup_egal:
        return !(a < b);
    case condition_filtre::mot:
        break;
    }
    return false;
}

} // namespace

namespace {

// Reads the pieces into nodes, "or" binding last; the first fault stops the reading.
class lecteur_filtre {
public:
    lecteur_filtre(const catalogue_langue& langue, std::vector<jeton> jetons)
        : langue_(langue), jetons_(std::move(jetons)) {}

    // An empty line gives no node and no reason, so every row passes. A piece left over after the
    // expression, as in a), is refused.
    filtre_lu lire() {
        if (jetons_.empty()) return {};
        expression();
        if (lu_.raison.isEmpty() && k_ < jetons_.size())
            refuser(jetons_[k_].sorte == jeton::ferme ? u"filtre_fermante" : u"filtre_ou");
        // A fault can leave a parent whose child is -1, so the nodes are dropped before anything
        // walks them.
        if (lu_.refuse()) lu_.noeuds.clear();
        return std::move(lu_);
    }

private:
    const jeton* suivant() const { return k_ < jetons_.size() ? &jetons_[k_] : nullptr; }
    void refuser(QStringView code, const QString& a = {}, const QString& b = {}) {
        if (!lu_.raison.isEmpty()) return;
        QString t = texte_tableau(langue_, code);
        if (!a.isNull()) t = t.arg(a);
        if (!b.isNull()) t = t.arg(b);
        lu_.raison = t;
    }
    int ajouter(filtre_lu::noeud n) {
        lu_.noeuds.push_back(std::move(n));
        return int(lu_.noeuds.size()) - 1;
    }
    // Nodes joined by "and" or "or"; one node stands for itself.
    int joindre(filtre_lu::noeud::sorte_ sorte, std::vector<int> enfants) {
        if (enfants.size() == 1) return enfants.front();
        filtre_lu::noeud n;
        n.sorte = sorte;
        n.enfants = std::move(enfants);
        return ajouter(std::move(n));
    }

    // For a b or c the nodes are 0 = a, 1 = b, 2 = "and" of 0 and 1, 3 = c, 4 = "or" of 2 and 3.
    // Children come before their parent and the root is last, which filterAcceptsRow relies on.
    int expression() {
        std::vector<int> termes{terme()};
        while (lu_.raison.isEmpty() && suivant() && suivant()->sorte == jeton::ou) {
            ++k_;
            termes.push_back(terme());
        }
        return joindre(filtre_lu::noeud::ou, std::move(termes));
    }

    // Conditions side by side are joined without a word between them. A stray operator also enters
    // the loop, so that facteur refuses it with its own reason, as for the second operator of
    // a=b<c.
    int terme() {
        std::vector<int> facteurs{facteur()};
        while (lu_.raison.isEmpty() && suivant() &&
               (suivant()->sorte == jeton::mot || suivant()->sorte == jeton::ouvre ||
                suivant()->sorte == jeton::operateur))
            facteurs.push_back(facteur());
        return joindre(filtre_lu::noeud::et, std::move(facteurs));
    }

    int facteur() {
        const jeton* j = suivant();
        if (!j || j->sorte == jeton::ou) {
            refuser(u"filtre_ou");
            return -1;
        }
        ++k_;
        switch (j->sorte) {
        case jeton::ouvre: {
            // Each level of parentheses goes back through expression. An empty pair is refused,
            // because facteur meets the closing one where a condition should start.
            const int e = expression();
            if (lu_.raison.isEmpty() && (!suivant() || suivant()->sorte != jeton::ferme))
                refuser(u"filtre_ouvrante");
            ++k_;
            return e;
        }
        case jeton::ferme:
            refuser(u"filtre_fermante");
            return -1;
        case jeton::operateur:
            refuser(u"filtre_sans_colonne", j->texte);
            return -1;
        default:
            break;
        }
        filtre_lu::noeud n;
        if (!suivant() || suivant()->sorte != jeton::operateur) {
            // A word to look for in the shown cells.
            n.c.valeur = cle_sans_accents(j->texte);
            return ajouter(std::move(n));
        }
        const QString op = jetons_[k_++].texte;
        if (!suivant() || suivant()->sorte != jeton::mot) {
            refuser(u"filtre_sans_valeur", j->texte + op);
            return -1;
        }
        const QString& valeur = jetons_[k_++].texte;
        condition_filtre& c = n.c;
        c.colonne = colonne_du_nom(langue_, j->texte);
        if (c.colonne == -1) {
            refuser(u"filtre_colonne", j->texte);
            return -1;
        }
        c.op = op == u"="                   ? condition_filtre::egal
               : op == u"!=" || op == u"<>" ? condition_filtre::different
               : op == u"<"                 ? condition_filtre::inf
               : op == u">"                 ? condition_filtre::sup
               : op == u"<="                ? condition_filtre::inf_egal
                                            : condition_filtre::sup_egal;
        c.valeur = cle_sans_accents(valeur);
        c.nombre = nombre_ecrit(valeur);
        // A number column is compared by order, and the id by anything, only with a number.
        const bool ordre = c.op != condition_filtre::egal && c.op != condition_filtre::different;
        // In a number column >abc is refused here, while =abc is accepted and compared as text.
        // The id needs a number even for equality, since remplie compares it only as one.
        const bool numerique =
            c.colonne == colonne_id || (ordre && colonne_tableau_de(c.colonne).numerique);
        if (numerique && !c.nombre) {
            refuser(u"filtre_nombre", valeur, j->texte);
            return -1;
        }
        return ajouter(std::move(n));
    }

    const catalogue_langue& langue_;
    std::vector<jeton> jetons_;
    size_t k_ = 0;
    filtre_lu lu_;
};

} // namespace

filtre_lu lire_filtre(const catalogue_langue& langue, QStringView texte) {
    const QStringView t = texte.trimmed();
    // A line that starts with "=" is an expression, not a list of conditions.
    if (t.startsWith(u'=')) {
        filtre_lu r;
        r.raison = texte_tableau(langue, u"filtre_expression");
        return r;
    }
    return lecteur_filtre(langue, decouper(t)).lire();
}

filtre_tableau::filtre_tableau(modele_tableau& modele, QObject* parent)
    : QSortFilterProxyModel(parent), modele_(modele) {
    // Before the proxy hears of it (so connected first): a selected row in view whose cells
    // change is kept in view, whatever the filter now says of it, until the filter changes.
    connect(&modele_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& haut, const QModelIndex& bas) {
                // Slots run in the order they were connected, so the proxy still has the row where
                // it was before the change, and mapFromSource tells whether it was in view. Ids
                // are kept rather than rows, whose numbers shift.
                const drapeaux_selection& choix = modele_.document().selection();
                for (int l = haut.row(); l <= bas.row(); ++l)
                    if (choix.choisie(modele_.id_de_ligne(l)) &&
                        mapFromSource(modele_.index(l, 0)).isValid())
                        gardees_.insert(modele_.id_de_ligne(l));
            });
    connect(&modele_, &QAbstractItemModel::modelReset, this, [this] { gardees_.clear(); });
    setSourceModel(&modele_);
    setDynamicSortFilter(true);
    setSortRole(Qt::DisplayRole);
    // A condition after "=" is worked out over the whole table: when cells change or another
    // file is read, it is worked out again.
    auto reevaluer = [this] {
        // The model connected to these signals in its own constructor, so its rows and keys are
        // already up to date here. gardees_ is left alone, which keeps an edited row in view even
        // if the new result drops it.
        if (expression_.isEmpty() || !evaluateur_) return;
        evaluer_expression();
        invalidateFilter();
    };
    connect(&modele_.document(), &document_provinces::cellules_changees, this, reevaluer);
    connect(&modele_.document(), &document_provinces::table_lue, this, reevaluer);
    // The model tells an action's cells one run of rows at a time, and the proxy places each
    // run among rows whose keys already hold the whole action: with more than one run in the
    // sorted column, the order is made again once the model has told every run.
    connect(&modele_.document(), &document_provinces::cellules_changees, this,
            [this](const QList<int>& ids, const QList<int>& colonnes) {
                // sortColumn is -1 when no column is sorted. A single id makes at most one run, so
                // the order needs no second pass.
                const int tri = sortColumn();
                if (tri < 0 || ids.size() < 2 || !colonnes.contains(tri)) return;
                invalidate();
            });
}

void filtre_tableau::fixer_filtre(const QString& texte) {
    // The line is kept as typed even when it is refused; lu_ or expression_ holds what it means.
    texte_ = texte;
    const QStringView t = QStringView(texte).trimmed();
    if (t.startsWith(u'=') && evaluateur_) {
        expression_ = t.mid(1).toString();
        gardees_.clear();
        // The result has to be ready first, since the row tests started by invalidateFilter read
        // passe_par_id_ and lu_.
        evaluer_expression();
        invalidateFilter();
        return;
    }
    filtre_lu lu = lire_filtre(modele_.langue(), texte);
    if (!expression_.isEmpty()) {
        // Back to the other syntax: the line read is the filter, even if it reads as before.
        expression_.clear();
        lu_ = std::move(lu);
        gardees_.clear();
        invalidateFilter();
        return;
    }
    // An equal reading leaves gardees_ as it is, so edited rows stay in view.
    if (lu == lu_) return; // a blank more changes nothing
    lu_ = std::move(lu);
    gardees_.clear();
    invalidateFilter();
}

void filtre_tableau::fixer_cachee(int colonne, bool cachee) {
    if (!colonne_valide(colonne)) return;
    bool& c = cachees_[size_t(colonne)];
    if (c == cachee) return;
    c = cachee;
    // Only plain words depend on which columns are hidden, so the rows are tested again just when
    // the line has one. With an expression lu_ has no nodes and nothing is done.
    for (const filtre_lu::noeud& k : lu_.noeuds)
        if (k.sorte == filtre_lu::noeud::condition && k.c.op == condition_filtre::mot) {
            invalidateFilter();
            break;
        }
}

bool filtre_tableau::cachee(int colonne) const {
    return colonne_valide(colonne) && cachees_[size_t(colonne)];
}

int filtre_tableau::id_de_ligne(int ligne) const {
    const QModelIndex source = mapToSource(index(ligne, 0));
    return source.isValid() ? modele_.id_de_ligne(source.row()) : -1;
}

// ligne is a row of the source model here and in passe, not a row of this proxy.
bool filtre_tableau::remplie(int ligne, const condition_filtre& c) const {
    if (c.op == condition_filtre::mot) {
        for (int col = 0; col < nb_colonnes; ++col)
            if (!cachee(col) && modele_.cle(ligne, col).plie.contains(c.valeur)) return true;
        return false;
    }
    if (c.colonne == colonne_id) {
        if (!c.nombre) return false;
        return comparer(c.op, double(modele_.id_de_ligne(ligne)), *c.nombre);
    }
    const cle_cellule& k = modele_.cle(ligne, c.colonne);
    if (c.op == condition_filtre::egal || c.op == condition_filtre::different) {
        const bool oui = c.op == condition_filtre::egal;
        // As numbers, 5 and 5.0 are equal. Comparing with oui turns the answer round for !=, so
        // one test serves both operators.
        if (k.classe == cle_cellule::nombre && c.nombre) return (k.valeur == *c.nombre) == oui;
        // A code column matches its code as well as the text shown for it.
        const QStringView cellule =
            modele_.document().table().cellule(modele_.id_de_ligne(ligne), c.colonne);
        // An empty cell passes !=5: neither its shown text nor its code is the value, so the match
        // is false, and so is oui.
        return (k.plie == c.valeur || cle_sans_accents(cellule) == c.valeur) == oui;
    }
    // Without this, an empty text would come before the value and pass <.
    if (k.classe == cle_cellule::vide) return false;
    if (c.nombre && colonne_tableau_de(c.colonne).numerique)
        return k.classe == cle_cellule::nombre && comparer(c.op, k.valeur, *c.nombre);
    // Texts are compared character by character, so outside number columns 10 comes before 9.
    return comparer(c.op, k.plie, QStringView(c.valeur));
}

bool filtre_tableau::passe(int ligne, int noeud) const {
    // The recursion ends because a child's index is lower than its parent's. An "and" stops at the
    // first child that fails, an "or" at the first that holds.
    const filtre_lu::noeud& n = lu_.noeuds[size_t(noeud)];
    switch (n.sorte) {
    case filtre_lu::noeud::condition:
        return remplie(ligne, n.c);
    case filtre_lu::noeud::et:
        for (int e : n.enfants)
            if (!passe(ligne, e)) return false;
        return true;
    case filtre_lu::noeud::ou:
        for (int e : n.enfants)
            if (passe(ligne, e)) return true;
        return false;
    }
    return false;
}

void filtre_tableau::evaluer_expression() {
    // Clearing lu_ removes the old reason and nodes before the evaluator writes its own reason
    // there. The result is indexed by id, so it stays usable when rows come or go; ids out of
    // range are skipped to stay inside the vector.
    lu_ = {};
    passe_par_id_.assign(nb_ids, false);
    for (int id : evaluateur_(expression_, lu_.raison))
        if (id_valide(id)) passe_par_id_[size_t(id)] = true;
}

bool filtre_tableau::filterAcceptsRow(int ligne, const QModelIndex&) const {
    // A refused line hides even the edited rows in gardees_.
    if (lu_.refuse()) return false;
    if (!expression_.isEmpty()) {
        if (passe_par_id_[size_t(modele_.id_de_ligne(ligne))]) return true;
    } else if (lu_.noeuds.empty() || passe(ligne, int(lu_.noeuds.size()) - 1)) {
        return true;
    }
    return !gardees_.isEmpty() && gardees_.contains(modele_.id_de_ligne(ligne));
}

bool filtre_tableau::lessThan(const QModelIndex& gauche, const QModelIndex& droite) const {
    const int col = gauche.column();
    const cle_cellule& a = modele_.cle(gauche.row(), col);
    const cle_cellule& b = modele_.cle(droite.row(), col);
    // Numbers first, then texts, then empty cells.
    if (a.classe != b.classe) return a.classe < b.classe;
    if (a.classe == cle_cellule::nombre) return a.valeur < b.valeur;
    return a.plie < b.plie;
}
