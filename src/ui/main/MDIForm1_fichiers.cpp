#include "common/fichiers.h"
#include "common/texte.h"
#include "core/lang/langue.h"
#include "core/province/fichier_provinces.h"
#include "core/session/journal.h"
#include "ui/dialogs/Form4.h"
#include "ui/dialogs/messages_ui.h"
#include "ui/main/MDIForm1.h"
#include "ui/panel/panneau_ui.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

// The saves beside the documented one, reading a file handed from outside (command line, drop),
// the keyboard shortcuts, the title and the status bar's notices.

namespace {

// The one local ".csv" file of a drag, or nothing.
QString fichier_csv_tire(const QMimeData* donnees) {
    if (!donnees || !donnees->hasUrls() || donnees->urls().size() != 1) return {};
    const QUrl url = donnees->urls().first();
    if (!url.isLocalFile()) return {};
    const QString chemin = url.toLocalFile();
    return egal_sans_casse(QFileInfo(chemin).suffix(), u"csv") ? chemin : QString();
}

} // namespace

void MDIForm1::ajouter_items_fichier() {
    QMenu* fichier = menu(QStringLiteral("fichier"));
    auto inserer = [&](const QString& nom, const QString& legende, const QString& avant,
                       auto gestionnaire) {
        auto* a = new QAction(legende, this);
        a->setObjectName(nom);
        fichier->insertAction(action(avant), a);
        connect(a, &QAction::triggered, this, gestionnaire);
        return a;
    };
    inserer(QStringLiteral("enregistrer_direct"), QStringLiteral("Enregistrer"),
            QStringLiteral("enregister"), [this] { enregistrer_direct_click(); });
    QAction* tel_quel =
        inserer(QStringLiteral("enregistrer_tel_quel"), QStringLiteral("Enregistrer tel quel"),
                QStringLiteral("quitter"), [this] { enregistrer_tel_quel_click(); });
    // It writes back the lines of the file last read: there is none yet.
    tel_quel->setEnabled(false);

    const struct {
        const char* nom;
        const char* touches;
    } raccourcis[] = {{"ouvrir_csv", "Ctrl+O"},
                      {"ouvrir_cartes", "Ctrl+M"},
                      {"enregistrer_direct", "Ctrl+S"},
                      {"enregister", "Ctrl+Shift+S"},
                      {"quitter", "Ctrl+Q"},
                      {"propos", "F1"}};
    for (const auto& r : raccourcis)
        action(QString::fromLatin1(r.nom))
            ->setShortcut(QKeySequence(QString::fromLatin1(r.touches)));

    // The name of the province under the pointer, beside its id; the notices after a read or a
    // save at the right, cut rather than widening the window.
    QStatusBar* barre_etat = statusBar();
    auto* nom = new QLabel(barre_etat);
    nom->setObjectName(QStringLiteral("Bar(nom)"));
    nom->setMinimumWidth(160);
    barre_etat->addWidget(nom);
    auto* message = new QLabel(barre_etat);
    message->setObjectName(QStringLiteral("Bar(message)"));
    message->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    barre_etat->addPermanentWidget(message, 1);

    setAcceptDrops(true);
}

void MDIForm1::legender_items_fichier() {
    for (const char* nom : {"enregistrer_direct", "enregistrer_tel_quel"}) {
        const QString controle = QString::fromLatin1(nom);
        if (auto texte = legende(etat_, QStringLiteral("MDIForm1.") + controle, false))
            action(controle)->setText(*texte);
    }
}

void MDIForm1::mettre_titre() {
    QString titre = QCoreApplication::applicationName();
    if (!etat_.fichier_courant.isEmpty())
        titre += QStringLiteral(" — ") + QFileInfo(etat_.fichier_courant).fileName();
    setWindowTitle(titre + QStringLiteral("[*]"));
}

void MDIForm1::marquer_modifie() {
    setWindowModified(etat_.document.modifie());
}

void MDIForm1::nommer_province_pointee(int id) {
    if (auto* b = findChild<QLabel*>(QStringLiteral("Bar(nom)")))
        b->setText(id >= 1 && id <= id_max ? etat_.provinces.cellule(id, 0).toString() : QString());
}

bool MDIForm1::lire_province(const QString& chemin) {
    QByteArray octets;
    const resultat_fichier r = lire_fichier_entier(chemin, octets, taille_max::provinces);
    if (!r.ok) {
        avertir(this, texte_erreur(etat_, erreur_fichier_illisible).arg(chemin, r.raison));
        return false;
    }
    // Not a province file: the table held stays, as for a file that cannot be read.
    if (!contient_province(octets)) {
        avertir(this, texte_erreur(etat_, erreur_fichier_illisible)
                          .arg(chemin, texte_erreur(etat_, erreur_pas_de_province)));
        return false;
    }
    etat_.document.lire_octets(octets);
    // Another file read: its own journal starts, the last one's edits are gone with them.
    if (!reprise_en_cours_ && !etat_.dossier_programme.isEmpty())
        journal_->commencer(etat_.dossier_programme, chemin, octets);
    etat_.provinces_lues = true;
    fichier_province_retenu(chemin);
    etat_.fichier_lu = image_fichier_provinces(std::move(octets), etat_.provinces);
    etat_.fichier_courant = chemin;
    etat_.fichier_courant_tel_quel = true;
    action(QStringLiteral("enregistrer_tel_quel"))->setEnabled(true);
    if (auto* b = findChild<QLabel*>(QStringLiteral("Bar(message)")))
        b->setText(texte_info(etat_, info_provinces_lues)
                       .arg(etat_.fichier_lu.provinces_lues())
                       .arg(QDir::toNativeSeparators(chemin)));
    mettre_titre();
    marquer_modifie();
    const contenu_non_garde& perdu = etat_.fichier_lu.non_garde();
    if (!perdu.vide())
        avertir(this, texte_info(etat_, info_non_garde)
                          .arg(perdu.lignes_ecartees)
                          .arg(perdu.lignes_champs_en_plus)
                          .arg(perdu.valeurs_56_58));
    return true;
}

void MDIForm1::lire_en_argument(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i].startsWith(u'-')) continue;
        etat_.CSV = QFileInfo(arguments[i]).absoluteFilePath();
        lire_province(chemin_natif(etat_.CSV));
        return;
    }
}

void MDIForm1::apres_enregistrement(const QString& chemin, bool tel_quel, bool complet) {
    etat_.document.marquer_enregistre();
    // One record: a crash between a save and its being incomplete must not lose the edits.
    journal_->marquer_enregistre(chemin, complet);
    etat_.fichier_courant = chemin;
    etat_.fichier_courant_tel_quel = tel_quel;
    fichier_province_retenu(chemin);
    if (auto* b = findChild<QLabel*>(QStringLiteral("Bar(message)")))
        b->setText(texte_info(etat_, info_enregistre).arg(QDir::toNativeSeparators(chemin)));
    mettre_titre();
    marquer_modifie();
}

bool MDIForm1::ecrire_province(const QString& chemin, bool tel_quel) {
    const QByteArray octets = tel_quel ? etat_.fichier_lu.octets_tel_quel(etat_.provinces)
                                       : octets_fichier_provinces(etat_.provinces);
    const int sans_place = tel_quel ? etat_.fichier_lu.provinces_sans_place(etat_.provinces) : 0;
    const resultat_fichier r = ecrire_fichier_sur(chemin, octets);
    if (!r.ok) {
        avertir(this, texte_erreur(etat_, erreur_fichier_non_ecrit).arg(chemin, r.raison));
        return false;
    }
    apres_enregistrement(chemin, tel_quel, sans_place == 0);
    if (sans_place > 0) {
        // Not all of the edits are in the file: they stay unsaved, and the user is told why.
        etat_.document.marquer_non_enregistre();
        marquer_modifie();
        avertir(this, texte_info(etat_, sans_place == 1 ? info_sans_place_une : info_sans_place)
                          .arg(sans_place)
                          .arg(chemin));
    }
    return true;
}

void MDIForm1::enregistrer_direct_click() {
    if (etat_.fichier_courant.isEmpty()) {
        enregister_click();
        return;
    }
    if (!provinces_a_ecrire()) return;
    // A value still being typed in the panel belongs in the file.
    panneau_->ecrire_saisie_en_cours();
    // Saving over the file last read keeps that file's layout.
    ecrire_province(etat_.fichier_courant,
                    etat_.fichier_courant_tel_quel && !etat_.fichier_lu.vide());
}

void MDIForm1::enregistrer_tel_quel_click() {
    if (etat_.fichier_lu.vide()) return;
    panneau_->ecrire_saisie_en_cours();
    etat_.cle_choix = QStringLiteral("CSV2");
    {
        Form4 choix(etat_, this);
        choix.exec();
    }
    if (etat_.retour_dialogue == 1) return;
    ecrire_province(chemin_natif(etat_.CSV2), true);
}

void MDIForm1::dragEnterEvent(QDragEnterEvent* e) {
    if (!fichier_csv_tire(e->mimeData()).isEmpty()) e->acceptProposedAction();
}

void MDIForm1::dropEvent(QDropEvent* e) {
    const QString chemin = fichier_csv_tire(e->mimeData());
    if (chemin.isEmpty()) return;
    e->acceptProposedAction();
    // Asked once the drag is over: the same question as "Ouvrir", since the file's lines
    // replace those in memory.
    QTimer::singleShot(0, this, [this, chemin] {
        if (!demander(this, etat_, etat_.textes_mess[15], QMessageBox::No)) return;
        etat_.CSV = chemin;
        lire_province(chemin);
    });
}
