/*
 * Drives the sprite-set menu of a real main window and compares it with the state the window works
 * on. A test fills the `gfx` registry in `etat_`, lets `options` rebuild the menu while a
 * `repondeur` answers the warnings, then reads the actions and the hidden flags back. Clicks go
 * through `trigger`, so the window's own handlers run. State and window are built anew for each
 * test and each data row, so no mark, caption or hidden flag carries over.
 */
#include "core/gfx/registre_gfx.h"
#include "outils_test.h"
#include "ui/dialogs/Form3.h"
#include "ui/main/MDIForm1.h"

#include <QAction>
#include <QtTest>
#include <memory>

using outils_test::repondeur;

// `options` and the Graphisme items: which items are offered, captioned, enabled and checked,
// and which kinds are hidden, for the sprite sets held in the state.
class test_MDIForm1_graphisme : public QObject {
    Q_OBJECT
    std::unique_ptr<etat_application> etat_;
    // Declared after `etat_` because the window works on that state: members are destroyed in
    // reverse order, so the window goes first.
    std::unique_ptr<MDIForm1> fenetre_;

    // Items are found by full name, index included, as in "ville_graph(2)". Callers dereference
    // the result at once, so the name must exist.
    QAction* a(const QString& nom) { return fenetre_->action(nom); }
    // Puts `n` sets named "<genre> 0" ... into a kind's table, as the sprite reader does.
    void charger(const QString& genre, int n) {
        // The kind is dereferenced unchecked, so `genre` must be a name that `genre_gfx_nomme`
        // knows, accents included ("armées").
        ensembles_genre& v = etat_->gfx[*genre_gfx_nomme(genre)];
        // The loop covers the whole capacity, not just `n`, so names from an earlier, larger load
        // are wiped: 2 then 0 leaves each slot empty. `n` must not exceed the capacity, or `nb`
        // would count sets that have no name.
        for (int i = 0; i < v.capacite(); ++i)
            v.table[size_t(i)].nom = i < n ? QStringLiteral("%1 %2").arg(genre).arg(i) : QString();
        v.nb = qint16(n);
    }
    // The `repondeur` has to exist before `options` runs, since the warnings appear during that
    // call. The texts come back in the order shown, and tests that don't care about them ignore
    // the result.
    QStringList options_avec_reponses() {
        repondeur r;
        fenetre_->options();
        return r.textes;
    }
    // The check marks of items 1..n of a stem, as "1100".
    QString marques(const QString& tige, int n) {
        QString m;
        for (int k = 1; k <= n; ++k)
            m += a(QStringLiteral("%1(%2)").arg(tige).arg(k))->isChecked() ? u'1' : u'0';
        return m;
    }
    // Same format as `marques`, for the enabled state: "110" means items 1 and 2 can be chosen and
    // item 3 can't.
    QString actifs(const QString& tige, int n) {
        QString m;
        for (int k = 1; k <= n; ++k)
            m += a(QStringLiteral("%1(%2)").arg(tige).arg(k))->isEnabled() ? u'1' : u'0';
        return m;
    }

private slots:
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("Tavelmoor")); }
    void init() {
        etat_ = std::make_unique<etat_application>();
        // Each message gets a text that carries its own index, so a recorded "mess4" tells exactly
        // which entry was shown.
        for (int n = 1; n <= 18; ++n)
            etat_->textes_mess[size_t(n)] = QStringLiteral("mess%1").arg(n);
        fenetre_ = std::make_unique<MDIForm1>(*etat_);
    }
    // The window must go before its state. The next `init` replaces `etat_`, which a window still
    // alive would be using.
    void cleanup() { fenetre_.reset(); }

    // No set at all: one warning per kind, in order, and every kind hidden.
    void aucun_jeu() {
        // Four texts for five kinds: towns, armies, ports and manufactures warn in that order,
        // while missing drawings are hidden without a message.
        QCOMPARE(options_avec_reponses(), (QStringList{"mess3", "mess4", "mess5", "mess6"}));
        for (const char* saisie :
             {"ville_menu", "armées_menu", "port_menu", "manuf_menu", "dessin_menu"})
            QVERIFY2(!a(QString::fromUtf8(saisie))->isEnabled(), saisie);
        QCOMPARE(actifs("ville_graph", 3), QStringLiteral("000"));
        QCOMPARE(actifs("armée_graph", 4), QStringLiteral("0000"));
        QCOMPARE(actifs("port_graph", 2), QStringLiteral("00"));
        QCOMPARE(actifs("manuf_graph", 2), QStringLiteral("00"));
        QVERIFY(!a("dessin_graph")->isEnabled());
        QVERIFY(etat_->gfx.cache(genre_gfx::ville));
        QVERIFY(etat_->gfx.cache(genre_gfx::armées));
        QVERIFY(etat_->gfx.cache(genre_gfx::port));
        QVERIFY(etat_->gfx.cache(genre_gfx::manuf));
        QVERIFY(etat_->gfx.cache_dessin());
    }

    void jeux_d_un_genre_data() {
        QTest::addColumn<QString>("genre");
        QTest::addColumn<int>("nombre");
        QTest::addColumn<QString>("tige");
        // `places` is the number of menu items the kind has, which may be smaller than the number
        // of sets loaded.
        QTest::addColumn<int>("places");
        QTest::addColumn<QString>("saisie");
        QTest::addColumn<QString>("actifs");
        // The warnings expected are those of the three other kinds, which stay empty; the loaded
        // kind's own message must be absent.
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("deux villes") << "ville" << 2 << "ville_graph" << 3 << "ville_menu"
                                     << "110" << QStringList{"mess4", "mess5", "mess6"};
        // More sets than items: the first three fill the menu and the other three get no item.
        QTest::newRow("six villes, trois au menu")
            << "ville" << 6 << "ville_graph" << 3 << "ville_menu"
            << "111" << QStringList{"mess4", "mess5", "mess6"};
        QTest::newRow("douze armées") << "armées" << 12 << "armée_graph" << 4 << "armées_menu"
                                      << "1111" << QStringList{"mess3", "mess5", "mess6"};
        QTest::newRow("un port") << "port" << 1 << "port_graph" << 2 << "port_menu"
                                 << "10" << QStringList{"mess3", "mess4", "mess6"};
        QTest::newRow("deux manufactures") << "manuf" << 2 << "manuf_graph" << 2 << "manuf_menu"
                                           << "11" << QStringList{"mess3", "mess4", "mess5"};
    }
    void jeux_d_un_genre() {
        QFETCH(QString, genre);
        QFETCH(int, nombre);
        QFETCH(QString, tige);
        QFETCH(int, places);
        QFETCH(QString, saisie);
        QFETCH(QString, actifs);
        QFETCH(QStringList, messages);
        charger(genre, nombre);
        // Read before `options` changes any caption. The last item's text is enough because no row
        // leaves more than one item unfilled: two towns for three places leave only item 3.
        const QString legende_defaut = a(QStringLiteral("%1(%2)").arg(tige).arg(places))->text();
        QCOMPARE(options_avec_reponses(), messages);
        // `this->` is needed because the fetched `actifs` hides the method of the same name.
        QCOMPARE(this->actifs(tige, places), actifs);
        for (int k = 1; k <= places; ++k) {
            const QString texte = a(QStringLiteral("%1(%2)").arg(tige).arg(k))->text();
            // Items count from 1 and sets from 0, so item 1 shows "ville 0" and item 2 "ville 1".
            QCOMPARE(texte,
                     k <= nombre ? QStringLiteral("%1 %2").arg(genre).arg(k - 1) : legende_defaut);
        }
        // Only item 1 is marked after a first `options`: "1" padded to three places gives "100".
        QCOMPARE(marques(tige, places), QStringLiteral("1").leftJustified(places, u'0'));
        QVERIFY(a(saisie)->isEnabled());
        QVERIFY(!etat_->gfx.cache(*genre_gfx_nomme(genre)));
    }

    // Items are filled up to the first empty slot only.
    void case_vide_au_milieu() {
        // Slots 0 and 2 are named and slot 1 stays empty. `nb` is not written, so the names alone
        // have to stop the filling: item 3 stays disabled with its default caption although slot 2
        // has a name.
        etat_->gfx[genre_gfx::ville].table[0].nom = QStringLiteral("A");
        etat_->gfx[genre_gfx::ville].table[2].nom = QStringLiteral("C");
        options_avec_reponses();
        QCOMPARE(actifs("ville_graph", 3), QStringLiteral("100"));
        QCOMPARE(a("ville_graph(3)")->text(), QStringLiteral("Ville 3"));
    }

    // A mark left on item 2 stays; item 1 gets one too and is the set in use.
    void marque_laissee_sur_un_autre_item() {
        charger(QStringLiteral("ville"), 2);
        options_avec_reponses();
        // The click moves the mark from item 1 to item 2. The second `options` then marks item 1
        // without clearing item 2, hence "010" followed by "110".
        a("ville_graph(2)")->trigger();
        QCOMPARE(marques("ville_graph", 3), QStringLiteral("010"));
        options_avec_reponses();
        QCOMPARE(marques("ville_graph", 3), QStringLiteral("110"));
    }

    // A kind whose sets were all removed keeps the captions its items last showed.
    void legendes_gardees_apres_retrait() {
        charger(QStringLiteral("port"), 2);
        options_avec_reponses();
        // Loading zero sets wipes both names, so captions still reading "port 0" and "port 1"
        // afterwards can only come from the items themselves.
        charger(QStringLiteral("port"), 0);
        options_avec_reponses();
        QCOMPARE(actifs("port_graph", 2), QStringLiteral("00"));
        QCOMPARE(a("port_graph(1)")->text(), QStringLiteral("port 0"));
        QCOMPARE(a("port_graph(2)")->text(), QStringLiteral("port 1"));
        QVERIFY(!a("port_menu")->isEnabled());
        QVERIFY(etat_->gfx.cache(genre_gfx::port));
    }

    void clics_data() {
        QTest::addColumn<QList<int>>("clics");
        QTest::addColumn<QString>("marques");
        QTest::addColumn<int>("cache");
        QTest::newRow("aucun clic") << QList<int>{} << "100" << 0;
        QTest::newRow("un autre jeu") << QList<int>{2} << "010" << 0;
        // The first click moves the mark to item 2 (100 to 010) and the second removes it and
        // hides the kind (010 to 000).
        QTest::newRow("le même deux fois") << QList<int>{2, 2} << "000" << 1;
        QTest::newRow("le jeu en usage") << QList<int>{1} << "000" << 1;
        // Clicking the marked item 1 hides the kind (000); clicking item 3 then marks it and shows
        // the kind again (001).
        QTest::newRow("caché puis montré") << QList<int>{1, 3} << "001" << 0;
    }
    void clics() {
        QFETCH(QList<int>, clics);
        QFETCH(QString, marques);
        QFETCH(int, cache);
        charger(QStringLiteral("ville"), 3);
        options_avec_reponses();
        for (int k : clics)
            a(QStringLiteral("ville_graph(%1)").arg(k))->trigger();
        QCOMPARE(this->marques("ville_graph", 3), marques);
        QCOMPARE(etat_->gfx.cache(genre_gfx::ville), cache != 0);
    }

    // While the maps are being opened a click only puts the mark on item 1, when it is enabled.
    void ouverture_des_cartes() {
        charger(QStringLiteral("armées"), 3);
        options_avec_reponses();
        a("armée_graph(1)")->trigger(); // hides the kind, no mark left
        // The marks are edited through a snapshot that is taken, changed and put back. `coches` is
        // indexed by kind, then by item minus one, so [2] is item 3.
        registre_gfx::releve marque = etat_->gfx.relever();
        marque.coches[size_t(genre_gfx::armées)][2] = true; // a mark left on item 3
        etat_->gfx.remettre(marque);
        fenetre_->choisir_premiers_ensembles();
        // Item 1 gains a mark and item 3 keeps its own, giving "1010", yet the kind stays hidden.
        // Towns have no sets, so their item 1 is disabled and gets no mark.
        QCOMPARE(marques("armée_graph", 4), QStringLiteral("1010"));
        QVERIFY(etat_->gfx.cache(genre_gfx::armées));
        QCOMPARE(marques("ville_graph", 3), QStringLiteral("000"));
        QVERIFY(!a("dessin_graph")->isChecked());
    }

    void dessins() {
        // Drawings have a single flag instead of a table of sets, so `charger` does not apply to
        // them.
        etat_->gfx.dessins_ok = 1;
        options_avec_reponses();
        QVERIFY(a("dessin_graph")->isEnabled());
        QVERIFY(a("dessin_menu")->isEnabled());
        QVERIFY(!a("dessin_graph")->isChecked()); // options leaves this mark alone
        QVERIFY(!etat_->gfx.cache_dessin());
        // The kind is already shown while unmarked, so this first click only adds the mark; the
        // second removes it and hides the drawings.
        a("dessin_graph")->trigger();
        QVERIFY(a("dessin_graph")->isChecked());
        QVERIFY(!etat_->gfx.cache_dessin());
        a("dessin_graph")->trigger();
        QVERIFY(!a("dessin_graph")->isChecked());
        QVERIFY(etat_->gfx.cache_dessin());

        // As with the other kinds, this call sets the mark but leaves the hidden flag as it was,
        // so the item is checked while the drawings stay hidden.
        fenetre_->choisir_premiers_ensembles();
        QVERIFY(a("dessin_graph")->isChecked());
        QVERIFY(etat_->gfx.cache_dessin());

        // Losing the drawings disables both entries but does not clear the mark.
        etat_->gfx.dessins_ok = 0;
        options_avec_reponses();
        QVERIFY(!a("dessin_graph")->isEnabled());
        QVERIFY(!a("dessin_menu")->isEnabled());
        QVERIFY(a("dessin_graph")->isChecked());
        QVERIFY(etat_->gfx.cache_dessin());
    }

    // "Emplacement gfx": the dialog, then the menu rebuilt from what it left in the state.
    void emplacement_gfx() {
        repondeur r;
        // The callback runs while `trigger` is still waiting on the modal dialog. It loads a set
        // in place of the user's work there, then closes the dialog so that `trigger` can return.
        outils_test::quand_visible dialogue(QStringLiteral("Form3"), [this](QWidget* f) {
            QVERIFY(f->isModal());
            QCOMPARE(f->parentWidget(), fenetre_.get());
            charger(QStringLiteral("manuf"), 1);
            f->close();
        });
        a("gfx")->trigger();
        QCOMPARE(dialogue.fois, 1);
        QCOMPARE(actifs("manuf_graph", 2), QStringLiteral("10"));
        QCOMPARE(a("manuf_graph(1)")->text(), QStringLiteral("manuf 0"));
        QVERIFY(a("manuf_menu")->isEnabled());
        // The rebuild warns about the kinds still empty; "mess6" is missing because one
        // manufacture set was loaded during the dialog.
        QCOMPARE(r.textes, (QStringList{"mess3", "mess4", "mess5"}));
    }
};

QTEST_MAIN(test_MDIForm1_graphisme)
#include "test_MDIForm1_graphisme.moc"
