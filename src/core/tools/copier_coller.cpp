#include "core/tools/copier_coller.h"

#include "core/province/colonnes.h"
#include "core/province/edition.h"
#include "core/province/regles_cellules.h"
#include "core/province/textes_colonnes.h"

#include <algorithm>
#include <utility>

std::vector<QStringList> lire_bloc(QStringView bloc) {
    std::vector<QStringList> lignes;
    QStringList ligne;
    QString champ;
    const qsizetype n = bloc.size();
    qsizetype i = 0;
    bool fin_de_ligne = true; // nothing read since the last line break
    while (i < n) {
        fin_de_ligne = false;
        if (bloc[i] == u'"') {
            // Quoted: tabs and line breaks are the field's own, "" is one quote; what follows
            // the closing quote up to the separator is kept as it stands.
            ++i;
            while (i < n) {
                if (bloc[i] == u'"') {
                    if (i + 1 < n && bloc[i + 1] == u'"') {
                        champ += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                champ += bloc[i++];
            }
        }
        while (i < n && bloc[i] != u'\t' && bloc[i] != u'\n' && bloc[i] != u'\r')
            champ += bloc[i++];
        ligne << std::exchange(champ, QString());
        if (i >= n) break;
        if (bloc[i] == u'\t') {
            ++i;
            if (i == n) ligne << QString(); // a last empty field
            continue;
        }
        // A line break: CR LF, LF or a lone CR.
        if (bloc[i] == u'\r' && i + 1 < n && bloc[i + 1] == u'\n') ++i;
        ++i;
        lignes.push_back(std::exchange(ligne, QStringList()));
        fin_de_ligne = true;
    }
    // The line break that ends a copied block adds no line.
    if (!fin_de_ligne || !ligne.isEmpty()) lignes.push_back(ligne);
    return lignes;
}

resultat_collage coller(document_provinces& document, const catalogue_langue& langue,
                        QStringView bloc, const std::vector<int>& ids_vue, int ligne,
                        const std::vector<int>& colonnes_vue, int colonne) {
    resultat_collage r;
    if (ligne < 0 || ligne >= int(ids_vue.size()) || colonne < 0 ||
        colonne >= int(colonnes_vue.size()))
        return r;
    const std::vector<QStringList> valeurs = lire_bloc(bloc);
    if (valeurs.empty()) return r;
    qsizetype largeur = 0;
    for (const QStringList& l : valeurs)
        largeur = std::max(largeur, l.size());
    const int nb_lignes = int(valeurs.size());
    if (colonne + largeur > qsizetype(colonnes_vue.size())) {
        r.message = texte_tableau(langue, u"collage_colonnes")
                        .arg(largeur)
                        .arg(qsizetype(colonnes_vue.size()) - colonne);
        return r;
    }

    // The rows that receive the lines.
    const drapeaux_selection& choix = document.selection();
    std::vector<int> choisies;
    for (int id : ids_vue)
        if (choix.choisie(id)) choisies.push_back(id);
    std::vector<int> cibles;
    if (nb_lignes == 1) {
        cibles = choisies.empty() ? std::vector<int>{ids_vue[size_t(ligne)]} : choisies;
    } else if (choisies.size() <= 1) {
        const int disponibles = int(ids_vue.size()) - ligne;
        if (nb_lignes > disponibles) {
            r.message = texte_tableau(langue, u"collage_lignes").arg(nb_lignes).arg(disponibles);
            return r;
        }
        cibles.assign(ids_vue.begin() + ligne, ids_vue.begin() + ligne + nb_lignes);
    } else if (int(choisies.size()) == nb_lignes) {
        cibles = choisies;
    } else {
        r.message = texte_tableau(langue, u"collage_lignes").arg(nb_lignes).arg(choisies.size());
        return r;
    }

    // The texts the paste would write, counted before anything is checked or copied, so that a
    // huge block cannot exhaust the memory and lose the unsaved edits.
    qint64 unites = 0;
    for (size_t k = 0; k < valeurs.size(); ++k)
        for (const QString& champ : valeurs[k])
            unites += champ.size();
    if (nb_lignes == 1) unites *= qint64(cibles.size());
    const qint64 octets = unites * qint64(sizeof(QChar));
    if (octets > collage_octets_max) {
        constexpr qint64 mo = 1024 * 1024;
        r.message = texte_tableau(langue, u"collage_trop_grand")
                        .arg((octets + mo - 1) / mo)
                        .arg(collage_octets_max / mo);
        return r;
    }

    std::vector<ecriture_cellule> ecritures;
    for (size_t k = 0; k < cibles.size(); ++k) {
        const int n = nb_lignes == 1 ? 0 : int(k);
        const QStringList& champs = valeurs[size_t(n)];
        for (qsizetype j = 0; j < champs.size(); ++j) {
            const int c = colonnes_vue[size_t(colonne + j)];
            // A value that leaves its cell as it is breaks no rule: rows copied from the table
            // paste back, read-only columns included.
            if (champs[j] == document.table().cellule(cibles[k], c)) continue;
            const verdict_valeur v = verifier_valeur(langue, c, champs[j]);
            if (!v.accepte) {
                r.message = texte_tableau(langue, u"collage_refuse")
                                .arg(n + 1)
                                .arg(legende_colonne(langue, c), v.raison);
                return r;
            }
            for (const ecriture_colonne& w : v.ecritures)
                ecritures.push_back({cibles[k], w.colonne, w.texte});
        }
    }
    document.agir_nomme(langue, u"collage", ecritures);
    r.fait = true;
    return r;
}

QString copier(const table_provinces& table, const std::vector<int>& ids,
               const std::vector<int>& colonnes) {
    QString bloc;
    for (int id : ids) {
        for (size_t j = 0; j < colonnes.size(); ++j) {
            if (j > 0) bloc.append(u'\t');
            const QStringView cellule = table.cellule(id, colonnes[j]);
            // Quoted as a spreadsheet quotes it, so that the block reads back cell for cell.
            const bool a_citer = cellule.contains(u'"') || cellule.contains(u'\t') ||
                                 cellule.contains(u'\n') || cellule.contains(u'\r');
            if (!a_citer) {
                bloc.append(cellule);
                continue;
            }
            bloc.append(u'"');
            for (QChar c : cellule) {
                if (c == u'"') bloc.append(u'"');
                bloc.append(c);
            }
            bloc.append(u'"');
        }
        bloc.append(u'\n');
    }
    return bloc;
}

QString copier_avec_entetes(const catalogue_langue& langue, const table_provinces& table,
                            const std::vector<int>& ids, const std::vector<int>& colonnes) {
    QString bloc = texte_tableau(langue, u"id");
    for (int c : colonnes)
        bloc += u'\t' + legende_colonne(langue, c);
    bloc += u'\n';
    const QString cellules = copier(table, ids, colonnes);
    const QList<QStringView> lignes = QStringView(cellules).split(u'\n');
    for (size_t k = 0; k < ids.size(); ++k)
        bloc += QString::number(ids[k]) + u'\t' + lignes[qsizetype(k)].toString() + u'\n';
    return bloc;
}
