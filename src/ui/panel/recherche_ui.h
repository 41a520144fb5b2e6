#pragma once
// The find box of the selection bar: the line edit `recherche` and the list of the provinces
// whose name, city or id match what is typed, kept up to date at each key. The list floats over
// the panel just above the box while there is something to show, so that it takes no room of
// its own and moves nothing else.

#include "core/tools/recherche.h"

#include <QWidget>
#include <vector>

class QLineEdit;
class QListView;
class document_provinces;
class modele_trouves;
struct catalogue_langue;

class recherche_ui : public QWidget {
    Q_OBJECT
public:
    // Searches the document's table; the box's hint follows each reading of the language file.
    recherche_ui(const document_provinces& document, const catalogue_langue& langue,
                 QWidget* parent = nullptr);
    // Ctrl+F: the focus in the box, its text selected (nothing while the panel is hidden).
    void prendre_focus();
    QLineEdit* boite() const { return boite_; }
    QListView* liste() const { return liste_; }
    const std::vector<int>& trouves() const;

signals:
    // Enter or a click picked these provinces (Ctrl+Enter: every match), in id order.
    void choix_demande(const QList<int>& ids);

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void texte_change(const QString& texte);
    void placer_liste();
    void choisir(int rang);
    void langue_lue();

    const document_provinces& document_;
    const catalogue_langue& langue_;
    recherche_provinces recherche_;
    QLineEdit* boite_ = nullptr;
    QListView* liste_ = nullptr;
    modele_trouves* modele_ = nullptr;
};
