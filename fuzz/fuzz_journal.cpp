// The recovery journal's reader on any bytes, and the replay of what it read into a document.
// Nothing is read past the bytes; the records read are numbered without a gap, end where the
// next begins, and hold only cells of the table; written again, they read back the same; the
// replay never breaks the history: going back to its start and forward again gives the same
// table.

#include "commun_fuzz.h"
#include "core/session/journal.h"

namespace {

QStringList lignes(const table_provinces& t) {
    QStringList l;
    for (int id = 0; id < nb_ids; ++id)
        l << t.cellules_jointes(id, nb_colonnes).toString();
    return l;
}

void verifier_lu(const journal_lu& j, qsizetype taille) {
    EXIGER(j.perdus >= 0);
    qint64 avant = qint64(entete_journal().size());
    for (size_t k = 0; k < j.evenements.size(); ++k) {
        const evenement_journal& e = j.evenements[k];
        EXIGER(e.numero == quint32(k));
        EXIGER((e.g == evenement_journal::genre::ouverture) == (k == 0));
        EXIGER(e.fin > avant && e.fin <= taille);
        avant = e.fin;
        if (e.g != evenement_journal::genre::etape) continue;
        EXIGER(e.contenu);
        for (const contenu_etape::cellule& c : e.contenu->cellules) {
            EXIGER(id_valide(c.id) && colonne_valide(c.colonne));
            EXIGER(int(c.ancien) < e.contenu->nb_textes() &&
                   int(c.nouveau) < e.contenu->nb_textes());
        }
    }
}

bool memes(const evenement_journal& a, const evenement_journal& b) {
    if (a.g != b.g || a.numero != b.numero || a.temps_ms != b.temps_ms || a.index != b.index ||
        !(a.fichier == b.fichier) || a.nom != b.nom || a.vue != b.vue)
        return false;
    if (!a.contenu || !b.contenu) return !a.contenu && !b.contenu;
    if (a.contenu->cellules.size() != b.contenu->cellules.size()) return false;
    for (size_t i = 0; i < a.contenu->cellules.size(); ++i) {
        const auto& x = a.contenu->cellules[i];
        const auto& y = b.contenu->cellules[i];
        if (x.id != y.id || x.colonne != y.colonne ||
            a.contenu->texte(x.ancien) != b.contenu->texte(y.ancien) ||
            a.contenu->texte(x.nouveau) != b.contenu->texte(y.nouveau))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    const QByteArray octets = fuzz::octets(donnees, taille);
    const journal_lu j = lire_journal(octets);
    verifier_lu(j, octets.size());

    // Written again, read again: the same records.
    QByteArray recrit = entete_journal();
    for (const evenement_journal& e : j.evenements)
        recrit += coder_evenement(e);
    const journal_lu relu = lire_journal(recrit);
    EXIGER(relu.perdus == 0);
    EXIGER(relu.evenements.size() == j.evenements.size());
    for (size_t k = 0; k < j.evenements.size(); ++k)
        EXIGER(memes(relu.evenements[k], j.evenements[k]));

    (void)resumer_journal(j);
    document_provinces document;
    document.lire_octets("1;Un;a\r\n2;Deux;b\r\n2018;Fin\r\n");
    // The file as the journal knew it, or not: both ways are replayed.
    const QByteArray empreinte = taille % 2 ? QByteArray() : QByteArray(32, '\0');
    const reprise_journal r = rejouer_journal(document, j, empreinte);
    EXIGER(r.perdus >= j.perdus);
    EXIGER(r.evenements_rejoues <= int(j.evenements.size()));
    QUndoStack& pile = document.pile();
    EXIGER(pile.index() >= 0 && pile.index() <= pile.count());
    const QStringList apres = lignes(document.table());
    const int index = pile.index();
    pile.setIndex(0);
    pile.setIndex(pile.count());
    pile.setIndex(index);
    EXIGER(lignes(document.table()) == apres);
    return 0;
}
