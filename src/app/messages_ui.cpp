#include "app/messages_ui.h"

#include "app/langue.h"

#include <QAbstractButton>
#include <QCoreApplication>

namespace {
QString titre() {
    return QCoreApplication::applicationName();
}
} // namespace

void avertir(QWidget* parent, const QString& texte) {
    QMessageBox boite(QMessageBox::Warning, titre(), texte, QMessageBox::Ok, parent);
    boite.setObjectName(QStringLiteral("message"));
    boite.exec();
}

bool demander(QWidget* parent, const etat_application& etat, const QString& texte,
              QMessageBox::StandardButton defaut) {
    QMessageBox boite(QMessageBox::Question, titre(), texte, QMessageBox::Yes | QMessageBox::No,
                      parent);
    boite.setObjectName(QStringLiteral("question"));
    // Without these the buttons would speak the toolkit's own language, whatever the file says.
    boite.button(QMessageBox::Yes)
        ->setText(legende(etat, u"question.Yes", false).value_or(QStringLiteral("&Oui")));
    boite.button(QMessageBox::No)
        ->setText(legende(etat, u"question.No", false).value_or(QStringLiteral("&Non")));
    boite.setDefaultButton(defaut);
    return boite.exec() == QMessageBox::Yes;
}
