#include "common/items.h"

namespace {

bool blanc(QChar c) {
    return c == u' ' || c == u'\t';
}
bool fin_de_ligne(QChar c) {
    return c == u'\r' || c == u'\n';
}

} // namespace

QStringList lire_items(QStringView texte) {
    QStringList items;
    const qsizetype n = texte.size();
    qsizetype i = 0;
    // True right after a ",": the next line end then closes an (empty) item instead of being a
    // mere empty line.
    bool item_attendu = false;
    while (i < n) {
        while (i < n && blanc(texte[i]))
            ++i;
        if (i >= n) break;
        const QChar c = texte[i];
        if (fin_de_ligne(c)) {
            if (item_attendu) items << QString();
            item_attendu = false;
            i += (c == u'\r' && i + 1 < n && texte[i + 1] == u'\n') ? 2 : 1;
            continue;
        }
        if (c == u',') {
            items << QString();
            item_attendu = true;
            ++i;
            continue;
        }
        if (c == u'"') {
            const qsizetype debut = i + 1;
            qsizetype fin = debut;
            while (fin < n && texte[fin] != u'"' && !fin_de_ligne(texte[fin]))
                ++fin;
            items << texte.mid(debut, fin - debut).toString();
            i = fin;
            if (i < n && texte[i] == u'"') ++i;
            // Whatever follows the closing quote on the line belongs to no item.
            while (i < n && texte[i] != u',' && !fin_de_ligne(texte[i]))
                ++i;
        } else {
            const qsizetype debut = i;
            while (i < n && texte[i] != u',' && !fin_de_ligne(texte[i]))
                ++i;
            qsizetype fin = i;
            while (fin > debut && blanc(texte[fin - 1]))
                --fin;
            items << texte.mid(debut, fin - debut).toString();
        }
        // The item is taken; a following "," opens the next one.
        if (i < n && texte[i] == u',') {
            item_attendu = true;
            ++i;
        } else {
            item_attendu = false;
        }
    }
    if (item_attendu) items << QString();
    return items;
}
