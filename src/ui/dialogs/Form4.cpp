/*
 * Fills one setting with a folder or a file path picked in a modal dialog. Nothing is opened by
 * the constructor: the first `showEvent` runs `activation`, which picks the file pattern from the
 * key and shows the setting's folder through `ouvrir_dossier`. Drive, folder list and typed path
 * all lead back to `ouvrir_dossier`, so `dossier_` and the three lists stay in step. `ok_click`
 * then checks the choice according to the key, writes it to the shared settings and accepts. For
 * the drawings folder it also updates `dessins_ok` in the shared registry, which `reject` puts
 * back.
 */
#include "ui/dialogs/Form4.h"

#include "common/fichiers.h"
#include "common/texte.h"
#include "core/gfx/registre_gfx.h"
#include "core/lang/langue.h"
#include "core/settings/chemins_choix.h"
#include "ui/dialogs/messages_ui.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <functional>
#include <utility>

namespace {

// The full path of a folder row, with "/" separators; the row's own text is as a rule only the
// last part of it.
constexpr int role_chemin = Qt::UserRole;
// The depth of a folder row, 0 for the root, from which the delegate works out the indent.
constexpr int role_niveau = Qt::UserRole + 1;

// The folder list draws each folder indented by its depth: the ancestors of the open folder
// from the root down, then its subfolders one step further in.
class delegue_dossiers : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The option is const, so a copy has its left edge moved; the base class then draws icon, text
    // and selection inside the narrower rectangle.
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem o(option);
        o.rect.setLeft(o.rect.left() + retrait(index));
        QStyledItemDelegate::paint(p, o, index);
    }
    // The width grows by the same indent that `paint` takes away, otherwise deep rows would be
    // measured too narrow for their text.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.rwidth() += retrait(index);
        return s;
    }

private:
    // 12 pixels a level: a folder at depth 3 starts 36 pixels in. A row without the role gives 0.
    static int retrait(const QModelIndex& index) { return 12 * index.data(role_niveau).toInt(); }
};

// A click, or Enter, opens the folder under the cursor. The list keeps Enter so that it does
// not also press the chooser's default button, and the second click of a double click, which
// would land on the list already rebuilt, opens nothing more.
class liste_dossiers : public QListWidget {
public:
    using QListWidget::QListWidget;
    // Receives the full path of the folder to open. The call rebuilds this very list, so the items
    // that existed before it are gone when it returns.
    std::function<void(const QString&)> ouvrir;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            if (QListWidgetItem* item = currentItem()) choisir(item);
            e->accept();
            return;
        }
        QListWidget::keyPressEvent(e);
    }
    // Remembers the item pressed with the left button; another button, or a press on empty space,
    // leaves null and the release then opens nothing.
    void mousePressEvent(QMouseEvent* e) override {
        presse_ = e->button() == Qt::LeftButton ? itemAt(e->position().toPoint()) : nullptr;
        QListWidget::mousePressEvent(e);
    }
    // `presse_` is emptied before anything else, because opening the folder deletes the item it
    // points to. The folder opens only if the button comes up over the item it went down on, so
    // dragging off a row cancels the click.
    void mouseReleaseEvent(QMouseEvent* e) override {
        QListWidgetItem* presse = std::exchange(presse_, nullptr);
        QListWidget::mouseReleaseEvent(e);
        if (presse && e->button() == Qt::LeftButton && itemAt(e->position().toPoint()) == presse)
            choisir(presse);
    }
    // The base class is not called and `presse_` is still null from the first release, so the
    // release that follows finds nothing to open.
    void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }

private:
    // The path is taken out of the item as a string of its own before the call, since the item
    // does not survive the rebuild.
    void choisir(QListWidgetItem* item) {
        if (ouvrir) ouvrir(item->data(role_chemin).toString());
    }
    QListWidgetItem* presse_ = nullptr;
};

// Settings and warnings take paths with the platform's separators, while `dossier_` and the item
// data keep "/".
QString natif(const QString& chemin) {
    return QDir::toNativeSeparators(chemin);
}

} // namespace

// Only builds and connects the widgets. `reglage_` is worked out once from the key and stays empty
// when the key names no setting.
Form4::Form4(const catalogue_langue& langue, reglages_programme& reglages, registre_gfx& gfx,
             const QString& cle, QWidget* parent)
    : QDialog(parent), langue_(langue), reglages_(reglages), gfx_(gfx), cle_(cle),
      reglage_(cle_nommee(cle)) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QCoreApplication::applicationName());

    lecteurs_ = new QComboBox(this);
    lecteurs_->setObjectName(QStringLiteral("Drive1"));
    // The user sees the native form; the item data keeps the "/" form that `ouvrir_dossier`
    // compares with the open folder.
    for (const QFileInfo& lecteur : QDir::drives())
        lecteurs_->addItem(natif(lecteur.absoluteFilePath()), lecteur.absoluteFilePath());

    // The local pointer keeps the derived type, because `ouvrir` cannot be reached through the
    // `QListWidget` member.
    auto* dossiers = new liste_dossiers(this);
    dossiers->ouvrir = [this](const QString& chemin) { ouvrir_dossier(chemin); };
    dossiers_ = dossiers;
    dossiers_->setObjectName(QStringLiteral("Dir1"));
    dossiers_->setItemDelegate(new delegue_dossiers(dossiers_));

    texte_ = new QLineEdit(this);
    texte_->setObjectName(QStringLiteral("Text1"));

    fichiers_ = new QListWidget(this);
    fichiers_->setObjectName(QStringLiteral("File1"));
    fichiers_->setSelectionMode(QAbstractItemView::SingleSelection);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("Command1"));
    ok_->setDefault(true);
    annuler_ = new QPushButton(QStringLiteral("Annuler"), this);
    annuler_->setObjectName(QStringLiteral("Command2"));

    auto* grille = new QGridLayout(this);
    grille->addWidget(lecteurs_, 0, 0);
    grille->addWidget(dossiers_, 1, 0);
    grille->addWidget(texte_, 0, 1);
    grille->addWidget(fichiers_, 1, 1);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(ok_);
    boutons->addWidget(annuler_);
    boutons->addStretch();
    grille->addLayout(boutons, 2, 0, 1, 2);
    grille->setColumnStretch(0, 1);
    grille->setColumnStretch(1, 1);
    grille->setRowStretch(1, 1);
    resize(620, 420);

    // `activated` comes only from the user's choice, so `ouvrir_dossier` can set the current drive
    // without being called again from here.
    connect(lecteurs_, &QComboBox::activated, this,
            [this](int i) { ouvrir_dossier(dossier_a_ouvrir(lecteurs_->itemData(i).toString())); });
    // A selection that becomes empty leaves the text alone, which keeps a name the user has typed.
    connect(fichiers_, &QListWidget::itemSelectionChanged, this, [this] {
        const QString nom = fichier_choisi();
        if (!nom.isEmpty()) texte_->setText(nom);
    });
    connect(fichiers_, &QListWidget::itemDoubleClicked, this, [this] { ok_click(); });
    connect(ok_, &QPushButton::clicked, this, &Form4::ok_click);
    connect(annuler_, &QPushButton::clicked, this, &Form4::reject);
}

void Form4::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The chooser is modal: it becomes active once, when it is shown. Its own message boxes
    // do not count, so an answered warning does not move the lists.
    if (!active_) {
        // The flag is set once, so a later show event neither reopens the folder nor overwrites
        // the saved `dessins_ok` with a changed one.
        active_ = true;
        dessins_ok_avant_ = gfx_.dessins_ok;
        activation();
    }
}

// The path is read while the dialog still exists; a cancelled chooser gives `nullopt`, which
// differs from an empty path.
std::optional<QString> Form4::choisir(const catalogue_langue& langue, reglages_programme& reglages,
                                      registre_gfx& gfx, const QString& cle, QWidget* parent) {
    Form4 choix(langue, reglages, gfx, cle, parent);
    if (choix.exec() != QDialog::Accepted) return std::nullopt;
    return choix.chemin();
}

// Reads the live setting rather than a copy, so it follows each write made by `activation` and
// `ok_click`. A key that names no setting gives an empty string.
QString Form4::chemin() const {
    return reglage_ ? reglages_.valeur(*reglage_) : QString();
}

// `active_` is tested because `dessins_ok_avant_` holds a real value only after the first show.
// Accepting does not pass here, so an accepted folder keeps its new mark.
void Form4::reject() {
    // A drawings folder refused on the way counts for nothing once the user gives up: the
    // folder that GFX2 still names keeps the state it had.
    if (active_ && egal_sans_casse(cle_, u"GFX2")) gfx_.dessins_ok = dessins_ok_avant_;
    QDialog::reject();
}

// Looks at the selection and not at the current item, since a Qt list can have a current item that
// is not selected.
QString Form4::fichier_choisi() const {
    const auto choisis = fichiers_->selectedItems();
    return choisis.isEmpty() ? QString() : choisis.first()->text();
}

// Besides the first show, `ok_click` calls this again after refusing a drawings folder. The
// pattern must be set before `ouvrir_dossier`, which filters the file list with it.
void Form4::activation() {
    ok_->setText(legende(langue_, u"Form4.Command1", false).value_or(QStringLiteral("OK")));
    annuler_->setText(
        legende(langue_, u"Form4.Command2", false).value_or(QStringLiteral("Annuler")));
    setWindowTitle(QCoreApplication::applicationName());

    const QString& cle = cle_;
    if (egal_sans_casse(cle, u"GFX")) {
        motif_ = QStringLiteral("*.spr");
        ouvrir_dossier(dossier_a_ouvrir(reglages_.gfx()));
    } else if (egal_sans_casse(cle, u"GFX2")) {
        motif_ = QStringLiteral("*.bmp");
        ouvrir_dossier(dossier_a_ouvrir(reglages_.gfx2()));
    } else {
        // Without a usable setting the lists stay empty and nothing is written.
        if (!reglage_ || *reglage_ == cle_reglage::lan) return;
        const cle_reglage reglage = *reglage_;
        motif_ = egal_sans_casse(cle, u"BMP")   ? QStringLiteral("*.bmp")
                 : egal_sans_casse(cle, u"PNG") ? QStringLiteral("*.png")
                                                : QStringLiteral("*.csv");
        // The setting keeps only its folder; the chooser opens there next time even when this
        // use is cancelled.
        reglages_.fixer(reglage, couper_apres_dossier(reglages_.valeur(reglage)));
        ouvrir_dossier(dossier_a_ouvrir(reglages_.valeur(reglage)));
        // These two keys name a file to write, so the name comes from the text field; the others
        // take it from the list. At this point the field has not been filled and the rebuilt list
        // has no selection, so the name joined is empty.
        const bool nom_tape = egal_sans_casse(cle, u"CSV2") || egal_sans_casse(cle, u"PNG");
        reglages_.fixer(
            reglage, joindre_chemin(natif(dossier_), nom_tape ? texte_->text() : fichier_choisi()));
    }
}

// The one place that changes `dossier_`; it refills the folder and file lists and moves the drive
// to match.
void Form4::ouvrir_dossier(const QString& dossier) {
    dossier_ = QDir::cleanPath(dossier);
    const QStyle* s = style();

    dossiers_->clear();
    QStringList ancetres;
    // Climbs until `cdUp` fails, which it does at the root, putting each parent in front: "/a/b"
    // gives "/", "/a", "/a/b" at depths 0, 1 and 2, and its subfolders get depth 3.
    for (QDir d(dossier_);;) {
        ancetres.prepend(d.absolutePath());
        if (!d.cdUp()) break;
    }
    int niveau = 0;
    for (const QString& chemin : ancetres) {
        // A root has no file name, so its whole path is shown instead.
        const QString nom = QFileInfo(chemin).fileName();
        auto* item = new QListWidgetItem(s->standardIcon(QStyle::SP_DirOpenIcon),
                                         nom.isEmpty() ? natif(chemin) : nom, dossiers_);
        item->setData(role_chemin, chemin);
        item->setData(role_niveau, niveau++);
    }
    // Must come before the subfolders are added: the last row is still the open folder itself.
    dossiers_->setCurrentRow(dossiers_->count() - 1);
    const QDir ouvert(dossier_);
    for (const QString& nom :
         ouvert.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto* item = new QListWidgetItem(s->standardIcon(QStyle::SP_DirClosedIcon), nom, dossiers_);
        item->setData(role_chemin, ouvert.absoluteFilePath(nom));
        item->setData(role_niveau, niveau);
    }

    fichiers_->clear();
    fichiers_->addItems(ouvert.entryList({motif_}, QDir::Files, QDir::Name | QDir::IgnoreCase));

    QStringList racines;
    for (int i = 0; i < lecteurs_->count(); ++i)
        racines << lecteurs_->itemData(i).toString();
    lecteurs_->setCurrentIndex(lecteur_du_dossier(racines, dossier_));
}

bool Form4::chemin_refuse(const QString& chemin) {
    const QString refus = refus_chemin(langue_, chemin);
    if (refus.isEmpty()) return false;
    avertir(this, refus);
    return true;
}

// A plain name returns true at once and moves nothing. For a path, the folder is opened and only
// the name part stays in the field, so a second "OK" works from the new folder.
bool Form4::suivre_chemin_tape() {
    const chemin_tape c = lire_chemin_tape(texte_->text(), dossier_);
    if (!c.est_chemin) return true;
    ouvrir_dossier(c.dossier_existe ? c.dossier : dossier_a_ouvrir(c.dossier));
    texte_->setText(c.nom);
    // A folder, a folder that is not there, or a file where a folder is asked for: the user
    // is taken as near as can be, and chooses from there.
    const QString& cle = cle_;
    if (c.nom.isEmpty() || !c.dossier_existe || egal_sans_casse(cle, u"GFX") ||
        egal_sans_casse(cle, u"GFX2"))
        return false;
    // For these keys `ok_click` counts only the list's selection, so the typed name has to be
    // selected here. With no match the selection stays empty and "OK" warns that nothing was
    // chosen.
    if (egal_sans_casse(cle, u"CSV") || egal_sans_casse(cle, u"BMP"))
        for (int i = 0; i < fichiers_->count(); ++i)
            if (egal_sans_casse(fichiers_->item(i)->text(), c.nom)) {
                // Selecting the row also puts the listed spelling in the text field, through the
                // selection handler.
                fichiers_->setCurrentRow(i);
                break;
            }
    return true;
}

// Each early return leaves the chooser open for another try; only a branch that runs to its end
// reaches `accept`.
void Form4::ok_click() {
    if (!suivre_chemin_tape()) return;
    const QString& cle = cle_;
    if (egal_sans_casse(cle, u"GFX")) {
        if (chemin_refuse(natif(dossier_))) return;
        reglages_.fixer(cle_reglage::gfx, natif(dossier_));
    } else if (egal_sans_casse(cle, u"GFX2")) {
        if (chemin_refuse(natif(dossier_))) return;
        // The file list already holds the "*.bmp" names of the open folder, so it is counted
        // without reading the disk again.
        QStringList listes;
        for (int i = 0; i < fichiers_->count(); ++i)
            listes << fichiers_->item(i)->text();
        if (compter_dessins_terrain(listes) != dessins_terrain().size()) {
            avertir(this, langue_.message(message_numerote::terrains_incomplets));
            gfx_.dessins_ok = 0;
            activation(); // back to the folder that GFX2 still names
            return;
        }
        reglages_.fixer(cle_reglage::gfx2, natif(dossier_));
        gfx_.dessins_ok = 1;
        // Sent after the setting and the mark are written, so a receiver finds both up to date,
        // and before the dialog closes.
        emit dessins_acceptes();
    } else if (egal_sans_casse(cle, u"CSV") || egal_sans_casse(cle, u"BMP")) {
        const cle_reglage reglage =
            egal_sans_casse(cle, u"CSV") ? cle_reglage::csv : cle_reglage::bmp;
        const QString nom = fichier_choisi(); // only the list's selection counts here
        if (!nom.isEmpty() && chemin_refuse(joindre_chemin(natif(dossier_), nom))) return;
        reglages_.fixer(reglage, joindre_chemin(natif(dossier_), nom));
        // The setting has just taken the open folder without a file; the chooser stays open until
        // a file is selected.
        if (nom.isEmpty()) {
            avertir(this, langue_.message(message_numerote::rien_choisi));
            return;
        }
    } else if (egal_sans_casse(cle, u"CSV2")) {
        QString nom = texte_->text();
        if (const QString refus = refus_nom_saisi(langue_, nom); !refus.isEmpty()) {
            avertir(this, refus);
            return;
        }
        // The extension is added before the path is checked, so the check covers the path that is
        // stored; a refusal leaves the field as typed.
        nom = nom_avec_csv(nom);
        if (chemin_refuse(joindre_chemin(natif(dossier_), nom))) return;
        texte_->setText(nom);
        reglages_.fixer(cle_reglage::csv2, joindre_chemin(natif(dossier_), nom));
    } else if (egal_sans_casse(cle, u"PNG")) {
        // A picture to write: its name typed, ".png" added; config.txt never holds it.
        QString nom = texte_->text();
        if (const QString refus = refus_nom_saisi(langue_, nom); !refus.isEmpty()) {
            avertir(this, refus);
            return;
        }
        // "carte" becomes "carte.png", while "carte.PNG" is kept as it is. `chemin_refuse` is not
        // called, as it concerns only paths kept in the settings file.
        if (!nom.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
            nom += QStringLiteral(".png");
        texte_->setText(nom);
        reglages_.fixer(cle_reglage::png, joindre_chemin(natif(dossier_), nom));
    }
    accept();
}
