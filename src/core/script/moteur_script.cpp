#include "core/script/moteur_script.h"

#include "common/texte.h"
#include "core/province/colonnes.h"
#include "core/province/regles_cellules.h"

#include <QHash>
#include <QJSEngine>
#include <QObject>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <thread>

namespace {

// A script's values by the kind of their column.
enum class sorte_js { nombre, texte, booleen };

sorte_js sorte_de(int c) {
    const colonne_tableau& t = colonne_tableau_de(c);
    if (t.sorte == sorte_tableau::coche) return sorte_js::booleen;
    return t.numerique ? sorte_js::nombre : sorte_js::texte;
}

// What the engine runs before anything of the user's: it builds the provinces as proxies over
// columns read from the table when first asked for, so that a condition over two columns reads
// two columns, not every cell. Every assignment goes back to the host, which checks it.
constexpr QStringView prelude = uR"JS((function (hote, global, noms) {
"use strict";
var index = Object.create(null);
for (var c = 0; c < noms.length; ++c) index[noms[c]] = c;
var ids = hote.ids();
var ligne_de = [];
for (var l = 0; l < ids.length; ++l) ligne_de[ids[l]] = l;
var colonnes = [];
function lire(c, l) {
    var t = colonnes[c];
    if (t === undefined) t = colonnes[c] = hote.colonne(c);
    return t[l];
}
function colonne_de(k) {
    return typeof k === "string" ? index[k] : undefined;
}
var traitant = {
    get: function (t, k) {
        if (k === "id") return ids[t.l];
        var c = colonne_de(k);
        return c === undefined ? undefined : lire(c, t.l);
    },
    set: function (t, k, v) {
        if (k === "id") throw new TypeError(hote.texte("id_lecture", ""));
        var c = colonne_de(k);
        if (c === undefined) throw new TypeError(hote.texte("colonne_inconnue", String(k)));
        var ecrits = hote.ecrire(t.l, c, v);
        for (var i = 0; i + 1 < ecrits.length; i += 2) {
            var tc = colonnes[ecrits[i]];
            if (tc !== undefined) tc[t.l] = ecrits[i + 1];
        }
        return true;
    },
    has: function (t, k) {
        return k === "id" || colonne_de(k) !== undefined;
    },
    ownKeys: function () {
        return ["id"].concat(noms);
    },
    getOwnPropertyDescriptor: function (t, k) {
        if (!traitant.has(t, k)) return undefined;
        return {value: traitant.get(t, k), writable: k !== "id", enumerable: true,
                configurable: true};
    },
    defineProperty: function (t, k) {
        throw new TypeError(hote.texte("colonne_inconnue", String(k)));
    },
    deleteProperty: function (t, k) {
        throw new TypeError(hote.texte("colonne_inconnue", String(k)));
    }
};
var provinces = [];
for (var l = 0; l < ids.length; ++l) provinces.push(new Proxy({l: l}, traitant));
Object.freeze(provinces);
var choix = hote.selection();
Object.defineProperty(global, "provinces", {value: provinces, enumerable: true});
Object.defineProperty(global, "province", {enumerable: true, value: function (id) {
    var l = typeof id === "number" ? ligne_de[id] : undefined;
    return l === undefined ? null : provinces[l];
}});
Object.defineProperty(global, "selection", {enumerable: true,
    get: function () { return choix.slice(); },
    set: function (v) {
        var nouveau = [];
        for (var i = 0; i < v.length; ++i) {
            var id = v[i];
            if (typeof id !== "number" || ligne_de[id] === undefined)
                throw new TypeError(hote.texte("selection_refusee", String(id)));
            nouveau.push(id);
        }
        choix = nouveau;
        hote.choisir(nouveau);
    }});
Object.defineProperty(global, "tavelmoor", {enumerable: true, value: Object.freeze({
    log: function (texte) { hote.journal(String(texte)); },
    codes: function (colonne) { return hote.codes(String(colonne)); }
})});
function suivre(e, l) {
    if (e !== null && typeof e === "object") e.province = ids[l];
    return e;
}
return {
    calculer: function (f, c, lignes) {
        for (var i = 0; i < lignes.length; ++i) {
            var l = lignes[i];
            try {
                provinces[l][noms[c]] = f(provinces[l]);
            } catch (e) {
                throw suivre(e, l);
            }
        }
    },
    selectionner: function (f) {
        var r = [];
        for (var l = 0; l < ids.length; ++l) {
            try {
                if (f(provinces[l])) r.push(ids[l]);
            } catch (e) {
                throw suivre(e, l);
            }
        }
        return r;
    },
    ligne: function (id) {
        var l = ligne_de[id];
        return l === undefined ? -1 : l;
    }
};
}))JS";

} // namespace

QString texte_script(const catalogue_langue& langue, QStringView code) {
    const QString t = texte_record(langue, &catalogue_langue::textes_script, code);
    if (!t.isEmpty()) return t;
    return code.toString();
}

std::vector<int> provinces_du_fichier(const table_provinces& table) {
    std::vector<int> ids;
    for (int id = 0; id < nb_ids; ++id)
        if (table.longueur_colonnes(id, nb_colonnes) > 0) ids.push_back(id);
    return ids;
}

void controle_script::arreter(int raison) {
    std::lock_guard v(verrou_);
    int attendu = arret_aucun;
    arret_.compare_exchange_strong(attendu, raison);
    if (moteur_) moteur_->setInterrupted(true);
}

void controle_script::attacher(QJSEngine* moteur) {
    std::lock_guard v(verrou_);
    moteur_ = moteur;
    if (moteur_ && arret_ != arret_aucun) moteur_->setInterrupted(true);
}

// What the engine calls back: the table's columns as values, the checked writes, the log.
class hote_script : public QObject {
    Q_OBJECT
public:
    hote_script(const contexte_script& contexte, QJSEngine& moteur, resultat_script& resultat)
        : contexte_(contexte), langue_(contexte.langue), document_(contexte.document),
          table_(contexte.document.table()), moteur_(moteur), resultat_(resultat),
          ids_(provinces_du_fichier(table_)) {}

    Q_INVOKABLE QJSValue ids() const {
        QJSValue t = moteur_.newArray(uint(ids_.size()));
        for (size_t l = 0; l < ids_.size(); ++l)
            t.setProperty(quint32(l), ids_[l]);
        return t;
    }

    Q_INVOKABLE QJSValue colonne(int c) const {
        QJSValue t = moteur_.newArray(uint(ids_.size()));
        if (!colonne_valide(c)) return t;
        for (size_t l = 0; l < ids_.size(); ++l)
            t.setProperty(quint32(l), valeur(c, cellule(ids_[l], c)));
        return t;
    }

    // Checks a value assigned to a column of the province of row `l`: the column's written
    // values, as [column, value, ...], or an exception naming the province and the reason.
    Q_INVOKABLE QJSValue ecrire(int l, int c, const QJSValue& v) {
        if (l < 0 || l >= int(ids_.size()) || !colonne_valide(c)) return moteur_.newArray();
        const int id = ids_[size_t(l)];
        QString raison;
        const std::optional<QString> texte = en_texte(c, v, raison);
        verdict_valeur verdict;
        if (texte && *texte == cellule(id, c)) {
            // A value that leaves its cell as it is breaks no rule.
            verdict.accepte = true;
        } else if (texte && sorte_de(c) == sorte_js::booleen && v.isBool()) {
            verdict = verifier_bascule(c, !v.toBool());
        } else if (texte) {
            verdict = verifier_valeur(langue_, c, *texte);
        }
        if (!texte || !verdict.accepte) {
            if (texte) raison = verdict.raison;
            const QString message =
                texte_script(langue_, u"refus")
                    .arg(QString::number(id), table_.cellule(id, col::nom_province).toString(),
                         colonne_nommee_de(c).nom.toString(), raison);
            if (resultat_.issue == issue_script::reussie) {
                resultat_.issue = issue_script::refus;
                resultat_.message = message;
            }
            moteur_.throwError(QJSValue::RangeError, message);
            return {};
        }
        QJSValue ecrits = moteur_.newArray();
        quint32 n = 0;
        for (const ecriture_colonne& w : verdict.ecritures) {
            noter(id, w.colonne, w.texte);
            ecrits.setProperty(n++, w.colonne);
            ecrits.setProperty(n++, valeur(w.colonne, w.texte));
        }
        return ecrits;
    }

    Q_INVOKABLE QJSValue selection() const {
        QJSValue t = moteur_.newArray();
        quint32 n = 0;
        for (int id = 0; id < nb_ids; ++id)
            if (document_.selection().choisie(id)) t.setProperty(n++, id);
        return t;
    }

    Q_INVOKABLE void choisir(const QJSValue& ids) {
        std::vector<int> choix;
        const int n = ids.property(QStringLiteral("length")).toInt();
        for (int i = 0; i < n; ++i)
            choix.push_back(ids.property(quint32(i)).toInt());
        std::sort(choix.begin(), choix.end());
        choix.erase(std::unique(choix.begin(), choix.end()), choix.end());
        resultat_.selection = std::move(choix);
    }

    Q_INVOKABLE void journal(const QString& texte) {
        resultat_.journal << texte;
        if (contexte_.journal) contexte_.journal(texte);
    }

    // The codes and texts of a code column, in the order of the language file, as the panel
    // offers them.
    Q_INVOKABLE QJSValue codes(const QString& nom) {
        const int c = colonne_de_nom(nom);
        const colonne_tableau* t = c >= 0 ? &colonne_tableau_de(c) : nullptr;
        if (!t || t->sorte != sorte_tableau::code || !t->codes) {
            moteur_.throwError(QJSValue::TypeError,
                               texte_script(langue_, u"pas_colonne_codes").arg(nom));
            return {};
        }
        const table_langue& table = langue_.*(t->codes);
        QJSValue r = moteur_.newArray();
        quint32 n = 0;
        for (int i = 0; i < table.nb && i < table.capacite(); ++i) {
            const paire_langue& p = table.entrees[size_t(i)];
            if (p.code.isEmpty()) continue;
            QJSValue e = moteur_.newObject();
            e.setProperty(QStringLiteral("code"), p.code);
            e.setProperty(QStringLiteral("texte"), p.texte);
            r.setProperty(n++, e);
        }
        return r;
    }

    Q_INVOKABLE QString texte(const QString& code, const QString& argument) const {
        const QString t = texte_script(langue_, code);
        return argument.isEmpty() ? t : t.arg(argument);
    }

    // The row of a province, or -1.
    int ligne(int id) const {
        const auto i = std::lower_bound(ids_.begin(), ids_.end(), id);
        return i != ids_.end() && *i == id ? int(i - ids_.begin()) : -1;
    }

private:
    static quint32 cle(int id, int c) { return quint32(id) * nb_colonnes + quint32(c); }

    // A cell as the run sees it: its text in the table, or the text the run wrote into it.
    QStringView cellule(int id, int c) const {
        const auto i = ecrits_.constFind(cle(id, c));
        if (i != ecrits_.constEnd()) return resultat_.ecritures[size_t(*i)].texte;
        return table_.cellule(id, c);
    }

    void noter(int id, int c, const QString& texte) {
        const quint32 k = cle(id, c);
        const auto i = ecrits_.constFind(k);
        if (i != ecrits_.constEnd()) {
            resultat_.ecritures[size_t(*i)].texte = texte;
            return;
        }
        if (texte == table_.cellule(id, c)) return;
        ecrits_.insert(k, int(resultat_.ecritures.size()));
        resultat_.ecritures.push_back({id, c, texte});
    }

    // A cell's text as a value: a number or null, a text, a boolean.
    QJSValue valeur(int c, QStringView cellule) const {
        switch (sorte_de(c)) {
        case sorte_js::booleen:
            return QJSValue(cellule_cochee(c, cellule));
        case sorte_js::nombre:
            if (const auto n = nombre_lu(cellule)) return QJSValue(*n);
            return QJSValue(QJSValue::NullValue);
        case sorte_js::texte:
            break;
        }
        return QJSValue(cellule.toString());
    }

    // A value as the text a rule judges: numbers as this program writes them, null and
    // undefined as an empty cell, a boolean of a check column as its checked text.
    std::optional<QString> en_texte(int c, const QJSValue& v, QString& raison) const {
        if (v.isNull() || v.isUndefined()) return QString();
        if (v.isNumber()) {
            const double n = v.toNumber();
            if (!std::isfinite(n)) {
                raison = texte_script(langue_, u"pas_un_nombre").arg(v.toString());
                return std::nullopt;
            }
            return texte_nombre(n);
        }
        if (v.isBool() && sorte_de(c) == sorte_js::booleen) {
            const verdict_valeur w = verifier_bascule(c, !v.toBool());
            for (const ecriture_colonne& e : w.ecritures)
                if (e.colonne == c) return e.texte;
            // A Tordesillas side switched off leaves the cell to the other side's rule.
            return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        }
        return v.toString();
    }

    const contexte_script& contexte_;
    const catalogue_langue& langue_;
    const document_provinces& document_;
    const table_provinces& table_;
    QJSEngine& moteur_;
    resultat_script& resultat_;
    std::vector<int> ids_;
    QHash<quint32, int> ecrits_; // cell -> its write in the result
};

// One run: the engine, the host, the prelude and the watchdog that stops it at the time limit.
class execution_script {
public:
    explicit execution_script(const contexte_script& contexte)
        : contexte_(contexte), controle_(contexte.controle ? *contexte.controle : propre_),
          hote_(contexte, moteur_, resultat_) {
        // No extension is installed: no console, no translation, no garbage collector call.
        QJSValue noms = moteur_.newArray(nb_colonnes);
        for (int c = 0; c < nb_colonnes; ++c)
            noms.setProperty(quint32(c), colonne_nommee_de(c).nom.toString());
        const QJSValue fabrique =
            moteur_.evaluate(prelude.toString(), QStringLiteral("tavelmoor:prelude"));
        // The host belongs to this run, not to the engine's collector.
        QJSEngine::setObjectOwnership(&hote_, QJSEngine::CppOwnership);
        outils_ = fabrique.call({moteur_.newQObject(&hote_), moteur_.globalObject(), noms});
        controle_.attacher(&moteur_);
        surveillant_ = std::thread([this] { surveiller(); });
    }

    ~execution_script() {
        {
            std::lock_guard v(verrou_);
            fini_ = true;
        }
        fin_.notify_all();
        surveillant_.join();
        controle_.attacher(nullptr);
    }

    QJSEngine& moteur() { return moteur_; }
    const QJSValue& outils() const { return outils_; }
    hote_script& hote() { return hote_; }
    resultat_script& resultat() { return resultat_; }

    // Compiles and runs `source` under `nom`; the result tells how it ended.
    QJSValue evaluer(const QString& source, const QString& nom) {
        QStringList pile;
        const QJSValue r = moteur_.evaluate(source, nom, 1, &pile);
        if (r.isError()) conclure(r, nom, pile);
        return r;
    }

    QJSValue appeler(const QJSValue& f, const QJSValueList& arguments, const QString& nom) {
        const QJSValue r = f.call(arguments);
        if (r.isError()) conclure(r, nom, {});
        return r;
    }

    resultat_script terminer() {
        if (resultat_.issue != issue_script::reussie) {
            resultat_.ecritures.clear();
            resultat_.selection.reset();
            resultat_.ids.clear();
        }
        return std::move(resultat_);
    }

    // An expression's errors are on its own lines, not on the line that closes it.
    void borner_lignes(int n) { lignes_max_ = n; }

    void echouer(issue_script issue, const QString& message) {
        resultat_.issue = issue;
        resultat_.message = message;
    }

private:
    void surveiller() {
        std::unique_lock v(verrou_);
        if (contexte_.delai_ms <= 0) {
            // No limit: only the user stops it.
            fin_.wait(v, [this] { return fini_; });
            return;
        }
        if (!fin_.wait_for(v, std::chrono::milliseconds(contexte_.delai_ms),
                           [this] { return fini_; }))
            controle_.arreter(controle_script::arret_delai);
    }

    // Why a run stopped: the limit or the user first, then the refusal the host gave, then the
    // error with the line of the script it happened on.
    void conclure(const QJSValue& erreur, const QString& nom, const QStringList& pile) {
        const QString secondes = QString::number(contexte_.delai_ms / 1000.0);
        switch (controle_.arret_.load()) {
        case controle_script::arret_delai:
            echouer(issue_script::delai,
                    texte_script(contexte_.langue, u"delai").arg(nom, secondes));
            return;
        case controle_script::arret_annule:
            echouer(issue_script::annulee, texte_script(contexte_.langue, u"annule").arg(nom));
            return;
        default:
            break;
        }
        if (resultat_.issue == issue_script::refus) return;
        int ligne = erreur.property(QStringLiteral("lineNumber")).toInt();
        // An error raised inside the engine's own code is told at the user's line that led
        // there: the first frame of the stack in the user's file ("function:line:column:file",
        // the file as a URL).
        for (const QString& cadre : pile) {
            const QStringList parties = cadre.split(u':');
            if (parties.size() >= 4 && parties.mid(3).join(u':').endsWith(nom)) {
                ligne = parties[1].toInt();
                break;
            }
        }
        if (lignes_max_ > 0) ligne = std::min(ligne, lignes_max_);
        QString message = erreur.toString();
        const QJSValue province = erreur.property(QStringLiteral("province"));
        if (province.isNumber())
            message = texte_script(contexte_.langue, u"province").arg(province.toString(), message);
        echouer(issue_script::erreur, QStringLiteral("%1:%2: %3").arg(nom).arg(ligne).arg(message));
    }

    const contexte_script& contexte_;
    controle_script propre_;
    controle_script& controle_;
    QJSEngine moteur_;
    resultat_script resultat_;
    hote_script hote_;
    QJSValue outils_;
    std::mutex verrou_;
    std::condition_variable fin_;
    bool fini_ = false;
    int lignes_max_ = 0;
    std::thread surveillant_;
};

resultat_script executer_script(const contexte_script& contexte, const QString& source,
                                const QString& nom_fichier) {
    execution_script x(contexte);
    // Strict code: a misspelt column or a write to `id` stops the run instead of passing by.
    // On the first line, so that the lines keep their numbers.
    x.evaluer(QStringLiteral("\"use strict\";") + source, nom_fichier);
    return x.terminer();
}

namespace {

// An expression over one province, its columns named bare (`income + 2`).
QJSValue fonction_expression(execution_script& x, const QString& expression, const QString& nom) {
    // On the expression's first line, so that its errors keep their lines; the line break
    // keeps a trailing comment from swallowing the closing brackets.
    x.borner_lignes(int(expression.count(u'\n')) + 1);
    return x.evaluer(QStringLiteral("(function (p) { with (p) { return (") + expression +
                         QStringLiteral("\n); } })"),
                     nom);
}

} // namespace

resultat_script calculer_colonne(const contexte_script& contexte, int colonne,
                                 const QString& expression, const std::vector<int>& ids) {
    execution_script x(contexte);
    const QString nom = texte_script(contexte.langue, u"expression");
    if (expression.trimmed().isEmpty()) {
        x.echouer(issue_script::erreur, texte_script(contexte.langue, u"expression_vide"));
        return x.terminer();
    }
    const QJSValue f = fonction_expression(x, expression, nom);
    if (!x.resultat().reussie() || !colonne_valide(colonne)) return x.terminer();
    QJSValue lignes = x.moteur().newArray();
    quint32 n = 0;
    for (int id : ids)
        if (const int l = x.hote().ligne(id); l >= 0) lignes.setProperty(n++, l);
    x.appeler(x.outils().property(QStringLiteral("calculer")), {f, colonne, lignes}, nom);
    return x.terminer();
}

resultat_script selectionner_expression(const contexte_script& contexte, const QString& condition) {
    execution_script x(contexte);
    const QString nom = texte_script(contexte.langue, u"expression");
    if (condition.trimmed().isEmpty()) {
        x.echouer(issue_script::erreur, texte_script(contexte.langue, u"expression_vide"));
        return x.terminer();
    }
    const QJSValue f = fonction_expression(x, condition, nom);
    if (!x.resultat().reussie()) return x.terminer();
    const QJSValue r = x.appeler(x.outils().property(QStringLiteral("selectionner")), {f}, nom);
    if (x.resultat().reussie()) {
        const int nb = r.property(QStringLiteral("length")).toInt();
        for (int i = 0; i < nb; ++i)
            x.resultat().ids.push_back(r.property(quint32(i)).toInt());
    }
    return x.terminer();
}

bool appliquer_script(document_provinces& document, const resultat_script& resultat,
                      const QString& nom) {
    if (!resultat.reussie()) return false;
    const bool fait = document.agir(nom, resultat.ecritures);
    if (resultat.selection) document.choisir(*resultat.selection, mode_choix::remplacer);
    return fait;
}

bool appliquer_calcul(document_provinces& document, const catalogue_langue& langue,
                      const resultat_script& resultat, int colonne) {
    if (!resultat.reussie()) return false;
    return document.agir_nomme(langue, colonne_nommee_de(colonne).nom, resultat.ecritures);
}

#include "moteur_script.moc"
