#pragma once
// The main window: menus, the docked province panel, the MDI area that holds the map window,
// and the status bar. Its handlers are spread over several files by subsystem:
//   MDIForm1.cpp            the window, its menus and status bar
//   MDIForm1_demarrage.cpp  start-up, shutdown, Langue menu, file commands, about box
//   MDIForm1_graphisme.cpp  `options`, the Graphisme items, "Emplacement gfx"
//   MDIForm1_cartes.cpp     "Ouvrir cartes", the Carte and Mode menus, map repaints
//   MDIForm1_fichiers.cpp   the direct and layout-keeping saves, reading a file given from
//                           outside, shortcuts, the title and the status bar's notices
//   MDIForm1_retenus.cpp    the recent files and the choices kept from one run to the next
//   MDIForm1_comparer.cpp   "Comparer avec…" and its dock of differences
//   MDIForm1_journal.cpp    the recovery journal: the question at the start, the restore

#include "core/session/etat_application.h"
#include "ui/map/Form1.h"

#include <QMainWindow>
#include <QPointer>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class apercu_carte;
class comparaison_document;
class dock_differences;
class journal_provinces;
class outils_provinces;
class theme_carte;
class theme_ui;
class panneau_province;
class scripts_fenetre;

class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIForm1(etat_application& etat, QWidget* parent = nullptr);
    ~MDIForm1() override;

    etat_application& etat() { return etat_; }

    // Start-up in its documented order; run once before the window is first shown.
    void form_load();
    // Shutdown: the save question, "config.txt" rewritten. Run by closing or "Quitter"; false
    // when the user chose to go back to the editor (nothing was written then).
    bool form_unload();

    // The menu item or menu of that objectName (for example "ville_graph(2)").
    QAction* action(const QString& nom) const;
    QMenu* menu(const QString& nom) const;
    QMdiArea* zone_mdi() const { return zone_; }
    panneau_province* panneau() const { return panneau_; }
    Form1* form1() const { return form1_; }
    // The province index, the checks, the placement of missing positions.
    outils_provinces* outils() const { return outils_; }
    // The thematic map: the column the map is coloured by, its classes and colours.
    theme_carte& theme() const;
    theme_ui* couleurs() const { return couleurs_; }
    // The calculator, select by expression and the scripts.
    scripts_fenetre* scripts() const { return scripts_; }
    QLabel* barre(int n) const; // Bar(1), Bar(2), Bar(3)
    // A notice at the right of the status bar (Bar(message)), with a tooltip that may say more.
    void montrer_message(const QString& texte, const QString& infobulle = {});

    // Rebuilds the Graphisme menu and the position-entry items from the sprite sets.
    void options();
    // The maps opened: item 1 of every kind whose item is enabled, and the drawings' item when
    // enabled, get their marks.
    void choisir_premiers_ensembles();
    // Sets the check marks of the Carte, Mode and Graphisme items from the choices held by the
    // window and the state: the menus show the choices, they do not hold them.
    void montrer_choix();
    // The Carte item checked: 1, 2, 3 (Carte Id), or another number for none. It outlives the
    // map window, which is handed it when made again.
    int carte_montree() const { return carte_montree_; }
    // Checks Carte item `numero` (or none) without showing its picture; the map window marks
    // that picture from now on.
    void cocher_carte(int numero);
    void montrer_choix_graphisme();
    // Asks Picture2, Picture1 and Picture_id to repaint, when the map window exists.
    void repeindre_cartes();
    // What a confirmed "Ouvrir cartes" does: the map window made anew from `carte1`, `carte2`
    // and `fichier_id`, the map menus enabled, the first sprite sets checked. False, with a
    // warning and nothing changed, when map 1 or the id map cannot be read; false, with the map
    // window closed, when their decoding fails once the old window has gone. Events keep
    // running while the maps are decoded, with a progress bar after a moment.
    bool afficher_cartes();
    // The panel's selection, run by the map click in the mode "normal" and by "Normal".
    void lire_selection(const QString& texte);
    // The map window's signals: its clicks select in the document, its pointer and zoom go
    // to the status bar; its shortcuts are the zoom items'.
    void brancher_carte(Form1& carte);

    // Menu handlers.
    void ouvrir_csv_click();
    void enregister_click();
    void quitter_click();
    void gfx_click();
    void ouvrir_cartes_click();
    void carte_click(int numero); // 1, 2 or 3 (Carte Id)
    void mode_click(const QString& mode);
    // Bar(1): what a click does in the current mode (the port's second click told apart).
    void dire_le_mode();
    void ville_graph_click(int index);
    void armée_graph_click(int index);
    void port_graph_click(int index);
    void manuf_graph_click(int index);
    void dessin_graph_click();
    void langues_click(int index);
    void propos_click();
    void enregistrer_direct_click();
    void enregistrer_tel_quel_click();
    // "Comparer avec…": the chooser, then `comparer_avec`.
    void comparer_click();
    // Compares the document with a province file and shows the dock of differences; false,
    // with a warning and the comparison left as it was, when the file cannot be read.
    bool comparer_avec(const QString& chemin);
    comparaison_document& comparaison() const { return *comparaison_; }

    // Reads a province file as a confirmed "Ouvrir" does once its file is chosen: with edits
    // not saved, first the question whether to save them (Yes saves as Save does; Cancel, or a
    // save that fails or is refused, reads nothing); then the table, the status bar's notice
    // (with what the game's layout would not keep), the title.
    bool lire_province(const QString& chemin);
    // Save (Ctrl+S): the current file written again, or the chooser when there is none. True
    // when the file was written.
    bool enregistrer_courant();
    // Reads the file named on the command line (the first argument after the program's).
    void lire_en_argument(const QStringList& arguments);
    // Once the window is up: the question when a journal of a run that did not end normally is
    // left, then the file named on the command line.
    void demarrer(const QStringList& arguments);
    // The question about a journal left, and the restore on Yes. True when it was restored.
    bool proposer_reprise();
    journal_provinces* journal() const { return journal_; }
    // What the windows show that a restore brings back: the selection, the maps, the map shown,
    // the mode, the zoom, the map's position and the table's filter.
    QList<QPair<QString, QString>> vue_courante() const;
    // Writes the view into the journal when it changed since it was last written (a timer
    // runs it every second).
    void noter_vue();
    // Bar(nom): the name of the province under the pointer.
    void nommer_province_pointee(int id);
    // The title: the program's name, the current file's name and the modified mark's place.
    void mettre_titre();
    // The title's modified mark from the history's clean state.
    void marquer_modifie();
    void recent_csv_click(int index);    // the recent province files, 0 the latest
    void recent_cartes_click(int index); // the recent map sets, 0 the latest

    // Remembered choices (MDIForm1_retenus.cpp): read at the end of start-up, written at
    // shutdown; a province file read or written, and maps confirmed, become recent.
    void lire_choix_fenetre();
    void ecrire_choix_fenetre();
    void fichier_province_retenu(const QString& chemin);
    void cartes_confirmees();

protected:
    void closeEvent(QCloseEvent* e) override;
    // Back at the front: the current file changed by another program meanwhile is noticed.
    void changeEvent(QEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    enum class issue_enregistrement { ecrit, annule, echec };
    // True when closing should offer to save.
    bool a_enregistrer() const;
    // False when no province file was read since start-up and the user, asked, declined to
    // write a file of empty provinces. Every way of saving asks it first.
    bool provinces_a_ecrire();
    // The save command's steps: the question when no file was read, the chooser, the writer.
    // `jusqu_au_bout`: after a failure, shown, the chooser comes again.
    issue_enregistrement enregistrer_choisi(bool jusqu_au_bout);
    // The read itself, without the question about the edits (which it drops).
    bool lire_province_sans_question(const QString& chemin);
    // The bytes of a province file, or false after the warning that says why not.
    bool octets_a_lire(const QString& chemin, QByteArray& octets);
    // The bytes read become the table, the current file and the notices.
    void prendre_octets_lus(const QString& chemin, QByteArray octets);
    // Every save of a province file: the questions it may need (replacing another file, the
    // file changed on disk, what the game's layout would drop, a folder that takes no new
    // file), the write, the notices. `choisi`: the path comes from the chooser.
    issue_enregistrement ecrire_province(const QString& chemin, bool tel_quel, bool choisi);
    // The current file changed by another program: the question, and reading it again when
    // so answered: unchanged, to be overwritten, or not to be written (read again, cancelled).
    enum class reponse_disque { inchange, ecraser, refuse };
    reponse_disque fichier_change_accepte(bool avant_ecriture);
    void verifier_fichier_courant();
    void creer_menus();
    void creer_menu_edition(QMenu* edition);
    // The language file was read: the menus, the docks' titles and the history's first line
    // take its texts (the other windows follow the document's signal themselves).
    void langue_lue();
    // The Annuler and Rétablir items name the step they would undo or redo.
    void nommer_etapes();
    void ajouter_items_fichier();
    void legender_items_fichier();
    // `complet`: the file holds every edit.
    void apres_enregistrement(const QString& chemin, bool tel_quel, bool complet = true);
    void creer_menu_recents(QMenu* fichier);
    void maj_menu_recents();
    QAction* ajouter_action(QMenu* menu, const QString& nom, const QString& legende,
                            bool cochable = false);

    etat_application& etat_;
    QMdiArea* zone_ = nullptr;
    panneau_province* panneau_ = nullptr;
    QPointer<Form1> form1_;
    // The map window's overview, docked here and gone with the window.
    QPointer<apercu_carte> apercu_;
    // Named again at every change of the history: kept here rather than looked up each time
    // among the window's hundreds of children.
    QPointer<QAction> annuler_, retablir_;
    int carte_montree_ = 1;
    outils_provinces* outils_ = nullptr;
    theme_ui* couleurs_ = nullptr;
    scripts_fenetre* scripts_ = nullptr;
    comparaison_document* comparaison_ = nullptr;
    dock_differences* differences_ = nullptr;
    void creer_comparaison();
    void legender_comparaison();
    journal_provinces* journal_ = nullptr;
    // A restore reads its file without starting a new journal.
    bool reprise_en_cours_ = false;
    bool echec_journal_dit_ = false;
    void journal_en_echec(const QString& chemin, const QString& raison);
    void retablir_vue(const QList<QPair<QString, QString>>& vue);
    QList<QPair<QString, QString>> vue_notee_;
    bool termine_ = false;
    bool en_fermeture_ = false;
    // The maps are being decoded (the window keeps running its events meanwhile).
    bool ouverture_cartes_ = false;
    // The question about the file changed on disk is on screen.
    bool verification_en_cours_ = false;
};
