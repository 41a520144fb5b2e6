/*
 * Turns a typed or pasted list of ids into selection flags, and the flags back into a list. Two
 * helpers tidy the text, `selection_refusee` only tells whether the syntax holds, and `lire_ids`
 * reads the text without asking it. Reading only adds flags: those already set stay, so a caller
 * that wants a fresh selection clears them first.
 */
#include "core/province/selection.h"

#include "common/texte.h"

#include <QStringList>
#include <algorithm>

QString sauts_en_points_virgules(QStringView texte) {
    QString r;
    r.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte[i];
        // The CR of a CR LF is dropped and its LF gives the ";": "1\r\n2" becomes "1;2", not
        // "1;;2".
        if (c == u'\r' && i + 1 < texte.size() && texte[i + 1] == u'\n') continue; // one break
        const bool saut =
            c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
        r.append(saut ? QChar(u';') : c);
    }
    return r;
}

QStringView sans_espaces_aux_bouts(QStringView texte) {
    qsizetype debut = 0, fin = texte.size();
    while (debut < fin && texte[debut] == u' ')
        ++debut;
    while (fin > debut && texte[fin - 1] == u' ')
        --fin;
    return texte.sliced(debut, fin - debut);
}

// Remembers only the kind of the previous character. "-5" and "1;;2" are refused, while an empty
// text, "5-" and "1-2-3" pass.
bool selection_refusee(QStringView texte) {
    enum class classe { aucune, chiffre, tiret, point_virgule };
    classe precedente = classe::aucune;
    for (QChar c : texte) {
        if (c >= u'0' && c <= u'9') {
            precedente = classe::chiffre;
        } else if (c == u'-' || c == u';') {
            if (precedente != classe::chiffre) return true;
            precedente = c == u'-' ? classe::tiret : classe::point_virgule;
        } else {
            return true;
        }
    }
    return false;
}

namespace {

// The ids premier..dernier, read as whole numbers (half to even) and limited to the table's
// ids, so that a huge or negative number costs nothing and writes nowhere else.
void choisir(drapeaux_selection& choisies, double premier, double dernier) {
    const double bas = std::max(arrondi_pair(premier), 1.0);
    const double haut = std::min(arrondi_pair(dernier), double(id_max));
    // Limiting comes before the conversion to int, which a huge number would overflow: 2010-5000
    // walks 2010..2018. A reversed range such as 7-3 selects nothing, and the negated test also
    // stops a NaN.
    if (!(bas <= haut)) return;
    for (int id = int(bas); id <= int(haut); ++id)
        choisies.fixer(id, 1);
}

} // namespace

void lire_ids(QStringView texte, drapeaux_selection& choisies) {
    qsizetype p = 0;
    while (true) {
        const qsizetype t = texte.indexOf(u';', p);
        const QStringView piece = texte.sliced(p, (t < 0 ? texte.size() : t) - p);
        const qsizetype tiret = piece.indexOf(u'-');
        if (tiret < 0) {
            const double n = nombre_en_tete(piece);
            choisir(choisies, n, n);
        } else {
            // The lower number stops at the "-"; a second "-" ends the upper one.
            choisir(choisies, nombre_en_tete(piece), nombre_en_tete(piece.sliced(tiret + 1)));
        }
        if (t < 0) break;
        p = t + 1;
    }
}

QString texte_ids(const drapeaux_selection& choisies) {
    QStringList pieces;
    for (int id = 1; id < nb_ids; ++id) {
        if (!choisies.choisie(id)) continue;
        int fin = id;
        while (fin + 1 < nb_ids && choisies.choisie(fin + 1))
            ++fin;
        // Two ids in a row stay apart, as "4;5"; 12, 13 and 14 give "12-14".
        if (fin - id >= 2) {
            pieces << QString::number(id) + u'-' + QString::number(fin);
        } else {
            for (int i = id; i <= fin; ++i)
                pieces << QString::number(i);
        }
        // The loop's own step then moves past the run just written.
        id = fin;
    }
    return pieces.join(u';');
}
