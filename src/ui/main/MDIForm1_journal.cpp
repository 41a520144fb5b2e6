/*
 * Puts back the edits of a run that left its journal behind, along with the view they were made
 * in. demarrer offers the restore first and only then hands the command line on. proposer_reprise
 * reads the journal, compares it with the province file on disk, asks, reads that file again and
 * replays the steps onto it. The view travels as key and text pairs: vue_courante builds them,
 * noter_vue hands them to the journal when they have changed, and retablir_vue looks them up by
 * the same keys.
 */
#include "common/fichiers.h"
#include "core/lang/langue.h"
#include "core/province/colonnes.h"
#include "core/session/journal.h"
#include "ui/dialogs/messages_ui.h"
#include "ui/main/MDIForm1.h"

#include "ui/map/Form1.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

// The recovery journal as the user meets it: the question at the start when a run did not end
// normally, the restore, and a journal that cannot be written.

namespace {

// A time of the journal as the question gives it: the hour alone on the same day.
QString heure(qint64 ms) {
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(ms);
    return t.toString(t.date() == QDate::currentDate() ? QStringLiteral("HH:mm")
                                                       : QStringLiteral("yyyy-MM-dd HH:mm"));
}

// The first argument after the program's that is not an option.
bool fichier_en_argument(const QStringList& arguments) {
    // Index 0 is the program itself. With the arguments {prog, -x, a.csv} the loop stops at a.csv;
    // with {prog, -x} it finds nothing.
    for (qsizetype i = 1; i < arguments.size(); ++i)
        if (!arguments[i].startsWith(u'-')) return true;
    return false;
}

} // namespace

// The flag is set before anything is shown, so while it is set each further failed write returns
// at once instead of bringing up another warning.
void MDIForm1::journal_en_echec(const QString& chemin, const QString& raison) {
    if (echec_journal_dit_) return;
    echec_journal_dit_ = true;
    const QString modele = texte_erreur(etat_, erreur_journal_ecriture);
    const QString texte = modele.arg(QDir::toNativeSeparators(chemin), raison);
    // The file name alone goes in the first text; the second text and the warning carry the whole
    // path.
    montrer_message(modele.arg(QFileInfo(chemin).fileName(), raison), texte);
    avertir(this, texte);
}

// The keys are a contract with retablir_vue: one renamed here alone would come back there as an
// empty value and its part of the view would be skipped or cleared.
QList<QPair<QString, QString>> MDIForm1::vue_courante() const {
    etat_vue v;
    v.append({QStringLiteral("selection"), texte_selection(etat_.province_choisie)});
    v.append({QStringLiteral("mode"), nom_mode(etat_.outil.mode)});
    // The map entries go in as a group. A non-empty fichier_id is also the sign by which
    // retablir_vue knows that there are maps to open.
    if (!etat_.cartes.fichier_id.isEmpty()) {
        v.append({QStringLiteral("carte1"), etat_.cartes.carte1});
        v.append({QStringLiteral("carte2"), etat_.cartes.carte2});
        v.append({QStringLiteral("fichier_id"), etat_.cartes.fichier_id});
        v.append({QStringLiteral("coord_x"), QString::number(etat_.cartes.coord_x, 'g', 17)});
        v.append({QStringLiteral("coord_y"), QString::number(etat_.cartes.coord_y)});
        v.append({QStringLiteral("carte_montree"), QString::number(carte_montree_)});
    }
    if (form1_) {
        v.append({QStringLiteral("zoom"), QString::number(form1_->zoom())});
        const QPoint d = form1_->defilement();
        // A scroll position of 120 and 45 is noted as "120,45", which retablir_vue splits again at
        // the comma.
        v.append({QStringLiteral("defilement"), QStringLiteral("%1,%2").arg(d.x()).arg(d.y())});
    }
    if (auto* filtre = findChild<QLineEdit*>(QStringLiteral("filtre_tableau")))
        v.append({QStringLiteral("filtre"), filtre->text()});
    return v;
}

void MDIForm1::noter_vue() {
    if (!journal_->actif()) return;
    const etat_vue v = vue_courante();
    // Compared with the last view noted, so that calls without a change in between add nothing to
    // the journal.
    if (v == vue_notee_) return;
    vue_notee_ = v;
    journal_->noter_vue(v);
}

// The order counts: the maps open first, then come the map shown, the mode, the zoom and the
// scroll position, and last the selection and the filter.
void MDIForm1::retablir_vue(const QList<QPair<QString, QString>>& vue) {
    auto valeur = [&](const char* cle) {
        // A key that is not in the journal reads as an empty text, so a view noted without maps or
        // without Form1 passes through the tests below.
        return valeur_vue(vue, QString::fromLatin1(cle)).value_or(QString());
    };
    if (!valeur("fichier_id").isEmpty()) {
        etat_.cartes.carte1 = valeur("carte1");
        etat_.cartes.carte2 = valeur("carte2");
        etat_.cartes.fichier_id = valeur("fichier_id");
        etat_.cartes.coord_x = valeur("coord_x").toDouble();
        etat_.cartes.coord_y = qint16(valeur("coord_y").toInt());
        // Mode, zoom and scroll position are put back only if the maps did open; the selection and
        // the filter do not depend on it.
        if (afficher_cartes()) {
            const int carte = valeur("carte_montree").toInt();
            // A missing number reads as 0 and falls outside 1 to 3, which leaves the map that is
            // already shown.
            if (carte >= 1 && carte <= 3) carte_click(carte);
            if (!valeur("mode").isEmpty()) mode_click(valeur("mode"));
            // ok tells a missing zoom from a number: an empty text would otherwise pass as 0. The
            // zoom goes before the scroll position, which was noted at that zoom.
            bool ok = false;
            const int zoom = valeur("zoom").toInt(&ok);
            if (form1_ && ok) form1_->fixer_zoom(zoom);
            const QStringList d = valeur("defilement").split(u',');
            if (form1_ && d.size() == 2)
                form1_->fixer_defilement(QPoint(d[0].toInt(), d[1].toInt()));
        }
    }
    // After the mode, which empties the selection on its way back to normal.
    if (!valeur("selection").isEmpty()) lire_selection(valeur("selection"));
    if (auto* filtre = findChild<QLineEdit*>(QStringLiteral("filtre_tableau")))
        filtre->setText(valeur("filtre"));
}

// When edits were restored and the user refuses the question, the arguments are not read at all
// and the restored table stays. Without a restore there is no question here.
void MDIForm1::demarrer(const QStringList& arguments) {
    const bool repris = proposer_reprise();
    // A file named on the command line would replace the restored edits: asked as a drop is.
    if (repris && fichier_en_argument(arguments) &&
        !demander(this, etat_, etat_.message(message_numerote::lire_provinces), QMessageBox::No))
        return;
    lire_en_argument(arguments);
}

// Returns true only once the steps are replayed. The journal is deleted only when it sums up to
// nothing; a refusal, or a province file that cannot be read, moves it to the name in ecarte
// instead, so that its steps are not lost.
bool MDIForm1::proposer_reprise() {
    const QString dossier = etat_.dossier_programme;
    if (dossier.isEmpty()) return false;
    journal_provinces::nettoyer_ecartes(dossier, 30);
    const QString chemin = journal_provinces::chemin_journal(dossier);
    if (!QFileInfo(chemin).isFile()) return false;
    QByteArray octets;
    if (!lire_fichier_entier(chemin, octets, taille_max::journal).ok) return false;
    const journal_lu lu = lire_journal(octets);
    const std::optional<resume_journal> resume = resumer_journal(lu);
    if (!resume) {
        // Nothing was done since the last save: nothing to lose.
        QFile::remove(chemin);
        return false;
    }
    const QString ecarte = journal_provinces::chemin_ecarte(dossier, QDateTime::currentDateTime());
    const QString fichier = resume->base.chemin;
    QByteArray sur_disque;
    const resultat_fichier lecture =
        lire_fichier_entier(fichier, sur_disque, taille_max::provinces);
    // The steps need the province file as their base. Without it the journal is set aside, and the
    // warning names the file it was moved to.
    if (!lecture.ok) {
        QFile::rename(chemin, ecarte);
        avertir(this, texte_erreur(etat_, erreur_journal_fichier)
                          .arg(QDir::toNativeSeparators(fichier), lecture.raison,
                               QDir::toNativeSeparators(ecarte)));
        return false;
    }
    // The fingerprint of the bytes now on disk is compared with the one the journal holds. A
    // difference does not stop the restore: it adds a sentence to the question and has the journal
    // rebased afterwards.
    const QByteArray empreinte = identifier_fichier(fichier, sur_disque).empreinte;
    const bool change = empreinte != resume->base.empreinte;
    // The three texts go in with one arg call, so a "%1" inside a file name is not taken for a
    // place to fill.
    QString question = texte_info(etat_, info_journal_question)
                           .arg(resume->nb_modifications)
                           .arg(QFileInfo(fichier).fileName(), heure(resume->depuis_ms),
                                heure(resume->derniere_ms));
    if (change) question += u' ' + texte_info(etat_, info_journal_change);
    if (resume->perdus > 0)
        question += u' ' + texte_info(etat_, info_journal_perdus).arg(resume->perdus);
    if (!demander(this, etat_, question, QMessageBox::Yes)) {
        QFile::rename(chemin, ecarte);
        return false;
    }

    // The file read again, without a journal of its own: the old one goes on.
    journal_->suspendre();
    // The flag covers lire_province alone and is lowered before the result is looked at, so a
    // failed read does not leave it up.
    reprise_en_cours_ = true;
    const bool lu_ok = lire_province(fichier);
    reprise_en_cours_ = false;
    if (!lu_ok) {
        QFile::rename(chemin, ecarte);
        return false;
    }
    // The replay comes before reprendre, which needs its fin and numero to go on with the same
    // journal.
    const reprise_journal r = rejouer_journal(etat_.document, lu, empreinte);
    journal_->reprendre(dossier, r.fin, r.numero);
    // The next restore starts from the file as it is now, which these steps were replayed onto.
    if (change) journal_->rebaser(fichier);
    retablir_vue(r.vue);
    // The view just restored counts as noted already, so the next noter_vue writes only if
    // something has changed since.
    vue_notee_ = r.vue;
    // The restored edits are in the document but not in the province file, so the table counts as
    // modified although a file was just read.
    marquer_modifie();
    const QString modele = texte_info(etat_, info_journal_restaure).arg(resume->nb_modifications);
    montrer_message(modele.arg(QFileInfo(fichier).fileName()),
                    modele.arg(QDir::toNativeSeparators(fichier)));
    // Each cell reported by the replay gets a line with its id, its column, the value expected and
    // the one on disk, all gathered into a single warning.
    if (!r.differences.empty()) {
        QString cellules;
        for (const difference_cellule& d : r.differences)
            cellules += u'\n' + texte_info(etat_, info_journal_cellule)
                                    .arg(d.id)
                                    .arg(colonne_nommee_de(d.colonne).nom.toString(), d.attendu,
                                         d.sur_disque);
        avertir(this, etat_,
                texte_info(etat_, info_journal_differences)
                    .arg(QDir::toNativeSeparators(fichier), cellules));
    }
    return true;
}
