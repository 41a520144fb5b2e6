/*
 * Lays out a small modal-style box with the program's icon, name and version, all taken once in
 * the constructor; OK simply accepts the dialog.
 */
#include "ui/dialogs/frmAbout.h"

#include "core/gfx/icone.h"
#include "core/lang/langue.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVersionNumber>

frmAbout::frmAbout(const catalogue_langue& langue, QWidget* parent)
    : QDialog(parent), langue_(langue) {
    setObjectName(QStringLiteral("frmAbout"));
    const QString titre = QCoreApplication::applicationName();
    // Without a caption in the catalogue, only a space and the program's name are left.
    setWindowTitle(legende(langue_, u"about", true).value_or(QString()) + u' ' + titre);

    auto* icone = new QLabel(this);
    icone->setObjectName(QStringLiteral("picIcon"));
    icone->setFixedSize(56, 56);
    icone->setPixmap(QPixmap::fromImage(icone_programme(56)));

    auto* nom = new QLabel(titre, this);
    nom->setObjectName(QStringLiteral("lblTitle"));
    // The font is changed on a copy and set back, scaled from the label's own size: 10 points
    // become 16.
    QFont police = nom->font();
    police.setBold(true);
    police.setPointSizeF(police.pointSizeF() * 1.6);
    nom->setFont(police);

    // Parsing gives three numbers whatever the form: "2.1" shows as 2.1.0, and a suffix or a
    // fourth number is dropped.
    const QVersionNumber v = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    auto* version = new QLabel(QStringLiteral("Version %1.%2.%3")
                                   .arg(v.majorVersion())
                                   .arg(v.minorVersion())
                                   .arg(v.microVersion()),
                               this);
    version->setObjectName(QStringLiteral("lblVersion"));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* grille = new QGridLayout(this);
    grille->setHorizontalSpacing(18);
    // The icon spans both text rows, leaving the third to OK.
    grille->addWidget(icone, 0, 0, 2, 1, Qt::AlignTop);
    grille->addWidget(nom, 0, 1);
    grille->addWidget(version, 1, 1);
    grille->addWidget(ok, 2, 1, Qt::AlignRight);
    grille->setColumnStretch(1, 1);
    setMinimumWidth(320);
}
