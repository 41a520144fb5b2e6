#include "core/table/filtre_tableau.h"

#include "common/texte.h"
#include "core/province/colonnes.h"

namespace {

struct morceau {
    QString texte;
    qsizetype operation = -1; // index in `texte` of the first operator outside quotes
    int longueur_op = 0;
};

// Splits at blanks outside double quotes; the quotes themselves are dropped.
std::vector<morceau> decouper(QStringView texte) {
    std::vector<morceau> r;
    morceau m;
    bool dans_guillemets = false, commence = false;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte[i];
        if (c == u'"') {
            dans_guillemets = !dans_guillemets;
            commence = true;
            continue;
        }
        if (!dans_guillemets && c.isSpace()) {
            if (commence) r.push_back(std::move(m));
            m = {};
            commence = false;
            continue;
        }
        commence = true;
        if (!dans_guillemets && m.operation < 0 && !m.texte.isEmpty() &&
            (c == u'=' || c == u'<' || c == u'>')) {
            m.operation = m.texte.size();
            m.longueur_op = 1;
            if (c != u'=' && i + 1 < texte.size() && texte[i + 1] == u'=') {
                m.texte.append(c);
                m.texte.append(u'=');
                m.longueur_op = 2;
                ++i;
                continue;
            }
        }
        m.texte.append(c);
    }
    if (commence) r.push_back(std::move(m));
    return r;
}

int colonne_du_nom(const etat_application& etat, QStringView nom) {
    const QString cle = cle_sans_accents(nom);
    if (cle == u"id") return colonne_id;
    for (const colonne_nommee& c : colonnes_nommees())
        if (cle_sans_accents(c.nom) == cle || cle_sans_accents(texte_tableau(etat, c.nom)) == cle)
            return c.colonne;
    return -1;
}

std::optional<double> nombre_ecrit(QStringView t) {
    bool ok = false;
    const double x = t.trimmed().toDouble(&ok);
    if (ok) return x;
    return std::nullopt;
}

template <typename T> bool comparer(condition_filtre::operation op, const T& a, const T& b) {
    switch (op) {
    case condition_filtre::egal:
        return a == b;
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

std::vector<condition_filtre> lire_filtre(const etat_application& etat, QStringView texte) {
    std::vector<condition_filtre> r;
    for (const morceau& m : decouper(texte)) {
        condition_filtre c;
        if (m.operation > 0) {
            const QStringView gauche = QStringView(m.texte).first(m.operation);
            const QStringView op = QStringView(m.texte).sliced(m.operation, m.longueur_op);
            const QStringView droite = QStringView(m.texte).sliced(m.operation + m.longueur_op);
            c.colonne = colonne_du_nom(etat, gauche);
            if (c.colonne != -1) {
                c.op = op == u"="    ? condition_filtre::egal
                       : op == u"<"  ? condition_filtre::inf
                       : op == u">"  ? condition_filtre::sup
                       : op == u"<=" ? condition_filtre::inf_egal
                                     : condition_filtre::sup_egal;
                c.valeur = cle_sans_accents(droite);
                c.nombre = nombre_ecrit(droite);
                r.push_back(std::move(c));
                continue;
            }
        }
        // Not a condition on a known column: the whole piece is a word to look for.
        c.colonne = -1;
        c.valeur = cle_sans_accents(m.texte);
        if (!c.valeur.isEmpty()) r.push_back(std::move(c));
    }
    return r;
}

filtre_tableau::filtre_tableau(modele_tableau& modele, QObject* parent)
    : QSortFilterProxyModel(parent), modele_(modele) {
    setSourceModel(&modele_);
    setDynamicSortFilter(true);
    setSortRole(Qt::DisplayRole);
    // The model tells an action's cells one run of rows at a time, and the proxy places each
    // run among rows whose keys already hold the whole action: with more than one run in the
    // sorted column, the order is made again once the model has told every run.
    connect(&modele_.etat().document, &document_provinces::cellules_changees, this,
            [this](const QList<int>& ids, const QList<int>& colonnes) {
                const int tri = sortColumn();
                if (tri < 0 || ids.size() < 2 || !colonnes.contains(tri)) return;
                invalidate();
            });
}

void filtre_tableau::fixer_filtre(const QString& texte) {
    texte_ = texte;
    std::vector<condition_filtre> c = lire_filtre(modele_.etat(), texte);
    if (c == conditions_) return; // a blank more changes nothing
    conditions_ = std::move(c);
    invalidateFilter();
}

void filtre_tableau::fixer_cachee(int colonne, bool cachee) {
    if (!colonne_valide(colonne)) return;
    bool& c = modele_.etat().colonnes_cachees_tableau[size_t(colonne)];
    if (c == cachee) return;
    c = cachee;
    for (const condition_filtre& k : conditions_)
        if (k.op == condition_filtre::mot) {
            invalidateFilter();
            break;
        }
}

bool filtre_tableau::cachee(int colonne) const {
    return colonne_valide(colonne) && modele_.etat().colonnes_cachees_tableau[size_t(colonne)];
}

int filtre_tableau::id_de_ligne(int ligne) const {
    const QModelIndex source = mapToSource(index(ligne, 0));
    return source.isValid() ? modele_.id_de_ligne(source.row()) : -1;
}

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
    if (c.op == condition_filtre::egal) {
        if (k.classe == cle_cellule::nombre && c.nombre) return k.valeur == *c.nombre;
        // A code column matches its code as well as the text shown for it.
        const QStringView cellule =
            modele_.etat().provinces.cellule(modele_.id_de_ligne(ligne), c.colonne);
        return k.plie == c.valeur || cle_sans_accents(cellule) == c.valeur;
    }
    if (k.classe == cle_cellule::vide) return false;
    if (c.nombre && colonne_tableau_de(c.colonne).numerique)
        return k.classe == cle_cellule::nombre && comparer(c.op, k.valeur, *c.nombre);
    return comparer(c.op, k.plie, QStringView(c.valeur));
}

bool filtre_tableau::filterAcceptsRow(int ligne, const QModelIndex&) const {
    for (const condition_filtre& c : conditions_)
        if (!remplie(ligne, c)) return false;
    return true;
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
