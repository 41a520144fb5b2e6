#include "common/fichiers.h"
#include "common/texte.h"
#include "core/lang/langue.h"
#include "core/province/colonnes.h"
#include "core/province/fichier_provinces.h"
#include "core/session/choix_retenus.h"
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
#include <QUndoStack>
#include <QUrl>
#include <cstdlib>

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
    QAction* copie =
        inserer(QStringLiteral("garder_copie"), QStringLiteral("Garder l’ancienne version (.bak)"),
                QStringLiteral("quitter"), [this] {
                    etat_.retenus.garder_copie = !etat_.retenus.garder_copie;
                    action(QStringLiteral("garder_copie"))->setChecked(etat_.retenus.garder_copie);
                });
    copie->setCheckable(true);
    copie->setChecked(etat_.retenus.garder_copie);
    // The handler sets the mark from the choice it keeps.
    connect(copie, &QAction::triggered, copie,
            [this, copie] { copie->setChecked(etat_.retenus.garder_copie); });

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
    for (const char* nom : {"enregistrer_direct", "enregistrer_tel_quel", "garder_copie"}) {
        const QString controle = QString::fromLatin1(nom);
        if (auto texte = legende(etat_, QStringLiteral("MDIForm1.") + controle, false))
            action(controle)->setText(*texte);
    }
}

void MDIForm1::mettre_titre() {
    QString titre = QCoreApplication::applicationName();
    if (!etat_.document.fichier().chemin.isEmpty())
        titre += QStringLiteral(" — ") + QFileInfo(etat_.document.fichier().chemin).fileName();
    setWindowTitle(titre + QStringLiteral("[*]"));
}

void MDIForm1::marquer_modifie() {
    setWindowModified(etat_.document.modifie());
}

void MDIForm1::nommer_province_pointee(int id) {
    if (auto* b = findChild<QLabel*>(QStringLiteral("Bar(nom)")))
        b->setText(id >= 1 && id <= id_max
                       ? etat_.provinces.cellule(id, col::nom_province).toString()
                       : QString());
}

namespace {

// The counts of what the game's layout would not write back, those that are not zero.
QString texte_non_garde(const etat_application& etat, const contenu_non_garde& perdu) {
    QStringList parties;
    const std::pair<int, const QString*> comptes[] = {
        {perdu.lignes_ecartees, &info_lignes_ecartees},
        {perdu.lignes_champs_en_plus, &info_champs_en_plus},
        {perdu.valeurs_56_58, &info_valeurs_56_58}};
    for (const auto& [n, cle] : comptes)
        if (n > 0) parties << texte_info(etat, *cle).arg(n);
    return parties.join(QStringLiteral(", "));
}

// What the file now on disk at `chemin` holds that the game's layout would not write back.
contenu_non_garde non_garde_sur_disque(const QString& chemin) {
    QByteArray octets;
    if (!QFileInfo(chemin).isFile() ||
        !lire_fichier_entier(chemin, octets, taille_max::provinces).ok)
        return {};
    table_provinces table;
    appliquer_octets_provinces(octets, table);
    return image_fichier_provinces(std::move(octets), table).non_garde();
}

bool meme_fichier(const QString& a, const QString& b) {
    return !a.isEmpty() && !b.isEmpty() &&
           QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

// The steps between the history's state and the one last saved or read.
int etapes_non_enregistrees(const QUndoStack& pile) {
    return pile.cleanIndex() < 0 ? pile.count() : std::abs(pile.index() - pile.cleanIndex());
}

} // namespace

bool MDIForm1::lire_province(const QString& chemin) {
    // A file that cannot be read is told first: the edits are not at stake then.
    QByteArray octets;
    if (!octets_a_lire(chemin, octets)) return false;
    // A value still being typed in the panel is one of the edits.
    panneau_->ecrire_saisie_en_cours();
    if (etat_.document.modifie()) {
        const QString nom = etat_.document.fichier().chemin.isEmpty()
                                ? QStringLiteral("Province.csv")
                                : QFileInfo(etat_.document.fichier().chemin).fileName();
        const QMessageBox::StandardButton reponse = demander_ou_annuler(
            this, etat_, texte_erreur(etat_, question_enregistrer_avant).arg(nom));
        if (reponse == QMessageBox::Cancel) return false;
        if (reponse == QMessageBox::Yes && !enregistrer_courant()) return false;
    }
    prendre_octets_lus(chemin, std::move(octets));
    return true;
}

bool MDIForm1::lire_province_sans_question(const QString& chemin) {
    QByteArray octets;
    if (!octets_a_lire(chemin, octets)) return false;
    prendre_octets_lus(chemin, std::move(octets));
    return true;
}

bool MDIForm1::octets_a_lire(const QString& chemin, QByteArray& octets) {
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
    return true;
}

void MDIForm1::prendre_octets_lus(const QString& chemin, QByteArray octets) {
    // Another file read: its own journal starts, the last one's edits are gone with them.
    if (!reprise_en_cours_ && !etat_.dossier_programme.isEmpty())
        journal_->commencer(etat_.dossier_programme, chemin, octets);
    etat_.document.prendre_fichier(chemin, std::move(octets));
    fichier_province_retenu(chemin);
    const image_fichier_provinces& lu = etat_.document.fichier().image;
    // What the game's layout would drop is only told here; the save that would drop it asks.
    // The bar names the file in a few words, to fit beside the other panels; its tooltip has
    // the path and the counts.
    const int lues = lu.provinces_lues();
    QString court =
        texte_info(etat_, info_provinces_lues).arg(lues).arg(QFileInfo(chemin).fileName());
    QString notice =
        texte_info(etat_, info_provinces_lues).arg(lues).arg(QDir::toNativeSeparators(chemin));
    if (!lu.non_garde().vide()) {
        court += QStringLiteral(" — ") + texte_info(etat_, info_non_garde_court);
        notice += QStringLiteral(" — ") +
                  texte_info(etat_, info_non_garde).arg(texte_non_garde(etat_, lu.non_garde()));
    }
    montrer_message(court, notice);
    marquer_modifie();
}

void MDIForm1::lire_en_argument(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i].startsWith(u'-')) continue;
        etat_.reglages.fixer(cle_reglage::csv, QFileInfo(arguments[i]).absoluteFilePath());
        lire_province(chemin_natif(etat_.reglages.csv()));
        return;
    }
}

void MDIForm1::apres_enregistrement(const QString& chemin, bool tel_quel, bool complet) {
    etat_.document.fichier_enregistre(chemin, tel_quel);
    // One record: a crash between a save and its being incomplete must not lose the edits.
    journal_->marquer_enregistre(chemin, complet);
    fichier_province_retenu(chemin);
    montrer_message(texte_info(etat_, info_enregistre).arg(QFileInfo(chemin).fileName()),
                    texte_info(etat_, info_enregistre).arg(QDir::toNativeSeparators(chemin)));
    marquer_modifie();
}

MDIForm1::reponse_disque MDIForm1::fichier_change_accepte(bool avant_ecriture) {
    const QString chemin = etat_.document.fichier().chemin;
    const std::optional<etat_disque> change = etat_.document.changement_sur_disque();
    if (!change) return reponse_disque::inchange;
    const etat_disque actuel = *change;
    // Coming back to the front asks once about the same change.
    if (!avant_ecriture && actuel == etat_.document.fichier().deja_signale)
        return reponse_disque::refuse;
    etat_.document.noter_signale(actuel);
    const QMessageBox::StandardButton reponse =
        demander_choix(this, etat_,
                       texte_erreur(etat_, question_fichier_change)
                           .arg(QDir::toNativeSeparators(chemin))
                           .arg(etapes_non_enregistrees(etat_.document.pile())),
                       {{QMessageBox::Save, texte_erreur(etat_, bouton_ecraser)},
                        {QMessageBox::Discard, texte_erreur(etat_, bouton_relire)},
                        {QMessageBox::Cancel, {}}},
                       QMessageBox::Cancel);
    if (reponse == QMessageBox::Discard) {
        lire_province_sans_question(chemin);
        return reponse_disque::refuse;
    }
    if (reponse != QMessageBox::Save) return reponse_disque::refuse;
    // Overwriting is what was chosen: that change is not asked about again.
    etat_.document.accepter_disque(actuel);
    return reponse_disque::ecraser;
}

void MDIForm1::verifier_fichier_courant() {
    if (verification_en_cours_ || en_fermeture_ || termine_ || !isActiveWindow()) return;
    verification_en_cours_ = true;
    if (fichier_change_accepte(false) == reponse_disque::ecraser) enregistrer_courant();
    verification_en_cours_ = false;
}

void MDIForm1::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    // Asked once the activation is over, never from inside the event.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !verification_en_cours_)
        QTimer::singleShot(0, this, [this] { verifier_fichier_courant(); });
}

MDIForm1::issue_enregistrement MDIForm1::ecrire_province(const QString& chemin, bool tel_quel,
                                                         bool choisi) {
    const bool sur_courant = meme_fichier(chemin, etat_.document.fichier().chemin);
    const bool existe = QFileInfo(chemin).isFile();
    if (choisi && existe && !sur_courant &&
        !demander(this, etat_,
                  texte_erreur(etat_, question_remplacer).arg(QDir::toNativeSeparators(chemin)),
                  QMessageBox::No))
        return issue_enregistrement::annule;
    if (sur_courant && fichier_change_accepte(true) == reponse_disque::refuse)
        return issue_enregistrement::annule;
    if (!tel_quel && existe) {
        const contenu_non_garde perdu = non_garde_sur_disque(chemin);
        if (!perdu.vide() &&
            demander_choix(
                this, etat_,
                texte_erreur(etat_, question_non_garde)
                    .arg(QDir::toNativeSeparators(chemin), texte_non_garde(etat_, perdu)),
                {{QMessageBox::Save, texte_erreur(etat_, bouton_enregistrer_quand_meme)},
                 {QMessageBox::Cancel, {}}},
                QMessageBox::Cancel) != QMessageBox::Save)
            return issue_enregistrement::annule;
    }

    options_ecriture options{etat_.dossier_programme, false, etat_.retenus.garder_copie};
    ecriture_document e = etat_.document.ecrire_fichier(chemin, tel_quel, options);
    if (e.resultat.sur_place_requis) {
        // Such a save can be cut by a crash: only with the user's word, and a copy kept first.
        if (!demander(this, etat_,
                      texte_erreur(etat_, question_sur_place)
                          .arg(QFileInfo(chemin).fileName(),
                               QDir::toNativeSeparators(
                                   chemin_copie_sur_place(etat_.dossier_programme, chemin))),
                      QMessageBox::No))
            return issue_enregistrement::annule;
        options.sur_place = true;
        e = etat_.document.ecrire_fichier(chemin, tel_quel, options);
    }
    if (!e.resultat.ok) {
        avertir(this, texte_erreur(etat_, erreur_fichier_non_ecrit).arg(chemin, e.resultat.raison));
        return issue_enregistrement::echec;
    }
    const int sans_place = e.sans_place;
    apres_enregistrement(chemin, tel_quel, sans_place == 0);
    if (sans_place > 0) {
        // Not all of the edits are in the file: they stay unsaved, and the user is told why.
        etat_.document.marquer_non_enregistre();
        marquer_modifie();
        avertir(this, texte_info(etat_, sans_place == 1 ? info_sans_place_une : info_sans_place)
                          .arg(sans_place)
                          .arg(chemin));
    }
    return issue_enregistrement::ecrit;
}

bool MDIForm1::enregistrer_courant() {
    const fichier_document& f = etat_.document.fichier();
    if (f.chemin.isEmpty()) return enregistrer_choisi(true) == issue_enregistrement::ecrit;
    if (!provinces_a_ecrire()) return false;
    // A value still being typed in the panel belongs in the file.
    panneau_->ecrire_saisie_en_cours();
    // Saving over the file last read keeps that file's layout.
    return ecrire_province(f.chemin, f.tel_quel && !f.image.vide(), false) ==
           issue_enregistrement::ecrit;
}

void MDIForm1::enregistrer_direct_click() {
    enregistrer_courant();
}

void MDIForm1::enregistrer_tel_quel_click() {
    if (etat_.document.fichier().image.vide()) return;
    panneau_->ecrire_saisie_en_cours();
    const std::optional<QString> chemin =
        Form4::choisir(etat_, etat_.reglages, etat_.gfx, QStringLiteral("CSV2"), this);
    if (!chemin) return;
    ecrire_province(chemin_natif(*chemin), true, true);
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
        if (!demander(this, etat_, etat_.message(message_numerote::lire_provinces),
                      QMessageBox::No))
            return;
        etat_.reglages.fixer(cle_reglage::csv, chemin);
        lire_province(chemin);
    });
}
