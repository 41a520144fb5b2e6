#pragma once
// The province panel docked at the left edge of the main window (objectName "Picture1"): five
// tabbed pages of controls bound to the columns of the province table, and the selection bar.
// What a control shows and what it writes are decided in core/province/affichage.h and
// core/province/edition_panneau.h; this class only wires those rules to the widgets.

#include "core/province/affichage.h"
#include "core/province/edition_panneau.h"

#include <QHash>
#include <QList>
#include <QWidget>
#include <array>
#include <span>
#include <vector>

class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabBar;
class document_provinces;

class panneau_province : public QWidget {
    Q_OBJECT
public:
    // The panel knows the document and the language texts only: it learns of changes by the
    // document's signals, and no other window tells it anything.
    panneau_province(document_provinces& document, const catalogue_langue& langue,
                     QWidget* parent = nullptr);
    ~panneau_province() override;

    // Fills the captions, codes and lists from the language tables (at start-up, and whenever
    // the document tells that the language file was read).
    void remplir_depuis_langue();
    // Shows in every control the value that the selected provinces share.
    void affiche_selection();
    // Reads the id list, sets the selection flags, repaints the maps, refreshes the panel.
    void lire_selection(const QString& texte);
    // The action of "Effacer": empties the selection box, then reads it (nothing selected).
    void effacer_selection();
    // The selection box: it shows the document's selection however it was made, as a list
    // that it reads back as the same selection.
    QPlainTextEdit* boite_selection() const { return selection_; }
    // Writes the text box that the user changed and has not left yet, as leaving it would: the
    // selection about to change must receive what was typed for it.
    void ecrire_saisie_en_cours();

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    struct groupe_options {
        QString nom;
        QButtonGroup* groupe = nullptr;
        std::vector<QRadioButton*> boutons; // by index
        table_langue catalogue_langue::*table = nullptr;
    };
    struct boite_texte {
        QLineEdit* boite = nullptr;
        int colonne = -1;
        bool modifiee = false; // changed by the user since the panel last showed it
    };
    struct boite_decimale {
        const paire_decimale* paire = nullptr;
        QLineEdit* boite = nullptr;
        QSlider* curseur = nullptr;
    };
    struct liste_combo {
        QComboBox* combo = nullptr;
        table_langue catalogue_langue::*table = nullptr;
        int colonne = -1;
    };

    void construire();
    // A group box named after its page and number, added to `dans`.
    QGroupBox* groupe(QBoxLayout* dans, QStringView page, int n, const char16_t* legende);
    void ajouter_options(QGroupBox* g, QStringView nom, bool en_ligne = false);
    QLineEdit* ajouter_texte(QBoxLayout* l, const QString& nom);
    QCheckBox* ajouter_case(QBoxLayout* l, const QString& nom, const QString& legende);
    void ajouter_combo(QGroupBox* g, const QString& nom, int colonne);
    QLabel* ajouter_etiquette(QBoxLayout* l, const QString& nom);
    void ajouter_decimale(QGroupBox* g, const paire_decimale& paire, const QString& moins,
                          const QString& plus);
    QWidget* construire_population();
    QWidget* construire_terrain();
    QWidget* construire_economie();
    QWidget* construire_colonie();
    QWidget* construire_coordonnees();

    void changer_onglet(int index);
    // Cells changed by an action that is not the panel's own: the columns they touch in the
    // selection shown again, from the values already shown for the others.
    void cellules_changees(const QList<int>& ids, const QList<int>& colonnes);
    // Shows the values of `valeurs_` in the controls of the columns marked.
    void montrer_colonnes(const std::array<bool, nb_colonnes>& colonnes);
    void montrer_texte(QLineEdit* b, const QString& texte);
    // A number box whose text is not a number shows it in red, the reason as its tooltip.
    void marquer_nombre(const boite_texte& b);
    void montrer_option(groupe_options& g, int index);
    void option_pressee(const groupe_options& g, int index);
    void case_pressee(QCheckBox* c);
    void texte_valide(boite_texte& b);
    void decimale_validee(boite_decimale& d);
    void curseur_relache(boite_decimale& d);
    void combo_choisi(const liste_combo& l, int ligne);
    void variante_cliquee(QLabel* etiquette);
    // One user action: the writes into every selected province, as one step.
    void ecrire(std::span<const ecriture> ecritures);
    void ecrire(const QString& valeur, int colonne);

    document_provinces& document_;
    const catalogue_langue& langue_;

    QTabBar* onglets_ = nullptr;
    std::vector<QWidget*> pages_;
    QPlainTextEdit* selection_ = nullptr;
    std::vector<groupe_options> groupes_;
    std::vector<boite_texte> textes_;
    std::vector<boite_decimale> decimales_;
    std::vector<liste_combo> combos_;
    // The lines of each combo column's codes, as its list holds them.
    std::array<lignes_codes, nb_colonnes> lignes_codes_;
    // Every control by objectName, and the press targets by object.
    QHash<QString, QWidget*> controles_;
    QHash<QObject*, std::pair<int, int>> options_; // button -> (group, index)
    QHash<QObject*, QCheckBox*> cases_;
    QHash<QObject*, int> boites_;    // text box -> index in textes_
    bool ecriture_en_cours_ = false; // while this panel writes into the document
    bool lecture_boite_ = false;     // while the selection box's own text is being selected
    // What the controls show: the shared values of the selection `selection_montree_`, whole
    // while `montrees_sures_`; the columns whose cells in that selection changed since
    // (by the panel's own writes, which it does not show again) are marked in `a_revoir_`.
    std::array<QString, nb_colonnes> valeurs_;
    drapeaux_selection selection_montree_;
    std::array<bool, nb_colonnes> a_revoir_{};
    bool montrees_sures_ = false;
};
