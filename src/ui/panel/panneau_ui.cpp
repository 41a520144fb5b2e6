/*
 * Builds the panel that shows and edits the cells of the selected provinces, and keeps its
 * controls in step with the document. Document signals lead to affiche_selection or
 * cellules_changees, which compute the shared values in valeurs_ and hand the columns to
 * montrer_colonnes. User actions arrive through the event filter, signals and callbacks, and end
 * in ecrire, which calls changement with ecriture_en_cours_ raised so that the panel does not
 * refresh for its own edit. Controls are found by object name in controles_, or by index in
 * groupes_, textes_, combos_ and decimales_. The controls must be built before a signal is
 * connected, and typed text must be written before the selection changes.
 */
#include "ui/panel/panneau_ui.h"
#include "ui/panel/bouton_panneau.h"
#include "ui/panel/combo_panneau.h"
#include "ui/panel/curseur_panneau.h"
#include "ui/panel/etiquette_valeur.h"
#include "ui/panel/option_panneau.h"
#include "ui/panel/recherche_ui.h"

#include "core/lang/langue.h"
#include "core/province/affichage.h"
#include "core/province/document_provinces.h"
#include "core/province/edition.h"
#include "core/province/selection.h"
#include "core/province/textes_colonnes.h"
#include "core/province/validateur_cellule.h"
#include "core/tools/verification.h"
#include "ui/dialogs/messages_ui.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabBar>
#include <QVBoxLayout>
#include <QValidator>
#include <QWheelEvent>
#include <functional>

namespace {

constexpr int largeur_panneau = 450;

// How one group of option buttons is built. Button k is named nom(k) and keeps k as its id in the
// group, whatever its place on the page.
struct options_dessin {
    const char16_t* nom;
    // May exceed the number of captions: production has 21 buttons and no built-in caption, so
    // their text comes from the language tables.
    int nombre;
    std::vector<const char16_t*> legendes; // built-in captions, by index
    std::vector<int> ordre;                // stacking order from the top (index order if empty)
};

// Built once, on the first call. An ordre that is not empty must hold nombre entries with each
// index once, since the layout loop reads one entry per button. In religion, places 6 and 7 hold
// buttons 7 and 6, so "Sunnite" stands above "Shiite" while both keep their ids.
const std::vector<options_dessin>& tableaux_options() {
    static const std::vector<options_dessin> t = {
        {u"religion",
         11,
         {u"Catholique", u"Contre-Réforme", u"Réformé", u"Protestant", u"Hindouisme", u"Orthodoxe",
          u"Shiite", u"Sunnite", u"Païen", u"Confucianisme", u"Boudhisme"},
         {0, 1, 2, 3, 4, 5, 7, 6, 8, 9, 10}},
        {u"continent", 5, {u"Afrique", u"Amériques", u"Asie", u"Europe", u"Océanie"}, {}},
        {u"serge", 2, {u"O", u"N"}, {}},
        {u"climat",
         9,
         {u"Chaud (0)", u"(1)", u"(2)", u"(3)", u"(4)", u"(5)", u"(6)", u"(7)", u"Froid (8)"},
         {}},
        {u"terrain",
         7,
         {u"Plaine", u"Forêt", u"Montagne", u"Désert", u"Marais", u"Océan", u"Rivière"},
         {}},
        {u"production", 21, {}, {}},
        {u"cot",
         9,
         {u"Historique (5)", u"(4)", u"(3)", u"(2)", u"(1)", u"(0)", u"(-1)", u"(-2)",
          u"Non hist (-3)"},
         {}},
        {u"tot", 3, {u"Aucun", u"Portugal", u"Espagne"}, {}},
        {u"dc", 10, {}, {}},
        {u"dt", 10, {}, {}},
        {u"tol", 10, {}, {}},
    };
    return t;
}

// The panel's captions that the language file may replace, by their code; the control is the
// code's name without "MDIForm1." and without blanks.
const char16_t* const codes_legendes[] = {
    u"MDIForm1.Frame_population(1)",
    u"MDIForm1.Frame_population(2)",
    u"MDIForm1.Frame_population(3)",
    u"MDIForm1.Frame_population(4)",
    u"MDIForm1.Frame_population(5)",
    u"MDIForm1.Frame_population(6)",
    u"MDIForm1.Frame_population(7)",
    u"MDIForm1.Frame_population(8)",
    u"MDIForm1.Frame_population(9)",
    u"MDIForm1.Frame_colonie(1)",
    u"MDIForm1.Frame_colonie(2)",
    u"MDIForm1.Frame_colonie(3)",
    u"MDIForm1.Frame_colonie (4)",
    u"MDIForm1.Frame_colonie(5)",
    u"MDIForm1.Frame_colonie(6)",
    u"MDIForm1.Frame_colonie(7)",
    u"MDIForm1.Frame_economie (1)",
    u"MDIForm1.Frame_economie(2)",
    u"MDIForm1.Frame_economie(3)",
    u"MDIForm1.Frame_economie (4)",
    u"MDIForm1.Frame_coordonnées(1)",
    u"MDIForm1.Frame_coordonnées(2)",
    u"MDIForm1.Frame_coordonnées(3)",
    u"MDIForm1.Frame_coordonnées(4)",
    u"MDIForm1.Frame_coordonnées(5)",
    u"MDIForm1.Frame_coordonnées(6)",
    u"MDIForm1.Frame_coordonnées(7)",
    u"MDIForm1.Frame_coordonnées(8)",
    u"MDIForm1.Frame_terrain(1)",
    u"MDIForm1.Frame_terrain (2)",
    u"MDIForm1.Frame_terrain(4)",
    u"MDIForm1.Frame_terrain(5)",
    u"MDIForm1.Frame_terrain(6)",
    u"MDIForm1.Command1",
    u"MDIForm1.Command2",
};

// Makes the names under which controls are stored and looked up: u"religion" with 3 gives
// "religion(3)". Building and lookup must agree on this form to the letter.
QString indexe(QStringView nom, int k) {
    return nom.toString() + QStringLiteral("(%1)").arg(k);
}

// The two columns of a page, each filled from the top.
struct colonnes {
    QVBoxLayout* gauche;
    QVBoxLayout* droite;
};

// The parent layout takes ownership of the row and its columns. The columns land below whatever
// the parent already holds, so the moment of the call decides their place.
colonnes deux_colonnes(QBoxLayout* parent) {
    auto* rangee = new QHBoxLayout;
    rangee->setSpacing(4);
    auto* g = new QVBoxLayout;
    auto* d = new QVBoxLayout;
    g->setSpacing(2);
    d->setSpacing(2);
    // Both columns keep the same width whatever their captions.
    rangee->addLayout(g, 1);
    rangee->addLayout(d, 1);
    parent->addLayout(rangee);
    return {g, d};
}

// The page has no parent yet; construire puts it into the page area.
QWidget* nouvelle_page(const QString& nom) {
    auto* page = new QFrame;
    page->setObjectName(nom);
    page->setFrameShape(QFrame::NoFrame);
    return page;
}

// Installs a new vertical layout on w, with the same margin on its four sides. The widget must not
// have a layout yet: Qt does not replace an existing one.
QVBoxLayout* pile(QWidget* w, int marge = 6, int espace = 0) {
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(marge, marge, marge, marge);
    l->setSpacing(espace);
    return l;
}

// A page of the panel: its own stack, and the two columns its groups go to from the top.
struct page_colonnes {
    QWidget* page = nullptr;
    QVBoxLayout* pile = nullptr;
    QVBoxLayout* gauche = nullptr;
    QVBoxLayout* droite = nullptr;
};

// The page is left open for groups. finir_page has to be called once they are all in.
page_colonnes page_a_colonnes(const QString& nom) {
    page_colonnes pc;
    pc.page = nouvelle_page(nom);
    pc.pile = pile(pc.page, 0, 2);
    const colonnes c = deux_colonnes(pc.pile);
    pc.gauche = c.gauche;
    pc.droite = c.droite;
    return pc;
}

// The groups stay at the top of their columns, the columns at the top of the page.
QWidget* finir_page(const page_colonnes& pc) {
    // A stretch takes the room left below what was added before it, so a group added after this
    // point would sit at the bottom instead of following the others.
    pc.gauche->addStretch(1);
    pc.droite->addStretch(1);
    pc.pile->addStretch(1);
    return pc.page;
}

} // namespace

panneau_province::panneau_province(document_provinces& document, const catalogue_langue& langue,
                                   QWidget* parent)
    : QWidget(parent), document_(document), langue_(langue) {
    setObjectName(QStringLiteral("Picture1"));
    // Comes before the connections because their slots use selection_, the pages and the tables of
    // controls. No value is shown here: codes and lists stay empty until langue_lue arrives, and
    // cells are shown on the document's signals.
    construire();
    // The panel shows the current selection whenever it or its cells change, a file read
    // included, except for the edits it makes itself.
    // Whoever changes the selection, what was typed for the old one is written to it first,
    // and the box then names the new one (a list the user selected keeps the way it was
    // typed).
    connect(&document_, &document_provinces::selection_va_changer, this,
            &panneau_province::ecrire_saisie_en_cours);
    // lecture_boite_ is raised while lire_selection applies the box's own text; then the box is
    // left alone and only the values are shown again.
    connect(&document_, &document_provinces::selection_changee, this, [this] {
        if (!lecture_boite_) selection_->setPlainText(texte_ids(document_.selection()));
        affiche_selection();
    });
    connect(&document_, &document_provinces::langue_lue, this,
            &panneau_province::remplir_depuis_langue);
    connect(&document_, &document_provinces::table_lue, this, &panneau_province::affiche_selection);
    connect(&document_, &document_provinces::cellules_changees, this,
            &panneau_province::cellules_changees);
}

panneau_province::~panneau_province() = default;

// ---------------------------------------------------------------------------------------------
// Building the controls

void panneau_province::construire() {
    setFixedWidth(largeur_panneau);
    auto* racine = pile(this, 4, 4);

    auto* cadre = new QFrame(this);
    cadre->setObjectName(QStringLiteral("Frame1"));
    cadre->setFrameShape(QFrame::NoFrame);
    // controles_ is keyed by object name. The language captions and montrer_colonnes both find
    // their widgets there, so a control that is renamed or not inserted is passed over without a
    // message.
    controles_.insert(cadre->objectName(), cadre);
    auto* l_cadre = pile(cadre, 0, 0);
    onglets_ = new QTabBar(cadre);
    onglets_->setObjectName(QStringLiteral("TabStrip1"));
    onglets_->setExpanding(true);
    onglets_->setUsesScrollButtons(false);
    for (const char16_t* t : {u"Population", u"Terrain", u"Economie", u"Colonie", u"Coordonnées"})
        onglets_->addTab(QString::fromUtf16(t));
    l_cadre->addWidget(onglets_);
    controles_.insert(onglets_->objectName(), onglets_);

    auto* zone_pages = new QFrame(cadre);
    zone_pages->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    auto* grille = new QGridLayout(zone_pages);
    // The 3 pixels above and the 3 below are the 6 added to the tallest page's height further
    // down.
    grille->setContentsMargins(3, 3, 3, 3);
    // Must follow the order of the tabs above: changer_onglet shows the page whose index is the
    // tab's.
    pages_ = {construire_population(), construire_terrain(), construire_economie(),
              construire_colonie(), construire_coordonnees()};
    int hauteur = 0;
    for (QWidget* p : pages_) {
        p->setParent(zone_pages);
        // The pages share one cell of the grid, and visibility alone decides which one is seen.
        grille->addWidget(p, 0, 0);
        controles_.insert(p->objectName(), p);
        hauteur = std::max(hauteur, p->sizeHint().height());
    }
    // The tallest page sets the height, so that switching tabs never moves the selection bar.
    zone_pages->setMinimumHeight(hauteur + 6);
    l_cadre->addWidget(zone_pages, 1);
    racine->addWidget(cadre, 1);

    selection_ = new QPlainTextEdit(this);
    selection_->setObjectName(QString::fromUtf16(u"sélection"));
    // Room for four lines of text plus 12 pixels for the frame and margins: with a line spacing of
    // 16, the height is 4 * 16 + 12 = 76.
    selection_->setFixedHeight(selection_->fontMetrics().lineSpacing() * 4 + 12);
    selection_->installEventFilter(this); // Enter selects
    racine->addWidget(selection_);
    controles_.insert(selection_->objectName(), selection_);

    auto* barre = new QHBoxLayout;
    auto* choisir = new QPushButton(QString::fromUtf16(u"Sélectionner"), this);
    choisir->setObjectName(QStringLiteral("Command1"));
    auto* effacer = new QPushButton(QStringLiteral("Effacer"), this);
    effacer->setObjectName(QStringLiteral("Command2"));
    // The buttons take the focus on a click, so that a text box being left is written (into
    // the provinces selected until then) before the selection changes.
    choisir->setFocusPolicy(Qt::StrongFocus);
    effacer->setFocusPolicy(Qt::StrongFocus);
    barre->addWidget(choisir);
    barre->addWidget(new recherche_ui(document_, langue_, this), 1);
    barre->addWidget(effacer);
    racine->addLayout(barre);
    // These names are what remains of codes such as "MDIForm1.Command1" once the part up to the
    // dot is cut, which is how the language file reaches the two buttons.
    controles_.insert(choisir->objectName(), choisir);
    controles_.insert(effacer->objectName(), effacer);

    connect(choisir, &QPushButton::clicked, this,
            [this] { lire_selection(selection_->toPlainText()); });
    connect(effacer, &QPushButton::clicked, this, &panneau_province::effacer_selection);
    connect(onglets_, &QTabBar::currentChanged, this, &panneau_province::changer_onglet);
    // The first tab became current when it was added, before the connection above, so its page has
    // to be shown by hand. Without this call the five pages would lie on top of each other.
    changer_onglet(0);

    // setText does not emit textEdited, so this starting value does not count as typed and is not
    // written to a province.
    if (auto* taille = qobject_cast<QLineEdit*>(controles_.value(QStringLiteral("taille"))))
        taille->setText(QStringLiteral("1"));
}

// Makes a titled box, registers it as page(n) and adds it to the given layout. The number belongs
// to the name, not to the position: u"Frame_terrain" with 2 gives "Frame_terrain(2)", which the
// code "MDIForm1.Frame_terrain (2)" reaches after losing its prefix and its blank.
QGroupBox* panneau_province::groupe(QBoxLayout* dans, QStringView page, int n,
                                    const char16_t* legende) {
    auto* g = new QGroupBox(QString::fromUtf16(legende));
    g->setObjectName(indexe(page, n));
    controles_.insert(g->objectName(), g);
    dans->addWidget(g);
    return g;
}

// Adds the buttons of one group to the box and records them for display and for clicks. nom must
// be one of the names in tableaux_options, because the entry found is used at once. The box must
// not have a layout yet, as this method installs it.
void panneau_province::ajouter_options(QGroupBox* g, QStringView nom, bool en_ligne) {
    const auto& tableaux = tableaux_options();
    const auto it = std::find_if(tableaux.begin(), tableaux.end(),
                                 [&](const options_dessin& o) { return nom == o.nom; });
    groupe_options go;
    go.nom = nom.toString();
    go.table = table_codes_options(nom);
    go.groupe = new QButtonGroup(this);
    go.groupe->setExclusive(true);
    QBoxLayout* lg = en_ligne ? static_cast<QBoxLayout*>(new QHBoxLayout(g)) : pile(g);
    lg->setContentsMargins(6, 2, 6, 4);
    lg->setSpacing(en_ligne ? 16 : 0);
    for (int k = 0; k < it->nombre; ++k) {
        auto* b = new option_panneau(g);
        b->setObjectName(indexe(nom, k));
        // The code the button writes. It is empty until remplir_depuis_langue sets it;
        // option_pressee reads it to write, and montrer_colonnes compares it with the cell's
        // value.
        b->setProperty("code", QString());
        if (k < int(it->legendes.size())) b->setText(QString::fromUtf16(it->legendes[size_t(k)]));
        go.groupe->addButton(b, k);
        go.boutons.push_back(b);
        // The filter sees the mouse press before the button does. Writing hangs on that press and
        // not on a toggle signal, so checking a button from montrer_option writes nothing.
        b->installEventFilter(this);
        // The group is pushed to groupes_ after this loop, so the present size is the index it is
        // about to get. With two groups stored, the buttons of the third are recorded under 2.
        options_.insert(b, {int(groupes_.size()), k});
        controles_.insert(b->objectName(), b);
    }
    // Only the layout follows ordre; go.boutons stays in index order, which the codes and
    // montrer_option rely on.
    for (size_t i = 0; i < go.boutons.size(); ++i)
        lg->addWidget(go.boutons[it->ordre.empty() ? i : size_t(it->ordre[i])]);
    // Keeps the buttons of a horizontal group together at the left.
    if (en_ligne) lg->addStretch(1);
    groupes_.push_back(std::move(go));
}

// Adds a cell's text box. A name for which colonne_texte gives a negative number gets a plain box:
// it is registered by name, but what is typed in it is not tracked or written.
QLineEdit* panneau_province::ajouter_texte(QBoxLayout* l, const QString& nom) {
    auto* b = new QLineEdit;
    b->setObjectName(nom);
    b->setValidator(new validateur_cellule(b));
    l->addWidget(b);
    controles_.insert(nom, b);
    const int colonne = colonne_texte(nom);
    if (colonne >= 0) {
        // The lambdas keep the index, not a reference: textes_ grows while the pages are built,
        // and a push_back may move its elements.
        const int i = int(textes_.size());
        textes_.push_back({b, colonne, false});
        boites_.insert(b, i);
        b->installEventFilter(this);
        // textEdited comes from the user's typing and not from setText, so showing a cell does not
        // mark the box as modified.
        connect(b, &QLineEdit::textEdited, this, [this, i] {
            textes_[size_t(i)].modifiee = true;
            marquer_nombre(textes_[size_t(i)]);
        });
        // Enter writes at once and lowers modifiee, so leaving the box afterwards does not write
        // the text again. With a validator set, Qt emits returnPressed only for text the validator
        // accepts.
        connect(b, &QLineEdit::returnPressed, this,
                [this, i] { texte_valide(textes_[size_t(i)]); });
    }
    return b;
}

// Adds a check box whose clicks are caught by the event filter, as for the options, so setChecked
// can show a cell without writing it.
QCheckBox* panneau_province::ajouter_case(QBoxLayout* l, const QString& nom,
                                          const QString& legende) {
    auto* c = new case_panneau(legende);
    c->setObjectName(nom);
    l->addWidget(c);
    c->installEventFilter(this);
    // The key is the pointer as the event filter receives it, a QObject; the value gives the same
    // object back as a check box.
    cases_.insert(c, c);
    controles_.insert(nom, c);
    return c;
}

// Adds the drop-down list of one column. Its lines come from remplir_depuis_langue, out of the
// table recorded here for the column.
void panneau_province::ajouter_combo(QGroupBox* g, const QString& nom, int colonne) {
    auto* l = pile(g, 6, 0);
    l->setContentsMargins(6, 2, 6, 6);
    auto* c = new combo_panneau;
    c->setObjectName(nom);
    // The wheel gives it no focus either: passing over the panel leaves every box as it was.
    c->setFocusPolicy(Qt::StrongFocus);
    // The list's longest line must not widen the column.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(8);
    c->setMaxVisibleItems(20);
    l->addWidget(c);
    controles_.insert(nom, c);
    const int i = int(combos_.size());
    combos_.push_back({c, table_codes(colonne), colonne});
    // activated is emitted when the user picks a line, even the current one, and not by
    // setCurrentIndex. Displaying a value therefore writes nothing.
    connect(c, &QComboBox::activated, this,
            [this, i](int ligne) { combo_choisi(combos_[size_t(i)], ligne); });
}

// The object made must remain an etiquette_valeur although a QLabel is returned:
// construire_coordonnees casts it back to set its click.
QLabel* panneau_province::ajouter_etiquette(QBoxLayout* l, const QString& nom) {
    auto* e = new etiquette_valeur(nullptr);
    e->setObjectName(nom);
    l->addWidget(e);
    controles_.insert(nom, e);
    return e;
}

// Builds a slider and a text box that show the same cell. The address of paire is kept in
// decimales_, so the pair must outlive the panel.
void panneau_province::ajouter_decimale(QGroupBox* g, const paire_decimale& paire,
                                        const QString& moins, const QString& plus) {
    auto* l = pile(g, 6, 2);
    l->setContentsMargins(6, 2, 6, 6);
    auto* curseur = new curseur_panneau(Qt::Horizontal);
    // The box takes the pair's name and the slider the same name with "_s". montrer_colonnes finds
    // the box by name and reaches the slider through decimales_.
    curseur->setObjectName(paire.texte.toString() + QStringLiteral("_s"));
    curseur->setRange(curseur_min, curseur_max);
    curseur->setTickPosition(QSlider::TicksBelow);
    curseur->setTickInterval(paire.facteur == 4 ? 4 : 5);
    l->addWidget(curseur);
    controles_.insert(curseur->objectName(), curseur);

    auto* rangee = new QHBoxLayout;
    auto* gauche = new QLabel(QStringLiteral("-"));
    gauche->setObjectName(moins);
    auto* droite = new QLabel(QStringLiteral("+"));
    droite->setObjectName(plus);
    droite->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rangee->addWidget(gauche, 1);
    auto* boite = new QLineEdit;
    boite->setObjectName(paire.texte.toString());
    boite->setValidator(new validateur_cellule(boite));
    boite->setFixedWidth(70);
    boite->setAlignment(Qt::AlignCenter);
    rangee->addWidget(boite);
    rangee->addWidget(droite, 1);
    l->addLayout(rangee);
    controles_.insert(boite->objectName(), boite);
    controles_.insert(moins, gauche);
    controles_.insert(plus, droite);

    const int i = int(decimales_.size());
    decimales_.push_back({&paire, boite, curseur});
    // This box has no modified flag and no event filter: typed text is written on Enter, not on
    // leaving. The next change that cellules_changees shows puts the selection's value back in its
    // place.
    connect(boite, &QLineEdit::returnPressed, this,
            [this, i] { decimale_validee(decimales_[size_t(i)]); });
    // Writing waits for the mouse release, so dragging across ten positions makes one edit and not
    // ten.
    curseur->relache = [this, i] { curseur_relache(decimales_[size_t(i)]); };
}

QWidget* panneau_province::construire_population() {
    const page_colonnes pc = page_a_colonnes(QStringLiteral("Frame_population(0)"));
    const QStringView p = u"Frame_population";
    ajouter_options(groupe(pc.gauche, p, 1, u"Religion"), u"religion");
    // The numbers 1 to 9 tie each box to its caption code; the calls' order within a column sets
    // the place on the page.
    ajouter_combo(groupe(pc.gauche, p, 2, u"Culture"), QStringLiteral("culture"), col::culture);
    ajouter_texte(pile(groupe(pc.gauche, p, 3, u"Nom de la province"), 6, 0),
                  QStringLiteral("nom_province"));

    ajouter_options(groupe(pc.droite, p, 4, u"Continent"), u"continent");
    ajouter_combo(groupe(pc.droite, p, 5, u"Région"), QString::fromUtf16(u"région"), col::région);
    ajouter_combo(groupe(pc.droite, p, 6, u"Aire"), QStringLiteral("aire"), col::aire);
    ajouter_texte(pile(groupe(pc.droite, p, 7, u"Nom de la ville"), 6, 0),
                  QStringLiteral("nom_ville"));
    ajouter_options(groupe(pc.droite, p, 8, u"SERG"), u"serge", true);
    ajouter_texte(pile(groupe(pc.droite, p, 9, u"Manpow"), 6, 0), QStringLiteral("manpower"));
    return finir_page(pc);
}

QWidget* panneau_province::construire_terrain() {
    // Assembled by hand because page_a_colonnes would add the columns first, and the climate group
    // would then fall below them.
    page_colonnes pc;
    pc.page = nouvelle_page(QStringLiteral("Frame_terrain(0)"));
    pc.pile = pile(pc.page, 0, 2);
    const QStringView p = u"Frame_terrain";
    // The climate spans both columns, above them.
    ajouter_options(groupe(pc.pile, p, 2, u"Climat"), u"climat");
    const colonnes c = deux_colonnes(pc.pile);
    pc.gauche = c.gauche;
    pc.droite = c.droite;

    auto* lo = pile(groupe(pc.gauche, p, 4, u"Caractéristique océan"));
    lo->setContentsMargins(6, 2, 6, 4);
    const char16_t* oceans[] = {u"Glace", u"Tempête", u"Galères"};
    for (int k = 0; k < 3; ++k)
        ajouter_case(lo, indexe(u"océan", k), QString::fromUtf16(oceans[k]));
    QGroupBox* rivieres = groupe(pc.gauche, p, 6, u"Rivières adj (id)");
    // The rows count from 0 in the names and from 1 on screen: the label "1" stands beside the box
    // "rivière0". Each box sits in a small row of its own because ajouter_texte accepts a box
    // layout, not a grid.
    auto* grille = new QGridLayout(rivieres);
    for (int k = 0; k < 3; ++k) {
        auto* e = new QLabel(QString::number(k + 1));
        e->setObjectName(indexe(u"rivière_texte", k));
        controles_.insert(e->objectName(), e);
        grille->addWidget(e, k, 0);
        auto* rangee = new QHBoxLayout;
        ajouter_texte(rangee, QStringLiteral("rivière%1").arg(k));
        grille->addLayout(rangee, k, 1);
    }
    // Kept, filled and editable, but never shown.
    rivieres->setVisible(false);

    QGroupBox* terrain = groupe(pc.droite, p, 1, u"Type de terrain");
    ajouter_options(terrain, u"terrain");
    // The check box joins the layout that ajouter_options has just installed, so this call must
    // come second; before it, the group has no layout to cast. The production page does the same.
    ajouter_case(qobject_cast<QBoxLayout*>(terrain->layout()), QStringLiteral("cote"),
                 QString::fromUtf16(u"Côtier"));
    ajouter_texte(pile(groupe(pc.droite, p, 5, u"Modification taille"), 6, 0),
                  QStringLiteral("taille"));
    return finir_page(pc);
}

QWidget* panneau_province::construire_economie() {
    const page_colonnes pc = page_a_colonnes(QStringLiteral("Frame_economie(0)"));
    const QStringView p = u"Frame_economie";
    QGroupBox* production = groupe(pc.gauche, p, 1, u"Production");
    ajouter_options(production, u"production");
    ajouter_case(qobject_cast<QBoxLayout*>(production->layout()), QStringLiteral("production_plus"),
                 QStringLiteral("Augmentable"));

    ajouter_options(groupe(pc.droite, p, 3, u"Centre de commerce"), u"cot");
    ajouter_texte(pile(groupe(pc.droite, p, 2, u"Valeur de mine"), 6, 0), QStringLiteral("mine"));
    ajouter_texte(pile(groupe(pc.droite, p, 4, u"Revenus"), 6, 0), QStringLiteral("income"));
    return finir_page(pc);
}

QWidget* panneau_province::construire_colonie() {
    const page_colonnes pc = page_a_colonnes(QStringLiteral("Frame_colonie(0)"));
    const QStringView p = u"Frame_colonie";
    ajouter_options(groupe(pc.gauche, p, 1, u"Traité de Tordesillas"), u"tot");
    ajouter_options(groupe(pc.gauche, p, 2, u"Difficulté colonisation"), u"dc");
    ajouter_decimale(groupe(pc.gauche, p, 5, u"Efficacité natifs"), paire_efficacite,
                     QStringLiteral("Label4"), QStringLiteral("Label5"));
    ajouter_decimale(groupe(pc.gauche, p, 4, u"Férocité"), paire_ferocite, QStringLiteral("Label2"),
                     QStringLiteral("Label3"));

    ajouter_options(groupe(pc.droite, p, 6, u"Difficulté impl. compt"), u"dt");
    auto* rangee = new QHBoxLayout(groupe(pc.droite, p, 3, u"Nb guerriers natifs"));
    rangee->setContentsMargins(6, 6, 6, 6);
    ajouter_texte(rangee, QStringLiteral("natif"));
    // Caption only: this class does no multiplication between the box and the cell.
    auto* cent = new QLabel(QStringLiteral("*100"));
    cent->setObjectName(QStringLiteral("Label1"));
    controles_.insert(cent->objectName(), cent);
    rangee->addWidget(cent);
    ajouter_options(groupe(pc.droite, p, 7, u"Tolérance des natifs"), u"tol");
    return finir_page(pc);
}

QWidget* panneau_province::construire_coordonnees() {
    const page_colonnes pc = page_a_colonnes(QString::fromUtf16(u"Frame_coordonnées(0)"));
    QVBoxLayout* const gauche = pc.gauche;
    QVBoxLayout* const droite = pc.droite;
    const QStringView p = u"Frame_coordonnées";
    // One box of labels: its column, the number in its name, its built-in caption and the names of
    // its labels, from the top. The names are lookup keys for montrer_colonnes, and those of the
    // variant labels also lead variante_cliquee to their column.
    struct groupe_etiquettes {
        QVBoxLayout* colonne;
        int n;
        const char16_t* legende;
        std::vector<QString> etiquettes;
    };
    const groupe_etiquettes groupes[] = {
        {gauche, 1, u"Ville (X, Y)", {QStringLiteral("ville(0)"), QStringLiteral("ville(1)")}},
        {gauche,
         2,
         u"Armée (X, Y)",
         {QString::fromUtf16(u"armée(0)"), QString::fromUtf16(u"armée(1)")}},
        {gauche,
         3,
         u"Port (mer, X, Y)",
         {QStringLiteral("Port(0)"), QStringLiteral("portc(0)"), QStringLiteral("portc(1)")}},
        {gauche,
         4,
         u"Manufacture (X, Y)",
         {QStringLiteral("manufacture(0)"), QStringLiteral("manufacture(1)")}},
        {droite,
         5,
         u"Dessin 1 (X, Y, N°)",
         {QStringLiteral("dessin(0)"), QStringLiteral("dessin(1)"),
          QStringLiteral("dessin_c(39)")}},
        {droite,
         6,
         u"Dessin 2 (X, Y, N°)",
         {QStringLiteral("dessin(2)"), QStringLiteral("dessin(3)"),
          QStringLiteral("dessin_c(42)")}},
        {droite,
         7,
         u"Dessin 3 (X, Y, N°)",
         {QStringLiteral("dessin(4)"), QStringLiteral("dessin(5)"),
          QStringLiteral("dessin_c(45)")}},
        {droite,
         8,
         u"Dessin 4 (X, Y, N°)",
         {QStringLiteral("dessin(6)"), QStringLiteral("dessin(7)"),
          QStringLiteral("dessin_c(48)")}},
    };
    for (const groupe_etiquettes& ge : groupes) {
        auto* lg = pile(groupe(ge.colonne, p, ge.n, ge.legende), 6, 3);
        lg->setContentsMargins(6, 2, 6, 6);
        for (const QString& nom : ge.etiquettes) {
            auto* e = static_cast<etiquette_valeur*>(ajouter_etiquette(lg, nom));
            if (nom.startsWith(u"dessin_c(")) {
                // The variant labels write their number back into the selection on a click.
                e->setCursor(Qt::PointingHandCursor);
                e->clic = [this, e] { variante_cliquee(e); };
            }
        }
    }
    return finir_page(pc);
}

// ---------------------------------------------------------------------------------------------
// Tabs and language

void panneau_province::changer_onglet(int index) {
    // An index that matches no page, such as the -1 of a tab bar without a current tab, hides them
    // all.
    for (int n = 0; n < int(pages_.size()); ++n)
        pages_[size_t(n)]->setVisible(n == index);
}

void panneau_province::remplir_depuis_langue() {
    // The lists and codes change under the values shown: the next change shows them all.
    montrees_sures_ = false;
    for (groupe_options& g : groupes_) {
        const table_langue& t = langue_.*(g.table);
        // A group may have more buttons than its table has entries. The surplus buttons get an
        // empty text and an empty code: with 21 buttons and a capacity of 18, those are buttons 18
        // to 20.
        for (int k = 0; k < int(g.boutons.size()); ++k) {
            const paire_langue p = k < t.capacite() ? t.entrees[size_t(k)] : paire_langue{};
            g.boutons[size_t(k)]->setText(p.texte);
            g.boutons[size_t(k)]->setProperty("code", p.code);
        }
    }
    for (const liste_combo& l : combos_) {
        const QSignalBlocker bloque(l.combo);
        l.combo->clear();
        for (const paire_langue& p : (langue_.*(l.table)).entrees)
            l.combo->addItem(p.texte);
        // Rebuilt together with the list, since montrer_colonnes uses it to turn a cell's code
        // into a line of this very list.
        lignes_codes_[size_t(l.colonne)] = lignes_codes(langue_.*(l.table));
        l.combo->setCurrentIndex(-1);
    }
    for (int k = 0; k < 3; ++k)
        if (auto* c = qobject_cast<QCheckBox*>(controles_.value(indexe(u"océan", k))))
            c->setText(langue_.oceans[size_t(k)]);
    for (const char16_t* code : codes_legendes) {
        const QString cle = QString::fromUtf16(code);
        const std::optional<QString> texte = legende(langue_, cle, false);
        // A code that the language data does not give leaves the caption as it was.
        if (!texte) continue;
        // The text is looked up with the code as written, the control without its blanks:
        // "MDIForm1.Frame_colonie (4)" leads to "Frame_colonie(4)". A name with no control gives
        // null, which both casts below let through without effect.
        const QString nom = cle.mid(cle.indexOf(u'.') + 1).remove(u' ');
        QWidget* w = controles_.value(nom);
        if (auto* g = qobject_cast<QGroupBox*>(w))
            g->setTitle(*texte);
        else if (auto* b = qobject_cast<QPushButton*>(w))
            b->setText(*texte);
    }
    // The codes count tabs from 1 and the tab bar from 0: "MDIForm1.TabStrip1(1)" renames tab 0.
    for (int n = 1; n <= onglets_->count(); ++n)
        if (auto texte = legende(langue_, QStringLiteral("MDIForm1.TabStrip1(%1)").arg(n), false))
            onglets_->setTabText(n - 1, *texte);
    if (auto* c = qobject_cast<QCheckBox*>(controles_.value(QStringLiteral("cote"))))
        c->setText(langue_.texte_cote);
    if (auto* c = qobject_cast<QCheckBox*>(controles_.value(QStringLiteral("production_plus"))))
        c->setText(langue_.texte_producplus);
}

// ---------------------------------------------------------------------------------------------
// Showing the selection

void panneau_province::montrer_option(groupe_options& g, int index) {
    // No button selected must be possible, which an exclusive group does not allow.
    g.groupe->setExclusive(false);
    for (int k = 0; k < int(g.boutons.size()); ++k) {
        const QSignalBlocker bloque(g.boutons[size_t(k)]);
        g.boutons[size_t(k)]->setChecked(k == index);
    }
    // At most one button is checked by now, so the group can be exclusive again for the user's
    // clicks.
    g.groupe->setExclusive(true);
}

void panneau_province::montrer_texte(QLineEdit* b, const QString& texte) {
    // A text box holds at most maxLength() characters and cuts a longer text: shown so, a cell
    // must not be written back, so the box is read-only and its tooltip says why.
    const bool trop_long = texte.size() > b->maxLength();
    b->setText(texte);
    // Set on each call, so a box locked by a long cell opens again when a shorter one is shown.
    // With Qt's default limit of 32767, a text of 32768 characters locks it.
    b->setReadOnly(trop_long);
    b->setToolTip(trop_long ? texte_erreur(langue_, erreur_cellule_trop_longue).arg(texte.size())
                            : QString());
}

// Colours the text and explains it in the tooltip when raison_pas_nombre gives a reason, and
// restores the default palette when it gives none. The mark is a warning alone: texte_valide
// passes the text on whether or not it is marked.
void panneau_province::marquer_nombre(const boite_texte& b) {
    if (b.boite->isReadOnly()) return; // its tooltip tells the cut cell
    const QString raison = raison_pas_nombre(langue_, b.colonne, b.boite->text());
    b.boite->setToolTip(raison);
    if (raison.isEmpty()) {
        b.boite->setPalette(QPalette());
        return;
    }
    QPalette p = b.boite->palette();
    p.setColor(QPalette::Text, couleur_probleme());
    b.boite->setPalette(p);
}

// Computes and shows each column anew. It also records which selection the values belong to and
// clears the pending columns, which is what lets cellules_changees update just a few columns later
// on.
void panneau_province::affiche_selection() {
    valeurs_ = valeurs_partagees(document_.table(), document_.selection());
    selection_montree_ = document_.selection();
    a_revoir_.fill(false);
    montrees_sures_ = true;
    std::array<bool, nb_colonnes> toutes;
    toutes.fill(true);
    montrer_colonnes(toutes);
}

// Refreshes as little as possible after an edit. Changed columns are collected in a_revoir_ when a
// shown province is concerned, then recomputed in valeurs_ and displayed. If the values no longer
// match the language tables or the selection, everything is shown anew instead.
void panneau_province::cellules_changees(const QList<int>& ids, const QList<int>& colonnes) {
    if (std::any_of(ids.begin(), ids.end(),
                    [this](int id) { return selection_montree_.choisie(id); }))
        for (int c : colonnes)
            a_revoir_[size_t(c)] = true;
    // Comes after the marking on purpose. The panel's own edit leaves valeurs_ behind, so its
    // column stays pending: if the panel writes column 5 and another action then changes column 8,
    // that second call recomputes both.
    if (ecriture_en_cours_) return;
    if (!montrees_sures_ || !(selection_montree_ == document_.selection())) {
        affiche_selection();
        return;
    }
    std::vector<int> a_calculer;
    std::array<bool, nb_colonnes> a_montrer{};
    for (int c = 0; c < nb_colonnes; ++c)
        if (a_revoir_[size_t(c)]) {
            a_calculer.push_back(c);
            a_montrer[size_t(c)] = true;
        }
    // This overload replaces the listed columns in valeurs_ and relies on the others being
    // current, hence the test of montrees_sures_ and of the selection above.
    valeurs_partagees(document_.table(), document_.selection(), a_calculer, valeurs_);
    a_revoir_.fill(false);
    // Either Tordesillas column decides the tot buttons, which are shown at the first.
    if (a_montrer[col::tot_portugal]) a_montrer[col::tot_espagne] = true;
    // Whatever an action changes, a box being typed into and the slider boxes show the
    // selection's value again.
    for (const boite_texte& b : textes_)
        if (b.modifiee) a_montrer[size_t(b.colonne)] = true;
    // The slider boxes keep no modified flag, so they are shown again each time, from a value
    // already in valeurs_ if their column did not change.
    for (const boite_decimale& d : decimales_)
        a_montrer[size_t(d.paire->colonne)] = true;
    montrer_colonnes(a_montrer);
}

// Puts the values in valeurs_ into the controls of the columns marked true. The kind of link given
// by liaisons_colonnes decides how a value is shown. It computes no shared value, so valeurs_ must
// be up to date for those columns.
void panneau_province::montrer_colonnes(const std::array<bool, nb_colonnes>& colonnes) {
    const std::array<QString, nb_colonnes>& v = valeurs_;
    const auto& liaisons = liaisons_colonnes();
    for (int c = 0; c < nb_colonnes; ++c) {
        if (!colonnes[size_t(c)]) continue;
        const liaison_colonne& l = liaisons[size_t(c)];
        const QString& valeur = v[size_t(c)];
        // A group of options has no single widget, so w stays null for it. The blocker below
        // accepts null, and montrer_option silences its buttons itself.
        QWidget* w = l.genre == genre_liaison::options || l.genre == genre_liaison::tordesillas
                         ? nullptr
                         : controles_.value(l.controle.toString());
        const QSignalBlocker bloque(w);
        switch (l.genre) {
        case genre_liaison::aucun:
            break;
        case genre_liaison::texte:
            // The same kind of link covers edit boxes and the value labels of the coordinates
            // page.
            if (auto* b = qobject_cast<QLineEdit*>(w)) {
                montrer_texte(b, texte_affiche(valeur));
                if (auto i = boites_.find(b); i != boites_.end()) {
                    // The shown value has replaced whatever was typed, so there is nothing left to
                    // write. This is why pending text has to be written before the selection
                    // changes.
                    textes_[size_t(*i)].modifiee = false;
                    marquer_nombre(textes_[size_t(*i)]);
                }
            } else if (auto* e = qobject_cast<QLabel*>(w)) {
                e->setText(texte_affiche(valeur));
            }
            break;
        case genre_liaison::cote:
            if (auto* b = qobject_cast<QCheckBox*>(w)) b->setChecked(case_cote_cochee(valeur));
            break;
        case genre_liaison::nombre:
            if (auto* b = qobject_cast<QCheckBox*>(w)) b->setChecked(case_nombre_cochee(valeur));
            break;
        case genre_liaison::combo:
            if (auto* b = qobject_cast<QComboBox*>(w))
                b->setCurrentIndex(lignes_codes_[size_t(c)].ligne(valeur));
            break;
        case genre_liaison::curseur:
            for (boite_decimale& d : decimales_) {
                if (d.boite != w) continue;
                const affichage_curseur a = curseur_affiche(valeur, d.paire->facteur);
                // The blocker above holds the text box alone; the slider needs its own.
                const QSignalBlocker bloque_curseur(d.curseur);
                d.curseur->setValue(a.position);
                montrer_texte(d.boite, a.texte);
            }
            break;
        case genre_liaison::options:
        case genre_liaison::tordesillas:
            // The two Tordesillas columns decide the tot buttons together, once, at the first
            // of them: the second only ever changes the first's choice by the joint rule.
            if (l.genre == genre_liaison::tordesillas && c != col::tot_espagne) break;
            for (groupe_options& g : groupes_) {
                if (g.nom != l.controle) continue;
                // The codes are listed in button order, so the position that option_affichee
                // returns is directly the index montrer_option expects.
                QStringList codes;
                for (QRadioButton* b : g.boutons)
                    codes << b->property("code").toString();
                const QString cible =
                    l.genre == genre_liaison::tordesillas
                        ? code_tordesillas(v[col::tot_espagne], v[col::tot_portugal])
                        : valeur;
                montrer_option(g, option_affichee(codes, cible));
            }
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Selection

void panneau_province::lire_selection(const QString& texte) {
    // The text typed is written to the old selection even when the list is refused.
    ecrire_saisie_en_cours();
    // Starts from an empty choice, so the list read replaces the selection and does not add to it.
    drapeaux_selection choix;
    const QString lu = sauts_en_points_virgules(texte);
    // A view into lu, which must live as long as t is used.
    const QStringView t = sans_espaces_aux_bouts(lu);
    // A refused list brings a warning, not a stop: whatever lire_ids makes of the text still
    // becomes the selection.
    if (selection_refusee(t)) avertir(this, langue_.message(message_numerote::selection_refusee));
    lire_ids(t, choix);
    // The views follow the document: the maps repaint their marks, this panel shows the values.
    const QScopedValueRollback garde(lecture_boite_, texte == selection_->toPlainText());
    // The guard above is raised if the text is the box's own, and goes back to its former value on
    // leaving. The handler of selection_changee then keeps the list as typed instead of replacing
    // it with texte_ids.
    document_.choisir(choix);
}

void panneau_province::effacer_selection() {
    // The box is emptied first so that it equals the text passed on, and lire_selection treats the
    // empty list as the box's own. Text typed in the cells still goes to the old selection,
    // through that same call.
    selection_->setPlainText(QString());
    lire_selection(QString());
}

void panneau_province::ecrire_saisie_en_cours() {
    // Can run twice for one change, from lire_selection and then from selection_va_changer.
    // texte_valide lowers the flag, so the second pass finds nothing to write.
    for (boite_texte& b : textes_)
        if (b.modifiee) texte_valide(b);
}

// ---------------------------------------------------------------------------------------------
// Editing

bool panneau_province::eventFilter(QObject* objet, QEvent* e) {
    // Serves the selection box, the option buttons, the check boxes and the tracked text boxes.
    // Enter in the selection box is consumed; other events go on to their control, so a pressed
    // button still changes its own look.
    const QEvent::Type type = e->type();
    if (objet == selection_ && type == QEvent::KeyPress) {
        // Enter (of either key, with any modifier) runs "Sélectionner" instead of adding a
        // line break that the list would then refuse.
        const int touche = static_cast<QKeyEvent*>(e)->key();
        if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
            lire_selection(selection_->toPlainText());
            return true;
        }
    }
    // The second press of a quick pair arrives as a double click. Without that type, the button
    // would toggle twice and the cell would be written once.
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        const QPoint point = static_cast<QMouseEvent*>(e)->position().toPoint();
        if (auto i = options_.find(objet); i != options_.end()) {
            const auto [groupe, index] = *i;
            if (static_cast<option_panneau*>(objet)->touche(point))
                option_pressee(groupes_[size_t(groupe)], index);
        } else if (auto c = cases_.find(objet); c != cases_.end()) {
            if (static_cast<case_panneau*>(*c)->touche(point)) case_pressee(*c);
        }
    } else if (type == QEvent::FocusOut) {
        if (auto i = boites_.find(objet); i != boites_.end()) {
            boite_texte& b = textes_[size_t(*i)];
            // Leaving a box writes only what the user typed: passing through a box that shows
            // a mixed (empty) value must not erase the provinces' values.
            if (b.modifiee) texte_valide(b);
        }
    }
    return QWidget::eventFilter(objet, e);
}

// Hands the columns over in one call, so that an action touching several of them is not split into
// separate edits. The guard goes back by itself when the method returns.
void panneau_province::ecrire(std::span<const ecriture> ecritures) {
    std::vector<ecriture_colonne> colonnes;
    for (const ecriture& w : ecritures)
        colonnes.push_back({w.colonne, w.valeur});
    // What the panel writes, it already shows: no refresh for its own edits.
    const QScopedValueRollback garde(ecriture_en_cours_, true);
    changement(document_, langue_, colonnes);
}

// The span covers the local w, which is enough because the other overload copies what it needs
// before returning.
void panneau_province::ecrire(const QString& valeur, int colonne) {
    const ecriture w{valeur, colonne};
    ecrire(std::span(&w, 1));
}

// ecritures_option gives a list because one button can concern several columns, as with tot, whose
// shown choice depends on two.
void panneau_province::option_pressee(const groupe_options& g, int index) {
    const QString code = g.boutons[size_t(index)]->property("code").toString();
    ecrire(ecritures_option(g.nom, code));
}

// Runs on the press, before the box toggles, so the state passed on is the one being left:
// pressing an unchecked box passes false. If ecriture_case gives nothing, nothing is written.
void panneau_province::case_pressee(QCheckBox* c) {
    if (auto w = ecriture_case(c->objectName(), c->checkState() != Qt::Unchecked))
        ecrire(w->valeur, w->colonne);
}

void panneau_province::texte_valide(boite_texte& b) {
    // Lowered before the write, so that a call of ecrire_saisie_en_cours during it does not write
    // this box again.
    b.modifiee = false;
    if (b.boite->isReadOnly()) return; // it holds a cut cell
    ecrire(b.boite->text(), b.colonne);
}

void panneau_province::decimale_validee(boite_decimale& d) {
    if (d.boite->isReadOnly()) return; // it holds a cut cell
    // Refused text is cleared after the warning, and neither the cell nor the slider changes.
    // Accepted text comes back in the form to store, with the slider position that goes with it,
    // so box, slider and cell agree.
    const saisie_decimale s = verifier_decimale(*d.paire, d.boite->text());
    if (!s.acceptee) {
        avertir(this, langue_.message(d.paire->message));
        d.boite->clear();
        return;
    }
    d.boite->setText(s.texte);
    {
        const QSignalBlocker bloque(d.curseur);
        d.curseur->setValue(s.position);
    }
    ecrire(s.texte, d.paire->colonne);
}

// Turns the final position into the pair's text. The box is filled here because ecrire refreshes
// nothing; montrer_texte also unlocks a box that a cut cell had made read-only.
void panneau_province::curseur_relache(boite_decimale& d) {
    const QString texte = texte_curseur(*d.paire, d.curseur->value());
    montrer_texte(d.boite, texte);
    ecrire(texte, d.paire->colonne);
}

void panneau_province::combo_choisi(const liste_combo& l, int ligne) {
    // The code is found by the line's caption, not by its number. A caption without a code writes
    // nothing.
    if (auto code = code_pour_texte(langue_.*(l.table), l.combo->itemText(ligne)))
        ecrire(*code, l.colonne);
}

void panneau_province::variante_cliquee(QLabel* e) {
    // A negative column means the label's name belongs to no column, and the click is ignored.
    const int colonne = colonne_du_controle(e->objectName());
    if (colonne >= 0) ecrire(e->text(), colonne);
}
