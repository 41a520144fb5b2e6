#include "ui/main/MDIForm1.h"

#include "core/gfx/icone.h"
#include "core/gfx/registre_gfx.h"
#include "core/map/vue_carte.h"
#include "core/province/edition.h"
#include "core/province/modele_historique.h"
#include "core/session/journal.h"
#include "ui/main/outils_provinces_ui.h"
#include "ui/main/scripts_ui.h"
#include "ui/main/theme_ui.h"
#include "ui/main/vue_historique.h"
#include "ui/map/Form1.h"
#include "ui/map/apercu_ui.h"
#include "ui/panel/panneau_ui.h"
#include "ui/table/tableau_ui.h"

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QUndoStack>

MDIForm1::MDIForm1(etat_application& etat, QWidget* parent) : QMainWindow(parent), etat_(etat) {
    setObjectName(QStringLiteral("MDIForm1"));
    mettre_titre();
    QIcon icone;
    for (int taille : {16, 32, 48, 64, 256})
        icone.addPixmap(QPixmap::fromImage(icone_programme(taille)));
    setWindowIcon(icone);

    zone_ = new QMdiArea(this);
    zone_->setObjectName(QStringLiteral("zone_mdi"));
    // The map window is larger than the client area on a world map: the area scrolls it.
    zone_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    zone_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(zone_);

    auto* dock = new QDockWidget(this);
    dock->setObjectName(QStringLiteral("dock_panneau"));
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    auto* sans_titre = new QWidget(dock);
    sans_titre->setFixedSize(0, 0);
    dock->setTitleBarWidget(sans_titre);
    panneau_ = new panneau_province(etat_.document, etat_, dock);
    dock->setWidget(panneau_);
    addDockWidget(Qt::LeftDockWidgetArea, dock);

    // The mode text takes the width it needs and no more: what is left goes to the notices
    // at the right (Bar(message)), which name a file and would be cut first.
    auto* barre_etat = new QStatusBar(this);
    barre_etat->setObjectName(QStringLiteral("Bar"));
    for (int n = 1; n <= 3; ++n) {
        auto* panneau_barre = new QLabel(barre_etat);
        panneau_barre->setObjectName(QStringLiteral("Bar(%1)").arg(n));
        panneau_barre->setMinimumWidth(n == 1 ? 320 : n == 2 ? 120 : 70);
        barre_etat->addWidget(panneau_barre);
    }
    setStatusBar(barre_etat);

    creer_menus();
    ajouter_items_fichier();
    // The Graphisme items show the sprite registry's choice as it changes.
    connect(&etat_.gfx, &registre_gfx::choix_change, this, &MDIForm1::montrer_choix_graphisme);
    journal_ = new journal_provinces(etat_.document, this);
    connect(journal_, &journal_provinces::echec_ecriture, this, &MDIForm1::journal_en_echec);
    // The view goes into the journal within a second of a change.
    auto* vue = new QTimer(this);
    connect(vue, &QTimer::timeout, this, &MDIForm1::noter_vue);
    vue->start(1000);
    outils_ = new outils_provinces(etat_.document, etat_, etat_.cartes, *this);
    couleurs_ =
        new theme_ui({etat_.document, etat_, etat_.retenus, etat_.reglages, etat_.gfx}, *this);
    scripts_ =
        new scripts_fenetre({etat_.document, etat_, etat_.retenus, etat_.dossier_programme}, *this);
    creer_comparaison();
    // After every window made above, whose own texts are then already taken.
    connect(&etat_.document, &document_provinces::langue_lue, this, &MDIForm1::langue_lue);
    // The usual first size, made smaller on a screen that cannot hold it, with room left for the
    // frame the window manager adds: otherwise the selection bar and the status bar start out
    // of sight on a laptop screen.
    QSize taille(1280, 860);
    if (const QScreen* ecran = screen())
        taille = taille.boundedTo(ecran->availableGeometry().size() - QSize(16, 48));
    resize(taille);
}

MDIForm1::~MDIForm1() {
    // The overview follows the map window, which goes with the MDI area.
    delete apercu_;
}

theme_carte& MDIForm1::theme() const {
    return couleurs_->theme();
}

QAction* MDIForm1::ajouter_action(QMenu* m, const QString& nom, const QString& legende,
                                  bool cochable) {
    auto* a = new QAction(legende, this);
    a->setObjectName(nom);
    a->setCheckable(cochable);
    m->addAction(a);
    return a;
}

void MDIForm1::creer_menus() {
    QMenuBar* barre_menus = menuBar();
    auto nouveau_menu = [&](QWidget* parent, const QString& nom, const QString& legende) {
        auto* m = new QMenu(legende, parent);
        m->setObjectName(nom);
        m->menuAction()->setObjectName(nom);
        return m;
    };
    // Check marks belong to the handlers: a trigger first restores the mark the item had, so
    // that each handler decides the marks as the program's rules say.
    auto relier = [this](QAction* a, auto gestionnaire) {
        connect(a, &QAction::triggered, this, [a, gestionnaire](bool coche) {
            if (a->isCheckable()) a->setChecked(!coche);
            gestionnaire();
        });
    };

    QMenu* fichier =
        nouveau_menu(barre_menus, QStringLiteral("fichier"), QStringLiteral("Fichier"));
    barre_menus->addMenu(fichier);
    relier(
        ajouter_action(fichier, QStringLiteral("ouvrir_cartes"), QStringLiteral("Ouvrir cartes")),
        [this] { ouvrir_cartes_click(); });
    relier(ajouter_action(fichier, QStringLiteral("ouvrir_csv"),
                          QStringLiteral("Ouvrir \"Province.csv\"")),
           [this] { ouvrir_csv_click(); });
    relier(ajouter_action(fichier, QStringLiteral("gfx"), QStringLiteral("Emplacement gfx")),
           [this] { gfx_click(); });
    relier(ajouter_action(fichier, QStringLiteral("enregister"),
                          QStringLiteral("Enregister \"Province.csv\"")),
           [this] { enregister_click(); });
    creer_menu_recents(fichier);
    relier(ajouter_action(fichier, QStringLiteral("quitter"), QStringLiteral("Quitter")),
           [this] { quitter_click(); });

    creer_menu_edition(
        nouveau_menu(barre_menus, QStringLiteral("edition"), QStringLiteral("Édition")));

    QMenu* carte = nouveau_menu(barre_menus, QStringLiteral("carte"), QStringLiteral("Carte"));
    barre_menus->addMenu(carte);
    const QString noms_cartes[3] = {QStringLiteral("carte_1"), QStringLiteral("carte_2"),
                                    QStringLiteral("carte_id")};
    const QString legendes_cartes[3] = {QStringLiteral("Carte 1"), QStringLiteral("Carte 2"),
                                        QStringLiteral("Carte Id")};
    for (int i = 0; i < 3; ++i)
        relier(ajouter_action(carte, noms_cartes[i], legendes_cartes[i], true),
               [this, i] { carte_click(i + 1); });
    action(QStringLiteral("carte_1"))->setChecked(true);
    // The zoom items; their keys work while the map window has the focus (it takes them on).
    carte->addSeparator();
    const struct {
        const char16_t* nom;
        const char16_t* legende;
        QKeySequence touche;
        void (Form1::*gestionnaire)();
    } zooms[] = {{u"zoom_plus", u"Zoom avant", QKeySequence(Qt::Key_Plus), &Form1::zoom_plus},
                 {u"zoom_moins", u"Zoom arrière", QKeySequence(Qt::Key_Minus), &Form1::zoom_moins},
                 {u"zoom_100", u"Zoom 100 %", QKeySequence(Qt::Key_0), &Form1::zoom_100},
                 {u"zoom_tout", u"Toute la carte", QKeySequence(), &Form1::zoom_tout}};
    for (const auto& z : zooms) {
        QAction* a =
            ajouter_action(carte, QString::fromUtf16(z.nom), QString::fromUtf16(z.legende));
        a->setShortcut(z.touche);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        relier(a, [this, g = z.gestionnaire] {
            if (form1_) (form1_.data()->*g)();
        });
    }

    QMenu* mode = nouveau_menu(barre_menus, QStringLiteral("mode"), QStringLiteral("Mode"));
    barre_menus->addMenu(mode);
    relier(ajouter_action(mode, QStringLiteral("normal"), QStringLiteral("Normal"), true),
           [this] { mode_click(QStringLiteral("normal")); });
    action(QStringLiteral("normal"))->setChecked(true);
    QMenu* saisie =
        nouveau_menu(mode, QStringLiteral("saisie"), QStringLiteral("Saisie des positions"));
    mode->addMenu(saisie);
    const struct {
        const char16_t* nom;
        const char16_t* legende;
        const char16_t* mode;
    } modes[] = {{u"ville_menu", u"Ville", u"ville"},
                 {u"armées_menu", u"Armées", u"armées"},
                 {u"port_menu", u"Port", u"port"},
                 {u"manuf_menu", u"Manufactures", u"manuf"},
                 {u"dessin_menu", u"Dessin", u"dessin"}};
    for (const auto& m : modes) {
        const QString nom_mode = QString::fromUtf16(m.mode);
        relier(
            ajouter_action(saisie, QString::fromUtf16(m.nom), QString::fromUtf16(m.legende), true),
            [this, nom_mode] { mode_click(nom_mode); });
    }

    QMenu* graphisme =
        nouveau_menu(barre_menus, QStringLiteral("graphisme"), QStringLiteral("Graphisme"));
    barre_menus->addMenu(graphisme);
    for (int k = 1; k <= 3; ++k)
        relier(ajouter_action(graphisme, QStringLiteral("ville_graph(%1)").arg(k),
                              QStringLiteral("Ville %1").arg(k), true),
               [this, k] { ville_graph_click(k); });
    graphisme->addSeparator();
    for (int k = 1; k <= 4; ++k)
        relier(ajouter_action(graphisme, QStringLiteral("armée_graph(%1)").arg(k),
                              QStringLiteral("Armée %1").arg(k), true),
               [this, k] { armée_graph_click(k); });
    graphisme->addSeparator();
    for (int k = 1; k <= 2; ++k)
        relier(ajouter_action(graphisme, QStringLiteral("manuf_graph(%1)").arg(k),
                              QStringLiteral("Manufacture %1").arg(k), true),
               [this, k] { manuf_graph_click(k); });
    graphisme->addSeparator();
    for (int k = 1; k <= 2; ++k)
        relier(ajouter_action(graphisme, QStringLiteral("port_graph(%1)").arg(k),
                              QStringLiteral("Port %1").arg(k), true),
               [this, k] { port_graph_click(k); });
    graphisme->addSeparator();
    relier(
        ajouter_action(graphisme, QStringLiteral("dessin_graph"), QStringLiteral("Dessin"), true),
        [this] { dessin_graph_click(); });

    QMenu* langue = nouveau_menu(barre_menus, QStringLiteral("langue"), QStringLiteral("Langue"));
    barre_menus->addMenu(langue);
    for (int k = 0; k <= 9; ++k) {
        QAction* a = ajouter_action(langue, QStringLiteral("langues(%1)").arg(k), QString(), true);
        a->setVisible(k == 0);
        relier(a, [this, k] { langues_click(k); });
    }

    auto* propos = new QAction(QStringLiteral("À propos"), this);
    propos->setObjectName(QStringLiteral("propos"));
    barre_menus->addAction(propos);
    relier(propos, [this] { propos_click(); });

    for (QMenu* m : {carte, mode, graphisme})
        m->menuAction()->setEnabled(false);
}

void MDIForm1::creer_menu_edition(QMenu* edition) {
    menuBar()->addMenu(edition);
    QUndoStack& pile = etat_.document.pile();
    QAction* annuler =
        ajouter_action(edition, QStringLiteral("annuler"), QStringLiteral("Annuler"));
    annuler->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction* retablir =
        ajouter_action(edition, QStringLiteral("retablir"), QString::fromUtf16(u"Rétablir"));
    retablir->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    annuler_ = annuler;
    retablir_ = retablir;
    connect(annuler, &QAction::triggered, &pile, &QUndoStack::undo);
    connect(retablir, &QAction::triggered, &pile, &QUndoStack::redo);
    connect(&pile, &QUndoStack::canUndoChanged, annuler, &QAction::setEnabled);
    connect(&pile, &QUndoStack::canRedoChanged, retablir, &QAction::setEnabled);
    connect(&pile, &QUndoStack::undoTextChanged, this, &MDIForm1::nommer_etapes);
    connect(&pile, &QUndoStack::redoTextChanged, this, &MDIForm1::nommer_etapes);
    annuler->setEnabled(pile.canUndo());
    retablir->setEnabled(pile.canRedo());
    edition->addSeparator();

    auto* dock = new QDockWidget(this);
    dock->setObjectName(QStringLiteral("dock_historique"));
    dock->setWindowTitle(QStringLiteral("Historique"));
    auto* vue = new vue_historique(dock);
    vue->setObjectName(QStringLiteral("vue_historique"));
    auto* modele = new modele_historique(pile, vue);
    modele->fixer_origine(texte_etape(etat_, u"origine"));
    vue->setModel(modele);
    vue->setCurrentIndex(modele->index(pile.index()));
    connect(vue->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& i) {
                if (i.isValid()) etat_.document.aller_a(i.row());
            });
    connect(modele, &modele_historique::ligne_courante, vue,
            [vue, modele](int ligne) { vue->suivre(modele->index(ligne)); });
    dock->setWidget(vue);
    addDockWidget(Qt::RightDockWidgetArea, dock);
    dock->hide();
    // An item of its own, not the dock's toggle, which would take the dock's title as caption.
    QAction* historique =
        ajouter_action(edition, QStringLiteral("historique"), QStringLiteral("Historique"), true);
    connect(historique, &QAction::triggered, dock, &QDockWidget::setVisible);
    connect(dock->toggleViewAction(), &QAction::toggled, historique, &QAction::setChecked);

    // The table of every province, over the same document.
    auto* dock_tableau = new QDockWidget(this);
    dock_tableau->setObjectName(QStringLiteral("tableau"));
    dock_tableau->setWindowTitle(QStringLiteral("Tableau des provinces"));
    dock_tableau->setWidget(
        new fenetre_tableau(etat_.document, etat_, etat_.retenus, dock_tableau));
    // Under the map: the table wants width for its columns more than height.
    addDockWidget(Qt::BottomDockWidgetArea, dock_tableau);
    dock_tableau->hide();
    QAction* tableau = ajouter_action(edition, QStringLiteral("tableau_menu"),
                                      QStringLiteral("&Tableau des provinces"), true);
    connect(tableau, &QAction::triggered, dock_tableau, &QDockWidget::setVisible);
    connect(dock_tableau->toggleViewAction(), &QAction::toggled, tableau, &QAction::setChecked);

    // The title's mark shows what the closing question would ask about.
    connect(&etat_.document, &document_provinces::propre_change, this, &MDIForm1::marquer_modifie);
    // The title names the current file; the layout-keeping save needs a file read.
    connect(&etat_.document, &document_provinces::fichier_change, this, [this] {
        mettre_titre();
        if (!etat_.document.fichier().image.vide())
            action(QStringLiteral("enregistrer_tel_quel"))->setEnabled(true);
    });
    // A port placed, undone or redone changes what the next click of the port mode does.
    connect(&etat_.document, &document_provinces::cellules_changees, this, [this] {
        if (etat_.outil.mode == mode_outil::port) dire_le_mode();
    });
}

void MDIForm1::nommer_etapes() {
    const QUndoStack& pile = etat_.document.pile();
    const struct {
        QAction* action;
        QString etape;
    } items[2] = {{annuler_, pile.undoText()}, {retablir_, pile.redoText()}};
    for (const auto& i : items) {
        QAction* a = i.action;
        if (!a) continue;
        // The caption without a step name is kept on the item, as the language file gave it.
        if (!a->property("legende").isValid()) a->setProperty("legende", a->text());
        const QString legende = a->property("legende").toString();
        a->setText(i.etape.isEmpty() ? legende : legende + u' ' + i.etape);
    }
}

QAction* MDIForm1::action(const QString& nom) const {
    const auto actions = findChildren<QAction*>(nom);
    for (QAction* a : actions)
        if (!a->menu()) return a;
    return actions.isEmpty() ? nullptr : actions.first();
}

QMenu* MDIForm1::menu(const QString& nom) const {
    return findChild<QMenu*>(nom);
}

QLabel* MDIForm1::barre(int n) const {
    return findChild<QLabel*>(QStringLiteral("Bar(%1)").arg(n));
}

void MDIForm1::montrer_message(const QString& texte, const QString& infobulle) {
    if (auto* b = findChild<QLabel*>(QStringLiteral("Bar(message)"))) {
        b->setText(texte);
        b->setToolTip(infobulle);
    }
}

void MDIForm1::closeEvent(QCloseEvent* e) {
    // A close asked while the shutdown is still running (its save chooser is open) waits for
    // it; once the shutdown has run, the window closes without asking again. The user may
    // choose to go back to the editor: the window then stays. The maps being opened wait too.
    if (en_fermeture_ || ouverture_cartes_) {
        e->ignore();
        return;
    }
    if (!termine_) {
        en_fermeture_ = true;
        termine_ = form_unload();
        en_fermeture_ = false;
        if (!termine_) {
            e->ignore();
            return;
        }
    }
    e->accept();
}

void MDIForm1::lire_selection(const QString& texte) {
    panneau_->lire_selection(texte);
}

void MDIForm1::brancher_carte(Form1& carte) {
    for (const char* nom : {"zoom_plus", "zoom_moins", "zoom_100", "zoom_tout"})
        if (QAction* a = action(QString::fromLatin1(nom))) carte.addAction(a);
    auto montrer_zoom = [this](int zoom) {
        if (QLabel* b = barre(3)) b->setText(texte_zoom(zoom));
    };
    montrer_zoom(carte.zoom());
    connect(&carte, &Form1::zoom_change, this, montrer_zoom);
    connect(&carte, &Form1::province_cliquee, this, [this](int id, bool ajouter) {
        const int ids[] = {id};
        etat_.document.choisir(ids, ajouter ? mode_choix::ajouter : mode_choix::remplacer);
    });
    connect(&carte, &Form1::bitmaps_illisibles, this, [this](const QStringList& textes) {
        montrer_message(textes.join(QStringLiteral(" — ")), textes.join(u'\n'));
        outils_->bitmaps_illisibles(textes);
    });
    connect(&carte, &Form1::province_survolee, this, [this](int id) {
        QLabel* b = barre(2);
        if (id < 0) {
            // Off the map: neither its id nor its name stays.
            if (b) b->clear();
            nommer_province_pointee(-1);
            return;
        }
        if (b) b->setText(QStringLiteral("id = %1").arg(id));
        nommer_province_pointee(id);
    });
}
