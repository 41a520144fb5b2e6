#include "ui/dialogs/execution_ui.h"

#include "core/lang/langue.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <optional>

resultat_script executer_en_fond(QWidget* parent, const catalogue_langue& langue,
                                 const QString& libelle,
                                 const std::function<resultat_script(controle_script&)>& travail) {
    controle_script controle;
    std::optional<resultat_script> resultat;
    // The engine is made, used and dropped inside the worker, the thread it belongs to.
    QThread* fil = QThread::create([&] { resultat = travail(controle); });

    QEventLoop boucle;
    QObject::connect(fil, &QThread::finished, &boucle, &QEventLoop::quit);
    fil->start();
    // The run reads the document: nothing of the user's reaches the windows meanwhile. First a
    // moment without the box, so that a quick run does not flash it; then the box, modal, whose
    // Cancel is the only way in.
    QTimer moment;
    moment.setSingleShot(true);
    QObject::connect(&moment, &QTimer::timeout, &boucle, &QEventLoop::quit);
    moment.start(300);
    boucle.exec(QEventLoop::ExcludeUserInputEvents);
    if (!fil->isFinished()) {
        QProgressDialog progression(parent);
        progression.setObjectName(QStringLiteral("progression_script"));
        progression.setWindowTitle(QStringLiteral("Tavelmoor"));
        progression.setLabelText(libelle);
        progression.setCancelButtonText(texte_erreur(langue, bouton_annuler));
        // A run of unknown length: the bar moves without a figure.
        progression.setRange(0, 0);
        progression.setWindowModality(Qt::ApplicationModal);
        progression.setAutoClose(false);
        progression.setAutoReset(false);
        QObject::connect(&progression, &QProgressDialog::canceled, &progression,
                         [&controle] { controle.annuler(); });
        progression.show();
        if (!fil->isFinished()) boucle.exec();
        progression.hide();
    }
    fil->wait();
    delete fil;
    // What the run handed to this thread (its log lines) comes before what follows it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    return resultat ? std::move(*resultat) : resultat_script{};
}
