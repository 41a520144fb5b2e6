#include "ui/dialogs/messages_ui.h"

#include "core/lang/langue.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <memory>

namespace {
QString titre() {
    return QCoreApplication::applicationName();
}
} // namespace

namespace {

// No language file read: the carried French texts of the program's own records.
const catalogue_langue& sans_langue() {
    static const catalogue_langue langue;
    return langue;
}

// A long message is cut after its first lines, or sooner when they are long (the box wraps
// them), so that the box stays within the screen; the rest goes into the details.
constexpr int lignes_montrees = 10;
constexpr qsizetype caracteres_montres = 800;

struct message_coupe {
    QString texte;
    QString details; // empty: the whole message is in the text
};

message_coupe couper(const QString& texte) {
    qsizetype fin = 0; // the end of the lines shown
    for (int n = 0; n < lignes_montrees && fin < texte.size(); ++n) {
        const qsizetype saut = texte.indexOf(u'\n', fin);
        const qsizetype bout = saut < 0 ? texte.size() : saut + 1;
        if (bout > caracteres_montres) break;
        fin = bout;
    }
    if (fin >= texte.size()) return {texte, {}};
    // The first line alone is too long: cut it, shorter still, as a line without a place to
    // break makes the box wrap it in narrow pieces.
    if (fin == 0) fin = caracteres_montres / 4;
    QString montre = texte.left(fin);
    if (montre.endsWith(u'\n')) montre.chop(1);
    return {montre, texte.mid(fin)};
}

} // namespace

void avertir(QWidget* parent, const QString& texte) {
    avertir(parent, sans_langue(), texte);
}

void avertir(QWidget* parent, const catalogue_langue& langue, const QString& texte) {
    const message_coupe m = couper(texte);
    QMessageBox boite(QMessageBox::Warning, titre(), m.texte, QMessageBox::Ok, parent);
    boite.setObjectName(QStringLiteral("message"));
    if (!m.details.isEmpty()) {
        boite.setDetailedText(m.details);
        // The toolkit words this button in English; it relabels it on each click, before
        // this connection runs.
        for (QAbstractButton* b : boite.buttons()) {
            if (boite.buttonRole(b) != QMessageBox::ActionRole) continue;
            auto ouvert = std::make_shared<bool>(false);
            auto legender = [b, ouvert, &langue] {
                b->setText(
                    texte_erreur(langue, *ouvert ? bouton_details_cacher : bouton_details_montrer));
            };
            legender();
            // Queued: the toolkit's own relabelling runs first.
            QObject::connect(
                b, &QAbstractButton::clicked, &boite,
                [ouvert, legender] {
                    *ouvert = !*ouvert;
                    legender();
                },
                Qt::QueuedConnection);
        }
    }
    boite.exec();
}

namespace {

QMessageBox::StandardButton poser(QWidget* parent, const catalogue_langue& langue,
                                  const QString& texte, QMessageBox::StandardButtons boutons,
                                  QMessageBox::StandardButton defaut,
                                  const QList<bouton_question>& legendes_donnees = {}) {
    QMessageBox boite(QMessageBox::Question, titre(), texte, boutons, parent);
    boite.setObjectName(QStringLiteral("question"));
    // Without these the buttons would speak the toolkit's own language, whatever the file says.
    const struct {
        QMessageBox::StandardButton bouton;
        const char16_t* code;
        const char16_t* francais;
    } legendes[] = {{QMessageBox::Yes, u"question.Yes", u"&Oui"},
                    {QMessageBox::No, u"question.No", u"&Non"}};
    for (const auto& l : legendes)
        if (QAbstractButton* b = boite.button(l.bouton))
            b->setText(legende(langue, l.code, false).value_or(QString::fromUtf16(l.francais)));
    if (QAbstractButton* b = boite.button(QMessageBox::Cancel))
        b->setText(texte_erreur(langue, bouton_annuler));
    for (const bouton_question& l : legendes_donnees)
        if (QAbstractButton* b = boite.button(l.bouton); b && !l.legende.isEmpty())
            b->setText(l.legende);
    boite.setDefaultButton(defaut);
    if (boutons.testFlag(QMessageBox::Cancel)) boite.setEscapeButton(QMessageBox::Cancel);
    boite.exec();
    QAbstractButton* choisi = boite.clickedButton();
    return choisi ? boite.standardButton(choisi) : QMessageBox::Cancel;
}

} // namespace

bool demander(QWidget* parent, const catalogue_langue& langue, const QString& texte,
              QMessageBox::StandardButton defaut) {
    return poser(parent, langue, texte, QMessageBox::Yes | QMessageBox::No, defaut) ==
           QMessageBox::Yes;
}

QMessageBox::StandardButton demander_ou_annuler(QWidget* parent, const catalogue_langue& langue,
                                                const QString& texte) {
    return poser(parent, langue, texte, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                 QMessageBox::Yes);
}

QMessageBox::StandardButton demander_choix(QWidget* parent, const catalogue_langue& langue,
                                           const QString& texte,
                                           const QList<bouton_question>& boutons,
                                           QMessageBox::StandardButton defaut) {
    QMessageBox::StandardButtons tous;
    for (const bouton_question& b : boutons)
        tous |= b.bouton;
    return poser(parent, langue, texte, tous, defaut, boutons);
}
