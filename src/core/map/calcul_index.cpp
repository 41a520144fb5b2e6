#include "core/map/calcul_index.h"

#include "core/map/index_provinces.h"

#include <QCoreApplication>
#include <QThread>

calcul_index::calcul_index(cartes_ouvertes& cartes, QObject* parent)
    : QObject(parent), cartes_(cartes) {}

calcul_index::~calcul_index() {
    if (fil_) fil_->wait();
}

void calcul_index::lancer(const QImage& carte_id) {
    if (fil_) fil_->wait(); // the old map's index is of no use any more
    fil_.reset();
    cartes_.index.reset();
    const int generation = ++generation_;
    // The thread works on its own shared copy of the bitmap, which nothing draws on.
    fil_.reset(QThread::create([this, carte_id, generation] {
        auto index = std::make_shared<const index_provinces>(construire_index(carte_id));
        QMetaObject::invokeMethod(
            this, [this, generation, index] { recevoir(generation, index); }, Qt::QueuedConnection);
    }));
    fil_->start();
}

void calcul_index::abandonner() {
    if (fil_) fil_->wait();
    fil_.reset();
    ++generation_;
    cartes_.index.reset();
}

void calcul_index::attendre() {
    if (!fil_) return;
    fil_->wait();
    // The result waits in the event queue; take it now rather than after the caller's work.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void calcul_index::recevoir(int generation, std::shared_ptr<const index_provinces> index) {
    if (generation != generation_) return;
    if (fil_) fil_->wait();
    fil_.reset();
    cartes_.index = std::move(index);
}
