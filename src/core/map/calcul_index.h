#pragma once
// Making the province index in a worker thread once the maps are opened, so that the window
// stays usable meanwhile. The index reaches the open maps on the thread of this object.

#include "core/map/cartes_ouvertes.h"

#include <QImage>
#include <QObject>
#include <memory>

class QThread;

class calcul_index : public QObject {
    Q_OBJECT
public:
    explicit calcul_index(cartes_ouvertes& cartes, QObject* parent = nullptr);
    // Waits for a computation still running, so that it never outlives the state.
    ~calcul_index() override;

    // Forgets the index of the previous maps and starts making the one of `carte_id`.
    void lancer(const QImage& carte_id);
    // Waits until the index of the last map started is among the open maps (at once when
    // nothing runs).
    void attendre();
    bool en_cours() const { return bool(fil_); }
    // Forgets the index of the maps about to close, and lets go of their id map: a computation
    // still running is waited for and its result dropped.
    void abandonner();

private:
    void recevoir(int generation, std::shared_ptr<const index_provinces> index);

    cartes_ouvertes& cartes_;
    std::unique_ptr<QThread> fil_;
    int generation_ = 0;
    std::shared_ptr<const index_provinces> resultat_; // made by the thread, not yet received
};
