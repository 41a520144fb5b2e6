#include "core/lang/langue.h"
#include "core/map/saisie_position.h"
#include "ui/dialogs/Form2.h"
#include "ui/dialogs/messages_ui.h"
#include "ui/main/MDIForm1.h"
#include "ui/main/outils_provinces_ui.h"
#include "ui/main/theme_ui.h"
#include "ui/map/Form1.h"
#include "ui/map/apercu_ui.h"
#include "ui/panel/panneau_ui.h"

#include <QAction>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMenu>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>
#include <thread>

// "Ouvrir cartes", the Carte and Mode menus and the repaint of the map pictures.

namespace {

// Sets a flag for as long as it lives.
class ouvrir_cartes_ouverture {
public:
    explicit ouvrir_cartes_ouverture(bool& drapeau) : drapeau_(drapeau) { drapeau_ = true; }
    ~ouvrir_cartes_ouverture() { drapeau_ = false; }

private:
    bool& drapeau_;
};

// Openings shorter than this show no progress bar.
constexpr int delai_progression_ms = 300;

} // namespace

void MDIForm1::ouvrir_cartes_click() {
    if (ouverture_cartes_) {
        avertir(this, texte_erreur(etat_, erreur_cartes_en_cours));
        return;
    }
    {
        Form2 dialogue({etat_, etat_.reglages, etat_.gfx, etat_.retenus, etat_.cartes}, this);
        if (dialogue.exec() != QDialog::Accepted) return;
        etat_.cartes.fixer_jeu(dialogue.cartes());
    }
    cartes_confirmees();
    afficher_cartes();
}

bool MDIForm1::afficher_cartes() {
    if (ouverture_cartes_) return false;
    ouvrir_cartes_ouverture garde(ouverture_cartes_);

    // Every file is examined before the old window goes, so that a file that cannot be read
    // keeps it; the warning names every map that failed.
    ouverture_cartes ouverture;
    std::vector<echec_carte> echecs = examiner_cartes(etat_.cartes.carte1, etat_.cartes.carte2,
                                                      etat_.cartes.fichier_id, ouverture);
    const QString annonce = texte_ouverture_cartes(etat_, ouverture, echecs);
    if (!cartes_ouvrables(echecs)) {
        avertir(this, annonce);
        return false;
    }

    // The old bitmaps go before the new ones are decoded: one set in memory at a time.
    if (form1_) {
        outils_->calcul().abandonner();
        // The overview follows the map window: it goes first.
        delete apercu_;
        zone_->removeSubWindow(form1_);
        delete form1_;
    }

    bitmaps_carte bitmaps;
    std::atomic<qint64> avance{0};
    const qint64 total = std::max<qint64>(1, octets_a_decoder(ouverture));
    {
        QEventLoop boucle;
        std::thread decodage([&] {
            echecs = decoder_cartes(ouverture, bitmaps, &avance);
            QMetaObject::invokeMethod(&boucle, &QEventLoop::quit, Qt::QueuedConnection);
        });
        QElapsedTimer chrono;
        chrono.start();
        QProgressBar* progression = nullptr;
        QTimer minuterie;
        QObject::connect(&minuterie, &QTimer::timeout, &boucle, [&] {
            if (!progression && chrono.elapsed() >= delai_progression_ms) {
                progression = new QProgressBar(statusBar());
                progression->setObjectName(QStringLiteral("progression_cartes"));
                progression->setRange(0, 1000);
                progression->setTextVisible(false);
                // No taller than the status bar's texts: a status bar growing for the bar
                // would shrink the map area and move what is under the pointer.
                progression->setMaximumHeight(statusBar()->fontMetrics().height());
                statusBar()->addPermanentWidget(progression);
                progression->show();
            }
            if (progression) progression->setValue(int(avance.load() * 1000 / total));
        });
        minuterie.start(30);
        boucle.exec();
        decodage.join();
        delete progression;
    }

    if (!cartes_ouvrables(echecs)) {
        for (const char16_t* nom : {u"mode", u"carte", u"graphisme"})
            if (QMenu* m = menu(QString::fromUtf16(nom))) m->menuAction()->setEnabled(false);
        avertir(this, texte_ouverture_cartes(etat_, ouverture, echecs) + u'\n' +
                          texte_erreur(etat_, erreur_cartes_perdues));
        return false;
    }
    // A failed map 2 or maps of other sizes than the id map: told, and the maps open.
    if (const QString texte = texte_ouverture_cartes(etat_, ouverture, echecs); !texte.isEmpty())
        avertir(this, texte);

    if (QAction* carte_2 = action(QStringLiteral("carte_2")))
        carte_2->setEnabled(!bitmaps.carte2.isNull());
    auto* fenetre =
        new Form1({etat_.document, etat_, etat_.gfx, etat_.reglages, etat_.cartes, etat_.outil},
                  carte_montree_, theme(), bitmaps);
    bitmaps = {};
    apercu_ = new apercu_carte(*fenetre, this);
    addDockWidget(Qt::RightDockWidgetArea, apercu_);
    apercu_->hide();
    brancher_carte(*fenetre);
    zone_->addSubWindow(fenetre);
    form1_ = fenetre;
    fenetre->marquer_differences(comparaison_);
    outils_->cartes_ouvertes(fenetre->Picture_id2());
    fenetre->show();
    // The outer size: the frame around a client area of the id map's size.
    fenetre->resize(fenetre->sizeHint());
    fenetre->move(0, 0);

    for (const char16_t* nom : {u"mode", u"carte", u"graphisme"})
        if (QMenu* m = menu(QString::fromUtf16(nom))) m->menuAction()->setEnabled(true);
    if (QAction* a = action(QStringLiteral("gfx"))) a->setEnabled(false);
    if (QLabel* b = barre(1)) b->setText(etat_.bar[1]);

    choisir_premiers_ensembles();
    return true;
}

void MDIForm1::carte_click(int numero) {
    carte_montree_ = numero;
    // A map chosen leaves the coloured picture.
    if (couleurs_) couleurs_->choisir(QString());
    montrer_choix();
    if (form1_) form1_->montrer_carte(numero);
}

void MDIForm1::cocher_carte(int numero) {
    carte_montree_ = numero;
    if (form1_) form1_->cocher_carte(numero);
    montrer_choix();
}

void MDIForm1::mode_click(const QString& mode) {
    const mode_carte* choisi = trouver_mode(mode);
    if (!choisi) return;
    etat_.outil.mode = choisi->mode;
    montrer_choix();
    if (auto* dock = findChild<QDockWidget*>(QStringLiteral("dock_panneau"));
        dock && dock->isVisible() != choisi->panneau) {
        // The panel going or coming moves the map's area on the screen: the map point at the
        // view's centre is scrolled back to where it was on the screen, once the window has
        // laid itself out anew, so that the map does not move under the user's eyes.
        QWidget* vue = zone_->viewport();
        const QPoint ecran = vue->mapToGlobal(vue->rect().center());
        const QPointF point = form1_ ? form1_->point_sous(vue->rect().center()) : QPointF();
        dock->setVisible(choisi->panneau);
        if (form1_) {
            layout()->activate();
            form1_->placer_sous(point, vue->mapFromGlobal(ecran));
        }
    }
    repeindre_cartes();
    if (choisi->mode == mode_outil::normal) {
        // As the selection bar's "Effacer" does: no province stays selected.
        panneau_->effacer_selection();
    }
    dire_le_mode();
}

void MDIForm1::dire_le_mode() {
    QLabel* b = barre(1);
    if (!b) return;
    b->setText(etat_.outil.attend_la_mer()
                   ? texte_info(etat_, info_port_mer)
                   : etat_.bar[size_t(trouver_mode(etat_.outil.mode).texte_barre)]);
}

void MDIForm1::montrer_choix() {
    const char16_t* const noms[3] = {u"carte_1", u"carte_2", u"carte_id"};
    for (int i = 0; i < 3; ++i)
        if (QAction* a = action(QString::fromUtf16(noms[i])))
            a->setChecked(i + 1 == carte_montree_ && !(couleurs_ && theme().actif()));
    const mode_carte* actuel = &trouver_mode(etat_.outil.mode);
    for (const mode_carte& m : modes_carte())
        if (QAction* a = action(m.item.toString())) a->setChecked(&m == actuel);
    montrer_choix_graphisme();
}

void MDIForm1::repeindre_cartes() {
    if (form1_) form1_->repeindre();
}
