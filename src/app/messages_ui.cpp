#include "app/messages_ui.h"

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

bool demander(QWidget* parent, const QString& texte, QMessageBox::StandardButton defaut) {
    QMessageBox boite(QMessageBox::Question, titre(), texte, QMessageBox::Yes | QMessageBox::No,
                      parent);
    boite.setObjectName(QStringLiteral("question"));
    boite.setDefaultButton(defaut);
    return boite.exec() == QMessageBox::Yes;
}
