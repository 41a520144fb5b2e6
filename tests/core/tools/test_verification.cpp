// The checks of the province table: the world of monde_verification.h, with one planted
// problem of each kind, gives exactly its list, with the map and without; the game's "none"
// values and the rows that the file did not give are not problems; the texts follow the
// language file.

#include "common/cp1252.h"
#include "core/lang/langue.h"
#include "core/province/colonnes.h"
#include "core/province/fichier_provinces.h"
#include "core/session/etat_application.h"
#include "core/tools/positions_manquantes.h"
#include "core/tools/verification.h"
#include "monde_verification.h"

#include <QtTest>

namespace {

// Reads small province tables from memory, runs verifier_provinces on them and compares the id,
// column, kind and text of what it reports with written expectations. Every test makes its own
// etat_application; all but the last first load the English language file through this helper,
// because both the known codes and the wording come from it. Table bytes go in through
// etat.document and are checked as etat.provinces. A map takes part only where a carte_verifiee is
// passed. The later tests cover the summary of counts, the message after placing positions and the
// French texts used without a language file.
void lire_anglais(etat_application& etat) {
    etat.dossier_programme = QStringLiteral(TAVELMOOR_LANG);
    etat.reglages.fixer(cle_reglage::lan, QStringLiteral("english.lng"));
    // A failed QVERIFY returns from this helper only. The calling test goes on, already marked as
    // failed.
    QVERIFY(lire_langue(etat).ok);
}

} // namespace

// Column numbers here start at the name, which is 0; the id in front of it is not counted. Rows
// built by hand therefore put the id first and then the cells joined by semicolons.
class test_verification : public QObject {
    Q_OBJECT
private slots:
    void liste_exacte_data() {
        QTest::addColumn<bool>("avec_carte");
        QTest::newRow("avec la carte") << true;
        QTest::newRow("sans carte") << false;
    }
    // Puts the found and the expected problems into the same form "id/column: text", so that one
    // comparison covers all three and the order too.
    void liste_exacte() {
        QFETCH(bool, avec_carte);
        etat_application etat;
        lire_anglais(etat);
        etat.document.lire_octets(monde_verification::fichier_provinces());
        const QImage carte = monde_verification::carte_id();
        const index_provinces index = construire_index(carte);
        // Holds pointers to the two locals above, so the image and its index must live until the
        // check has returned.
        const carte_verifiee c{&carte, &index, monde_verification::coord_x,
                               monde_verification::coord_y};
        // A null pointer means that no map is given; the checks that need one are then left out.
        const std::vector<probleme> trouves =
            verifier_provinces(etat, etat.provinces, avec_carte ? &c : nullptr);
        QStringList obtenus, attendus;
        for (const probleme& p : trouves)
            obtenus << QStringLiteral("%1/%2: %3").arg(p.id).arg(p.colonne).arg(p.texte);
        // Without the map the problems marked as needing it are not expected; the others keep
        // their places in the list.
        for (const auto& a : monde_verification::problemes())
            if (avec_carte || !a.carte)
                attendus << QStringLiteral("%1/%2: %3")
                                .arg(a.id)
                                .arg(a.colonne)
                                .arg(QString::fromUtf8(a.texte));
        QCOMPARE(obtenus, attendus);
    }

    // Each kind of problem is told by its own kind, once per planted fault.
    void genres() {
        // Runs with the map, as three of the expected kinds cannot be found without it.
        etat_application etat;
        lire_anglais(etat);
        etat.document.lire_octets(monde_verification::fichier_provinces());
        const QImage carte = monde_verification::carte_id();
        const index_provinces index = construire_index(carte);
        const carte_verifiee c{&carte, &index, monde_verification::coord_x,
                               monde_verification::coord_y};
        QList<genre_probleme> genres;
        for (const probleme& p : verifier_provinces(etat, etat.provinces, &c))
            genres << p.genre;
        using g = genre_probleme;
        // Follows the order of the problem list, not that of the kinds: the two rows with the same
        // name give two entries, and a second cell that is not a number comes last.
        QCOMPARE(genres, (QList<g>{g::port_sans_mer, g::code_absent, g::hors_bornes, g::pas_nombre,
                                   g::hors_carte, g::autre_province, g::port_pas_voisin,
                                   g::port_pas_mer, g::nom_double, g::nom_double, g::pas_nombre}));
    }

    // One cell of a sound province changed: what the checks say of it.
    void cellules_data() {
        // Each row gives a column, the text to put in its cell and the one message expected,
        // quoted with the column's title from the language file.
        QTest::addColumn<int>("colonne");
        QTest::addColumn<QString>("valeur");
        QTest::addColumn<QString>("texte"); // empty: no problem
        // %1 takes the column's title and %2 the cell's text as it stands, even when that is
        // empty.
        const QString absent = QStringLiteral(
            "%1: the code \u201c%2\u201d is not in the language file (the panel shows it empty, "
            "and an edit of this column replaces it)");
        QTest::newRow("religion connue") << 2 << "Catholic"
                                         << "";
        // The game writes "0" for no religion. That value passes, while the empty cell of the next
        // row is told as a missing code.
        QTest::newRow("religion aucune") << 2 << "0"
                                         << "";
        QTest::newRow("religion vide") << 2 << "" << absent.arg("Religion", "");
        QTest::newRow("culture none") << 3 << "none"
                                      << "";
        QTest::newRow("culture du jeu absente") << 3 << "chihan" << absent.arg("Culture", "chihan");
        QTest::newRow("marchandise nothing") << 18 << "nothing"
                                             << "";
        // Codes are compared without regard to case, so capitals are no problem.
        QTest::newRow("marchandise en casse") << 18 << "NAVS"
                                              << "";
        QTest::newRow("climat") << 6 << "9" << absent.arg("Climate", "9");
        QTest::newRow("terrain") << 12 << "7" << absent.arg("Terrain", "7");
        QTest::newRow("empire") << 15 << "2" << absent.arg("HRE", "2");
        QTest::newRow("cot") << 20 << "4"
                             << "";
        QTest::newRow("dc") << 21 << "10" << absent.arg("Difficulty for Colonization", "10");
        QTest::newRow("dt") << 25 << "x" << absent.arg("Negotiation Value for Trading Posts", "x");
        // The title ends in a blank, and the message keeps it.
        QTest::newRow("tolérance") << 26 << "11" << absent.arg("Natives Tolerance value ", "11");
        // A dash means no area; any other text must be a code of the language file.
        QTest::newRow("aire tiret") << 48 << "-"
                                    << "";
        QTest::newRow("aire") << 48 << "Atlantis" << absent.arg("Area", "Atlantis");
        QTest::newRow("région tiret") << 49 << "-"
                                      << "";
        QTest::newRow("région") << 49 << "Pacific" << absent.arg("Region", "Pacific");
        QTest::newRow("continent") << 50 << "Mu" << absent.arg("Continent", "Mu");
        // The bounds belong to the range: 2 passes and 2.1 does not. Decimals are allowed in this
        // column.
        QTest::newRow("efficacité 2") << 24 << "2"
                                      << "";
        QTest::newRow("efficacité 0.5") << 24 << "0.5"
                                        << "";
        QTest::newRow("efficacité 2.1")
            << 24 << "2.1"
            << "Efficiency of Natives in combat: 2.1 lies outside 0 to 2";
        QTest::newRow("férocité -1") << 23 << "-1"
                                     << "Ferocity: -1 lies outside 0 to 5";
        // Only the point separates decimals, so a comma makes the cell "not a number" and not a
        // value out of range.
        QTest::newRow("virgule") << 23 << "1,5"
                                 << "Ferocity: \u201c1,5\u201d is not a number";
        QTest::newRow("case glace") << 7 << "2"
                                    << "Ice?: 2 lies outside 0 to 1";
        QTest::newRow("mine") << 16 << "1"
                              << "";
        QTest::newRow("tordesillas") << 13 << "3"
                                     << "ToT-SPA: 3 lies outside 0 to 1";
        QTest::newRow("variante 7") << 38 << "7"
                                    << "";
        QTest::newRow("variante 8") << 38 << "8"
                                    << "Terrain variant: 8 lies outside 0 to 7";
        // An empty river link is accepted, whereas an empty income further down is not a number:
        // the meaning of an empty cell depends on the column.
        QTest::newRow("rivière vide") << 52 << ""
                                      << "";
        QTest::newRow("rivière") << 52 << "2019"
                                 << "Extra River Desc Link 1: 2019 lies outside 0 to 2018";
        // Codes compared without case, each against its own column's table only.
        QTest::newRow("religion en capitales") << 2 << "CATHOLIC"
                                               << "";
        // The word is a known religion, but it is looked up among the cultures only and so counts
        // as missing.
        QTest::newRow("religion dans la culture")
            << 3 << "catholic" << absent.arg("Culture", "catholic");
        QTest::newRow("continent dans la région")
            << 49 << "Europe" << absent.arg("Region", "Europe");
        QTest::newRow("culture vide") << 3 << "" << absent.arg("Culture", "");
        QTest::newRow("culture accentuée") << 3 << "frénch" << absent.arg("Culture", "frénch");
        // The blank at the end is part of the code: cells are not trimmed before the lookup.
        QTest::newRow("culture et espace") << 3 << "french " << absent.arg("Culture", "french ");
        // Whole numbers past what a 64-bit integer holds exactly are still read as numbers.
        QTest::newRow("zéros en tête") << 7 << "0000000000000000000001"
                                       << "";
        // Minus zero equals zero and so lies within 0 to 1.
        QTest::newRow("moins zéro") << 7 << "-0"
                                    << "";
        // This is above the largest 64-bit integer. It must still be seen as a number out of
        // range, and be quoted digit for digit and not as a rounded value.
        QTest::newRow("vingt chiffres") << 52 << "99999999999999999999"
                                        << "Extra River Desc Link 1: 99999999999999999999 lies "
                                           "outside 0 to 2018";
        // This one fits a 64-bit integer but lies above 2 to the power 53, beyond which a double
        // no longer holds every whole number.
        QTest::newRow("dix-huit chiffres") << 52 << "100000000000000000"
                                           << "Extra River Desc Link 1: 100000000000000000 lies "
                                              "outside 0 to 2018";
        // A yes-or-no column takes whole numbers only. The text is a number, so the message
        // differs from that for a cell that is none.
        QTest::newRow("décimal dans une case") << 7 << "1.0"
                                               << "Ice?: \u201c1.0\u201d is not a whole number";
        // A point must have digits after it.
        QTest::newRow("point final") << 27 << "105."
                                     << "City XPos: \u201c105.\u201d is not a number";
        QTest::newRow("plus") << 7 << "+1"
                              << "Ice?: \u201c+1\u201d is not a number";
        // The superscript two exists in code page 1252 and so reaches the cell, but it must not be
        // taken for the digit 2.
        QTest::newRow("exposant") << 7 << "\u00b2"
                                  << "Ice?: \u201c\u00b2\u201d is not a number";
        // Whole numbers of a few digits, "-" at unset positions, decimals by their whole part
        // unless it is the maximum.
        QTest::newRow("position -100") << 27 << "-100"
                                       << "";
        QTest::newRow("dessin -100") << 36 << "-100"
                                     << "";
        QTest::newRow("position moins seul") << 27 << "-"
                                             << "City XPos: \u201c-\u201d is not a number";
        QTest::newRow("position deux moins") << 27 << "--1"
                                             << "City XPos: \u201c--1\u201d is not a number";
        // Without a map this position column has no bounds, so even ten digits after a minus pass.
        QTest::newRow("position moins et dix chiffres") << 27 << "-1234567890"
                                                        << "";
        QTest::newRow("position neuf chiffres") << 27 << "123456789"
                                                << "";
        // The leading zeros do not count: the value is 2018, the highest allowed.
        QTest::newRow("rivière zéros en tête") << 52 << "0000002018"
                                               << "";
        QTest::newRow("rivière 2018") << 52 << "2018"
                                      << "";
        QTest::newRow("rivière moins un") << 52 << "-1"
                                          << "Extra River Desc Link 1: -1 lies outside 0 to 2018";
        QTest::newRow("rivière dix chiffres")
            << 52 << "1000000000"
            << "Extra River Desc Link 1: 1000000000 lies outside 0 to 2018";
        // Written as a decimal, the value still equals the maximum and passes.
        QTest::newRow("efficacité 2.0") << 24 << "2.0"
                                        << "";
        // The whole part, 1, lies below the maximum, so the fraction cannot take the value out of
        // range.
        QTest::newRow("efficacité 1.99") << 24 << "1.99"
                                         << "";
        QTest::newRow("efficacité 02") << 24 << "02"
                                       << "";
        QTest::newRow("efficacité 3") << 24 << "3"
                                      << "Efficiency of Natives in combat: 3 lies outside 0 to 2";
        QTest::newRow("efficacité 3.0")
            << 24 << "3.0"
            << "Efficiency of Natives in combat: 3.0 lies outside 0 to 2";
        // The whole part equals the maximum of 5, so here the fraction decides: .5 goes over it,
        // while the zeros of 5.000 in the next row do not.
        QTest::newRow("férocité 5.5") << 23 << "5.5"
                                      << "Ferocity: 5.5 lies outside 0 to 5";
        QTest::newRow("férocité 5.000") << 23 << "5.000"
                                        << "";
        QTest::newRow("férocité -0.0") << 23 << "-0.0"
                                       << "";
        // The whole part alone would read as zero, so the sign has to be looked at together with
        // the fraction.
        QTest::newRow("férocité -0.5") << 23 << "-0.5"
                                       << "Ferocity: -0.5 lies outside 0 to 5";
        QTest::newRow("revenu vide") << 11 << ""
                                     << "Income: \u201c\u201d is not a number";
        QTest::newRow("port sans position") << 35 << "2"
                                            << "";
        QTest::newRow("contrôle dans le nom")
            << 0 << "Na\x1Ame"
            << "Name: the control character \\x1A cannot stay in a cell";
        // The NUL is put in through arg(), since inside a literal it would end the text early.
        QTest::newRow("NUL dans le nom")
            << 0 << QStringLiteral("Na%1me").arg(QChar(0))
            << "Name: the control character \\x00 cannot stay in a cell";
        QTest::newRow("DEL dans le nom")
            << 0 << "Roma\x7F"
            << "Name: the control character \\x7F cannot stay in a cell";
    }
    // Changes one cell of a sound row and reads the row as a one-line file. The result must be
    // exactly the expected message or nothing, so the change may not set off any other check.
    void cellules() {
        QFETCH(int, colonne);
        QFETCH(QString, valeur);
        etat_application etat;
        lire_anglais(etat);
        QStringList c = monde_verification::cellules_saines(QStringLiteral("Sana"));
        c[colonne] = valeur;
        // The text is turned into code page 1252, the encoding in which the reader takes the
        // bytes; accented cells would not come back the same from UTF-8.
        etat.document.lire_octets("7;" + texte_vers_cp1252(c.join(u';')) + "\r\n");
        QStringList textes;
        // The map argument is left out, so the positions are judged as numbers only.
        for (const probleme& p : verifier_provinces(etat, etat.provinces))
            textes << p.texte;
        QFETCH(QString, texte);
        QCOMPARE(textes, texte.isEmpty() ? QStringList() : QStringList{texte});
    }

    // Neighbouring rows that share a code or not: each row is told of its own cell, quoted
    // as it stands, whatever the row before it held.
    void codes_de_rangs_voisins() {
        etat_application etat;
        lire_anglais(etat);
        // These become ids 10 to 18. The unknown ones are at 11, 12, 15, 16 and 18: a repeated
        // code must be told again, "frenchy" must not pass for its known beginning, and the empty
        // cell must not take over the verdict of its neighbours.
        const QStringList cultures = {"french",  "chihan", "chihan", "French", "FRENCH",
                                      "frenchy", "",       "french", "chihan"};
        QByteArray fichier;
        for (int k = 0; k < cultures.size(); ++k) {
            // Each row gets a name of its own, so that no message about names used twice mixes
            // with those about codes.
            QStringList c = monde_verification::cellules_saines(QStringLiteral("P%1").arg(k));
            c[3] = cultures[k];
            fichier += QByteArray::number(10 + k) + ';' + c.join(u';').toUtf8() + "\r\n";
        }
        etat.document.lire_octets(fichier);
        QStringList obtenus;
        for (const probleme& p : verifier_provinces(etat, etat.provinces))
            obtenus << QStringLiteral("%1/%2: %3").arg(p.id).arg(p.colonne).arg(p.texte);
        const QString absent = QStringLiteral(
            "3: Culture: the code \u201c%1\u201d is not in the language file (the panel shows it "
            "empty, and an edit of this column replaces it)");
        QCOMPARE(obtenus, (QStringList{"11/" + absent.arg("chihan"), "12/" + absent.arg("chihan"),
                                       "15/" + absent.arg("frenchy"), "16/" + absent.arg(""),
                                       "18/" + absent.arg("chihan")}));
    }

    // Many more codes in one column than a column keeps verdicts for, known and unknown ones in
    // every case, in an order that brings each back at random: every row is told of its own.
    void codes_nombreux_dans_une_colonne() {
        etat_application etat;
        lire_anglais(etat);
        QStringList connues;
        // Entries without a code are skipped: an empty cell is a missing code, so it would break
        // the expectation for known ones.
        for (const paire_langue& p : etat.cultures.entrees)
            if (!p.code.isEmpty()) connues << p.code;
        // Guards the purpose of the test: with few codes in the language file, the column would
        // not see enough different ones.
        QVERIFY(connues.size() > 50);
        QByteArray fichier;
        QStringList attendus;
        // A fixed start and the wrap of 32-bit arithmetic give the same sequence at every run, so
        // a failure can be repeated.
        quint32 hasard = 12345;
        for (int id = 1; id <= 1500; ++id) {
            hasard = hasard * 1103515245u + 12345u;
            // Draws from twice the number of known codes: the lower half picks a known one, the
            // upper half an invented one. With 60 known codes, 20 gives connues[20] and 75 gives
            // "inconnue75".
            const int k = int(hasard >> 8) % (2 * int(connues.size()));
            const bool connue = k < connues.size();
            QString code = connue ? connues[k] : QStringLiteral("inconnue%1").arg(k);
            // The shift is done before the comparison: the two top bits equal 1 for about one
            // value in four, and those codes are written in capitals.
            if (hasard >> 30 == 1) code = code.toUpper();
            QStringList c = monde_verification::cellules_saines(QStringLiteral("P%1").arg(id));
            c[3] = code;
            fichier += QByteArray::number(id) + ';' + c.join(u';').toUtf8() + "\r\n";
            // Taken after the change to capitals, because the message quotes the cell as it
            // stands.
            if (!connue) attendus << QStringLiteral("%1: %2").arg(id).arg(code);
        }
        etat.document.lire_octets(fichier);
        QStringList obtenus;
        for (const probleme& p : verifier_provinces(etat, etat.provinces)) {
            QCOMPARE(p.colonne, 3);
            // Cuts out the text between the quotation marks: what follows the opening one, then
            // what comes before the closing one.
            obtenus << QStringLiteral("%1: %2").arg(p.id).arg(
                p.texte.section(u'\u201c', 1).section(u'\u201d', 0, 0));
        }
        QCOMPARE(obtenus, attendus);
    }

    // Names are the same without case, accented capitals too; an accent makes another name.
    void noms_sans_casse() {
        etat_application etat;
        lire_anglais(etat);
        // These get the ids 20 to 25. Ids 20, 21 and 23 are one name without regard to case, 22
        // lacks the accent and stands alone, and 24 and 25 form a second pair.
        const QStringList noms = {"\u00c9ire", "\u00c9IRE", "Eire", "\u00e9ire", "Roma", "ROMA"};
        QByteArray fichier;
        for (int k = 0; k < noms.size(); ++k)
            fichier += QByteArray::number(20 + k) + ';' +
                       texte_vers_cp1252(monde_verification::cellules_saines(noms[k]).join(u';')) +
                       "\r\n";
        etat.document.lire_octets(fichier);
        QStringList obtenus;
        for (const probleme& p : verifier_provinces(etat, etat.provinces)) {
            QCOMPARE(p.genre, genre_probleme::nom_double);
            obtenus << QStringLiteral("%1: %2").arg(p.id).arg(p.texte);
        }
        const QString aussi = QStringLiteral("the name is also that of id %1");
        // The first row of a group points to the second, and each later row points to the first:
        // 20 names 21, while 21 and 23 both name 20.
        QCOMPARE(obtenus, (QStringList{"20: " + aussi.arg(21), "21: " + aussi.arg(20),
                                       "23: " + aussi.arg(20), "24: " + aussi.arg(25),
                                       "25: " + aussi.arg(24)}));
    }

    // Tordesillas: the two columns show as one of the tot buttons, whose code the language
    // file must offer.
    void tordesillas_sans_code_data() {
        // The code is looked for only when the Spanish column alone is set. "01" counts as 1, and
        // the last three rows lead to other buttons, whose codes are still there.
        QTest::addColumn<QString>("espagne");
        QTest::addColumn<QString>("portugal");
        QTest::addColumn<bool>("dit"); // the Spanish code, taken out of the language file
        QTest::newRow("1") << "1"
                           << "0" << true;
        QTest::newRow("01") << "01"
                            << "0" << true;
        QTest::newRow("0") << "0"
                           << "0" << false;
        QTest::newRow("les deux") << "1"
                                  << "1" << false;
        QTest::newRow("portugal") << "0"
                                  << "1" << false;
    }
    void tordesillas_sans_code() {
        QFETCH(QString, espagne);
        QFETCH(QString, portugal);
        QFETCH(bool, dit);
        etat_application etat;
        lire_anglais(etat);
        // Empties the code in the loaded table only; the language file itself is not touched.
        for (paire_langue& p : etat.tots.entrees)
            if (p.code == u"ESPAGNE") p.code.clear();
        QStringList c = monde_verification::cellules_saines(QStringLiteral("Sana"));
        // Column 13 holds the Spanish side and column 14 the Portuguese side.
        c[13] = espagne;
        c[14] = portugal;
        // Two rows: the verdict of the first code met is not taken for the second.
        QStringList d = monde_verification::cellules_saines(QStringLiteral("Tana"));
        d[13] = QStringLiteral("0");
        d[14] = QStringLiteral("0");
        // The row with neither side set comes first. If its verdict were kept for the whole
        // column, the missing code of id 7 would not be told.
        etat.document.lire_octets("6;" + d.join(u';').toUtf8() + "\r\n7;" + c.join(u';').toUtf8() +
                                  "\r\n");
        const std::vector<probleme> p = verifier_provinces(etat, etat.provinces);
        // The cast gives both sides the same type, which QCOMPARE asks for.
        QCOMPARE(p.size(), size_t(dit ? 1 : 0));
        // The list is empty in this case, so the accesses below must not be reached.
        if (!dit) return;
        QCOMPARE(p[0].id, 7);
        // The problem belongs to two columns together but is told on the Spanish one.
        QCOMPARE(p[0].colonne, 13);
        QCOMPARE(p[0].genre, genre_probleme::code_absent);
    }

    // The game's own file: its sea provinces and wastelands hold the game's "none" values
    // (religion "0", culture "none", goods "nothing", area, region and continent "-", ports at
    // "0", "0", drawings at "-100", "-100"), none of which is told. What is left are the codes
    // that the shipped language file lacks, in the culture and region columns only, names that
    // several seas share, and ports without their sea.
    void fichier_du_jeu() {
        etat_application etat;
        lire_anglais(etat);
        QVERIFY(etat.document.lire_fichier(QStringLiteral(TAVELMOOR_REEL "/Province.csv")).ok);
        const std::vector<probleme> p = verifier_provinces(etat, etat.provinces);
        // An empty list would let the loop below pass without testing anything.
        QVERIFY(!p.empty());
        for (const probleme& x : p) {
            // Names the id and the column in every failure, because the real file is too large to
            // find the row otherwise.
            const QString ou =
                QStringLiteral("id %1 column %2: %3").arg(x.id).arg(x.colonne).arg(x.texte);
            switch (x.genre) {
            case genre_probleme::code_absent:
                QVERIFY2(x.colonne == 3 || x.colonne == 49, qPrintable(ou));
                break;
            case genre_probleme::nom_double:
            case genre_probleme::port_sans_mer:
                break;
            // Any other kind, such as a value out of range or a cell that is not a number, would
            // mean that a "none" value of the game is taken for a fault.
            default:
                QFAIL(qPrintable(ou));
            }
        }
    }

    // Rows never given are passed over, even for the duplicate names of empty rows; without a
    // language file the texts are the French built-in ones.
    void resume_data() {
        QTest::addColumn<bool>("avec_carte");
        QTest::addColumn<QString>("resume");
        // The counts add up to the total: 1 + 2 + 1 + 1 + 1 + 1 + 1 + 1 + 2 = 11, the two rows
        // that share a name counting as two.
        QTest::newRow("avec la carte")
            << true
            << "11 problem(s) — codes missing from the language file: 1; not numbers: 2; "
               "out of range: 1; off the map: 1; on another province: 1; port sea not a sea: 1; "
               "port sea not touching: 1; ports without a sea: 1; names used twice: 2";
        // Off the map, on another province and sea not touching each need the map. Those three are
        // gone, which leaves 8, and their labels are left out and not shown with a zero.
        QTest::newRow("sans carte")
            << false
            << "8 problem(s) — codes missing from the language file: 1; not numbers: 2; "
               "out of range: 1; port sea not a sea: 1; ports without a sea: 1; "
               "names used twice: 2";
    }
    void resume() {
        // The counts per kind, in the kinds' order, those not found left out.
        QFETCH(bool, avec_carte);
        QFETCH(QString, resume);
        etat_application etat;
        lire_anglais(etat);
        etat.document.lire_octets(monde_verification::fichier_provinces());
        const QImage carte = monde_verification::carte_id();
        const index_provinces index = construire_index(carte);
        const carte_verifiee c{&carte, &index, monde_verification::coord_x,
                               monde_verification::coord_y};
        QCOMPARE(resume_problemes(
                     etat, verifier_provinces(etat, etat.provinces, avec_carte ? &c : nullptr)),
                 resume);
        // An empty list gives a sentence of its own and not a total of zero.
        QCOMPARE(resume_problemes(etat, {}), QStringLiteral("No problem found."));
        // A file whose only fault is a control character names that kind too.
        const std::vector<probleme> controles{{4, 0, genre_probleme::caractere_controle, {}},
                                              {9, -1, genre_probleme::caractere_controle, {}}};
        // One of the two has column -1, which is no column of the table; it must be counted all
        // the same.
        QCOMPARE(resume_problemes(etat, controles),
                 QStringLiteral("2 problem(s) — control characters: 2"));
    }

    void bilan_du_placement_data() {
        // The cells that "Place missing positions" writes, and what it then says.
        QTest::addColumn<QList<int>>("ids"); // one city position (x and y) per entry
        QTest::addColumn<QString>("texte");
        QTest::newRow("rien") << QList<int>{} << "Nothing to place.";
        QTest::newRow("une") << QList<int>{4} << "1 position placed in 1 province.";
        QTest::newRow("trois dans une")
            << QList<int>{4, 4, 4} << "3 positions placed in 1 province.";
        // The ids are mixed on purpose: counting each change from one id to the next would give
        // four provinces, while only 4 and 9 are different.
        QTest::newRow("cinq dans deux")
            << QList<int>{4, 9, 9, 4, 9} << "5 positions placed in 2 provinces.";
    }
    // Builds the edits by hand, without running the placement, and checks the wording alone,
    // singular and plural included.
    void bilan_du_placement() {
        QFETCH(QList<int>, ids);
        QFETCH(QString, texte);
        etat_application etat;
        lire_anglais(etat);
        std::vector<cellule_editee> cellules;
        // A position is a pair of cells, x and y, so three entries make six cells and must still
        // be told as three positions.
        for (int id : ids) {
            cellules.push_back({id, col::ville_x, QStringLiteral("1")});
            cellules.push_back({id, col::ville_y, QStringLiteral("2")});
        }
        QCOMPARE(bilan_placement(etat, cellules), texte);
    }

    // No language file is loaded, so no code is known. The row has only two cells after its id,
    // and the columns it lacks are checked as empty.
    void sans_fichier_de_langue() {
        etat_application etat;
        etat.document.lire_octets("5;Alba;inland\r\n");
        const std::vector<probleme> p = verifier_provinces(etat, etat.provinces);
        QVERIFY(!p.empty());
        // Only the row that was given may be told, not the ids below 5 that the file leaves out.
        for (const probleme& x : p)
            QCOMPARE(x.id, 5);
        // Religion is the first thing told, with empty quotation marks because the row has no cell
        // for it.
        QCOMPARE(p[0].texte, QStringLiteral("Religion : le code «  » n'est pas dans le fichier de "
                                            "langue (le panneau le montre vide ; une "
                                            "modification de cette colonne le remplace)"));
    }
};

// Nothing here opens a window; QImage works without a GUI application.
QTEST_GUILESS_MAIN(test_verification)
#include "test_verification.moc"
