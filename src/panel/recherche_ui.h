#pragma once
// The find box of the selection bar: the line edit `recherche` and the list of the provinces
// whose name, city or id match what is typed, kept up to date at each key.

#include "app/etat_application.h"
#include "province/recherche.h"

#include <QWidget>
#include <vector>

class MDIForm1;
class QLineEdit;
class QListView;
class modele_trouves;

class recherche_ui : public QWidget {
    Q_OBJECT
public:
    recherche_ui(etat_application& etat, MDIForm1& fenetre, QWidget* parent = nullptr);
    void appliquer_langue();
    QLineEdit* boite() const { return boite_; }
    QListView* liste() const { return liste_; }
    const std::vector<int>& trouves() const;

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void texte_change(const QString& texte);
    void choisir(int rang);

    etat_application& etat_;
    MDIForm1& fenetre_;
    recherche_provinces recherche_;
    QLineEdit* boite_ = nullptr;
    QListView* liste_ = nullptr;
    modele_trouves* modele_ = nullptr;
};
