#include "core/session/config_programme.h"
#include "ui/main/MDIForm1.h"

#include "common/fichiers.h"
#include "common/texte.h"
#include "core/gfx/registre_gfx.h"
#include "core/lang/langue.h"
#include "core/province/edition.h"
#include "core/province/modele_historique.h"
#include "core/session/journal.h"
#include "ui/dialogs/Form4.h"
#include "ui/dialogs/frmAbout.h"
#include "ui/dialogs/messages_ui.h"
#include "ui/main/outils_provinces_ui.h"
#include "ui/main/scripts_ui.h"
#include "ui/main/theme_ui.h"
#include "ui/panel/panneau_ui.h"

#include <QAction>
#include <QCoreApplication>
#include <QDockWidget>
#include <QFileInfo>

// Start-up, shutdown, the Langue menu, the file commands and the about box.

namespace {

// The menu items and menus whose captions the language file gives, by "MDIForm1." + name. The
// panel's frames, tabs and buttons are captioned by the panel itself.
constexpr const char16_t* menus_legendes[] = {
    u"fichier",        u"ouvrir_cartes",    u"ouvrir_csv",     u"gfx",
    u"enregister",     u"quitter",          u"carte",          u"carte_1",
    u"carte_2",        u"carte_id",         u"mode",           u"normal",
    u"saisie",         u"ville_menu",       u"armées_menu",    u"port_menu",
    u"manuf_menu",     u"dessin_menu",      u"graphisme",      u"ville_graph(1)",
    u"ville_graph(2)", u"ville_graph(3)",   u"armée_graph(1)", u"armée_graph(2)",
    u"armée_graph(3)", u"armée_graph(4)",   u"manuf_graph(1)", u"manuf_graph(2)",
    u"port_graph(1)",  u"port_graph(2)",    u"dessin_graph",   u"propos",
    u"langue",         u"fichiers_recents", u"zoom_plus",      u"zoom_moins",
    u"zoom_100",       u"zoom_tout",        u"edition",        u"annuler",
    u"retablir",       u"historique",       u"tableau_menu",
};

// A menu caption as a title shows it: its "&" marks the underlined letter, "&&" stands for "&".
QString sans_raccourci(const QString& legende) {
    QString t;
    for (qsizetype i = 0; i < legende.size(); ++i) {
        if (legende[i] == u'&' && i + 1 < legende.size()) ++i;
        t += legende[i];
    }
    return t;
}

constexpr const char16_t* items_saisie[] = {u"ville_menu", u"armées_menu", u"manuf_menu",
                                            u"port_menu", u"dessin_menu"};

} // namespace

void MDIForm1::langue_lue() {
    for (const char16_t* nom : menus_legendes) {
        const QString controle = QString::fromUtf16(nom);
        if (auto texte = legende(etat_, QStringLiteral("MDIForm1.") + controle, false))
            action(controle)->setText(*texte);
    }
    for (const char* nom : {"annuler", "retablir"})
        action(QString::fromLatin1(nom))
            ->setProperty("legende", action(QString::fromLatin1(nom))->text());
    nommer_etapes();
    if (auto* dock = findChild<QDockWidget*>(QStringLiteral("dock_historique"))) {
        dock->setWindowTitle(sans_raccourci(action(QStringLiteral("historique"))->text()));
        if (auto* modele = dock->findChild<modele_historique*>())
            modele->fixer_origine(texte_etape(etat_, u"origine"));
    }
    if (auto* dock = findChild<QDockWidget*>(QStringLiteral("tableau")))
        dock->setWindowTitle(sans_raccourci(action(QStringLiteral("tableau_menu"))->text()));
    legender_items_fichier();
    legender_comparaison();
}

void MDIForm1::form_load() {
    // Shared variables: no sprite set yet, every kind shown, an empty table.
    etat_.gfx.recommencer();
    etat_.document.effacer_choix();
    // What saves killed in an earlier run left beside their files, as this program noted them.
    retirer_restes_notes(etat_.dossier_programme);

    const resultat_reglages reglages =
        lire_reglages(etat_.dossier_programme, etat_.reglages, etat_.gfx);
    if (!reglages.fichier_present)
        for (const char16_t* nom : items_saisie)
            action(QString::fromUtf16(nom))->setEnabled(false);

    // The Langue menu lists the language files of the program folder, before any is read.
    const QStringList langues = fichiers_langue(etat_.dossier_programme);
    for (int k = 0; k <= 9; ++k) {
        QAction* item = action(QStringLiteral("langues(%1)").arg(k));
        if (k < langues.size()) {
            const QString& nom = langues[k];
            item->setText(nom.section(u'.', 0, 0));
            item->setVisible(true);
            item->setChecked(egal_sans_casse(nom, etat_.reglages.lan()));
        } else {
            item->setText(QString());
            item->setVisible(k == 0);
            item->setChecked(false);
        }
    }

    etat_.outil.mode = mode_outil::normal;
    mettre_titre();
    QStringList codes_refuses;
    const resultat_fichier langue = lire_langue(etat_, &codes_refuses);
    if (!langue.ok) {
        // The windows keep their built-in captions; say why.
        const QString chemin =
            trouver_sans_casse(joindre_chemin(etat_.dossier_programme, etat_.reglages.lan()));
        if (etat_.reglages.lan().isEmpty() || !QFileInfo(chemin).isFile())
            avertir(this, texte_erreur(etat_, erreur_langue_absente).arg(etat_.reglages.lan()));
        else
            avertir(this, texte_erreur(etat_, erreur_fichier_illisible).arg(chemin, langue.raison));
    }

    options();

    if (!reglages.lecture.ok)
        avertir(this,
                texte_erreur(etat_, erreur_fichier_illisible)
                    .arg(joindre_chemin(etat_.dossier_programme, QStringLiteral("config.txt")),
                         reglages.lecture.raison));
    if (!reglages.lignes_courtes.isEmpty())
        avertir(this, etat_,
                texte_erreur(etat_, erreur_lignes_reglages)
                    .arg(u'\n' + reglages.lignes_courtes.join(u'\n')));
    if (!reglages.problemes.isEmpty())
        avertir(this, etat_,
                texte_erreur(etat_, erreur_spr_illisibles).arg(reglages.problemes.join(u'\n')));
    lire_choix_fenetre();
    if (!codes_refuses.isEmpty())
        avertir(this, etat_,
                texte_erreur(etat_, erreur_codes_refuses).arg(u'\n' + codes_refuses.join(u'\n')));
}

bool MDIForm1::a_enregistrer() const {
    // Edits not yet saved (the history away from its clean state): closing offers to save
    // them before they are lost.
    return etat_.document.modifie();
}

bool MDIForm1::form_unload() {
    // A text being typed counts as if its box were left: it may be the only edit.
    panneau_->ecrire_saisie_en_cours();
    if (a_enregistrer()) {
        const QMessageBox::StandardButton reponse = demander_ou_annuler(
            this, etat_, etat_.message(message_numerote::enregistrer_avant_quitter));
        if (reponse == QMessageBox::Cancel) return false;
        // Yes saves as Save does. A failed or refused save leaves the user in the editor with
        // the edits.
        if (reponse == QMessageBox::Yes && !enregistrer_courant()) return false;
    }

    ecrire_choix_fenetre();
    const resultat_fichier r = ecrire_reglages(etat_.dossier_programme, etat_.reglages, etat_.gfx);
    if (!r.ok)
        avertir(this,
                texte_erreur(etat_, erreur_fichier_non_ecrit)
                    .arg(joindre_chemin(etat_.dossier_programme, QStringLiteral("config.txt")),
                         r.raison));
    // A normal end: nothing is left to restore.
    journal_->supprimer();
    journal_->attendre();
    QCoreApplication::quit();
    return true;
}

void MDIForm1::ouvrir_csv_click() {
    if (!demander(this, etat_, etat_.message(message_numerote::lire_provinces), QMessageBox::No))
        return;
    const std::optional<QString> chemin =
        Form4::choisir(etat_, etat_.reglages, etat_.gfx, QStringLiteral("CSV"), this);
    if (!chemin) return;
    lire_province(chemin_natif(*chemin));
}

void MDIForm1::enregister_click() {
    enregistrer_choisi(false);
}

bool MDIForm1::provinces_a_ecrire() {
    // Nothing read since start-up: the table holds only empty provinces (and what was typed
    // or clicked into them), which would replace a real file if the user picked it.
    return etat_.document.fichier().lu ||
           demander(this, etat_, texte_erreur(etat_, question_provinces_vides), QMessageBox::No);
}

MDIForm1::issue_enregistrement MDIForm1::enregistrer_choisi(bool jusqu_au_bout) {
    if (!provinces_a_ecrire()) return issue_enregistrement::annule;
    for (;;) {
        const std::optional<QString> chemin =
            Form4::choisir(etat_, etat_.reglages, etat_.gfx, QStringLiteral("CSV2"), this);
        if (!chemin) return issue_enregistrement::annule;
        const issue_enregistrement issue = ecrire_province(chemin_natif(*chemin), false, true);
        // After a failure, shown, the chooser comes again when asked to.
        if (issue != issue_enregistrement::echec || !jusqu_au_bout) return issue;
    }
}

void MDIForm1::quitter_click() {
    close();
}

void MDIForm1::langues_click(int index) {
    // Taken into account at the next start, through "config.txt".
    etat_.reglages.fixer(cle_reglage::lan,
                         action(QStringLiteral("langues(%1)").arg(index))->text() +
                             QStringLiteral(".lng"));
    avertir(this, etat_.message(message_numerote::nouvelle_langue));
}

void MDIForm1::propos_click() {
    frmAbout a_propos(etat_, this);
    a_propos.exec();
}
