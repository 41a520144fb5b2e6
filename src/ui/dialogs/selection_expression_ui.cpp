/*
 * Asks for a condition and finds the provinces that meet it. Typing leads, after a pause, to
 * evaluer(), which shows a count or an error; OK evaluates again in a worker with the longer
 * default limit and a way to cancel. Both fill resultat_, so ids() is the final answer only after
 * acceptance, and the selection itself is left to the caller.
 */
#include "ui/dialogs/selection_expression_ui.h"

#include "ui/dialogs/execution_ui.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The preview runs in the window's thread without a Cancel, so this limit is what keeps a slow
// condition from holding up typing.
constexpr int delai_apercu_ms = 1000;
} // namespace

// The document and the catalogue are kept by reference and must outlive the dialog.
dialogue_selection_expression::dialogue_selection_expression(const document_provinces& document,
                                                             const catalogue_langue& langue,
                                                             QWidget* parent)
    : QDialog(parent), document_(document), langue_(langue) {
    setObjectName(QStringLiteral("selection_expression"));
    setWindowTitle(texte_script(langue_, u"selection_titre"));
    auto* legende = new QLabel(texte_script(langue_, u"selection_condition"), this);
    condition_ = new QLineEdit(this);
    condition_->setObjectName(QStringLiteral("selection_condition"));
    condition_->setMinimumWidth(360);
    nombre_ = new QLabel(this);
    nombre_->setObjectName(QStringLiteral("selection_nombre"));
    nombre_->setWordWrap(true);
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    boutons->setObjectName(QStringLiteral("selection_boutons"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(legende);
    l->addWidget(condition_);
    l->addWidget(nombre_);
    l->addWidget(boutons);

    attente_ = new QTimer(this);
    attente_->setSingleShot(true);
    attente_->setInterval(250);
    connect(attente_, &QTimer::timeout, this, &dialogue_selection_expression::evaluer);
    // Each change restarts the 250 ms wait, so the condition is evaluated once typing pauses.
    connect(condition_, &QLineEdit::textChanged, this, [this] {
        a_jour_ = false;
        attente_->start();
    });
    connect(boutons, &QDialogButtonBox::accepted, this, &dialogue_selection_expression::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &dialogue_selection_expression::reject);
}

void dialogue_selection_expression::evaluer() {
    attente_->stop();
    resultat_ = selectionner_expression({langue_, document_, delai_apercu_ms, nullptr, {}},
                                        condition_->text());
    a_jour_ = true;
    nombre_->setText(resultat_.reussie()
                         ? texte_script(langue_, u"selection_nombre").arg(resultat_.ids.size())
                         : resultat_.message);
}

void dialogue_selection_expression::accept() {
    // Read before the run: the user may let go of Ctrl meanwhile.
    ajouter_ = QApplication::keyboardModifiers() & Qt::ControlModifier;
    // Copied here because the worker must not touch the line edit.
    const QString condition = condition_->text();
    resultat_ = executer_en_fond(
        this, langue_, texte_script(langue_, u"execution").arg(condition),
        [&](controle_script& controle) {
            return selectionner_expression(
                {langue_, document_, delai_script_defaut_ms, &controle, {}}, condition);
        });
    a_jour_ = true;
    // On failure the dialog stays open with the message in place of the count; the next OK reads
    // Ctrl afresh.
    if (!resultat_.reussie()) {
        nombre_->setText(resultat_.message);
        return;
    }
    QDialog::accept();
}
