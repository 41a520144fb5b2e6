/*
 * Compares the open document with a second province file and shows the differences in a bottom
 * dock that starts hidden. The menu item leads to the file chooser, whose path goes to the reading
 * step; only bytes that hold a province reach the comparison, and then the dock is shown. The
 * document itself is not replaced.
 */
#include "common/fichiers.h"
#include "core/lang/langue.h"
#include "core/province/comparaison_document.h"
#include "core/province/fichier_provinces.h"
#include "core/tools/comparaison_fichiers.h"
#include "ui/dialogs/Form4.h"
#include "ui/dialogs/messages_ui.h"
#include "ui/main/MDIForm1.h"
#include "ui/table/differences_ui.h"

#include <QAction>
#include <QMenu>

// "Comparer avec…": the document against another province file, in a dock of its own.

void MDIForm1::creer_comparaison() {
    // Built before the dock, whose constructor takes a reference to it.
    comparaison_ = new comparaison_document(etat_.document, etat_.document.fichier().image, this);
    differences_ = new dock_differences(etat_.document, etat_, *comparaison_, this);
    addDockWidget(Qt::BottomDockWidgetArea, differences_);
    differences_->hide();

    QMenu* fichier = menu(QStringLiteral("fichier"));
    auto* a = new QAction(texte_comparer(etat_, u"menu_comparer"), this);
    a->setObjectName(QStringLiteral("comparer"));
    fichier->insertAction(action(QStringLiteral("quitter")), a);
    connect(a, &QAction::triggered, this, &MDIForm1::comparer_click);
}

void MDIForm1::legender_comparaison() {
    action(QStringLiteral("comparer"))->setText(texte_comparer(etat_, u"menu_comparer"));
}

void MDIForm1::comparer_click() {
    // The chooser of province files to open, without changing where "Ouvrir" starts.
    const QString csv = etat_.reglages.csv();
    const std::optional<QString> chemin =
        Form4::choisir(etat_, etat_.reglages, etat_.gfx, QStringLiteral("CSV"), this);
    // Put back before the cancel test, so a cancelled chooser leaves the setting as it was too.
    etat_.reglages.fixer(cle_reglage::csv, csv);
    if (!chemin) return;
    comparer_avec(chemin_natif(*chemin));
}

bool MDIForm1::comparer_avec(const QString& chemin) {
    QByteArray octets;
    resultat_fichier r = lire_fichier_entier(chemin, octets, taille_max::provinces);
    // A readable file without a province becomes a failure here, so both cases share one warning
    // and an earlier comparison stays in place.
    if (r.ok && !contient_province(octets))
        r = {false, texte_erreur(etat_, erreur_pas_de_province)};
    if (!r.ok) {
        avertir(this, texte_erreur(etat_, erreur_fichier_illisible).arg(chemin, r.raison));
        return false;
    }
    comparaison_->comparer(version_de_octets(std::move(octets)), chemin);
    differences_->show();
    differences_->raise();
    return true;
}
