/*
 * Asks for the map files and the two coordinates of an opening. The constructor builds the fields
 * and fills them from the last confirmed set, and command2_click lets a chooser fill one path.
 * command1_click checks the entries and, when they all pass, stores the set in cartes_ and
 * accepts. Accepting and cancelling both end in done, which settles the bitmap folder.
 */
#include "ui/dialogs/Form2.h"

#include "common/texte.h"
#include "core/lang/langue.h"
#include "core/province/coordonnees.h"
#include "core/session/choix_retenus.h"
#include "core/settings/chemins_choix.h"
#include "ui/dialogs/Form4.h"
#include "ui/dialogs/messages_ui.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The bitmap folder is noted here, before a chooser can move it, so that done can put it back.
Form2::Form2(const acces_form2& acces, QWidget* parent)
    : QDialog(parent), acces_(acces), bmp_avant_(acces.reglages.bmp()) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Tavelmoor"));

    auto* grille = new QGridLayout(this);
    // The object name also forms the key of the caption, "Form2.Label1" for instance; the default
    // serves when the language has none.
    auto etiquette = [this](const QString& nom, const QString& defaut) {
        auto* l = new QLabel(this);
        l->setObjectName(nom);
        l->setText(legende(acces_.langue, QStringLiteral("Form2.") + nom, true).value_or(defaut));
        return l;
    };
    // The row order fixes the meaning of text1_: 0 is map 1, 1 is map 2 and 2 is the id map.
    const struct {
        const char* label;
        const char16_t* defaut;
    } lignes[3] = {{"Label1", u"Carte 1"}, {"Label5", u"Carte 2"}, {"Label2", u"Fichier ID"}};
    // Carries on after the loop: the explanation takes row 3, the coordinates rows 4 and 5, the
    // buttons row 6.
    int rang = 0;
    for (int i = 0; i < 3; ++i, ++rang) {
        grille->addWidget(
            etiquette(QString::fromLatin1(lignes[i].label), QString::fromUtf16(lignes[i].defaut)),
            rang, 0);
        text1_[i] = new QLineEdit(this);
        text1_[i]->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        text1_[i]->setMinimumWidth(360);
        grille->addWidget(text1_[i], rang, 1);
        auto* choisir = new QPushButton(QStringLiteral("..."), this);
        choisir->setObjectName(QStringLiteral("Command2(%1)").arg(i));
        // Buttons in a QDialog are auto-default, so without this Enter could open a chooser
        // instead of confirming.
        choisir->setAutoDefault(false);
        // i is captured by value, as the loop variable is gone by the time of a click.
        connect(choisir, &QPushButton::clicked, this, [this, i] { command2_click(i); });
        grille->addWidget(choisir, rang, 2);
    }
    QLabel* explication = etiquette(QStringLiteral("Label6"), QString());
    explication->setWordWrap(true);
    grille->addWidget(explication, rang++, 0, 1, 3);
    grille->addWidget(etiquette(QStringLiteral("Label3"), QString::fromUtf8("Coordonnées  X")),
                      rang, 0);
    text3_ = new QLineEdit(this);
    text3_->setObjectName(QStringLiteral("Text3"));
    grille->addWidget(text3_, rang++, 1);
    grille->addWidget(etiquette(QStringLiteral("Label4"), QString::fromUtf8("Coordonnées  Y")),
                      rang, 0);
    text4_ = new QLineEdit(this);
    text4_->setObjectName(QStringLiteral("Text4"));
    grille->addWidget(text4_, rang++, 1);
    auto* ok = new QPushButton(legende(acces_.langue, QStringLiteral("Form2.Command1"), true)
                                   .value_or(QStringLiteral("OK")),
                               this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { command1_click(); });
    auto* annuler = new QPushButton(legende(acces_.langue, QStringLiteral("Form2.annuler"), true)
                                        .value_or(QStringLiteral("Annuler")),
                                    this);
    annuler->setObjectName(QStringLiteral("annuler"));
    annuler->setAutoDefault(false);
    connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch(1);
    boutons->addWidget(ok);
    boutons->addWidget(annuler);
    grille->addLayout(boutons, rang, 1, 1, 2);

    // The files and coordinates of the last confirmed opening, so that opening the same maps
    // again takes one click.
    if (const std::optional<cartes_retenues>& c = acces_.retenus.cartes) {
        text1_[0]->setText(c->carte1);
        text1_[1]->setText(c->carte2);
        text1_[2]->setText(c->fichier_id);
        text3_->setText(texte_nombre(c->coord_x));
        text4_->setText(QString::number(c->coord_y));
    }
}

void Form2::command2_click(int index) {
    Form4 choix(acces_.langue, acces_.reglages, acces_.gfx, QStringLiteral("BMP"), this);
    // Cancelling the chooser leaves the path as it was.
    if (choix.exec() == QDialog::Accepted) text1_[index]->setText(choix.chemin());
}

// Checks one thing at a time: the first failure shows its message and returns, with the dialog
// still open and the entries kept.
void Form2::command1_click() {
    if (text3_->text().isEmpty() || text4_->text().isEmpty()) {
        avertir(this, acces_.langue.message(message_numerote::deux_coordonnees));
        return;
    }
    // Map 2 is not tested here, as it may be left empty.
    if (text1_[0]->text().isEmpty() || text1_[2]->text().isEmpty()) {
        avertir(this, acces_.langue.message(message_numerote::cartes_requises));
        return;
    }
    // X stays a double and has its own admission test, while Y has to fit a qint16, whose largest
    // value is 32767.
    const double x = nombre_en_tete(text3_->text());
    if (!coord_x_admise(x)) {
        avertir(this, texte_erreur(acces_.langue, erreur_coordonnee_x));
        return;
    }
    const std::optional<qint16> y = en_entier16(nombre_en_tete(text4_->text()));
    if (!y) {
        avertir(this, texte_erreur(acces_.langue, erreur_coordonnee_y));
        return;
    }
    // Stored before accept, which ends the dialog, so that the set is ready when the caller
    // resumes.
    cartes_ = jeu_a_ouvrir({text1_[0]->text(), text1_[1]->text(), text1_[2]->text(), x, *y},
                           acces_.cartes);
    accept();
}

// Overridden because accept, reject, Escape and closing the window all come through here, so one
// place handles every way of cancelling. After an acceptance the folder stays where the chooser
// left it.
void Form2::done(int resultat) {
    // Cancelled: the bitmap folder that the chooser moved goes back to where it was.
    if (resultat != QDialog::Accepted) acces_.reglages.fixer(cle_reglage::bmp, bmp_avant_);
    QDialog::done(resultat);
}
