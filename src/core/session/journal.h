#pragma once
// The recovery journal of the province document: beside "tavelmoor.ini", what was read (the
// file's path, size, date and a hash of its bytes), then every step of the history as it is
// made, undone or redone, and every save. A run that ends normally removes it; a journal found
// at the next start holds the edits a crash or a power cut would otherwise have lost.
//
// The file is a header, then records, each one whole or not at all: a mark, its kind, its
// length, its content and a CRC-32 of them. A record cut short or spoilt ends what is read.

#include "core/province/document_provinces.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

// A file as the journal knows it.
struct identite_fichier {
    QString chemin;
    qint64 taille = 0;
    qint64 date_ms = 0;   // modification time, milliseconds since the epoch
    QByteArray empreinte; // SHA-256 of its bytes
    bool operator==(const identite_fichier&) const = default;
};
identite_fichier identifier_fichier(const QString& chemin, QByteArrayView octets);
// The file as it is now on disk; nothing when it cannot be read.
std::optional<identite_fichier> identifier_fichier(const QString& chemin);

// The names of pairs of a view record: what the windows showed (selection, maps, mode...).
using etat_vue = QList<QPair<QString, QString>>;

struct evenement_journal {
    enum class genre : quint8 {
        ouverture = 1,      // the file read: `fichier`
        etape = 2,          // a new step: `nom`, `contenu`, `index` the history's index after it
        position = 3,       // an undo, a redo or a jump: `index`
        enregistrement = 4, // a save of the state at `index` into `fichier`; `complet` when
                            // the file holds every edit
        non_enregistre = 5, // a save that could not hold every edit: no state counts as saved
        vue = 6,            // `vue`
        rebase = 7,         // the file the restore starts from is now `fichier`
    };
    genre g{};
    quint32 numero = 0;
    qint64 temps_ms = 0;
    int index = 0;
    bool complet = true;
    identite_fichier fichier;
    QString nom;
    std::shared_ptr<const contenu_etape> contenu;
    etat_vue vue;
    qint64 fin = 0; // the offset just after the record in the file
};

struct journal_lu {
    std::vector<evenement_journal> evenements;
    // Steps (new steps and moves of the history) that could not be read.
    int perdus = 0;
};

// The file's first bytes.
QByteArray entete_journal();
// Reads a journal's bytes: every whole record up to the first that is cut short, spoilt or
// makes no sense. Never more than the bytes hold.
journal_lu lire_journal(QByteArrayView octets);

// The record of one event, as the journal writes it.
QByteArray coder_evenement(const evenement_journal& e);

// The selected ids as the selection box reads them: "3;7-12;2018".
QString texte_selection(const drapeaux_selection& choix);
// The text of `cle` in a view record, or nothing.
std::optional<QString> valeur_vue(const etat_vue& vue, QStringView cle);

// What the question before a restore says.
struct resume_journal {
    identite_fichier base;    // the file the restore starts from, as the journal knew it
    int nb_modifications = 0; // steps and moves since the last save (or the reading)
    qint64 depuis_ms = 0;     // the time of that save or reading
    qint64 derniere_ms = 0;   // the time of the last step
    int perdus = 0;
};
// Nothing to restore: no file read, or nothing done since the last save.
std::optional<resume_journal> resumer_journal(const journal_lu& j);

// A cell whose text in the file now is not the one the journal found there.
struct difference_cellule {
    int id;
    int colonne;
    QString attendu;
    QString sur_disque;
};
struct reprise_journal {
    std::vector<difference_cellule> differences;
    int evenements_rejoues = 0;
    int perdus = 0;     // steps not replayed: unreadable, or not fitting the history
    qint64 fin = 0;     // the offset after the last record replayed
    quint32 numero = 0; // the number of that record
    etat_vue vue;       // the last view recorded, names once each
};
// Replays the journal onto a document that has just read the restore's file (history empty),
// whose bytes have the hash `empreinte`: the document then holds the cells and the history it
// held when the journal ended. When the file is not the one the journal knew, the cells whose
// text differs from what the journal found there are listed.
reprise_journal rejouer_journal(document_provinces& document, const journal_lu& j,
                                QByteArrayView empreinte);

// The journal of a running document, written by a worker thread: adding a record costs the
// window a copy of a few pointers; the worker writes it and flushes it to the disk at once.
class journal_provinces : public QObject {
    Q_OBJECT
public:
    explicit journal_provinces(document_provinces& document, QObject* parent = nullptr);
    ~journal_provinces() override; // writes what is pending; the file stays

    static QString chemin_journal(const QString& dossier);
    // The journals set aside by a "No" at the start, and the name of the next.
    static QString chemin_ecarte(const QString& dossier, const QDateTime& quand);
    // Removes the set-aside journals older than `jours` days.
    static void nettoyer_ecartes(const QString& dossier, int jours);

    // A file was read: the journal starts anew in `dossier` with its identity.
    void commencer(const QString& dossier, const QString& chemin, const QByteArray& octets);
    // After a restore: the journal goes on in the same file, cut after `fin`.
    void reprendre(const QString& dossier, qint64 fin, quint32 numero);
    void rebaser(const QString& chemin);
    // After a save of the current state into `chemin`; not `complet` when the file could not
    // hold every edit, which then stay to restore.
    void marquer_enregistre(const QString& chemin, bool complet = true);
    void marquer_non_enregistre();
    void noter_vue(const etat_vue& vue);
    // The run ends normally, or another journal takes over: the file is removed.
    void supprimer();
    // Stops recording the document (while a journal is replayed into it).
    void suspendre() { actif_ = false; }
    // Waits until the worker has written and flushed everything asked so far.
    void attendre();
    bool actif() const { return actif_; }

signals:
    // The journal could not be written; told once for each journal begun.
    void echec_ecriture(const QString& chemin, const QString& raison);

private:
    struct travail;
    void ajouter(evenement_journal e);
    void sur_etape(int index);
    void sur_position(int index);

    document_provinces& document_;
    std::unique_ptr<travail> travail_;
    bool actif_ = false;
    quint32 numero_ = 0;
};
