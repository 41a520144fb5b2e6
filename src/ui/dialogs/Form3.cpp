#include "ui/dialogs/Form3.h"

#include "common/fichiers.h"
#include "core/gfx/ensembles_gfx.h"
#include "core/gfx/lire_spr.h"
#include "core/lang/langue.h"
#include "ui/dialogs/Form4.h"
#include "ui/dialogs/Form5.h"
#include "ui/dialogs/messages_ui.h"

#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct description_groupe {
    genre_gfx genre;
    const char16_t* suffixe; // of the controls' names: entre_<suffixe>, List_<suffixe>
    int label;               // index of its Label1
    const char16_t* legende;
};

// Top to bottom as the dialog shows them.
constexpr description_groupe groupes_affiches[4] = {
    {genre_gfx::manuf, u"manuf", 3, u"Manufactures"},
    {genre_gfx::ville, u"ville", 0, u"Villes"},
    {genre_gfx::armées, u"armées", 1, u"Armées"},
    {genre_gfx::port, u"port", 2, u"Port"},
};

// The message shown when a kind already fills its menu.
message_numerote message_plein(genre_gfx genre) {
    switch (genre) {
    case genre_gfx::armées:
        return message_numerote::armees_pleines;
    case genre_gfx::manuf:
        return message_numerote::manufactures_pleines;
    case genre_gfx::port:
        return message_numerote::ports_pleins;
    case genre_gfx::ville:
        break;
    }
    return message_numerote::villes_pleines;
}

QPushButton* bouton(QWidget* parent, const QString& nom, const QString& texte) {
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(nom);
    b->setAutoDefault(false);
    return b;
}

} // namespace

Form3::avant Form3::relever(const reglages_programme& reglages, const registre_gfx& gfx) {
    return {reglages.gfx(), reglages.gfx2(), gfx.relever()};
}

void Form3::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) annule_ = true;
    QDialog::keyPressEvent(e);
}

void Form3::done(int resultat) {
    if (resultat == QDialog::Rejected && annule_) {
        const avant& a = avant_;
        reglages_.fixer(cle_reglage::gfx, a.GFX);
        reglages_.fixer(cle_reglage::gfx2, a.GFX2);
        gfx_.remettre(a.gfx);
    }
    QDialog::done(resultat);
}

Form3::Form3(const catalogue_langue& langue, reglages_programme& reglages, registre_gfx& registre,
             QWidget* parent)
    : QDialog(parent), langue_(langue), reglages_(reglages), gfx_(registre),
      avant_(relever(reglages, registre)) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QCoreApplication::applicationName());

    // This window's caption keys are matched exactly.
    auto legender = [this](QWidget* w, const QString& code) {
        if (auto t = legende(langue_, code, true)) {
            if (auto* b = qobject_cast<QPushButton*>(w)) b->setText(*t);
            if (auto* l = qobject_cast<QLabel*>(w)) l->setText(*t);
        }
    };

    auto* grille = new QGridLayout(this);
    QPushButton* gfx =
        bouton(this, QStringLiteral("Command2"), QStringLiteral("Emplacement des GFX"));
    QPushButton* ok = bouton(this, QStringLiteral("Command3"), QStringLiteral("OK"));
    QPushButton* dessins =
        bouton(this, QStringLiteral("Command1"), QStringLiteral("Emplacement des dessins de fond"));
    legender(gfx, QStringLiteral("Form3.Command2"));
    legender(ok, QStringLiteral("Form3.Command3"));
    legender(dessins, QStringLiteral("Form3.Command1"));
    QPushButton* annuler = bouton(this, QStringLiteral("annuler"), QStringLiteral("Annuler"));
    legender(annuler, QStringLiteral("Form3.annuler"));
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(ok);
    boutons->addWidget(annuler);
    grille->addWidget(gfx, 0, 0);
    grille->addLayout(boutons, 0, 1, 1, 2, Qt::AlignHCenter);
    grille->addWidget(dessins, 0, 3);

    fichiers_ = new QListWidget(this);
    fichiers_->setObjectName(QStringLiteral("File1"));
    fichiers_->setSelectionMode(QAbstractItemView::SingleSelection);
    fichiers_->setMinimumWidth(260);
    grille->addWidget(fichiers_, 1, 0, 4, 1);

    for (int n = 0; n < 4; ++n) {
        const description_groupe& d = groupes_affiches[n];
        const QString suffixe = QString::fromUtf16(d.suffixe);
        auto* colonne = new QVBoxLayout;
        QPushButton* entre =
            bouton(this, QStringLiteral("entre_") + suffixe, QStringLiteral("===>"));
        auto* label = new QLabel(QString::fromUtf16(d.legende), this);
        label->setObjectName(QStringLiteral("Label1(%1)").arg(d.label));
        label->setAlignment(Qt::AlignCenter);
        legender(label, QStringLiteral("Form3.Label1 (%1)").arg(d.label));
        QPushButton* sort = bouton(this, QStringLiteral("sort_") + suffixe, QStringLiteral("<==="));
        colonne->addWidget(entre);
        colonne->addWidget(label);
        colonne->addWidget(sort);
        colonne->addStretch();
        grille->addLayout(colonne, n + 1, 1);

        auto* liste = new QListWidget(this);
        liste->setObjectName(QStringLiteral("List_") + suffixe);
        liste->setSelectionMode(QAbstractItemView::SingleSelection);
        liste->setMaximumHeight(90);
        grille->addWidget(liste, n + 1, 2, 1, 2);
        groupes_.push_back({d.genre, liste});
    }

    connect(gfx, &QPushButton::clicked, this, &Form3::command2_click);
    connect(dessins, &QPushButton::clicked, this, &Form3::command1_click);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(annuler, &QPushButton::clicked, this, [this] {
        annule_ = true;
        reject();
    });
    for (size_t n = 0; n < groupes_.size(); ++n) {
        const QString suffixe = QString::fromUtf16(groupes_affiches[n].suffixe);
        connect(findChild<QPushButton*>(QStringLiteral("entre_") + suffixe), &QPushButton::clicked,
                this, [this, n] { entre_click(groupes_[n]); });
        connect(findChild<QPushButton*>(QStringLiteral("sort_") + suffixe), &QPushButton::clicked,
                this, [this, n] { sort_click(groupes_[n]); });
    }

    // The list shows the folder that GFX names, whoever sets it.
    connect(&reglages_, &reglages_programme::change, this, [this](cle_reglage cle) {
        if (cle == cle_reglage::gfx) afficher_fichiers();
    });
    afficher_fichiers();
    remplir_listes();
}

void Form3::afficher_fichiers() {
    fichiers_->clear();
    // An empty setting names no folder (not the working folder).
    dossier_fichiers_ =
        reglages_.gfx().isEmpty() ? QString() : trouver_sans_casse(chemin_natif(reglages_.gfx()));
    if (dossier_fichiers_.isEmpty()) return;
    // Name filters of QDir ignore letter case unless told otherwise: "*.SPR" is listed too.
    const QStringList noms =
        QDir(dossier_fichiers_)
            .entryList({QStringLiteral("*.spr")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    fichiers_->addItems(noms);
}

void Form3::remplir_listes() {
    for (genre_gfx genre : {genre_gfx::ville, genre_gfx::armées, genre_gfx::manuf, genre_gfx::port})
        for (const groupe& g : groupes_)
            if (g.genre == genre) {
                g.liste->clear();
                g.liste->addItems(noms_ensembles(gfx_, g.genre));
            }
}

void Form3::entre_click(const groupe& g) {
    const ensembles_genre& ensembles = gfx_[g.genre];
    // Checked once, before the file is read: a file with several sprites may still bring the
    // count beyond the menu.
    if (ensembles.nb > ensembles.max - 1) {
        avertir(this, langue_.message(message_plein(g.genre)));
        return;
    }
    QListWidgetItem* choisi = fichiers_->currentItem();
    if (!choisi || !choisi->isSelected()) return;
    const QString nom_fichier = choisi->text();

    Form5 invite(langue_, this);
    // Closed by its frame, the prompt confirmed no name: nothing is added.
    if (invite.exec() != QDialog::Accepted) return;
    const QString nom = invite.nom();
    // Sets and files are removed by name: a second holder of one name would be removed in
    // place of the one chosen.
    if (nom_gfx_utilise(gfx_, nom)) {
        avertir(this, texte_erreur(langue_, erreur_nom_gfx_utilise).arg(nom));
        return;
    }

    const QString chemin = joindre_chemin(dossier_fichiers_, nom_fichier);
    const qint16 fichiers_avant = gfx_.nb_fichiers;
    const resultat_spr r = lire_spr(gfx_, reglages_.gfx(), nom_genre_gfx(g.genre), chemin, nom);
    if (!r.ouverture.ok) {
        avertir(this,
                texte_erreur(langue_, erreur_fichier_illisible).arg(chemin, r.ouverture.raison));
        return;
    }
    if (!r.refus.isEmpty())
        avertir(this, langue_, texte_erreur(langue_, erreur_spr_partiel).arg(r.refus.join(u'\n')));
    // A file that could not be recorded brought no set.
    if (gfx_.nb_fichiers == fichiers_avant) return;
    g.liste->addItem(nom);
}

void Form3::sort_click(const groupe& g) {
    QListWidgetItem* choisi = g.liste->currentItem();
    // Nothing chosen: nothing at all changes.
    if (!choisi || !choisi->isSelected()) return;
    const QString nom = choisi->text();
    remove_gfx_fichier(gfx_, nom);
    retirer_ensembles(gfx_, g.genre, nom);
    // Every line of that name went: the list shows the sets as they now are.
    g.liste->clear();
    g.liste->addItems(noms_ensembles(gfx_, g.genre));
    // As after any removal, no item stays chosen.
    g.liste->setCurrentRow(-1);
    g.liste->clearSelection();
}

void Form3::command2_click() {
    const QString avant = reglages_.gfx();
    {
        Form4 choix(langue_, reglages_, gfx_, QStringLiteral("GFX"), this);
        choix.exec();
    }
    // A new folder was listed as it was set; the same one is listed again all the same, for
    // the files that came or went meanwhile.
    if (reglages_.gfx() == avant) afficher_fichiers();
}

void Form3::command1_click() {
    Form4 choix(langue_, reglages_, gfx_, QStringLiteral("GFX2"), this);
    connect(&choix, &Form4::dessins_acceptes, this, &Form3::dessins_acceptes);
    choix.exec();
}
