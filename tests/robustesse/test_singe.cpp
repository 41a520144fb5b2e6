// A long random session on the real windows, with a fixed seed (TAVELMOOR_SINGE_GRAINE and
// TAVELMOOR_SINGE_ACTIONS choose another seed and length for a run by hand; a long run also
// needs QTEST_FUNCTION_TIMEOUT, in milliseconds, above QtTest's five minutes): clicks on the map,
// the panel's controls, the selection box, menu choices, keys, and random answers in every dialog,
// on the demo game folder (one sprite bitmap and one terrain drawing spoiled on purpose).
// Throughout, the program must hold its rules: selection flags 0 or 1 and only for provinces,
// counts within their tables, no cell changed outside the columns that the user edits, no unclean
// text in a cell, every change made a step of the history, and every save a whole, readable file.
// The monkey also undoes and redoes at random: each undo gives back the table as it stood before
// the undone action, byte for byte, and each redo the table after it.

#include "common/cp1252.h"
#include "core/gfx/registre_gfx.h"
#include "core/lang/langue.h"
#include "core/province/colonnes.h"
#include "core/province/fichier_provinces.h"
#include "outils_test.h"
#include "ui/main/MDIForm1.h"
#include "ui/map/Form1.h"
#include "ui/panel/panneau_ui.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTabBar>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>
#include <algorithm>
#include <map>
#include <memory>
#include <random>

namespace {

constexpr unsigned graine_par_defaut = 20241218;
constexpr int actions_par_defaut = 5000;

// A whole number from the environment, or the default when the variable is unset or unreadable.
long long depuis_environnement(const char* nom, long long defaut) {
    bool ok = false;
    const long long v = qEnvironmentVariable(nom).toLongLong(&ok);
    return ok ? v : defaut;
}

// Bits of text the monkey types: ids and ranges, separators, letters, accents, and characters
// that the program must keep out of the province file (";", the quote, a character outside the
// code page).
const QStringList morceaux = {
    QStringLiteral("12"),  QStringLiteral("1-40"), QStringLiteral(";"),     QStringLiteral("-"),
    QStringLiteral("0"),   QStringLiteral("2018"), QStringLiteral("2019"),  QStringLiteral("7"),
    QStringLiteral(" "),   QStringLiteral("a"),    QStringLiteral("Île"),   QStringLiteral("€"),
    QStringLiteral("Ω"),   QStringLiteral("\""),   QStringLiteral(","),     QStringLiteral("3.5"),
    QStringLiteral("-12"), QStringLiteral("1e3"),  QStringLiteral("99999"), QStringLiteral("x"),
};

const QStringList items_menus = {
    QStringLiteral("normal"),         QStringLiteral("ville_menu"),
    QStringLiteral("armées_menu"),    QStringLiteral("port_menu"),
    QStringLiteral("manuf_menu"),     QStringLiteral("dessin_menu"),
    QStringLiteral("carte_1"),        QStringLiteral("carte_2"),
    QStringLiteral("carte_id"),       QStringLiteral("ville_graph(1)"),
    QStringLiteral("ville_graph(2)"), QStringLiteral("ville_graph(3)"),
    QStringLiteral("armée_graph(1)"), QStringLiteral("armée_graph(2)"),
    QStringLiteral("armée_graph(3)"), QStringLiteral("armée_graph(4)"),
    QStringLiteral("manuf_graph(1)"), QStringLiteral("manuf_graph(2)"),
    QStringLiteral("port_graph(1)"),  QStringLiteral("port_graph(2)"),
    QStringLiteral("dessin_graph"),
};

const Qt::Key touches[] = {Qt::Key_Return, Qt::Key_Tab,  Qt::Key_Escape, Qt::Key_Up,
                           Qt::Key_Down,   Qt::Key_Left, Qt::Key_Right,  Qt::Key_Backspace,
                           Qt::Key_Delete, Qt::Key_Home, Qt::Key_End,    Qt::Key_PageUp,
                           Qt::Key_Space,  Qt::Key_A,    Qt::Key_5,      Qt::Key_Minus};

// One key event per character, with its text, as a keyboard would send it.
void taper(QWidget* w, const QString& texte) {
    for (QChar c : texte) {
        QKeyEvent appui(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &appui);
        QKeyEvent relache(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &relache);
    }
}

void cliquer(QWidget* w, QPoint point = {}, Qt::MouseButton bouton = Qt::LeftButton,
             Qt::KeyboardModifiers touches_modif = {}) {
    QTest::mouseClick(w, bouton, touches_modif, point.isNull() ? w->rect().center() : point);
}

template <typename T> QList<T*> utilisables(QWidget* racine) {
    QList<T*> resultat;
    for (T* w : racine->findChildren<T*>())
        if (w->isVisible() && w->isEnabled()) resultat << w;
    return resultat;
}

} // namespace

class test_singe : public QObject {
    Q_OBJECT
    QTemporaryDir racine_;
    QString jeu_, programme_;
    const unsigned graine_ =
        unsigned(depuis_environnement("TAVELMOOR_SINGE_GRAINE", graine_par_defaut));
    const int nombre_actions_ =
        int(std::max(1LL, depuis_environnement("TAVELMOOR_SINGE_ACTIONS", actions_par_defaut)));
    std::mt19937 alea_{graine_};
    std::unique_ptr<etat_application> etat_;
    std::unique_ptr<MDIForm1> fenetre_;
    QTimer minuterie_;
    QStringList textes_boites_; // the message boxes answered so far
    bool choix_annule_ = false; // the last chooser closed was cancelled
    bool reponse_en_attente_ = false;
    table_provinces precedente_; // the table before the current action
    int compteur_precedent_ = 0;
    QMap<int, int> changees_par_colonne_;
    int sauvegardes_reussies_ = 0;
    // The table at each place of the history lately reached, by the stack's index.
    std::map<int, table_provinces> copies_;
    int annulations_verifiees_ = 0, retablissements_verifies_ = 0;

    int hasard(int n) { return int(alea_() % unsigned(n)); }
    bool pile(int pourcent) { return hasard(100) < pourcent; }
    QString texte_au_hasard(int morceaux_max) {
        QString t;
        for (int i = 0, n = 1 + hasard(morceaux_max); i < n; ++i)
            t += morceaux[hasard(int(morceaux.size()))];
        return t;
    }
    QString nom_au_hasard() {
        static const QStringList noms = {QStringLiteral("sortie"), QStringLiteral("Province.csv"),
                                         QStringLiteral("copie.CSV"), QStringLiteral("Île"),
                                         QStringLiteral("")};
        return noms[hasard(int(noms.size()))];
    }

    // Answers whatever modal window is open, at random but within bounds: a dialog that is
    // still open after a few tries is cancelled. The chooser is never sent to another folder
    // or drive, so that nothing is written outside the test's own folders.
    // The answer runs once the timer's own call is over: an answer that opens another modal
    // window (a warning from the chooser) must leave the timer free to answer that one too.
    void repondre() {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || !m->isVisible() || reponse_en_attente_) return;
        reponse_en_attente_ = true;
        QTimer::singleShot(0, this, [this, fenetre = QPointer<QWidget>(m)] {
            reponse_en_attente_ = false;
            if (fenetre && fenetre->isVisible() && fenetre == QApplication::activeModalWidget())
                repondre_a(fenetre);
        });
    }
    void repondre_a(QWidget* m) {
        if (auto* boite = qobject_cast<QMessageBox*>(m)) {
            textes_boites_ << boite->text();
            const QList<QAbstractButton*> boutons = boite->buttons();
            boutons[hasard(int(boutons.size()))]->click();
            return;
        }
        auto* dialogue = qobject_cast<QDialog*>(m);
        if (dialogue && m->objectName() == QLatin1String("Form4") &&
            !m->property("suivi_du_singe").toBool()) {
            m->setProperty("suivi_du_singe", true);
            connect(dialogue, &QDialog::finished, this,
                    [this](int r) { choix_annule_ = r != QDialog::Accepted; });
        }
        // The tries are kept on the window itself: the next dialog may stand at the same address.
        const int essai = m->property("essais_du_singe").toInt();
        m->setProperty("essais_du_singe", essai + 1);
        if (!dialogue || essai >= 3 || pile(20)) {
            if (dialogue)
                dialogue->reject();
            else
                m->close();
            return;
        }
        const QString nom = m->objectName();
        if (nom == QLatin1String("Form4")) {
            auto* liste = m->findChild<QListWidget*>(QStringLiteral("File1"));
            if (liste && liste->count() > 0 && pile(60)) {
                QListWidgetItem* item = liste->item(hasard(liste->count()));
                const QPoint centre = liste->visualItemRect(item).center();
                if (pile(30)) {
                    QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, centre);
                    return;
                }
                QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, centre);
            } else if (auto* texte = m->findChild<QLineEdit*>(QStringLiteral("Text1"))) {
                texte->clear();
                taper(texte, nom_au_hasard());
            }
            cliquer(m->findChild<QPushButton*>(QStringLiteral("Command1")));
        } else if (nom == QLatin1String("Form2")) {
            const QString cartes[3] = {QStringLiteral("carte1.bmp"), QStringLiteral("carte2.bmp"),
                                       QStringLiteral("id.bmp")};
            for (int i = 0; i < 3; ++i)
                if (auto* t = m->findChild<QLineEdit*>(QStringLiteral("Text1(%1)").arg(i)))
                    t->setText(pile(85) ? QDir(jeu_).filePath(cartes[i]) : QString());
            for (const char* champ : {"Text3", "Text4"})
                if (auto* t = m->findChild<QLineEdit*>(QString::fromLatin1(champ))) {
                    t->clear();
                    taper(t, pile(80) ? QStringLiteral("0") : texte_au_hasard(2));
                }
            cliquer(m->findChild<QPushButton*>(QStringLiteral("Command1")));
        } else if (nom == QLatin1String("Form5")) {
            if (auto* t = m->findChild<QLineEdit*>(QStringLiteral("Text1")))
                taper(t, nom_au_hasard());
            cliquer(m->findChild<QPushButton*>(QStringLiteral("Command1")));
        } else if (nom == QLatin1String("Form3")) {
            // Its buttons open the chooser and the name prompt, answered here in turn; its
            // lists are clicked too.
            const QList<QPushButton*> boutons = utilisables<QPushButton>(m);
            const QList<QListWidget*> listes = utilisables<QListWidget>(m);
            if (!listes.isEmpty() && pile(50)) {
                QListWidget* l = listes[hasard(int(listes.size()))];
                if (l->count() > 0)
                    QTest::mouseClick(l->viewport(), Qt::LeftButton, {},
                                      l->visualItemRect(l->item(hasard(l->count()))).center());
            } else if (!boutons.isEmpty()) {
                cliquer(boutons[hasard(int(boutons.size()))]);
            }
        } else if (nom == QLatin1String("frmAbout")) {
            cliquer(m->findChild<QPushButton*>(QStringLiteral("cmdOK")));
        } else {
            dialogue->reject();
        }
    }

    void agir_sur_la_carte() {
        Form1* f = fenetre_->form1();
        if (!f) return;
        QWidget* image = f->image_cochee();
        if (!image) return;
        const QPoint point(hasard(qMax(1, image->width())), hasard(qMax(1, image->height())));
        const Qt::KeyboardModifiers touches_modif[] = {Qt::NoModifier, Qt::NoModifier,
                                                       Qt::ControlModifier, Qt::ShiftModifier};
        cliquer(image, point, pile(90) ? Qt::LeftButton : Qt::RightButton,
                touches_modif[hasard(4)]);
    }

    void agir_sur_le_panneau() {
        QWidget* panneau = fenetre_->panneau();
        if (!panneau->isVisible()) return;
        switch (hasard(6)) {
        case 0: {
            const QList<QAbstractButton*> b = utilisables<QAbstractButton>(panneau);
            if (!b.isEmpty()) cliquer(b[hasard(int(b.size()))]);
            break;
        }
        case 1: {
            const QList<QComboBox*> c = utilisables<QComboBox>(panneau);
            if (c.isEmpty()) break;
            QComboBox* combo = c[hasard(int(c.size()))];
            combo->setFocus();
            QTest::keyClick(combo, pile(50) ? Qt::Key_Down : Qt::Key_Up);
            break;
        }
        case 2:
        case 3: {
            const QList<QLineEdit*> t = utilisables<QLineEdit>(panneau);
            if (t.isEmpty()) break;
            QLineEdit* boite = t[hasard(int(t.size()))];
            cliquer(boite);
            boite->selectAll();
            taper(boite, texte_au_hasard(3));
            QTest::keyClick(boite, pile(50) ? Qt::Key_Return : Qt::Key_Tab);
            break;
        }
        case 4: {
            const QList<QSlider*> s = utilisables<QSlider>(panneau);
            if (s.isEmpty()) break;
            QSlider* curseur = s[hasard(int(s.size()))];
            const QPoint depart(hasard(qMax(1, curseur->width())), curseur->height() / 2);
            const QPoint arrivee(hasard(qMax(1, curseur->width())), curseur->height() / 2);
            QTest::mousePress(curseur, Qt::LeftButton, {}, depart);
            QTest::mouseMove(curseur, arrivee);
            QTest::mouseRelease(curseur, Qt::LeftButton, {}, arrivee);
            break;
        }
        case 5: {
            const QList<QTabBar*> onglets = utilisables<QTabBar>(panneau);
            if (onglets.isEmpty()) break;
            QTabBar* barre = onglets[0];
            cliquer(barre, barre->tabRect(hasard(barre->count())).center());
            break;
        }
        }
    }

    void agir_sur_la_selection() {
        QWidget* panneau = fenetre_->panneau();
        if (!panneau->isVisible()) return;
        auto* boite = panneau->findChild<QPlainTextEdit*>(QString::fromUtf16(u"sélection"));
        QVERIFY(boite);
        if (pile(15)) {
            cliquer(panneau->findChild<QPushButton*>(QStringLiteral("Command2")));
            return;
        }
        boite->setFocus();
        boite->selectAll();
        taper(boite, texte_au_hasard(4));
        cliquer(panneau->findChild<QPushButton*>(QStringLiteral("Command1")));
    }

    void choisir_dans_un_menu() {
        // Back to the mode "normal" often, so that the panel is shown most of the time.
        const QString& nom =
            pile(30) ? items_menus[0] : items_menus[hasard(int(items_menus.size()))];
        QAction* a = fenetre_->action(nom);
        if (a && a->isEnabled() && a->isVisible()) a->trigger();
    }

    void appuyer_une_touche() {
        QWidget* cible = QApplication::focusWidget();
        if (!cible) cible = fenetre_.get();
        QTest::keyClick(cible, touches[hasard(int(std::size(touches)))]);
    }

    static QStringList lignes(const table_provinces& t) {
        QStringList l;
        for (int id = 0; id < nb_ids; ++id)
            l << t.cellules_jointes(id, nb_colonnes).toString();
        return l;
    }

    // Annuler or Rétablir from the Edition menu, or their keys wherever the focus is (a text box
    // being typed takes them for its own typing). The table must then be the copy taken at the
    // place the history went back or forth to.
    void annuler_ou_retablir() {
        QUndoStack& historique = etat_->document.pile();
        const int avant = historique.index();
        const bool arriere = pile(60);
        if (pile(70)) {
            QAction* a =
                fenetre_->action(arriere ? QStringLiteral("annuler") : QStringLiteral("retablir"));
            if (!a->isEnabled()) return;
            a->trigger();
            QCOMPARE(historique.index(), avant + (arriere ? -1 : 1));
        } else {
            QWidget* cible = QApplication::focusWidget();
            if (!cible) cible = fenetre_.get();
            if (arriere)
                QTest::keyClick(cible, Qt::Key_Z, Qt::ControlModifier);
            else if (pile(50))
                QTest::keyClick(cible, Qt::Key_Y, Qt::ControlModifier);
            else
                QTest::keyClick(cible, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        }
        const int apres = historique.index();
        if (apres == avant) return;
        const auto copie = copies_.find(apres);
        if (copie == copies_.end()) return;
        QVERIFY2(lignes(etat_->provinces) == lignes(copie->second),
                 qPrintable(QStringLiteral("history moved from %1 to %2").arg(avant).arg(apres)));
        ++(apres < avant ? annulations_verifiees_ : retablissements_verifies_);
    }

    // Keeps the table for the place the history stands at; places passed over by an action
    // that made several steps, and those far behind, are forgotten.
    void garder_copie(int index_precedent) {
        const int index = etat_->document.pile().index();
        if (etat_->document.pile().count() == 0) copies_.clear();
        for (int k = index_precedent + 1; k < index; ++k)
            copies_.erase(k);
        copies_.erase(copies_.begin(), copies_.lower_bound(index - 60));
        copies_[index] = etat_->provinces;
    }

    // The commands that open dialogs, rarely: a save is checked against the table at once.
    void commande_rare() {
        switch (hasard(6)) {
        case 0:
            fenetre_->action(QStringLiteral("ouvrir_csv"))->trigger();
            break;
        case 1: {
            // Saved unless cancelled or refused: other boxes may come up on the way (a value
            // typed in the panel and refused when the chooser takes the focus).
            // A question on the way (replacing a file, what the game's layout drops) may be
            // answered no: the status bar's notice tells a save that was made.
            auto* notice = fenetre_->findChild<QLabel*>(QStringLiteral("Bar(message)"));
            notice->clear();
            const qsizetype boites_avant = textes_boites_.size();
            choix_annule_ = false;
            fenetre_->action(QStringLiteral("enregister"))->trigger();
            const QString refus =
                texte_erreur(*etat_, erreur_fichier_non_ecrit).section(u'%', 0, 0);
            bool refusee = false;
            for (qsizetype i = boites_avant; i < textes_boites_.size(); ++i)
                refusee = refusee || textes_boites_[i].startsWith(refus);
            const bool ecrit =
                notice->text() ==
                texte_info(*etat_, info_enregistre)
                    .arg(QDir::toNativeSeparators(chemin_natif(etat_->reglages.csv2())));
            if (!choix_annule_ && !refusee && ecrit) verifier_sauvegarde();
            break;
        }
        case 2:
            fenetre_->action(QStringLiteral("ouvrir_cartes"))->trigger();
            break;
        case 3:
            if (fenetre_->action(QStringLiteral("gfx"))->isEnabled())
                fenetre_->action(QStringLiteral("gfx"))->trigger();
            break;
        case 4:
            fenetre_->action(QStringLiteral("propos"))->trigger();
            break;
        case 5:
            if (QAction* a = fenetre_->action(QStringLiteral("langues(%1)").arg(hasard(2))))
                if (a->isVisible()) a->trigger();
            break;
        }
    }

    // The start of the session: the demo's maps and province file opened as the user opens
    // them, before the monkey takes over.
    void ouvrir_la_demo() {
        {
            outils_test::quand_visible remplir(QStringLiteral("Form2"), [this](QWidget* d) {
                const char* cartes[3] = {"carte1.bmp", "carte2.bmp", "id.bmp"};
                for (int i = 0; i < 3; ++i)
                    d->findChild<QLineEdit*>(QStringLiteral("Text1(%1)").arg(i))
                        ->setText(QDir(jeu_).filePath(QString::fromLatin1(cartes[i])));
                QTest::keyClicks(d->findChild<QLineEdit*>(QStringLiteral("Text3")), "0");
                QTest::keyClicks(d->findChild<QLineEdit*>(QStringLiteral("Text4")), "0");
                cliquer(d->findChild<QPushButton*>(QStringLiteral("Command1")));
            });
            outils_test::repondeur r;
            fenetre_->action(QStringLiteral("ouvrir_cartes"))->trigger();
        }
        QVERIFY(fenetre_->form1());
        {
            outils_test::quand_visible choix(QStringLiteral("Form4"), [](QWidget* f) {
                auto* liste = f->findChild<QListWidget*>(QStringLiteral("File1"));
                const auto trouves =
                    liste->findItems(QStringLiteral("Province.csv"), Qt::MatchExactly);
                QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                                  liste->visualItemRect(trouves.value(0)).center());
                cliquer(f->findChild<QPushButton*>(QStringLiteral("Command1")));
            });
            outils_test::repondeur r(QMessageBox::Yes);
            fenetre_->action(QStringLiteral("ouvrir_csv"))->trigger();
        }
        QVERIFY(!etat_->provinces.cellule(1, col::nom_province).isEmpty());
    }

    // The file just written holds the table: 2021 lines, and read back, the same cells.
    void verifier_sauvegarde() {
        const QString chemin = chemin_natif(etat_->reglages.csv2());
        const QByteArray octets = outils_test::lire_octets(chemin);
        QCOMPARE(octets.count("\r\n"), 2021);
        table_provinces relue;
        appliquer_octets_provinces(octets, relue);
        for (int id = 1; id <= id_max; ++id)
            for (int c = 0; c < nb_colonnes_lues; ++c)
                QCOMPARE(relue.cellule(id, c), etat_->provinces.cellule(id, c));
        QVERIFY(!etat_->document.modifie());
        ++sauvegardes_reussies_;
    }

    // After every action: the flags and counts, and what the action did to the table. Cells
    // change only where the user edits them (columns 0..54), positions only become numbers, no
    // cell takes what would break the file, and each changed cell was counted as an edit (a
    // save, which resets the count, and a file read, which is no edit, are checked apart).
    void verifier_action(int action, bool commande_fichier, bool historique) {
        const QString ou = QStringLiteral("after action %1").arg(action);
        const drapeaux_selection& d = etat_->province_choisie;
        QVERIFY2(d.valeur(0) == 0, qPrintable(ou));
        for (int id = 1; id < nb_ids; ++id)
            QVERIFY2(d.valeur(id) == 0 || d.valeur(id) == 1, qPrintable(ou));
        QVERIFY(etat_->gfx.nb_fichiers >= 0 && etat_->gfx.nb_fichiers <= capacite_gfx_fichiers);
        QVERIFY(etat_->gfx[genre_gfx::ville].nb >= 0 &&
                etat_->gfx[genre_gfx::ville].nb <=
                    qint16(etat_->gfx[genre_gfx::ville].table.size()));
        QVERIFY(etat_->gfx[genre_gfx::armées].nb >= 0 &&
                etat_->gfx[genre_gfx::armées].nb <=
                    qint16(etat_->gfx[genre_gfx::armées].table.size()));
        QVERIFY(etat_->gfx[genre_gfx::port].nb >= 0 &&
                etat_->gfx[genre_gfx::port].nb <= qint16(etat_->gfx[genre_gfx::port].table.size()));
        QVERIFY(etat_->gfx[genre_gfx::manuf].nb >= 0 &&
                etat_->gfx[genre_gfx::manuf].nb <=
                    qint16(etat_->gfx[genre_gfx::manuf].table.size()));

        static const QRegularExpression nombre(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
        int changees = 0;
        for (int id = 0; id < nb_ids && !commande_fichier; ++id) {
            // A row that was not written still shares its text with the copy taken before the
            // action (Qt's copy on write), which spares comparing its cells one by one.
            const qsizetype longueur = precedente_.longueur_colonnes(id, nb_colonnes);
            if (longueur == etat_->provinces.longueur_colonnes(id, nb_colonnes) &&
                (longueur == 0 || precedente_.cellule(id, col::nom_province).utf16() ==
                                      etat_->provinces.cellule(id, col::nom_province).utf16()))
                continue;
            for (int c = 0; c < nb_colonnes; ++c) {
                const QStringView avant = precedente_.cellule(id, c);
                const QStringView apres = etat_->provinces.cellule(id, c);
                if (avant == apres) continue;
                ++changees;
                ++changees_par_colonne_[c];
                const QString ici = ou + QStringLiteral(": cell %1, %2 = \"%3\", was \"%4\"")
                                             .arg(id)
                                             .arg(c)
                                             .arg(apres.toString(), avant.toString());
                QVERIFY2(c < nb_colonnes_lues, qPrintable(ici));
                QVERIFY2(!apres.contains(u';') && !apres.contains(u'\r') &&
                             !apres.contains(u'\n') && cp1252_representable(apres),
                         qPrintable(ici));
                if (c >= col::ville_x && c <= col::dessin4_variante)
                    QVERIFY2(nombre.match(apres).hasMatch(), qPrintable(ici));
            }
        }
        const int etapes = etat_->document.pile().index() - compteur_precedent_;
        QVERIFY2(
            commande_fichier || historique || changees == 0 || etapes >= 1,
            qPrintable(
                ou +
                QStringLiteral(": %1 cells changed, %2 steps made").arg(changees).arg(etapes)));
        if (!historique) garder_copie(compteur_precedent_);
        precedente_ = etat_->provinces;
        compteur_precedent_ = etat_->document.pile().index();
    }

private slots:
    void initTestCase() {
        QApplication::setApplicationName(QStringLiteral("Tavelmoor"));
        QApplication::setApplicationVersion(QStringLiteral(TAVELMOOR_VERSION));
        outils_test::taire_notes_offscreen();
        jeu_ = racine_.filePath(QStringLiteral("jeu"));
        programme_ = racine_.filePath(QStringLiteral("programme"));
        const QString erreur = outils_test::preparer_demo(jeu_, programme_);
        QVERIFY2(erreur.isEmpty(), qPrintable(erreur));
        // A sprite bitmap cut short and a terrain drawing that is no picture at all.
        const QString sprite = QDir(jeu_).filePath(QStringLiteral("gfx/bmp/ville_bourg.bmp"));
        const QByteArray debut = outils_test::lire_octets(sprite).left(80);
        QVERIFY(outils_test::ecrire_octets(sprite, debut));
        QVERIFY(outils_test::ecrire_octets(QDir(jeu_).filePath(QStringLiteral("gfx2/forest3.bmp")),
                                           "pas une image"));
    }

    void session_au_hasard() {
        etat_ = std::make_unique<etat_application>();
        etat_->dossier_programme = programme_;
        fenetre_ = std::make_unique<MDIForm1>(*etat_);
        {
            outils_test::repondeur r;
            fenetre_->form_load();
        }
        fenetre_->resize(1000, 700);
        fenetre_->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenetre_.get()));
        ouvrir_la_demo();
        if (QTest::currentTestFailed()) return;
        QObject::connect(&minuterie_, &QTimer::timeout, this, [this] { repondre(); });
        minuterie_.start(5);
        precedente_ = etat_->provinces;
        compteur_precedent_ = etat_->document.pile().index();
        copies_[compteur_precedent_] = etat_->provinces;
        int clics_carte = 0;

        for (int action = 1; action <= nombre_actions_; ++action) {
            const int tirage = hasard(100);
            if (tirage < 25) {
                clics_carte += fenetre_->form1() ? 1 : 0;
                agir_sur_la_carte();
            } else if (tirage < 60) {
                agir_sur_le_panneau();
            } else if (tirage < 70) {
                agir_sur_la_selection();
            } else if (tirage < 82) {
                choisir_dans_un_menu();
            } else if (tirage < 89) {
                appuyer_une_touche();
            } else if (tirage < 95) {
                annuler_ou_retablir();
            } else {
                commande_rare();
            }
            if (QTest::currentTestFailed()) return;
            QCoreApplication::processEvents();
            verifier_action(action, tirage >= 95, tirage >= 89 && tirage < 95);
            if (QTest::currentTestFailed()) return;
            QVERIFY2(fenetre_->isVisible(), qPrintable(QString::number(action)));
        }

        // The end, as the user ends it: the save question answered at random, the settings
        // written, the window gone.
        // Cancel, one of the answers, returns to the editor: the user then closes again.
        for (int essai = 0; essai < 20 && fenetre_->isVisible(); ++essai)
            fenetre_->close();
        QVERIFY(!fenetre_->isVisible());
        QVERIFY(QFile::exists(QDir(programme_).filePath(QStringLiteral("config.txt"))));
        minuterie_.stop();
        QString colonnes;
        for (auto it = changees_par_colonne_.cbegin(); it != changees_par_colonne_.cend(); ++it)
            colonnes += QStringLiteral(" %1:%2").arg(it.key()).arg(it.value());
        qInfo("seed %u, %d actions: %d clicks on the map, %d message boxes answered, %d saves "
              "checked, %d undos and %d redos checked; cells changed by column:%s",
              graine_, nombre_actions_, clics_carte, int(textes_boites_.size()),
              sauvegardes_reussies_, annulations_verifiees_, retablissements_verifies_,
              qPrintable(colonnes));
        // The history was exercised, not merely offered.
        QVERIFY(annulations_verifiees_ > 0 && retablissements_verifies_ > 0);
    }

    void cleanupTestCase() {
        minuterie_.stop();
        fenetre_.reset();
        etat_.reset();
    }
};

QTEST_MAIN(test_singe)
#include "test_singe.moc"
