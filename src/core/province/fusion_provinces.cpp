/*
 * Merges two edited versions of a province file against the base they both came from, and gives
 * our file with their changes plus a list of conflicts. Each province is first judged by which
 * versions have its line, then, where both sides have it, field by field. Changes to the columns
 * the program reads go into a copy of our table, which our file image turns into bytes. Line
 * tails, deletions and additions cannot go that way, so they are noted during the pass over the
 * provinces and applied to those bytes afterwards. Wherever a conflict is recorded, our side stays
 * in the result.
 */
#include "core/province/fusion_provinces.h"

#include "common/cp1252.h"
#include "core/province/colonnes.h"
#include "core/province/comparaison_provinces.h"
#include "core/province/fichier_provinces.h"

#include <optional>

// The table is filled before the bytes are moved into the image; after the move `octets` can no
// longer be read.
version_provinces version_de_octets(QByteArray octets) {
    version_provinces v;
    appliquer_octets_provinces(octets, v.table);
    v.image = image_fichier_provinces(std::move(octets), v.table);
    return v;
}

namespace {

// A field that a line lacks compares equal to an empty one, so lines that differ only in empty
// fields at the end bring neither a change nor a conflict.
QByteArrayView champ_ou_vide(const std::vector<QByteArrayView>& champs, size_t k) {
    return k < champs.size() ? champs[k] : QByteArrayView();
}

// The fields after the 55th of a line replaced by `fin`; the fields before stay as they are.
void ecrire_fin_remplacee(QByteArray& sortie, QByteArrayView ligne,
                          const std::vector<QByteArray>& fin) {
    // The cut falls on the ";" in front of the first replaced field, because each field of `fin`
    // is appended with its own: a tail of "0" and "5" gives ";0;5". A line with too few ";" is
    // kept whole and the tail follows it.
    qsizetype coupure = ligne.size();
    int vus = 0;
    for (qsizetype i = 0; i < ligne.size(); ++i)
        if (ligne[i] == ';' && ++vus == premier_champ_non_lu) {
            coupure = i;
            break;
        }
    sortie.append(ligne.first(coupure));
    for (const QByteArray& champ : fin)
        sortie.append(';').append(champ);
}

// One merge, run once: `executer` moves the conflicts out. The three versions are held by
// reference and must outlive the object.
class fusion {
public:
    fusion(const version_provinces& base, const version_provinces& nous,
           const version_provinces& eux)
        : base_(base), nous_(nous), eux_(eux), table_(nous.table), fins_(nb_ids),
          supprimees_(nb_ids, false) {}

    resultat_fusion executer() {
        // Ids are taken in ascending order, which keeps `ajoutees_` sorted as `retoucher` needs.
        for (int id = 1; id <= id_max; ++id)
            province(id);
        resultat_fusion r;
        r.octets = nous_.image.octets_tel_quel(table_);
        if (lignes_touchees_ || !ajoutees_.empty()) r.octets = retoucher(r.octets);
        r.conflits = std::move(conflits_);
        return r;
    }

private:
    bool changee(int id, const version_provinces& cote) const {
        return !comparer_province(id, base_.table, base_.image, cote.table, cote.image).empty();
    }

    void conflit(int id, int champ, QStringView b, QStringView n, QStringView e) {
        conflits_.push_back(
            {conflit_fusion::cellule, id, champ, b.toString(), n.toString(), e.toString()});
    }

    void province(int id) {
        const bool b = base_.image.a_ligne(id), n = nous_.image.a_ligne(id),
                   e = eux_.image.a_ligne(id);
        // Lines on both sides are compared even when the base has none, as when both added the
        // same province.
        if (n && e) {
            cellules(id);
        } else if (b && n) {
            // They deleted the line. The deletion is taken over only if we left the province as it
            // was in the base; otherwise our line stays and the conflict is reported.
            if (changee(id, nous_))
                conflits_.push_back({conflit_fusion::supprimee_par_eux, id, 0, {}, {}, {}});
            else
                supprimees_[size_t(id)] = lignes_touchees_ = true;
        } else if (b && e) {
            // We deleted the line, so our file already lacks it. It is not put back even if they
            // changed it; that case is only reported.
            if (changee(id, eux_))
                conflits_.push_back({conflit_fusion::supprimee_par_nous, id, 0, {}, {}, {}});
        } else if (e) {
            ajoutees_.push_back(id);
        }
    }

    void cellules(int id) {
        const int place = nous_.image.colonnes_fournies(id);
        for (int c = 0; c < nb_colonnes_lues; ++c) {
            const QStringView vb = base_.table.cellule(id, c), vn = nous_.table.cellule(id, c),
                              ve = eux_.table.cellule(id, c);
            // Nothing to take when both sides agree or they kept the base text. With base 3, ours
            // 3 and theirs 5, the 5 is taken; with ours 4, it is a conflict and 4 stays. The
            // conflict carries c + 1 because field 0 of the line is the id.
            if (vn == ve || ve == vb) continue;
            // Only theirs changed it, and our line has the field to receive it.
            if (vn == vb && c < place)
                table_.ecrire(id, c, ve);
            else
                conflit(id, c + 1, vb, vn, ve);
        }
        const auto tb = champs_depuis(base_.image.texte_ligne(id), premier_champ_non_lu);
        const auto tn = champs_depuis(nous_.image.texte_ligne(id), premier_champ_non_lu);
        const auto te = champs_depuis(eux_.image.texte_ligne(id), premier_champ_non_lu);
        // The fields after the 55th exist in our line only when it has all the ones before.
        const bool place_fin = place == nb_colonnes_lues;
        std::vector<QByteArray> fin;
        // The loop runs to the longer of the two tails. A field they dropped reads as empty, so
        // taking that change empties our field but keeps its ";".
        for (size_t k = 0; k < std::max(tn.size(), te.size()); ++k) {
            const QByteArrayView vb = champ_ou_vide(tb, k), vn = champ_ou_vide(tn, k),
                                 ve = champ_ou_vide(te, k);
            if (vn == ve || ve == vb) continue;
            if (vn == vb && place_fin) {
                // The new tail starts as a copy of ours, made at the first field taken, so fields
                // in conflict or changed only by us keep our bytes.
                if (fin.empty())
                    for (const QByteArrayView v : tn)
                        fin.emplace_back(v.toByteArray());
                // Their tail may be longer than ours; fields skipped on the way are left empty,
                // which is what both sides hold there.
                if (fin.size() <= k) fin.resize(k + 1);
                fin[k] = ve.toByteArray();
            } else {
                conflit(id, premier_champ_non_lu + int(k), cp1252_vers_texte(vb),
                        cp1252_vers_texte(vn), cp1252_vers_texte(ve));
            }
        }
        if (!fin.empty()) {
            fins_[size_t(id)] = std::move(fin);
            lignes_touchees_ = true;
        }
    }

    // Our lines with the tails taken from theirs, the lines theirs deleted left out, and the
    // lines that only theirs added put in before our first line of a greater id.
    QByteArray retoucher(const QByteArray& octets) const {
        const std::vector<ligne_fichier> lignes = lignes_fichier(octets);
        // Added lines take the first line end found in our file, or CR LF when it has none.
        QByteArray fin_ligne = "\r\n";
        for (const ligne_fichier& l : lignes)
            if (l.fin_complete > l.debut + l.taille) {
                fin_ligne = octets.mid(l.debut + l.taille, l.fin_complete - l.debut - l.taille);
                break;
            }
        // The last province line is where the remaining additions go, so that they stand before
        // any closing lines without an id.
        qsizetype derniere_donnee = -1;
        for (size_t i = 0; i < lignes.size(); ++i)
            if (lignes[i].id > 0) derniere_donnee = qsizetype(i);

        QByteArray sortie;
        sortie.reserve(octets.size() + 1024);
        size_t suivante = 0;
        auto ajouter_jusqua = [&](int borne) {
            for (; suivante < ajoutees_.size() && ajoutees_[suivante] < borne; ++suivante) {
                // A line without an end gets one first, so the new line stands on its own.
                if (!sortie.isEmpty() && !sortie.endsWith('\n') && !sortie.endsWith('\r'))
                    sortie.append(fin_ligne);
                sortie.append(eux_.image.texte_ligne(ajoutees_[suivante])).append(fin_ligne);
            }
        };
        if (derniere_donnee < 0) {
            sortie = octets;
            ajouter_jusqua(nb_ids);
            return sortie;
        }
        for (size_t i = 0; i < lignes.size(); ++i) {
            const ligne_fichier& l = lignes[i];
            const QByteArrayView texte(octets.constData() + l.debut, l.taille);
            const QByteArrayView fin(octets.constData() + l.debut + l.taille,
                                     l.fin_complete - l.debut - l.taille);
            // This comes before the deletion test, so a deleted line still marks the place for
            // additions with smaller ids.
            if (l.id > 0) ajouter_jusqua(l.id);
            if (l.id > 0 && supprimees_[size_t(l.id)]) {
                // The line goes with its end; none is left hanging after the last one.
            } else if (l.id > 0 && fins_[size_t(l.id)]) {
                ecrire_fin_remplacee(sortie, texte, *fins_[size_t(l.id)]);
                sortie.append(fin);
            } else {
                sortie.append(texte).append(fin);
            }
            // `nb_ids` is above every id, so this puts in all the additions still waiting.
            if (qsizetype(i) == derniere_donnee) ajouter_jusqua(nb_ids);
        }
        return sortie;
    }

    const version_provinces& base_;
    const version_provinces& nous_;
    const version_provinces& eux_;
    table_provinces table_;
    // By id: the whole tail to write in place of ours, or nothing when ours stays.
    std::vector<std::optional<std::vector<QByteArray>>> fins_;
    std::vector<bool> supprimees_;
    // Set when a tail or a deletion was noted, which the table cannot carry; with no additions
    // either, `executer` skips `retoucher`.
    bool lignes_touchees_ = false;
    std::vector<int> ajoutees_; // ascending
    std::vector<conflit_fusion> conflits_;
};

} // namespace

resultat_fusion fusionner_provinces(const version_provinces& base, const version_provinces& nous,
                                    const version_provinces& eux) {
    return fusion(base, nous, eux).executer();
}
