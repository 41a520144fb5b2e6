#pragma once
// The whole-table tools of the main window: the province index made when the maps open, the
// check dock ("Vérifier", F7), "Placer les positions manquantes" in the Mode menu, and bringing
// provinces into view for the find and the dock.

#include "core/map/calcul_index.h"

#include <QObject>
#include <vector>

class MDIForm1;
class QAction;
class QDockWidget;
class QLabel;
class QTimer;
class QTableWidget;
class document_provinces;
struct cartes_ouvertes;
struct catalogue_langue;

class outils_provinces : public QObject {
    Q_OBJECT
public:
    // The tools read and edit the document and index the open maps.
    outils_provinces(document_provinces& document, const catalogue_langue& langue,
                     ::cartes_ouvertes& cartes, MDIForm1& fenetre);

    // Captions from the language file, at creation and after each reading of it.
    void appliquer_langue();
    // The maps were opened with this id map: its index is made anew, in a worker thread.
    void cartes_ouvertes(const QImage& carte_id);
    calcul_index& calcul() { return calcul_; }

    // Selects the provinces through the selection box and brings the first into view.
    void montrer(const std::vector<int>& ids);
    // Runs the checks and lists them in the dock `verification`.
    void verifier();
    // Puts the missing city, army and manufactory positions of the selected provinces at
    // their point of the index, as one edit.
    void placer_manquants();

    QDockWidget* dock() const { return dock_; }
    // Overlay bitmaps that could not be read: listed by the check with the provinces' problems.
    void bitmaps_illisibles(const QStringList& textes);

private:
    void creer_dock();
    // Runs the checks and lists them in the dock.
    void remplir();
    void ligne_activee(int rang);

    document_provinces& document_;
    const catalogue_langue& langue_;
    // The open maps (the class has a function of the same name).
    ::cartes_ouvertes& cartes_;
    MDIForm1& fenetre_;
    calcul_index calcul_;
    QAction* verifier_ = nullptr;
    QAction* placer_ = nullptr;
    QDockWidget* dock_ = nullptr;
    QTableWidget* table_ = nullptr;
    QStringList bitmaps_;         // the unreadable bitmaps told so far
    QLabel* comptes_ = nullptr;   // the counts per kind
    QTimer* a_refaire_ = nullptr; // the document changed: checked again once
};
