#pragma once
// The 2018 provinces of a benchmark with every cell filled, with values that differ as a real
// table's do, and language lists whose codes the cells use.

#include "core/province/colonnes.h"
#include "core/session/etat_application.h"

inline void remplir_table_langue(table_langue& t, const QString& prefixe) {
    for (int k = 0; k < t.capacite(); ++k)
        t.entrees[size_t(k)] = {prefixe + QString::number(k),
                                QStringLiteral("%1 texte %2").arg(prefixe).arg(k)};
    t.nb = t.capacite();
}

// `plus_varie`: accented names whose order a sort must fold, codes of the area and goods lists
// too, and numbers with a decimal; otherwise plain names and whole numbers under 100.
inline void remplir_provinces(etat_application& etat, bool plus_varie) {
    remplir_table_langue(etat.cultures, QStringLiteral("cul"));
    remplir_table_langue(etat.religions, QStringLiteral("rel"));
    remplir_table_langue(etat.regions, QStringLiteral("reg"));
    if (plus_varie) {
        remplir_table_langue(etat.aires, QStringLiteral("aire"));
        remplir_table_langue(etat.productions, QStringLiteral("prod"));
    }
    const QString noms[] = {QStringLiteral("Évreux"), QStringLiteral("paris"),
                            QStringLiteral("Zürich"), QStringLiteral("arles"),
                            QStringLiteral("Île")};
    for (int id = 1; id <= id_max; ++id)
        for (int c = 0; c < nb_colonnes; ++c) {
            QString v;
            switch (c) {
            case col::nom_province:
            case col::nom_ville:
                v = plus_varie ? noms[id % 5] + QString::number(id * 7919 % 2018)
                               : QStringLiteral("Province %1").arg(id * 7919 % 2018);
                break;
            case col::culture:
                v = QStringLiteral("cul%1").arg(id % 109);
                break;
            case col::religion:
                v = QStringLiteral("rel%1").arg(id % 11);
                break;
            case col::région:
                v = QStringLiteral("reg%1").arg(id % 58);
                break;
            case col::aire:
                v = plus_varie ? QStringLiteral("aire%1").arg(id % 150)
                               : QString::number((id * 37 + c) % 100);
                break;
            case col::production:
                v = plus_varie ? QStringLiteral("prod%1").arg(id % 21)
                               : QString::number((id * 37 + c) % 100);
                break;
            case col::cote:
                v = id % 2 ? QStringLiteral("coastal") : QStringLiteral("inland");
                break;
            default:
                v = plus_varie ? QString::number((id * 37 + c) % 1000 / 10.0)
                               : QString::number((id * 37 + c) % 100);
            }
            etat.document.remplir(id, c, v);
        }
}
