/*
 * Puts the free text helpers through inputs with known answers: numbers read from the start of a
 * text, rounding and narrowing, comparison without case, the cp1252 code page, files read whole,
 * and control characters made visible. Slots with a table work in pairs: the _data slot fills the
 * columns, and QtTest runs the slot of the same name once per row, fetching by column name and
 * type, so both sides must agree. Where two helpers can answer one question, their results are
 * checked against each other, as with a number read from characters and from bytes. The tests
 * share no state, and those that write files use a temporary directory of their own.
 */
#include "common/cp1252.h"
#include "common/fichiers.h"
#include "common/texte.h"

#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

// Several slots bear the name of the function they test, and inside the class the member hides the
// free function. The leading `::` in those calls is what reaches the function; without it the name
// would mean the slot, which takes no argument.
class test_texte : public QObject {
    Q_OBJECT
private slots:
    // The reading takes the longest number the text starts with and ignores what follows; a text
    // that starts with none gives 0, not an error. A caller therefore can't tell "0" from "a12" by
    // the result.
    void nombre_en_tete_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<double>("attendu");
        QTest::newRow("vide") << "" << 0.0;
        QTest::newRow("entier") << "12" << 12.0;
        QTest::newRow("id et point-virgule") << "12;" << 12.0;
        QTest::newRow("blanc avant") << " 7;" << 7.0;
        QTest::newRow("lettres après") << "7abc;" << 7.0;
        QTest::newRow("lettre d'abord") << "a12" << 0.0;
        // Blanks, tabs and line feeds are skipped even between digits, so "1 2" is twelve and not
        // one.
        QTest::newRow("blanc entre chiffres") << "1 2" << 12.0;
        QTest::newRow("tab et saut de ligne") << "\t1\n2" << 12.0;
        // A carriage return is not skipped like the other blanks: it ends the number, and the 2
        // after it is lost.
        QTest::newRow("retour chariot arrête") << "1\r2" << 1.0;
        QTest::newRow("virgule") << "1,5" << 1.0;
        QTest::newRow("point") << "1.5" << 1.5;
        QTest::newRow("point seul") << ".25" << 0.25;
        QTest::newRow("signe moins") << "-3" << -3.0;
        QTest::newRow("signe plus") << "+4" << 4.0;
        // A blank may also stand between the sign and the first digit, but a second sign, as in
        // "--3", leaves no number.
        QTest::newRow("signe blanc chiffre") << "- 3" << -3.0;
        QTest::newRow("signe seul") << "-" << 0.0;
        QTest::newRow("deux signes") << "--3" << 0.0;
        QTest::newRow("exposant E") << "1E3" << 1000.0;
        // D marks an exponent just as E does: 2 times 10 to the power 2 is 200.
        QTest::newRow("exposant D") << "2D2" << 200.0;
        QTest::newRow("exposant signé") << "25E-1" << 2.5;
        // An exponent without digits is dropped and the number before it kept, with or without a
        // sign after the E.
        QTest::newRow("exposant incomplet") << "3E" << 3.0;
        QTest::newRow("exposant sans chiffre") << "3E+x" << 3.0;
        QTest::newRow("tiret arrête") << "5-3" << 5.0;
        QTest::newRow("deux points") << "1.2.3" << 1.2;
        QTest::newRow("zéros en tête") << "0007" << 7.0;
        // The exact value, 10 to the power 20 less 1, has no double of its own: doubles are 16384
        // apart there, and the nearest is 1e20.
        QTest::newRow("grand") << "99999999999999999999" << 1e20;
        // Numbers longer than any buffer: their digits all count.
        QTest::newRow("exposant à zéros") << "1E0000005" << 1e5;
        // This is 1e-331, below the smallest double above zero (about 4.9e-324), so it comes out
        // as 0.
        QTest::newRow("minuscule sans exposant") << "0." + QString(330, u'0') + "1" << 0.0;
        // The digits alone make 1e400, beyond any double, yet 400 - 398 leaves 1e2. Digits and
        // exponent have to be combined before the conversion: taken one after the other, the first
        // step would already be infinite.
        QTest::newRow("long entier, exposant négatif")
            << "1" + QString(400, u'0') + "E-398" << 100.0;
        // The opposite case: the digits alone make 5e-501, which would vanish to 0 before the
        // exponent brought it back to 5e-41.
        QTest::newRow("longs zéros, exposant positif")
            << "0." + QString(500, u'0') + "5E460" << 5e-41;
    }
    void nombre_en_tete() {
        QFETCH(QString, texte);
        QFETCH(double, attendu);
        QCOMPARE(::nombre_en_tete(QStringView(texte)), attendu);
        // The byte reading of the province file gives the same number.
        QCOMPARE(::nombre_en_tete(QByteArrayView(texte.toLatin1())), attendu);
    }

    void nombre_enorme() {
        // Too large a number gives infinity and too small a one gives 0, whether the size comes
        // from the exponent or from a thousand digits. The last check shows the infinity stopped
        // at the narrowing step, which returns no value for it.
        QVERIFY(std::isinf(::nombre_en_tete(u"1E999999")));
        QCOMPARE(::nombre_en_tete(u"1E-999999"), 0.0);
        QVERIFY(std::isinf(::nombre_en_tete(QString(1000, u'9'))));
        QCOMPARE(en_entier16(::nombre_en_tete(u"1E999999")), std::nullopt);
    }

    void arrondi_data() {
        QTest::addColumn<double>("valeur");
        QTest::addColumn<double>("attendu");
        // Halves go to the even neighbour: 0.5 gives 0 and 1.5 gives 2, while 2.5 goes down to 2.
        // Rounding halves away from zero would fail on 0.5, 2.5, -2.5 and 10.5.
        QTest::newRow("0.5") << 0.5 << 0.0;
        QTest::newRow("1.5") << 1.5 << 2.0;
        QTest::newRow("2.5") << 2.5 << 2.0;
        QTest::newRow("3.5") << 3.5 << 4.0;
        QTest::newRow("-2.5") << -2.5 << -2.0;
        QTest::newRow("10.5") << 10.5 << 10.0;
        QTest::newRow("11.5") << 11.5 << 12.0;
        QTest::newRow("2.6") << 2.6 << 3.0;
    }
    void arrondi() {
        QFETCH(double, valeur);
        QFETCH(double, attendu);
        QCOMPARE(arrondi_pair(valeur), attendu);
    }

    void entier16() {
        // The range is tested after rounding, so 32767.4 still fits as 32767.
        QCOMPARE(en_entier16(32767.4), std::optional<qint16>(32767));
        QCOMPARE(en_entier16(-32768.0), std::optional<qint16>(-32768));
        QCOMPARE(en_entier16(32767.5), std::nullopt); // rounds to 32768
        QCOMPARE(en_entier16(std::nan("")), std::nullopt);
        // The same order with given bounds: 2018.5 lies above 2018 but rounds to the even 2018 and
        // is accepted, while 2019.5 rounds to 2020 and is refused.
        QCOMPARE(en_entier_borne(2018.5, 1, 2018), std::optional<int>(2018));
        QCOMPARE(en_entier_borne(2019.5, 1, 2018), std::nullopt);
    }

    void sans_casse() {
        QVERIFY(egal_sans_casse(u"Gaspésie", u"GASPÉSIE"));
        QVERIFY(egal_sans_casse(u"coastal", u"Coastal"));
        // Folding case leaves accents alone; cle_sans_accents is the helper that removes them.
        QVERIFY(!egal_sans_casse(u"e", u"é"));
        QVERIFY(contient_sans_casse(u"province.CSV.bak", u".csv"));
        QCOMPARE(chercher_sans_casse(u"xxBitMap", u"bitmap"), 2);
        // The third argument is where the search starts. The c at index 2 lies before it, and a
        // start past the end of the text gives -1 instead of reading outside it.
        QCOMPARE(chercher_sans_casse(u"abc", u"c", 5), -1);
    }

    void texte_nombre_data() {
        QTest::addColumn<double>("valeur");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("entier") << 9472.0 << "9472";
        QTest::newRow("négatif") << -1.0 << "-1";
        QTest::newRow("quart") << 0.25 << "0.25";
        QTest::newRow("fraction") << 1035.5 << "1035.5";
    }
    void texte_nombre() {
        QFETCH(double, valeur);
        QFETCH(QString, attendu);
        QCOMPARE(::texte_nombre(valeur), attendu);
    }

    // Every byte survives decode then encode, and the table agrees with ICU's codec.
    void cp1252_aller_retour() {
        // Byte i holds the value i, so an index into the decoded text is also the byte it came
        // from; the checks below rely on that.
        QByteArray tous(256, 0);
        for (int i = 0; i < 256; ++i)
            tous[i] = char(i);
        const QString texte = cp1252_vers_texte(tous);
        QCOMPARE(texte.size(), 256);
        QCOMPARE(texte_vers_cp1252(texte), tous);
        // Every length and start: the bytes taken sixteen at a time and the rest one by one.
        for (qsizetype debut = 0; debut < 256; debut += 7)
            for (qsizetype n = 0; debut + n <= 256; n += 5) {
                QCOMPARE(cp1252_vers_texte(tous.sliced(debut, n)), texte.sliced(debut, n));
                QCOMPARE(texte_vers_cp1252(texte.sliced(debut, n)), tous.sliced(debut, n));
            }
        QStringDecoder icu("windows-1252");
        // The decoder is found by name, and a Qt built without that codec returns an invalid one.
        // The comparison is then left out, and the fixed values below still hold the table in
        // place.
        if (icu.isValid()) {
            const QString attendu = icu.decode(tous);
            for (int i = 0; i < 256; ++i) {
                // ICU leaves the five unassigned bytes as U+FFFD or as the control of that value.
                if (attendu[i] == QChar(0xFFFD)) continue;
                QCOMPARE(texte[i], attendu[i]);
            }
        }
        QCOMPARE(texte[0x80], QChar(0x20AC));
        QCOMPARE(texte[0x8C], QChar(0x0152));
        // A byte the code page leaves unassigned becomes the control character of the same value,
        // which is what lets the round trip give back all 256 bytes.
        QCOMPARE(texte[0x81], QChar(0x0081));
        QVERIFY(!cp1252_representable(QChar(0x4E2D)));
        // A character the code page lacks is written as a question mark, so encoding loses it;
        // cp1252_representable tells beforehand.
        QCOMPARE(texte_vers_cp1252(u"a\u4E2Db"), QByteArray("a?b"));
    }

    // Bytes compared in place with a text as the code page reads them, in the sixteen-byte
    // blocks and in the tail: 0x80..0x9F are not Latin-1.
    void cp1252_meme_texte_data() {
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("meme");
        const QByteArray a20(20, 'a');
        const QString t20(20, u'a');
        QTest::newRow("court, égal") << QByteArray("abc") << "abc" << true;
        QTest::newRow("vide") << QByteArray() << "" << true;
        QTest::newRow("longueurs différentes") << a20 << QString(19, u'a') << false;
        // Forty bytes make two blocks of sixteen and a tail of eight.
        QTest::newRow("long, égal") << a20 + a20 << t20 + t20 << true;
        // The difference sits at index 39, in the tail, after both blocks have compared equal.
        QTest::newRow("long, dernier diffère")
            << a20 + a20 << t20 + QString(19, u'a') + u'b' << false;
        QTest::newRow("é dans un bloc") << "\xE9" + a20 << u'é' + t20 << true;
        QTest::newRow("€ dans un bloc") << "\x80" + a20 << u'€' + t20 << true;
        // With twenty letters first, the euro byte is at index 20, past the single whole block, so
        // the tail has to apply the code page too.
        QTest::newRow("€ à la fin") << a20 + "\x80" << t20 + u'€' << true;
        // A plain widening of the byte would give U+0080 and wrongly report a match; the code page
        // reads 0x80 as U+20AC.
        QTest::newRow("0x80 n'est pas U+0080, dans un bloc")
            << "\x80" + a20 << QChar(0x80) + t20 << false;
        QTest::newRow("0x9F n'est pas U+009F, à la fin")
            << a20 + "\x9F" << t20 + QChar(0x9F) << false;
        QTest::newRow("0x81 non assigné reste U+0081") << "\x81" + a20 << QChar(0x81) + t20 << true;
        // Encoding the text would turn U+4E2D into a question mark and make both sides equal. The
        // comparison has to treat a character outside the code page as different from any byte.
        QTest::newRow("caractère hors code page") << "?" + a20 << QChar(0x4E2D) + t20 << false;
    }
    void cp1252_meme_texte() {
        QFETCH(QByteArray, octets);
        QFETCH(QString, texte);
        QFETCH(bool, meme);
        QCOMPARE(meme_texte_cp1252(octets, texte), meme);
        // The same answer as decoding the bytes first.
        QCOMPARE(cp1252_vers_texte(octets) == texte, meme);
    }

    void fichier_sans_casse() {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(QStringLiteral("Gfx/BMP"));
        QFile f(dir.filePath(QStringLiteral("Gfx/BMP/Ville.Bmp")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // The path asked for has backslashes and the wrong case in its folders as well as in its
        // file name; the answer carries the names as they are on disk.
        QCOMPARE(trouver_sans_casse(dir.path() + QStringLiteral("\\gfx\\bmp\\VILLE.bmp")),
                 QDir::toNativeSeparators(dir.filePath(QStringLiteral("Gfx/BMP/Ville.Bmp"))));
        const QString absent = dir.path() + QStringLiteral("/gfx/absent.bmp");
        // With no file to find, the path comes back as given apart from native separators. Its
        // "gfx" is not corrected to the existing "Gfx": a partial match changes nothing.
        QCOMPARE(trouver_sans_casse(absent), QDir::toNativeSeparators(absent));
    }

    // A file is read whole up to the limit of its kind, and refused past it, whatever size the
    // system gave before the read.
    void fichier_lu_entier_data() {
        QTest::addColumn<int>("taille");
        QTest::addColumn<int>("limite");
        QTest::addColumn<bool>("lu");
        QTest::newRow("vide") << 0 << 100 << true;
        QTest::newRow("sous la limite") << 99 << 100 << true;
        QTest::newRow("à la limite") << 100 << 100 << true;
        // The limit itself is accepted, so 100 bytes pass under a limit of 100 and 101 do not.
        QTest::newRow("un octet de trop") << 101 << 100 << false;
        QTest::newRow("grand, loin de la limite") << 300000 << (64 << 20) << true;
    }
    void fichier_lu_entier() {
        QFETCH(int, taille);
        QFETCH(int, limite);
        QFETCH(bool, lu);
        QTemporaryDir dir;
        const QString chemin = dir.filePath(QStringLiteral("f.csv"));
        // The bytes start out uninitialized, so the loop must fill them before they are written.
        // The repeating alphabet makes a lost or shifted piece visible in the comparison.
        QByteArray contenu(taille, Qt::Uninitialized);
        for (int i = 0; i < taille; ++i)
            contenu[i] = char('a' + i % 26);
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(contenu) == taille);
        f.close();
        // The buffer starts with old content to show that a read replaces it, and that a refusal
        // leaves it empty, with neither the old bytes nor a part of the file.
        QByteArray octets = "ancien";
        const resultat_fichier r = lire_fichier_entier(chemin, octets, limite);
        QCOMPARE(r.ok, lu);
        QCOMPARE(octets, lu ? contenu : QByteArray());
        if (!lu) QVERIFY(r.raison.contains(QString::number(limite)));
    }
    // A file whose size the system gives as 0 while it holds bytes (the files of /proc) is read
    // whole all the same.
    void fichier_de_taille_inconnue() {
        const QString chemin = QStringLiteral("/proc/self/status");
        // The test needs a file that reports size 0 and still holds bytes. Where the system has no
        // such file it is skipped, not failed.
        if (!QFileInfo(chemin).isFile() || QFileInfo(chemin).size() != 0)
            QSKIP("no such file on this system");
        QByteArray octets;
        QVERIFY(lire_fichier_entier(chemin, octets, 1 << 20).ok);
        // The content changes from run to run, so the first label and the final line feed stand in
        // for a full comparison: the start was read and the end was not cut.
        QVERIFY(octets.startsWith("Name:"));
        QVERIFY(octets.endsWith('\n'));
    }

    void cle_sans_accents_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("cle");
        QTest::newRow("ascii") << "Paris 12"
                               << "paris 12";
        QTest::newRow("accents") << "Évreux Zürich Île"
                                 << "evreux zurich ile";
        QTest::newRow("capitales accentuées") << "ÉBÈNE ÇA"
                                              << "ebene ca";
        // A ligature is lowered but not split into two letters, so "Œuvre" does not get the key of
        // "oeuvre".
        QTest::newRow("ligatures gardées") << "Œuvre Æ"
                                           << "œuvre æ";
        QTest::newRow("signes") << "#N/A;-1"
                                << "#n/a;-1";
        QTest::newRow("vide") << ""
                              << "";
    }
    void cle_sans_accents() {
        QFETCH(QString, texte);
        QFETCH(QString, cle);
        QCOMPARE(::cle_sans_accents(texte), cle);
    }

    void texte_visible_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("montre");
        QTest::newRow("retour chariot") << QStringLiteral("A\rB") << QStringLiteral("A\u240DB");
        // The length 5 is passed because the text holds a NUL, at which a length found by
        // searching for the end would stop. Controls below 0x20 are shown by the picture at 0x2400
        // plus their code: tab, 0x09, becomes U+2409.
        QTest::newRow("NUL et tab")
            << QString::fromUtf16(u"N\0a\tm", 5) << QStringLiteral("N\u2400a\u2409m");
        // DEL doesn't follow that sum: its picture is U+2421.
        QTest::newRow("échappement, DEL")
            << QStringLiteral("\x1B[2J\x7F") << QStringLiteral("\u241B[2J\u2421");
        // Invisible characters without a picture of their own are spelled out as "U+" and four
        // hexadecimal digits.
        QTest::newRow("séparateur de ligne")
            << QStringLiteral("a\u2028b") << QStringLiteral("aU+2028b");
        QTest::newRow("largeur nulle, C1")
            << QStringLiteral("x\u200By\u0085") << QStringLiteral("xU+200ByU+0085");
        QTest::newRow("visible tel quel")
            << QStringLiteral("Évora; «a»") << QStringLiteral("Évora; «a»");
    }
    void texte_visible() {
        QFETCH(QString, texte);
        QFETCH(QString, montre);
        QCOMPARE(::texte_visible(texte), montre);
    }

    void controles_echappes_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("montre");
        QTest::newRow("sans contrôle") << "Évreux ; €"
                                       << "Évreux ; €";
        QTest::newRow("échappement") << "\x1B[2J"
                                     << "\\x1B[2J";
        // The NUL is put in through arg because a plain C string literal would end at it when
        // turned into a QString.
        QTest::newRow("NUL") << QStringLiteral("a%1b").arg(QChar(0)) << "a\\x00b";
        QTest::newRow("sauts et tabulation") << "a\r\n\tb"
                                             << "a\\x0D\\x0A\\x09b";
        // The escaped range goes past DEL through the C1 controls; U+00A0, just after them, stays
        // as it is. Two hexadecimal digits are enough for the whole range.
        QTest::newRow("DEL et C1") << "\x7F\u0085\u009B\u00A0"
                                   << "\\x7F\\x85\\x9B\u00A0";
        QTest::newRow("vide") << ""
                              << "";
    }
    void controles_echappes() {
        QFETCH(QString, texte);
        QFETCH(QString, montre);
        QCOMPARE(::controles_echappes(texte), montre);
    }

    // The first control character wherever it stands: in the first eight characters read at
    // once, in a later group, in the characters after the last whole group, or nowhere.
    void premier_controle_data() {
        QTest::addColumn<int>("longueur");
        QTest::addColumn<int>("position"); // -1: none
        QTest::addColumn<int>("caractere");
        for (int longueur : {0, 1, 7, 8, 9, 16, 23, 300})
            for (int position : {-1, 0, 5, 7, 8, 15, 16, 22, 299})
                if (position < longueur)
                    for (int c : {0x00, 0x1F, 0x7F})
                        QTest::addRow("%d/%d/%02x", longueur, position, c)
                            << longueur << position << c;
    }
    void premier_controle() {
        QFETCH(int, longueur);
        QFETCH(int, position);
        QFETCH(int, caractere);
        // Around the controls, the characters nearest to them that are none.
        static const char16_t voisins[] = {0x20, 0x7E, 0x80, 0x9F, 0xFFFF, u'a', 0xE9};
        QString t;
        // Seven neighbours are repeated against groups of eight, so a given place in a group meets
        // a different one each time. 0x80 and 0x9F are among them: this search, unlike
        // controles_echappes, does not count C1 as controls.
        for (int i = 0; i < longueur; ++i)
            t += QChar(voisins[i % std::size(voisins)]);
        if (position >= 0) {
            // Replacing one character keeps the length. The lower control put after it would be
            // returned by a search that reports the wrong match within a group.
            t[position] = QChar(char16_t(caractere));
            // A second one after it changes nothing.
            if (position + 1 < longueur) t[position + 1] = QChar(char16_t(0x01));
        }
        QCOMPARE(::premier_controle(t), qsizetype(position));
        // The same text seen from an odd offset, as a cell inside its row is.
        const QString decale = u'x' + t;
        // Skipping the added x moves the start of the view by two bytes, so the groups read at
        // once lie differently in memory; the position is still counted from the start of the
        // view.
        QCOMPARE(::premier_controle(QStringView(decale).sliced(1)), qsizetype(position));
    }
};

QTEST_APPLESS_MAIN(test_texte)
#include "test_texte.moc"
