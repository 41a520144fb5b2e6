// The map coloured by a column, on the demo world through the real windows: Map > Colour by >
// Culture shows every province in its culture's colour, an edit of a culture in the panel
// recolours the province and moves the legend's counts (Ctrl+Z both back), a click on a line of
// the legend selects exactly its provinces, and the export writes the picture shown.
//
// With TAVELMOOR_CAPTURE_THEME naming a PNG file, the screen is photographed with the map
// coloured by culture and the legend open ("scripts/capture-ecran" runs it so under Xvfb).

#include "core/map/couleur_id.h"
#include "core/province/affichage.h"
#include "core/province/colonnes.h"
#include "core/province/fichier_provinces.h"
#include "core/theme/theme_carte.h"
#include "outils_test.h"
#include "ui/main/MDIForm1.h"
#include "ui/map/Form1.h"

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// The expected values come from demo_ and carte_id_, which initTestCase() reads straight from the
// generated files; the tests compare them with what the windows show. Each test starts with
// demarrer(), which builds a new state and main window, and cleanup() takes both down again, so no
// selection or edit passes to the next test through them. Map points and widget points are used as
// the same coordinates throughout.
class test_theme_demo : public QObject {
    Q_OBJECT
    QTemporaryDir racine_;
    QString jeu_, programme_;
    // Stays as the file was generated: edits go to etat_->provinces, so this still gives the
    // values from before them.
    table_provinces demo_;
    QImage carte_id_;

    // The mask drops the alpha byte, which is 0xff in an RGB32 image. The point must lie within
    // the map.
    int province_en(QPoint p) const { return couleur_en_id(qint32(carte_id_.pixel(p) & 0xffffff)); }
    // The pixels of every province inside it (not on its border), by province.
    QHash<int, QList<QPoint>> interieurs() const {
        QHash<int, QList<QPoint>> r;
        // Scanned row by row, so the middle element of a list is an inner pixel about half-way
        // through the province's area.
        for (int y = 0; y < carte_id_.height(); ++y)
            for (int x = 0; x < carte_id_.width(); ++x)
                if (!pixel_de_bord(carte_id_, x, y)) r[province_en({x, y})] << QPoint(x, y);
        return r;
    }

    // Declared before the window, which is built on it: members are destroyed in reverse order, so
    // the window goes first.
    std::unique_ptr<etat_application> etat_;
    std::unique_ptr<MDIForm1> fenetre_;

    void demarrer() {
        etat_ = std::make_unique<etat_application>();
        etat_->dossier_programme = programme_;
        fenetre_ = std::make_unique<MDIForm1>(*etat_);
        fenetre_->form_load();
        fenetre_->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenetre_.get()));
        const QDir jeu(jeu_);
        QVERIFY(fenetre_->lire_province(jeu.filePath("Province.csv")));
        etat_->cartes.carte1 = jeu.filePath("carte1.bmp");
        etat_->cartes.carte2 = jeu.filePath("carte2.bmp");
        etat_->cartes.fichier_id = jeu.filePath("id.bmp");
        QVERIFY(fenetre_->afficher_cartes());
        fenetre_->form1()->attendre_reductions();
    }
    QTableWidget* legende() const {
        return fenetre_->findChild<QTableWidget*>(QStringLiteral("legende_classes"));
    }
    // The legend's count on the line of `texte`, or -1.
    int compte(const QString& texte) const {
        // The match is exact, on column 0; column 1 holds the count. -1 keeps a missing line apart
        // from a count of 0.
        QTableWidget* l = legende();
        for (int i = 0; i < l->rowCount(); ++i)
            if (l->item(i, 0)->text() == texte) return l->item(i, 1)->text().toInt();
        return -1;
    }
    int ligne_de(const QString& texte) const {
        QTableWidget* l = legende();
        for (int i = 0; i < l->rowCount(); ++i)
            if (l->item(i, 0)->text() == texte) return i;
        return -1;
    }
    // The code must be in the language table: ligne() gives a negative number for one that is not,
    // and the result is used as an index at once.
    QString texte_culture(QStringView code) const {
        return etat_->cultures.entrees[size_t(lignes_codes(etat_->cultures).ligne(code))].texte;
    }
    QImage montree() const { return fenetre_->form1()->Picture_theme()->grab().toImage(); }

private slots:
    void initTestCase() {
        QVERIFY(racine_.isValid());
        jeu_ = racine_.filePath("jeu");
        programme_ = racine_.filePath("programme");
        const QString erreur = outils_test::preparer_demo(jeu_, programme_);
        QVERIFY2(erreur.isEmpty(), qPrintable(erreur));
        QVERIFY(lire_fichier_provinces(QDir(jeu_).filePath("Province.csv"), demo_).ok);
        carte_id_ = QImage(QDir(jeu_).filePath("id.bmp")).convertToFormat(QImage::Format_RGB32);
        QVERIFY(!carte_id_.isNull());
    }
    // Qt Test calls this after each test; methode_et_choix_retenus() also calls it to close the
    // program half-way. The window is dropped before the state it refers to.
    void cleanup() {
        fenetre_.reset();
        etat_.reset();
    }

    void couleurs_par_culture();
    void legende_choisit();
    void export_de_l_image();
    void methode_et_choix_retenus();
};

// Numbers: quantiles or equal intervals, chosen in the legend; the column and the method come
// back at the next start.
void test_theme_demo::methode_et_choix_retenus() {
    // Answers message boxes with Yes and keeps their texts; the empty list required at the end
    // means that none appeared.
    outils_test::repondeur reponses(QMessageBox::Yes);
    demarrer();
    fenetre_->action(QStringLiteral("couleurs_income"))->trigger();
    auto* methode = fenetre_->findChild<QComboBox*>(QStringLiteral("legende_methode"));
    QVERIFY(methode && methode->isVisible());
    auto lignes = [&] {
        QStringList r;
        for (int i = 0; i < legende()->rowCount(); ++i)
            r << legende()->item(i, 0)->text() + u'=' + legende()->item(i, 1)->text();
        return r;
    };
    const QStringList quantiles = lignes();
    methode->setCurrentIndex(1);
    QCOMPARE(fenetre_->theme().methode(), methode_classes::intervalles);
    QVERIFY(lignes() != quantiles);
    // Equal intervals: the ranges all as wide, from the lowest income to the highest.
    double bas = 1e9, haut = -1e9;
    // The bounds are worked out from the file, not from the theme. Rows without columns and
    // incomes that are not numbers are left out.
    for (int id = 1; id < nb_ids; ++id) {
        bool ok = false;
        const double x = demo_.cellule(id, col::income).toDouble(&ok);
        if (ok && demo_.longueur_colonnes(id, nb_colonnes) > 0) {
            bas = std::min(bas, x);
            haut = std::max(haut, x);
        }
    }
    std::vector<double> largeurs;
    for (const classe_theme& c : fenetre_->theme().classes().classes)
        if (c.genre == classe_theme::intervalle) largeurs.push_back(c.max - c.min);
    // With one interval its width would equal the whole span, and with none the loop below would
    // check nothing.
    QVERIFY(largeurs.size() >= 2);
    for (double l : largeurs)
        QVERIFY(qAbs(l - (haut - bas) / double(largeurs.size())) < 1e-9);

    // Closing writes the choice; the next start colours the map by it again.
    fenetre_->ecrire_choix_fenetre();
    cleanup();
    // Not demarrer(): no province file or map is opened, so column and method must come back from
    // the stored choice alone.
    etat_ = std::make_unique<etat_application>();
    etat_->dossier_programme = programme_;
    fenetre_ = std::make_unique<MDIForm1>(*etat_);
    fenetre_->form_load();
    QVERIFY(fenetre_->theme().actif());
    QCOMPARE(fenetre_->theme().colonne()->nom, QStringView(u"income"));
    QCOMPARE(fenetre_->theme().methode(), methode_classes::intervalles);
    QVERIFY(fenetre_->action(QStringLiteral("couleurs_income"))->isChecked());
    QCOMPARE(reponses.textes, QStringList());
}

// First the inner pixels are checked against the file, which also records each culture's colour;
// those colours then serve to judge the edit, its undo and the counts.
void test_theme_demo::couleurs_par_culture() {
    outils_test::repondeur reponses(QMessageBox::Yes);
    demarrer();
    Form1* carte = fenetre_->form1();
    fenetre_->action(QStringLiteral("couleurs_culture"))->trigger();
    QVERIFY(carte->Picture_theme()->isVisible());
    QVERIFY(!carte->Picture1()->isVisible());
    QVERIFY(fenetre_->action(QStringLiteral("couleurs_culture"))->isChecked());
    QVERIFY(!fenetre_->action(QStringLiteral("carte_1"))->isChecked());
    QVERIFY(fenetre_->findChild<QDockWidget*>(QStringLiteral("legende"))->isVisible());

    // Inside each province, its culture's colour: one culture, one colour; two, two.
    const QHash<int, QList<QPoint>> dedans = interieurs();
    const QImage image = montree();
    // The two directions of one relation: `par_culture` shows up a culture with two colours,
    // `culture_de` a colour shared by two cultures.
    QHash<QString, QRgb> par_culture;
    QHash<QRgb, QString> culture_de;
    int comparees = 0;
    for (auto it = dedans.begin(); it != dedans.end(); ++it) {
        const int id = it.key();
        if (id == 0 || !id_valide(id) || demo_.longueur_colonnes(id, nb_colonnes) == 0) {
            for (const QPoint& p : it.value())
                QCOMPARE(image.pixel(p), couleur_sans_province);
            continue;
        }
        const QString culture = demo_.cellule(id, col::culture).toString().toLower();
        const QRgb c = image.pixel(it.value().front());
        const classes_theme& classes = fenetre_->theme().classes();
        QCOMPARE(c, classes.classes[size_t(classes.classe_de[size_t(id)])].couleur);
        for (const QPoint& p : it.value())
            QCOMPARE(image.pixel(p), c);
        if (par_culture.contains(culture)) {
            QCOMPARE(c, par_culture[culture]);
            ++comparees;
        }
        if (culture_de.contains(c)) QCOMPARE(culture_de[c], culture);
        par_culture[culture] = c;
        culture_de[c] = culture;
    }
    // At least one culture had a second province to compare, and there were two cultures to tell
    // apart; otherwise the loop would have proved little.
    QVERIFY(comparees > 0 && par_culture.size() > 1);

    // A province is picked on the coloured map and its culture changed in the panel.
    int p = 0;
    QPoint dans_p;
    // `p` stays 0 until a province fits, which ends the loop; 0 can mean "not found" because id 0
    // is refused. The province must have a culture, so that the change takes one off the count of
    // that culture's line.
    for (auto it = dedans.begin(); it != dedans.end() && !p; ++it)
        if (id_valide(it.key()) && it.key() != 0 && it.value().size() > 50 &&
            !valeur_aucune(col::culture, demo_.cellule(it.key(), col::culture)) &&
            demo_.longueur_colonnes(it.key(), nb_colonnes) > 0) {
            p = it.key();
            dans_p = it.value()[it.value().size() / 2];
        }
    QVERIFY(p);
    carte->centrer_sur(dans_p.x(), dans_p.y());
    QTest::mouseClick(carte->Picture_theme(), Qt::LeftButton, {}, dans_p);
    QVERIFY(etat_->province_choisie.choisie(p));
    const QString avant = demo_.cellule(p, col::culture).toString();
    const QString texte_avant = texte_culture(avant);
    auto* combo = fenetre_->findChild<QComboBox*>(QStringLiteral("culture"));
    QVERIFY(combo);
    // Another culture that the demo uses, so that the province takes its colour.
    QString apres;
    // No break: the last culture that fits is kept. It must be in the language table, because
    // texte_culture() indexes with its line.
    for (auto it = par_culture.begin(); it != par_culture.end(); ++it)
        if (it.key() != avant.toLower() && !valeur_aucune(col::culture, it.key()) &&
            lignes_codes(etat_->cultures).ligne(it.key()) >= 0)
            apres = it.key();
    QVERIFY(!apres.isEmpty());
    const QString texte_apres = texte_culture(apres);
    const int compte_avant = compte(texte_avant), compte_apres = compte(texte_apres);
    QVERIFY(compte_avant > 0 && compte_apres > 0);
    // The entry is clicked in the open list, as a user would: setCurrentIndex() does not emit
    // activated().
    combo->showPopup();
    auto* vue = qobject_cast<QListView*>(combo->view());
    QVERIFY(vue);
    const QModelIndex i = vue->model()->index(combo->findText(texte_apres), 0);
    // An entry scrolled out of view has no place in the viewport to click, so it is brought in
    // before visualRect() is asked.
    vue->scrollTo(i, QAbstractItemView::PositionAtCenter);
    QCoreApplication::processEvents();
    QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, vue->visualRect(i).center());
    QCOMPARE(etat_->provinces.cellule(p, col::culture).toString().toLower(), apres);

    // The marks of the selection are drawn over it: compare where none falls.
    auto couleur_de_p = [&] {
        const QImage apres_image = montree();
        QHash<QRgb, int> vues;
        for (const QPoint& q : dedans[p])
            ++vues[apres_image.pixel(q)];
        QRgb plus = 0;
        // The most frequent colour wins: with 300 pixels of the culture's colour and 20 of marks,
        // the 300 decide. value() gives 0 for a colour not counted, so the first one seen replaces
        // the initial 0.
        for (auto it = vues.begin(); it != vues.end(); ++it)
            if (it.value() > vues.value(plus)) plus = it.key();
        return plus;
    };
    QCOMPARE(couleur_de_p(), par_culture[apres]);
    // One province moves from one line to the other: counts of 12 and 7 become 11 and 8, and the
    // undo below restores 12 and 7.
    QCOMPARE(compte(texte_avant), compte_avant - 1);
    QCOMPARE(compte(texte_apres), compte_apres + 1);

    QTest::keyClick(fenetre_.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(etat_->provinces.cellule(p, col::culture), QStringView(avant));
    QCOMPARE(couleur_de_p(), par_culture[avant.toLower()]);
    QCOMPARE(compte(texte_avant), compte_avant);
    QCOMPARE(compte(texte_apres), compte_apres);

    // A map chosen leaves the colours.
    fenetre_->action(QStringLiteral("carte_1"))->trigger();
    QVERIFY(carte->Picture1()->isVisible());
    QVERIFY(!carte->Picture_theme()->isVisible());
    QVERIFY(fenetre_->action(QStringLiteral("couleurs_aucune"))->isChecked());
    QVERIFY(!fenetre_->findChild<QDockWidget*>(QStringLiteral("legende"))->isVisible());
    QCOMPARE(reponses.textes, QStringList()); // no warning
}

// The legend is judged by sets of ids: de_religion() works out from the file which provinces a
// line stands for, choisies() collects those the program has selected, and after each click the
// two must agree.
void test_theme_demo::legende_choisit() {
    outils_test::repondeur reponses(QMessageBox::Yes);
    demarrer();
    fenetre_->action(QStringLiteral("couleurs_religion"))->trigger();
    QTableWidget* l = legende();
    QVERIFY(l && l->isVisible() && l->rowCount() > 1);
    // The provinces of a religion the language file names, read from the file.
    auto de_religion = [&](int ligne) {
        QSet<int> ids;
        const QString texte = l->item(ligne, 0)->text();
        for (int id = 1; id < nb_ids; ++id) {
            if (demo_.longueur_colonnes(id, nb_colonnes) == 0) continue;
            const QStringView code = demo_.cellule(id, col::religion);
            // From the cell's code to its line in the language table, then to the text shown in
            // the legend. Lines for "none" or an unknown code so give an empty set, which the
            // loops below use to skip them.
            const int k = lignes_codes(etat_->religions).ligne(code);
            if (!valeur_aucune(col::religion, code) && k >= 0 &&
                etat_->religions.entrees[size_t(k)].texte == texte)
                ids << id;
        }
        return ids;
    };
    auto choisies = [&] {
        QSet<int> ids;
        for (int id = 0; id < nb_ids; ++id)
            if (etat_->province_choisie.choisie(id)) ids << id;
        return ids;
    };
    auto cliquer = [&](int ligne, Qt::KeyboardModifiers touches) {
        l->scrollToItem(l->item(ligne, 0));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, touches,
                          l->visualItemRect(l->item(ligne, 0)).center());
    };
    // Sorted by count.
    for (int i = 1; i < l->rowCount(); ++i)
        QVERIFY(l->item(i - 1, 1)->text().toInt() >= l->item(i, 1)->text().toInt());
    QList<int> lignes;
    for (int i = 0; i < l->rowCount() && lignes.size() < 2; ++i)
        if (!de_religion(i).isEmpty()) lignes << i;
    QCOMPARE(lignes.size(), 2);
    const QSet<int> premiere = de_religion(lignes[0]), seconde = de_religion(lignes[1]);
    QCOMPARE(l->item(lignes[0], 1)->text().toInt(), premiere.size());
    cliquer(lignes[0], {});
    QCOMPARE(choisies(), premiere);
    // Without Ctrl a click replaces the selection; with it, below, the click adds. Sets of 5 and 3
    // provinces give 5, then 3, then 8.
    cliquer(lignes[1], {});
    QCOMPARE(choisies(), seconde);
    cliquer(lignes[0], Qt::ControlModifier);
    QCOMPARE(choisies(), premiere + seconde);

    // Sorted by name: the codes' texts in their order.
    auto* tri = fenetre_->findChild<QComboBox*>(QStringLiteral("legende_tri"));
    QVERIFY(tri);
    // The lines change places here, so the numbers in `lignes` no longer hold.
    tri->setCurrentIndex(1);
    // (The codes' lines; "none" and the codes the file lacks come after them.)
    QStringList textes;
    for (int i = 0; i < l->rowCount(); ++i)
        if (!de_religion(i).isEmpty()) textes << l->item(i, 0)->text();
    QVERIFY(textes.size() > 1);
    QStringList tries = textes;
    std::sort(tries.begin(), tries.end(),
              [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
    QCOMPARE(textes, tries);
    QCOMPARE(reponses.textes, QStringList());
}

// Triggering the export opens dialogs that block until they are closed, so the two helpers that
// answer them are set up first: a timer for the zoom question and a watcher for the file name.
void test_theme_demo::export_de_l_image() {
    outils_test::repondeur reponses(QMessageBox::Yes);
    demarrer();
    fenetre_->action(QStringLiteral("couleurs_culture"))->trigger();
    const QString sortie = QDir(racine_.path()).filePath("carte_exportee.png");
    // The folder comes from this setting; the dialog is given only a bare name, and the file is
    // expected at `sortie`, with ".png" added.
    etat_->reglages.fixer(cle_reglage::png, racine_.path() + u'/');
    int zoom_demande = 0, choix_vus = 0;
    QTimer zoom;
    QObject::connect(&zoom, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QInputDialog*>(w); d && d->isVisible()) {
                // At 100 % one exported pixel is one map pixel, which the size check and the pixel
                // comparison need.
                d->setTextValue(texte_zoom(zoom_100));
                ++zoom_demande;
                d->accept();
            }
    });
    zoom.start(20);
    outils_test::quand_visible choix(QStringLiteral("Form4"), [&](QWidget* w) {
        ++choix_vus;
        auto* texte = w->findChild<QLineEdit*>(QStringLiteral("Text1"));
        texte->clear();
        QTest::keyClicks(texte, "carte_exportee");
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    });
    fenetre_->action(QStringLiteral("exporter_carte"))->trigger();
    zoom.stop();
    QCOMPARE(zoom_demande, 1);
    QCOMPARE(choix_vus, 1);
    const QImage ecrite(sortie);
    QVERIFY(!ecrite.isNull());
    const QImage image = montree().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(ecrite.size(), carte_id_.size());
    // The picture shown, the legend in its top-left corner aside.
    const QImage a = ecrite.convertToFormat(QImage::Format_RGB32);
    int differents = 0, hors_legende = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            // The whole top-left quarter is left out for the legend: on a map of 2400 by 1200,
            // 1200 by 600 pixels, which leaves three quarters to compare.
            const bool legende = x < a.width() / 2 && y < a.height() / 2;
            if (legende) continue;
            ++hors_legende;
            if (a.pixel(x, y) != image.pixel(x, y)) ++differents;
        }
    QVERIFY(hors_legende > 0);
    QCOMPARE(differents, 0);
    // The legend is drawn: the corner differs from the map shown.
    int coin = 0;
    // The complement of the check above: a single differing pixel in the 60 by 60 corner is
    // enough, so an export without a legend fails.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            coin += a.pixel(x, y) != image.pixel(x, y) ? 1 : 0;
    QVERIFY(coin > 0);
    QCOMPARE(reponses.textes, QStringList());

    const QString capture = qEnvironmentVariable("TAVELMOOR_CAPTURE_THEME");
    if (!capture.isEmpty()) {
        QScreen* ecran = QGuiApplication::primaryScreen();
        fenetre_->move(0, 0);
        fenetre_->resize(ecran->size());
        // The waits let the event loop handle the resize and the zoom before the picture is taken.
        QTest::qWait(300);
        fenetre_->form1()->zoom_tout();
        QTest::qWait(800);
        const QPixmap photo = QGuiApplication::platformName() == QLatin1String("xcb")
                                  ? ecran->grabWindow(0)
                                  : fenetre_->grab();
        QVERIFY(photo.save(capture, "PNG"));
    }
}

QTEST_MAIN(test_theme_demo)
#include "test_theme_demo.moc"
