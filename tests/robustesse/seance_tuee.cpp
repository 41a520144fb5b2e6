// The program that the journal's kill test starts and kills: the main window built as the
// editor builds it, driven at random through its windows, and its restart.
//
//   seance_tuee seance <program folder> <game folder> <province file> <seed> <log>
//     opens the game's maps and the province file, then acts at random for ever: panel edits,
//     map clicks in the normal mode and in the position-entry modes, table pastes, undo, redo,
//     history jumps, saves. At every move of the history a line "<ms> <history index> <hash of
//     the table>" is added to the log, written through at once and before the journal hears of
//     the move, so that the log is never behind the journal.
//   seance_tuee reprise <program folder>
//     starts as the editor does, answers Yes to the restore's question (OK to every other box)
//     and prints "<restored 0|1> <history index> <hash of the table>"; when nothing was offered,
//     the table is the province file as saved, read again.

#include "core/province/colonnes.h"
#include "core/province/edition.h"
#include "core/session/journal.h"
#include "ui/main/MDIForm1.h"
#include "ui/map/Form1.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QMessageBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <random>

namespace {

QByteArray empreinte(const table_provinces& t) {
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (int id = 0; id < nb_ids; ++id) {
        const QStringView ligne = t.cellules_jointes(id, nb_colonnes);
        h.addData(QByteArrayView(reinterpret_cast<const char*>(ligne.utf16()), ligne.size() * 2));
        h.addData("\n");
    }
    return h.result().toHex();
}

// Every message box answered: Yes to a question, OK to a notice.
void repondre_aux_boites(QTimer& minuterie, QMessageBox::StandardButton question) {
    QObject::connect(&minuterie, &QTimer::timeout, [question] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* boite = qobject_cast<QMessageBox*>(w);
            if (!boite || !boite->isVisible()) continue;
            QAbstractButton* b = boite->button(question);
            if (!b) b = boite->button(QMessageBox::Ok);
            if (!b) b = boite->buttons().value(0);
            if (b) b->click();
        }
    });
    minuterie.start(5);
}

// The log of the states the session held, fed by the document's own signals.
class log_etats {
public:
    log_etats(const etat_application& etat, const QString& chemin) : etat_(etat), log_(chemin) {
        log_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
        QObject::connect(&etat.document, &document_provinces::etape_ajoutee, [this] { noter(); });
        QObject::connect(&etat.document, &document_provinces::position_changee,
                         [this] { noter(); });
    }
    void noter() {
        const QByteArray ligne = QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + ' ' +
                                 QByteArray::number(etat_.document.pile().index()) + ' ' +
                                 empreinte(etat_.provinces) + '\n';
        log_.write(ligne);
    }

private:
    const etat_application& etat_;
    QFile log_;
};

class seance {
public:
    seance(etat_application& etat, MDIForm1& fenetre, unsigned graine)
        : etat_(etat), fenetre_(fenetre), hasard_(graine) {}
    void agir() {
        const int tirage = tirer(100);
        if (tirage < 25)
            panneau();
        else if (tirage < 40)
            clic_carte(QStringLiteral("normal"));
        else if (tirage < 55)
            placement();
        else if (tirage < 65)
            coller();
        else if (tirage < 78)
            fenetre_.action(QStringLiteral("annuler"))->trigger();
        else if (tirage < 90)
            fenetre_.action(QStringLiteral("retablir"))->trigger();
        else if (tirage < 97)
            etat_.document.pile().setIndex(tirer(etat_.document.pile().count() + 1));
        else
            fenetre_.enregistrer_direct_click();
    }

private:
    int tirer(int n) { return n <= 0 ? 0 : int(hasard_() % unsigned(n)); }
    QString ids() {
        const int debut = 1 + tirer(id_max);
        const int fin = std::min(id_max, debut + tirer(3) * tirer(400));
        return fin > debut ? QStringLiteral("%1-%2").arg(debut).arg(fin) : QString::number(debut);
    }
    void panneau() {
        fenetre_.lire_selection(ids());
        static const int colonnes[] = {col::nom_province, col::religion, col::culture, col::aire,
                                       col::région};
        static const char* textes[] = {"Nord", "sunni", "french", "Île", "12", "", "x y"};
        changement(etat_.document, etat_, colonnes[tirer(5)], QString::fromUtf8(textes[tirer(7)]));
    }
    void clic_carte(const QString& mode) {
        Form1* carte = fenetre_.form1();
        if (!carte) return;
        fenetre_.mode_click(mode);
        QWidget* image = carte->Picture1();
        const QPoint point(tirer(image->width()), tirer(image->height()));
        const bool droit = mode != u"normal" && tirer(4) == 0;
        QTest::mouseClick(image, droit ? Qt::RightButton : Qt::LeftButton,
                          tirer(3) == 0 ? Qt::ControlModifier : Qt::NoModifier, point);
    }
    void placement() {
        static const char* modes[] = {"ville", "armées", "manuf", "dessin", "port"};
        clic_carte(QString::fromUtf8(modes[tirer(5)]));
        fenetre_.mode_click(QStringLiteral("normal"));
    }
    void coller() {
        auto* dock = fenetre_.findChild<QDockWidget*>(QStringLiteral("tableau"));
        auto* vue = fenetre_.findChild<QTableView*>(QStringLiteral("vue_tableau"));
        if (!dock || !vue) return;
        dock->show();
        fenetre_.lire_selection(ids());
        const QModelIndex cellule = vue->model()->index(tirer(vue->model()->rowCount()), 0);
        vue->selectionModel()->setCurrentIndex(cellule, QItemSelectionModel::NoUpdate);
        static const char* blocs[] = {"Nom\n", "A\tB\nC\tD\n", "Est\n"};
        QApplication::clipboard()->setText(QString::fromUtf8(blocs[tirer(3)]));
        QTest::keyClick(vue, Qt::Key_V, Qt::ControlModifier);
    }

    etat_application& etat_;
    MDIForm1& fenetre_;
    std::mt19937 hasard_;
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavelmoor"));
    const QStringList a = QCoreApplication::arguments();
    if (a.size() < 3) return 2;
    etat_application etat;
    etat.dossier_programme = a[2];
    // Connected before the window makes its journal, so heard first.
    std::unique_ptr<log_etats> log;
    if (a[1] == u"seance" && a.size() >= 7) log = std::make_unique<log_etats>(etat, a[6]);
    MDIForm1 fenetre(etat);
    QTimer reponses;
    repondre_aux_boites(reponses, a[1] == u"reprise" ? QMessageBox::Yes : QMessageBox::No);
    fenetre.form_load();
    fenetre.show();

    if (a[1] == u"reprise") {
        fenetre.demarrer({a[0]});
        const bool repris = etat.provinces_lues;
        if (!repris) fenetre.lire_province(QDir(a[2]).filePath(QStringLiteral("Province.csv")));
        std::printf("%d %d %s\n", repris ? 1 : 0, etat.document.pile().index(),
                    empreinte(etat.provinces).constData());
        return 0;
    }
    if (a[1] != u"seance" || a.size() < 7) return 2;
    const QString jeu = a[3];
    etat.cartes.carte1 = QDir(jeu).filePath(QStringLiteral("carte1.bmp"));
    etat.cartes.carte2 = QDir(jeu).filePath(QStringLiteral("carte2.bmp"));
    etat.cartes.fichier_id = QDir(jeu).filePath(QStringLiteral("id.bmp"));
    if (!fenetre.afficher_cartes()) return 3;
    if (!fenetre.lire_province(a[4])) return 4;
    seance s(etat, fenetre, a[5].toUInt());
    log->noter();
    QTimer actions;
    QObject::connect(&actions, &QTimer::timeout, [&s] { s.agir(); });
    actions.start(5);
    return app.exec();
}
