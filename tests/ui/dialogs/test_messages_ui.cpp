// The message boxes as the user sees them: a long list of problems keeps the box within the
// screen, its first lines in the text and the rest in the details, nothing dropped.

#include "core/lang/langue.h"
#include "core/session/etat_application.h"
#include "outils_test.h"
#include "ui/dialogs/messages_ui.h"

#include <QScreen>
#include <QTextEdit>
#include <QtTest>

namespace {

struct vue_boite {
    QString texte, details, bouton_details;
    int hauteur = 0;
    int hauteur_ouverte = 0; // with the details shown
};

// Shows `texte` through `avertir` and looks at the box as it stands on the screen.
vue_boite montrer(const etat_application* etat, const QString& texte) {
    vue_boite v;
    outils_test::quand_visible regard(QStringLiteral("message"), [&](QWidget* w) {
        auto* boite = qobject_cast<QMessageBox*>(w);
        v.texte = boite->text();
        v.details = boite->detailedText();
        v.hauteur = boite->frameGeometry().height();
        for (QAbstractButton* b : boite->buttons())
            if (boite->buttonRole(b) == QMessageBox::ActionRole) {
                v.bouton_details = b->text();
                b->click();
                QCoreApplication::processEvents();
                v.hauteur_ouverte = boite->frameGeometry().height();
                v.bouton_details += u'|' + b->text();
            }
        boite->button(QMessageBox::Ok)->click();
    });
    if (etat)
        avertir(nullptr, *etat, texte);
    else
        avertir(nullptr, texte);
    if (regard.fois != 1) qWarning("no box seen");
    return v;
}

QString lignes(int n, int largeur) {
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << QStringLiteral("/jeu/gfx/fichier-%1-").arg(i) + QString(largeur, u'x') + ".spr";
    return l.join(u'\n');
}

} // namespace

class test_messages_ui : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("Tavelmoor")); }

    void messages_longs_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("details");
        QTest::newRow("trois lignes") << lignes(3, 10) << false;
        QTest::newRow("trois cents lignes") << lignes(300, 10) << true;
        QTest::newRow("quelques lignes très longues") << lignes(4, 4000) << true;
        QTest::newRow("une seule ligne immense") << QString(60000, u'y') << true;
    }
    void messages_longs() {
        QFETCH(QString, texte);
        QFETCH(bool, details);
        const QRect ecran = QGuiApplication::primaryScreen()->availableGeometry();
        etat_application etat; // no language file: the built-in captions
        for (const etat_application* e : {static_cast<const etat_application*>(nullptr),
                                          static_cast<const etat_application*>(&etat)}) {
            const vue_boite v = montrer(e, texte);
            QVERIFY2(v.hauteur > 0 && v.hauteur <= ecran.height(),
                     qPrintable(QString::number(v.hauteur)));
            QVERIFY(v.hauteur_ouverte <= ecran.height());
            QCOMPARE(!v.details.isEmpty(), details);
            if (!details) {
                QCOMPARE(v.texte, texte);
                continue;
            }
            QVERIFY(v.texte.count(u'\n') < 15);
            QVERIFY(v.texte.size() < 2000);
            // Nothing is lost: the text and the details together give the whole message.
            QVERIFY(texte == v.texte + v.details || texte == v.texte + u'\n' + v.details);
            // The details button speaks the program's language, not the toolkit's English.
            QCOMPARE(v.bouton_details, texte_erreur(etat, bouton_details_montrer) + u'|' +
                                           texte_erreur(etat, bouton_details_cacher));
            QVERIFY(!texte_erreur(etat, bouton_details_montrer).isEmpty());
            QVERIFY(!v.bouton_details.contains(QStringLiteral("Details")));
        }
    }
};

QTEST_MAIN(test_messages_ui)
#include "test_messages_ui.moc"
