#pragma once
// The language file and the one caption lookup used by every window.

#include "core/lang/catalogue_langue.h"

#include <optional>

// The text of the last "MENU_" entry whose code matches `code` (exactly, or without regard to
// case), or nothing when no entry matches: the control then keeps its built-in caption.
std::optional<QString> legende(const catalogue_langue& langue, QStringView code, bool exact);

#include "common/fichiers.h"

#include <QStringList>

// Reads the language file `nom_fichier` of the program folder into the language tables, then
// copies the status texts into `bar` and the message texts into `textes_mess`. Every table is
// emptied first, so a missing file leaves them all empty; a message that the file does not
// give (or gives without text) is the carried file's of the language asked for. A record whose code
// would go into a province cell but could break the province file (see `code_enregistrable`) takes
// its place in the table with an empty code and text, and its key and text are added to `refuses`,
// one line each, for the warning after start-up.
resultat_fichier lire_langue(catalogue_langue& catalogue, const QString& dossier_programme,
                             const QString& nom_fichier, QStringList* refuses = nullptr);
// Whether an option or combo code can be written into a province cell: no ";" (it would add a
// field), no line break (it would cut the line) and only characters of the code page.
bool code_enregistrable(QStringView code);
// The language files offered by the Langue menu: the first ten names of the folder, in name
// order, whose extension (from the first ".") is "lng" without regard to case.
QStringList fichiers_langue(const QString& dossier);

// Keys of the program's own error messages. Their texts carry "%1", "%2" for what the caller
// fills in with QString::arg.
// A file cannot be read: %1 the path, %2 the system's reason.
inline const QString erreur_fichier_illisible = QStringLiteral("ERREUR_fichier_illisible");
// A file cannot be written: %1 the path, %2 the system's reason.
inline const QString erreur_fichier_non_ecrit = QStringLiteral("ERREUR_fichier_non_ecrit");
// Sprite definition files named in "config.txt" were left out: %1 the list, one line per file
// or item (a language file cannot hold a line break, so the caller starts the list with "\n").
inline const QString erreur_spr_illisibles = QStringLiteral("ERREUR_spr_illisibles");
// A name holding a double quote is refused (it would break "config.txt").
inline const QString erreur_guillemet = QStringLiteral("ERREUR_guillemet");
// The language file is missing: %1 the file name. The windows keep their built-in captions.
inline const QString erreur_langue_absente = QStringLiteral("ERREUR_langue_absente");
// A bitmap cannot be loaded: %1 the path.
inline const QString erreur_bitmap_illisible = QStringLiteral("ERREUR_bitmap_illisible");
// A sprite set name is already taken by a set or a loaded sprite file: %1 the name.
inline const QString erreur_nom_gfx_utilise = QStringLiteral("ERREUR_nom_gfx_utilise");
// Parts of a sprite definition file added in the graphics dialog were left out: %1 one line
// per item.
inline const QString erreur_spr_partiel = QStringLiteral("ERREUR_spr_partiel");
// The Y coordinate of the map files dialog does not fit a 16-bit integer.
inline const QString erreur_coordonnee_y = QStringLiteral("ERREUR_coordonnee_y");
// Records of the language file whose code could break the province file were left out: %1
// the list, one line per record (the caller starts it with "\n").
inline const QString erreur_codes_refuses = QStringLiteral("ERREUR_codes_refuses");
// Lines of "config.txt" with fewer than three items were skipped: %1 the list, one line each
// (the caller starts it with "\n").
inline const QString erreur_lignes_reglages = QStringLiteral("ERREUR_lignes_reglages");
// A path chosen in the chooser holds a character that config.txt cannot hold: %1 the path.
inline const QString erreur_chemin_hors_code = QStringLiteral("ERREUR_chemin_hors_code");
// The X coordinate of the map files dialog is not finite or lies too far out.
inline const QString erreur_coordonnee_x = QStringLiteral("ERREUR_coordonnee_x");

// Why a bitmap cannot be read (the overlay's bitmaps and the maps): no such file; the file
// cannot be opened (%1 the system's reason); reading stopped (%1 the system's reason); not an
// image; the file cut short (%1 its bytes, %2 the bytes its header needs); too large (%1 x %2
// pixels, %3 the gigabytes needed, %4 the most allowed).
inline const QString erreur_bitmap_introuvable = QStringLiteral("ERREUR_bitmap_introuvable");
inline const QString erreur_bitmap_ouverture = QStringLiteral("ERREUR_bitmap_ouverture");
inline const QString erreur_bitmap_lecture = QStringLiteral("ERREUR_bitmap_lecture");
inline const QString erreur_bitmap_inconnu = QStringLiteral("ERREUR_bitmap_inconnu");
inline const QString erreur_bitmap_tronque = QStringLiteral("ERREUR_bitmap_tronque");
inline const QString erreur_bitmap_trop_grand = QStringLiteral("ERREUR_bitmap_trop_grand");
// A line of the maps' warning: %1 the map's caption, %2 its path, %3 the reason.
inline const QString erreur_carte_illisible = QStringLiteral("ERREUR_carte_illisible");
// A map whose size is not the id map's: %1 caption, %2 path, %3 x %4 its size, %5 x %6 the id
// map's.
inline const QString erreur_carte_autre_taille = QStringLiteral("ERREUR_carte_autre_taille");
// "Ouvrir cartes" while the maps are being opened.
inline const QString erreur_cartes_en_cours = QStringLiteral("ERREUR_cartes_en_cours");
// The decoding failed after the shown maps were let go: the map window is closed.
inline const QString erreur_cartes_perdues = QStringLiteral("ERREUR_cartes_perdues");
// Saving when no province file has been read since start-up: asks whether to write a file of
// empty provinces.
inline const QString question_provinces_vides = QStringLiteral("ERREUR_provinces_vides");

// The caption of the Cancel button of the closing question. Its own record: the captions'
// table ("MENU_") has no free entry left.
inline const QString bouton_annuler = QStringLiteral("ERREUR_bouton_annuler");

// The captions of the button that shows and hides the details of a long message.
inline const QString bouton_details_montrer = QStringLiteral("ERREUR_details_montrer");
inline const QString bouton_details_cacher = QStringLiteral("ERREUR_details_cacher");
// A cell longer than a text box holds is shown read-only, cut: %1 its length in characters.
inline const QString erreur_cellule_trop_longue = QStringLiteral("ERREUR_cellule_trop_longue");

// The questions of the saves and reads, and their buttons.
// Edits not saved when another file is about to be read: %1 the current file's name.
inline const QString question_enregistrer_avant =
    QStringLiteral("ERREUR_question_enregistrer_avant");
// A save through the chooser onto an existing file other than the current one: %1 the path.
inline const QString question_remplacer = QStringLiteral("ERREUR_question_remplacer");
// The folder takes no new file: %1 the file's name, %2 where its old bytes are kept.
inline const QString question_sur_place = QStringLiteral("ERREUR_question_sur_place");
// The game's layout would drop what the file holds: %1 the path, %2 the counts (see the
// "INFO_" parts below, the ones that are not zero).
inline const QString question_non_garde = QStringLiteral("ERREUR_question_non_garde");
inline const QString bouton_enregistrer_quand_meme =
    QStringLiteral("ERREUR_bouton_enregistrer_quand_meme");
// The file was changed by another program: %1 the path, %2 the edits that reading it loses.
inline const QString question_fichier_change = QStringLiteral("ERREUR_question_fichier_change");
inline const QString bouton_ecraser = QStringLiteral("ERREUR_bouton_ecraser");
inline const QString bouton_relire = QStringLiteral("ERREUR_bouton_relire");

// The recovery journal cannot be written: %1 its path, %2 the system's reason.
inline const QString erreur_journal_ecriture = QStringLiteral("ERREUR_journal_ecriture");
// The file a journal's edits were made to cannot be read: %1 the file, %2 the reason, %3 the
// name the journal is kept under.
inline const QString erreur_journal_fichier = QStringLiteral("ERREUR_journal_fichier");
// tavelmoor.ini could not be read and was set aside: %1 its path, %2 the reason, %3 the path
// it is kept under.
inline const QString erreur_retenus_mis_de_cote = QStringLiteral("ERREUR_retenus_mis_de_cote");
// Map sets of tavelmoor.ini whose coordinates were refused: %1 the lines (the caller starts the
// list with "\n").
inline const QString erreur_retenus_refuses = QStringLiteral("ERREUR_retenus_refuses");
// The reason given when a file holds no province line (shown after "cannot be read").
inline const QString erreur_pas_de_province = QStringLiteral("ERREUR_pas_de_province");

// A long value quoted by a message, cut: %1 its beginning, %2 its length in characters.
inline const QString erreur_valeur_coupee = QStringLiteral("ERREUR_valeur_coupee");
// A value as a message quotes it: its invisible characters made visible, and a long value cut
// after its first characters, with its length, so that a refusal stays readable.
QString valeur_montree(const catalogue_langue& langue, QStringView valeur);

// The language text of an error key (the last "ERREUR_" record with that code, without regard
// to case), found as `texte_record` finds it. Unknown keys without a record give an empty
// text.
QString texte_erreur(const catalogue_langue& langue, const QString& code);

// Keys of the program's own notices, with "%1", "%2"... filled in by the caller.
// After a read: %1 the number of provinces, %2 the path (or, in the status bar, the file's name).
inline const QString info_provinces_lues = QStringLiteral("INFO_provinces_lues");
// After a save: %1 the path (or the file's name).
inline const QString info_enregistre = QStringLiteral("INFO_enregistre");
// After a read that met what the save in the game's layout does not keep: %1 the counts that
// are not zero, each worded by its own part: %1 lines left out, %1 lines with fields after the
// 59th, %1 values of fields 56 to 58.
inline const QString info_non_garde = QStringLiteral("INFO_non_garde");
// The same in a few words, for the status bar; its tooltip gives the whole notice.
inline const QString info_non_garde_court = QStringLiteral("INFO_non_garde_court");
inline const QString info_lignes_ecartees = QStringLiteral("INFO_lignes_ecartees");
inline const QString info_champs_en_plus = QStringLiteral("INFO_champs_en_plus");
inline const QString info_valeurs_56_58 = QStringLiteral("INFO_valeurs_56_58");
// After a save keeping the file's layout: %1 provinces whose edits the file has no line or
// field for, %2 the path.
inline const QString info_sans_place = QStringLiteral("INFO_sans_place");
// Port mode, once the port is placed: the next click chooses its sea province.
inline const QString info_port_mer = QStringLiteral("INFO_port_mer");
// The same, for one province.
inline const QString info_sans_place_une = QStringLiteral("INFO_sans_place_une");

// The recovery journal. The question at the start: %1 the number of edits, %2 the file's name,
// %3 the time of the reading or last save, %4 the time of the last edit.
inline const QString info_journal_question = QStringLiteral("INFO_journal_question");
// Added to the question when the file on disk is no longer the one the edits were made to.
inline const QString info_journal_change = QStringLiteral("INFO_journal_change");
// Added to the question: %1 edits the journal holds spoilt.
inline const QString info_journal_perdus = QStringLiteral("INFO_journal_perdus");
// After a restore onto a changed file: %1 the file, %2 the cells, one a line.
inline const QString info_journal_differences = QStringLiteral("INFO_journal_differences");
// One such cell: %1 the province, %2 the column, %3 the text the edits found, %4 the text now.
inline const QString info_journal_cellule = QStringLiteral("INFO_journal_cellule");
// The status bar after a restore: %1 edits, %2 the path.
inline const QString info_journal_restaure = QStringLiteral("INFO_journal_restaure");

// The language text of a notice key ("INFO_" records), found as `texte_record` finds it.
QString texte_info(const catalogue_langue& langue, const QString& code);
