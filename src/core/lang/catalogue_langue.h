#pragma once
// The texts read from the language file: the code and text tables of the province values, the
// captions, the messages and the program's own records. One catalogue is read at start-up and
// whenever the language changes; every window looks its texts up in it.

#include <QString>
#include <array>
#include <vector>

// One (code, text) pair of a language table.
struct paire_langue {
    QString code;
    QString texte;
};

// A language table of fixed capacity; entries that the file does not supply stay empty.
struct table_langue {
    explicit table_langue(int capacite_) : entrees(size_t(capacite_)) {}
    std::vector<paire_langue> entrees;
    int nb = 0;
    int capacite() const { return int(entrees.size()); }
};

// The numbered messages of the language file ("mess1".."mess18" records), named by what they
// say.
enum class message_numerote : int {
    efficacite_hors_bornes = 1,
    ferocite_hors_bornes,
    sans_villes,
    sans_armees,
    sans_ports,
    sans_manufactures,
    selection_refusee,
    armees_pleines,
    manufactures_pleines,
    ports_pleins,
    villes_pleines,
    terrains_incomplets,
    rien_choisi,
    deux_coordonnees,
    lire_provinces,
    cartes_requises,
    enregistrer_avant_quitter,
    nouvelle_langue,
};
inline constexpr int nb_messages_numerotes = int(message_numerote::nouvelle_langue);

struct catalogue_langue {
    table_langue cultures{109}, religions{11}, productions{21}, continents{5}, regions{58},
        aires{150}, terrains{7}, climats{9}, tots{3}, dcs{10}, tols{10}, cots{9}, serges{2},
        menus{128}, messages{18}, mess{7};
    std::array<QString, 3> oceans{};
    int nb_oceans = 0;
    QString texte_cote, texte_producplus;
    // mess1..mess18 at indexes 1..18, bar(1)..bar(7) at indexes 1..7 (index 0 unused); a
    // message is asked for by its name.
    std::array<QString, nb_messages_numerotes + 1> textes_mess{};
    const QString& message(message_numerote m) const { return textes_mess[size_t(m)]; }
    QString& message(message_numerote m) { return textes_mess[size_t(m)]; }
    std::array<QString, 8> bar{};
    // Texts of the program's own error messages ("ERREUR_" records), see `texte_erreur`.
    // Room for every record the shipped files hold (28) and more to come.
    table_langue erreurs{64};
    // Texts of the program's own notices ("INFO_" records), see `texte_info`.
    table_langue infos{16};
    // Texts of the checks, the find and the placement of missing positions ("VERIF_" records).
    table_langue verifs{48};
    // Names of the history's steps ("ETAPE_" records), see `texte_etape`.
    table_langue etapes{64};
    // Texts of the province table dock: column captions and its messages ("TABLEAU_" records).
    table_langue textes_tableau{96};
    // Texts of the scripts, the calculator and select by expression ("SCRIPT_" records).
    table_langue textes_script{64};
    // Texts of the comparison and the merge of province files ("COMPARER_" records).
    table_langue textes_comparer{32};
    // Texts of the coloured map: its menu, its legend and its classes ("THEME_" records).
    table_langue textes_theme{32};
    // The copy of a shipped language file that the program carries, whose texts stand in for
    // the records the file read lacks: English, unless a French file was asked for. Null
    // before any reading: the carried French file then stands in.
    const catalogue_langue* integre = nullptr;
};

// The text of the last record of `table` whose code is `code` (without its prefix, without
// regard to case), else that of the carried catalogue (the French one before any reading);
// empty when neither has one. Every lookup of the program's own texts goes through it.
QString texte_record(const catalogue_langue& catalogue, table_langue catalogue_langue::*table,
                     QStringView code);
