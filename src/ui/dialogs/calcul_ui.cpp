/*
 * Works out one column of the provinces from an expression, first as a preview and then for good.
 * An edit restarts a timer whose timeout runs calculer() in the window's own thread, while OK runs
 * the same calculation in a worker through executer_en_fond(). Both overwrite resultat_, so a
 * caller should read it only once the dialog is accepted. The document is only read here: the
 * writes stay in the result.
 */
#include "ui/dialogs/calcul_ui.h"

#include "core/province/colonnes.h"
#include "core/table/modele_tableau.h"
#include "ui/dialogs/execution_ui.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The preview is worked out as the user types: a short limit keeps typing smooth.
constexpr int delai_apercu_ms = 1000;
} // namespace

// Both references are kept, so the document and the language catalogue must outlive the dialog.
dialogue_calcul::dialogue_calcul(const document_provinces& document, const catalogue_langue& langue,
                                 QWidget* parent)
    : QDialog(parent), document_(document), langue_(langue) {
    setObjectName(QStringLiteral("calcul"));
    setWindowTitle(texte_script(langue_, u"calcul_titre"));

    // Each item carries its column number as data, since leaving out the read-only columns shifts
    // the rows.
    colonne_ = new QComboBox(this);
    colonne_->setObjectName(QStringLiteral("calcul_colonne"));
    // The columns that a value can be written into, by their captions and names.
    for (const colonne_nommee& c : colonnes_nommees())
        if (colonne_tableau_de(c.colonne).sorte != sorte_tableau::lecture)
            colonne_->addItem(texte_tableau(langue_, c.nom) + QStringLiteral(" (") +
                                  c.nom.toString() + u')',
                              c.colonne);
    expression_ = new QLineEdit(this);
    expression_->setObjectName(QStringLiteral("calcul_expression"));
    expression_->setMinimumWidth(360);
    choisies_ = new QRadioButton(texte_script(langue_, u"calcul_choisies"), this);
    choisies_->setObjectName(QStringLiteral("calcul_choisies"));
    toutes_ = new QRadioButton(texte_script(langue_, u"calcul_toutes"), this);
    toutes_->setObjectName(QStringLiteral("calcul_toutes"));
    // With nothing selected, the first choice is disabled and the whole file is ticked instead.
    const bool selection = document_.nb_choisies() > 0;
    choisies_->setEnabled(selection);
    (selection ? choisies_ : toutes_)->setChecked(true);
    apercu_ = new QListWidget(this);
    apercu_->setObjectName(QStringLiteral("calcul_apercu"));
    nombre_ = new QLabel(this);
    nombre_->setObjectName(QStringLiteral("calcul_nombre"));
    nombre_->setWordWrap(true);
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    boutons->setObjectName(QStringLiteral("calcul_boutons"));

    auto* formulaire = new QFormLayout;
    formulaire->addRow(texte_script(langue_, u"calcul_colonne"), colonne_);
    formulaire->addRow(texte_script(langue_, u"calcul_expression"), expression_);
    auto* l = new QVBoxLayout(this);
    l->addLayout(formulaire);
    l->addWidget(choisies_);
    l->addWidget(toutes_);
    l->addWidget(apercu_);
    l->addWidget(nombre_);
    l->addWidget(boutons);

    attente_ = new QTimer(this);
    attente_->setSingleShot(true);
    attente_->setInterval(250);
    connect(attente_, &QTimer::timeout, this, &dialogue_calcul::calculer);
    // Starting a running timer begins its wait again: keys at 0, 100 and 200 ms lead to a single
    // preview at about 450 ms.
    auto perime = [this] {
        a_jour_ = false;
        attente_->start();
    };
    connect(expression_, &QLineEdit::textChanged, this, perime);
    connect(colonne_, &QComboBox::currentIndexChanged, this, perime);
    // The two radio buttons share a parent and exclude each other, so this one signal covers a
    // switch either way.
    connect(choisies_, &QRadioButton::toggled, this, perime);
    connect(boutons, &QDialogButtonBox::accepted, this, &dialogue_calcul::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &dialogue_calcul::reject);
}

int dialogue_calcul::colonne() const {
    return colonne_->currentData().toInt();
}

std::vector<int> dialogue_calcul::provinces() const {
    // A selected id that the file lacks never gets in, and erase_if keeps the order of those that
    // remain.
    std::vector<int> ids = provinces_du_fichier(document_.table());
    if (choisies_->isChecked())
        std::erase_if(ids, [this](int id) { return !document_.selection().choisie(id); });
    return ids;
}

void dialogue_calcul::calculer() {
    attente_->stop();
    resultat_ = calculer_colonne({langue_, document_, delai_apercu_ms, nullptr, {}}, colonne(),
                                 expression_->text(), provinces());
    a_jour_ = true;
    apercu_->clear();
    if (!resultat_.reussie()) {
        nombre_->setText(resultat_.message);
        return;
    }
    std::vector<int> changees;
    for (const ecriture_cellule& e : resultat_.ecritures) {
        // A province counts once as long as its writes follow one another: ids 4, 4, 7 count as 2
        // but make three lines.
        if (changees.empty() || changees.back() != e.id) changees.push_back(e.id);
        // Only the list stops at nb_apercu; the loop goes on for the count, so 25 provinces with
        // one write each show 20 lines and the number 25.
        if (apercu_->count() < nb_apercu)
            apercu_->addItem(texte_script(langue_, u"calcul_ligne")
                                 .arg(QString::number(e.id),
                                      document_.table().cellule(e.id, col::nom_province).toString(),
                                      document_.table().cellule(e.id, e.colonne).toString(),
                                      e.texte));
    }
    nombre_->setText(texte_script(langue_, u"calcul_nombre").arg(changees.size()));
}

void dialogue_calcul::accept() {
    // The result kept is that of the whole run, without the preview's short limit.
    const int c = colonne();
    // Widgets belong to the window's thread, so they are read before the worker starts. The lambda
    // can hold these locals by reference because executer_en_fond() waits for the thread before
    // returning.
    const QString expression = expression_->text();
    const std::vector<int> ids = provinces();
    resultat_ = executer_en_fond(
        this, langue_, texte_script(langue_, u"execution").arg(expression),
        [&](controle_script& controle) {
            return calculer_colonne({langue_, document_, delai_script_defaut_ms, &controle, {}}, c,
                                    expression, ids);
        });
    if (!resultat_.reussie()) {
        // The dialog stays, telling why.
        apercu_->clear();
        nombre_->setText(resultat_.message);
        return;
    }
    QDialog::accept();
}
