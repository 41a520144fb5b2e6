/*
 * Shows the program's modal message boxes, titled with the application name. Both kinds of
 * question go through `poser`, which sets the captions, waits for the answer and returns the
 * standard button chosen; `demander` reduces that to true for Yes and false for anything else.
 */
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

namespace {

QMessageBox::StandardButton poser(QWidget* parent, const etat_application& etat,
                                  const QString& texte, QMessageBox::StandardButtons boutons,
                                  QMessageBox::StandardButton defaut) {
    QMessageBox boite(QMessageBox::Question, titre(), texte, boutons, parent);
    boite.setObjectName(QStringLiteral("question"));
    // Without these the buttons would speak the toolkit's own language, whatever the file says.
    const struct {
        QMessageBox::StandardButton bouton;
        const char16_t* code;
        const char16_t* francais;
    } legendes[] = {{QMessageBox::Yes, u"question.Yes", u"&Oui"},
                    {QMessageBox::No, u"question.No", u"&Non"}};
    // The code is matched without regard to case, and the French text stands in when the language
    // tables have no such entry.
    for (const auto& l : legendes)
        if (QAbstractButton* b = boite.button(l.bouton))
            b->setText(legende(etat, l.code, false).value_or(QString::fromUtf16(l.francais)));
    if (QAbstractButton* b = boite.button(QMessageBox::Cancel))
        b->setText(texte_erreur(etat, bouton_annuler));
    boite.setDefaultButton(defaut);
    // With Yes and No alone, Qt takes No as the escape button, so Escape makes `demander` return
    // false.
    if (boutons.testFlag(QMessageBox::Cancel)) boite.setEscapeButton(QMessageBox::Cancel);
    boite.exec();
    QAbstractButton* choisi = boite.clickedButton();
    // No clicked button means the box closed without an answer; that counts as Cancel, even for a
    // question that does not offer it.
    return choisi ? boite.standardButton(choisi) : QMessageBox::Cancel;
}

} // namespace

bool demander(QWidget* parent, const etat_application& etat, const QString& texte,
              QMessageBox::StandardButton defaut) {
    return poser(parent, etat, texte, QMessageBox::Yes | QMessageBox::No, defaut) ==
           QMessageBox::Yes;
}

QMessageBox::StandardButton demander_ou_annuler(QWidget* parent, const etat_application& etat,
                                                const QString& texte) {
    return poser(parent, etat, texte, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                 QMessageBox::Yes);
}
