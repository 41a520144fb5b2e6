/*
 * Wires the colouring of the map into the main window: a submenu of columns, an export item and a
 * legend dock. A column picked in the menu goes through `choisir` to the theme object, whose
 * change signal brings the check marks back in line with it. The theme holds the current choice;
 * the menu marks and the remembered settings are copied from it. `lire_retenus` applies the
 * remembered choice and `ecrire_retenus` stores the present one. The export asks the map window
 * for a picture, encodes it in memory and then writes the file.
 */
#include "ui/main/theme_ui.h"

#include "common/fichiers.h"
#include "core/lang/langue.h"
#include "core/session/choix_retenus.h"
#include "ui/dialogs/Form4.h"
#include "ui/dialogs/messages_ui.h"
#include "ui/main/MDIForm1.h"
#include "ui/map/legende_ui.h"

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QInputDialog>
#include <QMenu>

// The parent is the main window, which therefore deletes this object. The menu and the export item
// are made only if their host menus are found, so `menu_` and `exporter_` can stay null and the
// other methods test them.
theme_ui::theme_ui(const liens_theme& liens, MDIForm1& fenetre)
    : QObject(&fenetre), liens_(liens), fenetre_(fenetre), theme_(liens.document, liens.langue) {
    setObjectName(QStringLiteral("theme_ui"));
    if (QMenu* carte = fenetre_.menu(QStringLiteral("carte"))) {
        menu_ = new QMenu(&fenetre_);
        menu_->setObjectName(QStringLiteral("couleurs"));
        menu_->menuAction()->setObjectName(QStringLiteral("couleurs"));
        // After the three maps, of which it takes the place.
        const QList<QAction*> items = carte->actions();
        // A null `avant` makes Qt add the submenu at the end, which covers a menu of three items
        // or fewer.
        QAction* avant = items.size() > 3 ? items[3] : nullptr;
        carte->insertMenu(avant, menu_);
        auto ajouter = [this](const QString& nom, const QString& colonne) {
            auto* a = new QAction(menu_);
            // The object name carries the column: `montrer_choix` compares it and
            // `appliquer_langue` cuts the prefix off, so the three must keep the same "couleurs_"
            // text.
            a->setObjectName(QStringLiteral("couleurs_") + nom);
            a->setCheckable(true);
            menu_->addAction(a);
            connect(a, &QAction::triggered, this, [this, colonne] { choisir(colonne); });
        };
        // The empty column name is how `choisir` is told to colour by nothing.
        ajouter(QStringLiteral("aucune"), QString());
        menu_->addSeparator();
        for (const colonne_theme& c : colonnes_theme())
            ajouter(c.nom.toString(), c.nom.toString());
    }
    if (QMenu* fichier = fenetre_.menu(QStringLiteral("fichier"))) {
        exporter_ = new QAction(&fenetre_);
        exporter_->setObjectName(QStringLiteral("exporter_carte"));
        fichier->insertAction(fenetre_.action(QStringLiteral("quitter")), exporter_);
        connect(exporter_, &QAction::triggered, this, &theme_ui::exporter);
    }
    legende_ = new legende_carte(liens_.document, liens_.langue, theme_, &fenetre_);
    fenetre_.addDockWidget(Qt::RightDockWidgetArea, legende_);
    legende_->hide();
    connect(&theme_, &theme_carte::change, this, &theme_ui::montrer_choix);
    connect(&liens_.document, &document_provinces::langue_lue, this, &theme_ui::appliquer_langue);
    // Runs after the legend and the connections exist, because it ends by recalculating the theme.
    appliquer_langue();
    montrer_choix();
}

void theme_ui::choisir(const QString& nom) {
    // `nom` may be a reference to `retenus.couleurs` itself, as when `lire_retenus` calls; it must
    // not be read after the next line has overwritten that string.
    theme_.choisir(nom);
    liens_.retenus.couleurs = theme_.actif() ? theme_.colonne()->nom.toString() : QString();
    legende_->setVisible(theme_.actif());
    // Qt has already toggled the clicked item, so choosing the checked column again would leave it
    // unmarked without this call.
    montrer_choix();
}

void theme_ui::montrer_choix() {
    if (!menu_) return;
    const QString choisie = theme_.actif() ? theme_.colonne()->nom.toString() : QString();
    for (QAction* a : menu_->actions())
        if (a->isCheckable())
            a->setChecked(a->objectName() ==
                          QStringLiteral("couleurs_") +
                              (choisie.isEmpty() ? QStringLiteral("aucune") : choisie));
    fenetre_.montrer_choix();
}

void theme_ui::appliquer_langue() {
    if (menu_) {
        menu_->setTitle(texte_theme(liens_.langue, u"menu"));
        for (QAction* a : menu_->actions()) {
            // "couleurs_aucune" gives "aucune"; the separator has no object name, gives an empty
            // text and is skipped.
            const QString nom = a->objectName().mid(int(QStringLiteral("couleurs_").size()));
            if (nom.isEmpty()) continue;
            if (nom == u"aucune")
                a->setText(texte_theme(liens_.langue, u"aucune"));
            else if (const colonne_theme* c = colonne_theme_de_nom(nom))
                a->setText(titre_colonne(liens_.langue, *c));
        }
    }
    if (exporter_) exporter_->setText(texte_theme(liens_.langue, u"exporter"));
    // The classes' texts are the language file's.
    theme_.recalculer();
}

void theme_ui::lire_retenus() {
    // The method is set before the column, so the classes of the restored column are made with the
    // right one.
    theme_.fixer_methode(liens_.retenus.intervalles ? methode_classes::intervalles
                                                    : methode_classes::quantiles);
    choisir(liens_.retenus.couleurs);
}

void theme_ui::ecrire_retenus() {
    liens_.retenus.couleurs = theme_.actif() ? theme_.colonne()->nom.toString() : QString();
    liens_.retenus.intervalles = theme_.methode() == methode_classes::intervalles;
}

void theme_ui::exporter() {
    Form1* carte = fenetre_.form1();
    if (!carte) return;
    QStringList zooms;
    // Zooms are listed in index order, so a text's place in the list is the zoom number given to
    // `image_exportee`.
    for (int i = 0; i < nb_zooms; ++i)
        zooms << texte_zoom(i);
    bool ok = false;
    const QString zoom = QInputDialog::getItem(&fenetre_, QCoreApplication::applicationName(),
                                               texte_theme(liens_.langue, u"zoom_export"), zooms,
                                               carte->zoom(), false, &ok);
    if (!ok) return;
    const std::optional<QString> choisi = Form4::choisir(liens_.langue, liens_.reglages, liens_.gfx,
                                                         QStringLiteral("PNG"), &fenetre_);
    if (!choisi) return;
    const QString chemin = chemin_natif(*choisi);
    const QImage image = carte->image_exportee(int(zooms.indexOf(zoom)));
    // The PNG is encoded in memory first: if that fails, the chosen file has not been touched.
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    // A null image means that the picture could not be allocated at this zoom.
    if (image.isNull() || !image.save(&tampon, "PNG")) {
        avertir(&fenetre_, texte_erreur(liens_.langue, erreur_fichier_non_ecrit)
                               .arg(chemin, texte_theme(liens_.langue, u"image_trop_grande")));
        return;
    }
    const resultat_fichier r = ecrire_fichier_sur(chemin, octets);
    if (!r.ok)
        avertir(&fenetre_,
                texte_erreur(liens_.langue, erreur_fichier_non_ecrit).arg(chemin, r.raison));
}
