#include "ui/dialogs/Form5.h"

#include "core/settings/chemins_choix.h"

#include "common/cp1252.h"
#include "core/lang/langue.h"
#include "ui/dialogs/messages_ui.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

namespace {
// The name ends up in "config.txt", an 8-bit file: characters its code page cannot hold are
// not let in at all.
class validateur_cp1252 : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& texte, int&) const override {
        return cp1252_representable(texte) ? Acceptable : Invalid;
    }
};
} // namespace

Form5::Form5(const catalogue_langue& langue, QWidget* parent) : QDialog(parent), langue_(langue) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QCoreApplication::applicationName());

    label_ = new QLabel(QStringLiteral("Entrez un nom"), this);
    label_->setObjectName(QStringLiteral("Label1"));
    texte_ = new QLineEdit(this);
    texte_->setObjectName(QStringLiteral("Text1"));
    texte_->setValidator(new validateur_cp1252(texte_));
    texte_->setMinimumWidth(260);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("Command1"));
    ok_->setDefault(true);

    // This window's keys are matched exactly, the button's with its trailing blank.
    if (auto t = legende(langue_, u"Form5.Label1", true)) label_->setText(*t);
    if (auto t = legende(langue_, u"Form5.Command1 ", true)) ok_->setText(*t);

    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(label_);
    disposition->addWidget(texte_);
    disposition->addWidget(ok_, 0, Qt::AlignHCenter);

    connect(ok_, &QPushButton::clicked, this, &Form5::ok_click);
}

void Form5::ok_click() {
    const QString nom = texte_->text();
    if (const QString refus = refus_nom_saisi(langue_, nom); !refus.isEmpty()) {
        avertir(this, refus);
        return;
    }
    nom_ = nom; // taken as typed, blanks included
    accept();
}
