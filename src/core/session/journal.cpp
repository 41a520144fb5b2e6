#include "core/session/journal.h"

#include "common/fichiers.h"
#include "core/province/edition_panneau.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <limits>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace {

constexpr char marque[2] = {char(0xA5), char(0x4A)};
constexpr std::string_view texte_entete = "TAVELMOOR-JOURNAL 1\n";

const std::array<quint32, 256>& table_crc() {
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return table;
}

quint32 crc32(const char* p, qsizetype n) {
    const auto& t = table_crc();
    quint32 c = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < n; ++i)
        c = t[(c ^ quint8(p[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void ajouter_nombre(QByteArray& o, quint64 v) {
    while (v >= 0x80) {
        o.append(char(quint8(v) | 0x80));
        v >>= 7;
    }
    o.append(char(v));
}
void ajouter_64(QByteArray& o, qint64 v) {
    for (int k = 0; k < 8; ++k)
        o.append(char(quint8(quint64(v) >> (8 * k))));
}
void ajouter_texte(QByteArray& o, QStringView t) {
    const QByteArray u = t.toUtf8();
    ajouter_nombre(o, quint64(u.size()));
    o.append(u);
}

// Reads a record's content; every read past the end, or a number out of its range, sets `ok`
// to false and gives nothing.
struct lecteur {
    const char* p;
    const char* fin;
    bool ok = true;

    qsizetype reste() const { return fin - p; }
    quint64 nombre(quint64 maximum = std::numeric_limits<quint32>::max()) {
        quint64 v = 0;
        for (int decalage = 0; ok && decalage < 64; decalage += 7) {
            if (p >= fin) break;
            const quint8 o = quint8(*p++);
            v |= quint64(o & 0x7F) << decalage;
            if (!(o & 0x80)) {
                if (v > maximum) break;
                return v;
            }
        }
        ok = false;
        return 0;
    }
    qint64 n64() {
        if (reste() < 8) {
            ok = false;
            return 0;
        }
        quint64 v = 0;
        for (int k = 0; k < 8; ++k)
            v |= quint64(quint8(p[k])) << (8 * k);
        p += 8;
        return qint64(v);
    }
    quint8 octet() {
        if (reste() < 1) {
            ok = false;
            return 0;
        }
        return quint8(*p++);
    }
    QByteArrayView morceau() {
        const quint64 n = nombre();
        if (!ok || n > quint64(reste())) {
            ok = false;
            return {};
        }
        const QByteArrayView v(p, qsizetype(n));
        p += n;
        return v;
    }
    QString texte() { return QString::fromUtf8(morceau()); }
};

using genre = evenement_journal::genre;

bool genre_connu(quint8 g) {
    return g >= quint8(genre::ouverture) && g <= quint8(genre::rebase);
}
bool est_pas(genre g) {
    return g == genre::etape || g == genre::position;
}

void coder_fichier(QByteArray& o, const identite_fichier& f) {
    ajouter_texte(o, f.chemin);
    ajouter_nombre(o, quint64(std::max<qint64>(f.taille, 0)));
    ajouter_64(o, f.date_ms);
    ajouter_nombre(o, quint64(f.empreinte.size()));
    o.append(f.empreinte);
}
identite_fichier lire_identite(lecteur& l) {
    identite_fichier f;
    f.chemin = l.texte();
    f.taille = qint64(l.nombre(std::numeric_limits<qint64>::max()));
    f.date_ms = l.n64();
    const QByteArrayView e = l.morceau();
    if (e.size() > 64) l.ok = false;
    f.empreinte = e.toByteArray();
    return f;
}

// The content of a record of kind `g`, or nothing when it does not make sense.
std::optional<evenement_journal> decoder(genre g, QByteArrayView contenu) {
    lecteur l{contenu.data(), contenu.data() + contenu.size()};
    evenement_journal e;
    e.g = g;
    e.numero = quint32(l.nombre());
    e.temps_ms = l.n64();
    switch (g) {
    case genre::ouverture:
    case genre::enregistrement:
    case genre::rebase:
        e.fichier = lire_identite(l);
        e.index = int(l.nombre(std::numeric_limits<int>::max()));
        if (g == genre::enregistrement) {
            const quint8 complet = l.octet();
            if (complet > 1) return std::nullopt;
            e.complet = complet == 1;
        }
        break;
    case genre::etape: {
        e.nom = l.texte();
        e.index = int(l.nombre(std::numeric_limits<int>::max()));
        auto c = std::make_shared<contenu_etape>();
        // Each text takes at least one byte, each cell four: counts beyond the bytes left are
        // refused before anything is reserved.
        const quint64 nb_textes = l.nombre(quint64(l.reste()));
        for (quint64 i = 0; l.ok && i < nb_textes; ++i) {
            c->textes += l.texte();
            c->debuts.push_back(quint32(c->textes.size()));
        }
        const quint64 nb_cellules = l.nombre(quint64(l.reste()) / 4);
        if (!l.ok) return std::nullopt;
        c->cellules.reserve(nb_cellules);
        std::vector<bool> nouveau(nb_textes, false);
        int precedente = -1;
        for (quint64 i = 0; l.ok && i < nb_cellules; ++i) {
            const int id = int(l.nombre(id_max));
            const int colonne = l.octet();
            const quint64 ancien = l.nombre();
            const quint64 neuf = l.nombre();
            const int rang = id * nb_colonnes + colonne;
            if (!l.ok || !colonne_valide(colonne) || ancien >= nb_textes || neuf >= nb_textes ||
                rang <= precedente)
                return std::nullopt;
            precedente = rang;
            nouveau[neuf] = true;
            c->cellules.push_back({quint16(id), quint8(colonne), quint32(ancien), quint32(neuf)});
        }
        // A text that no edit could have written into a cell.
        for (quint64 i = 0; l.ok && i < nb_textes; ++i)
            if (nouveau[i] && texte_refuse(c->texte(quint32(i)))) return std::nullopt;
        e.contenu = std::move(c);
        break;
    }
    case genre::position:
        e.index = int(l.nombre(std::numeric_limits<int>::max()));
        break;
    case genre::non_enregistre:
        break;
    case genre::vue: {
        const quint64 n = l.nombre(quint64(l.reste()) / 2);
        for (quint64 i = 0; l.ok && i < n; ++i) {
            QString cle = l.texte();
            QString valeur = l.texte();
            e.vue.append({std::move(cle), std::move(valeur)});
        }
        break;
    }
    }
    if (!l.ok || l.reste() != 0) return std::nullopt;
    return e;
}

// A whole record at `pos`: its kind, its content and the offset after it.
struct morceau_brut {
    quint8 genre;
    QByteArrayView contenu;
    qsizetype fin;
};
std::optional<morceau_brut> record_a(QByteArrayView o, qsizetype pos) {
    if (o.size() - pos < 4 || o[pos] != marque[0] || o[pos + 1] != marque[1]) return std::nullopt;
    lecteur l{o.data() + pos + 3, o.data() + o.size()};
    const quint64 n = l.nombre(quint64(l.reste()));
    if (!l.ok || l.reste() - qsizetype(n) < 4) return std::nullopt;
    const char* debut = l.p;
    const char* fin = debut + n;
    quint32 lu = 0;
    for (int k = 0; k < 4; ++k)
        lu |= quint32(quint8(fin[k])) << (8 * k);
    const char* couvert = o.data() + pos + 2;
    if (crc32(couvert, fin - couvert) != lu) return std::nullopt;
    return morceau_brut{quint8(o[pos + 2]), QByteArrayView(debut, fin - debut),
                        qsizetype(fin + 4 - o.data())};
}

} // namespace

identite_fichier identifier_fichier(const QString& chemin, QByteArrayView octets) {
    identite_fichier f;
    f.chemin = chemin;
    f.taille = octets.size();
    f.date_ms = QFileInfo(chemin).lastModified().toMSecsSinceEpoch();
    f.empreinte = QCryptographicHash::hash(octets, QCryptographicHash::Sha256);
    return f;
}

std::optional<identite_fichier> identifier_fichier(const QString& chemin) {
    QByteArray octets;
    if (!lire_fichier_entier(chemin, octets, taille_max::provinces).ok) return std::nullopt;
    return identifier_fichier(chemin, octets);
}

QByteArray entete_journal() {
    return QByteArray(texte_entete.data(), qsizetype(texte_entete.size()));
}

QByteArray coder_evenement(const evenement_journal& e) {
    QByteArray c;
    ajouter_nombre(c, e.numero);
    ajouter_64(c, e.temps_ms);
    switch (e.g) {
    case genre::ouverture:
    case genre::enregistrement:
    case genre::rebase:
        coder_fichier(c, e.fichier);
        ajouter_nombre(c, quint64(std::max(e.index, 0)));
        if (e.g == genre::enregistrement) c.append(char(e.complet ? 1 : 0));
        break;
    case genre::etape: {
        ajouter_texte(c, e.nom);
        ajouter_nombre(c, quint64(std::max(e.index, 0)));
        const contenu_etape vide;
        const contenu_etape& t = e.contenu ? *e.contenu : vide;
        ajouter_nombre(c, quint64(t.nb_textes()));
        for (int i = 0; i < t.nb_textes(); ++i)
            ajouter_texte(c, t.texte(quint32(i)));
        ajouter_nombre(c, t.cellules.size());
        for (const contenu_etape::cellule& x : t.cellules) {
            ajouter_nombre(c, x.id);
            c.append(char(x.colonne));
            ajouter_nombre(c, x.ancien);
            ajouter_nombre(c, x.nouveau);
        }
        break;
    }
    case genre::position:
        ajouter_nombre(c, quint64(std::max(e.index, 0)));
        break;
    case genre::non_enregistre:
        break;
    case genre::vue:
        ajouter_nombre(c, quint64(e.vue.size()));
        for (const auto& [cle, valeur] : e.vue) {
            ajouter_texte(c, cle);
            ajouter_texte(c, valeur);
        }
        break;
    }
    QByteArray r;
    r.reserve(c.size() + 12);
    r.append(marque, 2);
    r.append(char(e.g));
    ajouter_nombre(r, quint64(c.size()));
    r.append(c);
    const quint32 crc = crc32(r.constData() + 2, r.size() - 2);
    for (int k = 0; k < 4; ++k)
        r.append(char(quint8(crc >> (8 * k))));
    return r;
}

journal_lu lire_journal(QByteArrayView o) {
    journal_lu j;
    const QByteArrayView entete(texte_entete.data(), qsizetype(texte_entete.size()));
    if (!o.startsWith(entete)) return j;
    qsizetype pos = entete.size();
    while (pos < o.size()) {
        const std::optional<morceau_brut> m = record_a(o, pos);
        std::optional<evenement_journal> e;
        if (m && genre_connu(m->genre)) e = decoder(genre(m->genre), m->contenu);
        // Records are numbered from 0 without a gap, the file read first.
        const bool a_sa_place = e && e->numero == quint32(j.evenements.size()) &&
                                ((e->g == genre::ouverture) == j.evenements.empty());
        if (!a_sa_place) {
            // The damage: this record, if it was a step, and the whole steps after it, which
            // cannot be replayed without it.
            const quint8 g = o.size() - pos > 2 ? quint8(o[pos + 2]) : 0;
            if (!genre_connu(g) || est_pas(genre(g))) ++j.perdus;
            for (qsizetype p = pos + 1; p + 1 < o.size(); ++p) {
                if (o[p] != marque[0] || o[p + 1] != marque[1]) continue;
                if (const auto suite = record_a(o, p)) {
                    if (genre_connu(suite->genre) && est_pas(genre(suite->genre))) ++j.perdus;
                    p = suite->fin - 1;
                }
            }
            break;
        }
        e->fin = m->fin;
        j.evenements.push_back(std::move(*e));
        pos = m->fin;
    }
    return j;
}

QString texte_selection(const drapeaux_selection& choix) {
    QString t;
    for (int id = 0; id < nb_ids; ++id) {
        if (!choix.choisie(id)) continue;
        int fin = id;
        while (fin + 1 < nb_ids && choix.choisie(fin + 1))
            ++fin;
        if (!t.isEmpty()) t += u';';
        t += QString::number(id);
        if (fin > id) t += u'-' + QString::number(fin);
        id = fin;
    }
    return t;
}

std::optional<QString> valeur_vue(const etat_vue& vue, QStringView cle) {
    for (const auto& [c, v] : vue)
        if (c == cle) return v;
    return std::nullopt;
}

std::optional<resume_journal> resumer_journal(const journal_lu& j) {
    if (j.evenements.empty()) return std::nullopt;
    resume_journal r;
    r.perdus = j.perdus;
    // A save that could not hold every edit leaves them to restore, counted from the save
    // before it.
    int nb_avant = 0;
    qint64 depuis_avant = 0;
    for (const evenement_journal& e : j.evenements) {
        switch (e.g) {
        case genre::ouverture:
        case genre::enregistrement:
            r.base = e.fichier;
            nb_avant = r.nb_modifications;
            depuis_avant = r.depuis_ms;
            r.nb_modifications = 0;
            r.depuis_ms = e.temps_ms;
            if (e.complet) break;
            [[fallthrough]];
        case genre::non_enregistre:
            r.nb_modifications += nb_avant;
            r.depuis_ms = depuis_avant;
            break;
        case genre::rebase:
            r.base = e.fichier;
            break;
        case genre::etape:
        case genre::position:
            ++r.nb_modifications;
            r.derniere_ms = e.temps_ms;
            break;
        default:
            break;
        }
    }
    if (r.nb_modifications == 0 && r.perdus == 0) return std::nullopt;
    return r;
}

reprise_journal rejouer_journal(document_provinces& document, const journal_lu& j,
                                QByteArrayView empreinte) {
    reprise_journal r;
    const auto& ev = j.evenements;
    // First the history as the records build it, without touching the document: where the
    // records stop fitting it, the replay stops.
    std::vector<const evenement_journal*> pile;
    int index = 0;
    std::vector<const evenement_journal*> pile_base; // the steps that the restore's file holds
    identite_fichier base;
    size_t n = 0;
    for (; n < ev.size(); ++n) {
        const evenement_journal& e = ev[n];
        bool ok = true;
        switch (e.g) {
        case genre::ouverture:
            ok = n == 0;
            base = e.fichier;
            break;
        case genre::etape:
            pile.resize(size_t(index));
            pile.push_back(&e);
            index = int(pile.size());
            ok = e.index == index && e.contenu;
            break;
        case genre::position:
            ok = e.index >= 0 && e.index <= int(pile.size());
            index = e.index;
            break;
        case genre::enregistrement:
            ok = e.index == index;
            base = e.fichier;
            pile_base.assign(pile.begin(), pile.begin() + index);
            break;
        case genre::rebase:
            base = e.fichier;
            break;
        default:
            break;
        }
        if (!ok) break;
    }
    r.perdus = j.perdus;
    for (size_t k = n; k < ev.size(); ++k)
        if (est_pas(ev[k].g)) ++r.perdus;
    if (n == 0) return r;

    // The file is the one the journal knew, or it changed: then the cells the journal touches
    // are compared with what it found there.
    const table_provinces& table = document.table();
    if (empreinte != QByteArrayView(base.empreinte)) {
        QHash<int, QStringView> attendu;
        for (const evenement_journal* e : pile_base)
            for (const contenu_etape::cellule& c : e->contenu->cellules)
                attendu.insert(c.id * nb_colonnes + c.colonne, e->contenu->texte(c.nouveau));
        for (size_t k = 0; k < n; ++k) {
            if (ev[k].g != genre::etape) continue;
            for (const contenu_etape::cellule& c : ev[k].contenu->cellules) {
                const int cle = c.id * nb_colonnes + c.colonne;
                if (!attendu.contains(cle)) attendu.insert(cle, ev[k].contenu->texte(c.ancien));
            }
        }
        QList<int> cles = attendu.keys();
        std::sort(cles.begin(), cles.end());
        for (int cle : cles) {
            const int id = cle / nb_colonnes, colonne = cle % nb_colonnes;
            const QStringView sur_disque = table.cellule(id, colonne);
            if (sur_disque != attendu.value(cle))
                r.differences.push_back(
                    {id, colonne, attendu.value(cle).toString(), sur_disque.toString()});
        }
    }

    // The file holds the steps saved into it: they are taken out, newest first, so that the
    // history starts again from the file as first read.
    for (auto e = pile_base.rbegin(); e != pile_base.rend(); ++e)
        for (const contenu_etape::cellule& c : (*e)->contenu->cellules)
            document.remplir(c.id, c.colonne, (*e)->contenu->texte(c.ancien));

    QUndoStack& historique = document.pile();
    QHash<QString, int> places;
    for (size_t k = 0; k < n; ++k) {
        const evenement_journal& e = ev[k];
        switch (e.g) {
        case genre::etape:
            document.refaire_etape(e.nom, *e.contenu);
            break;
        case genre::position:
            historique.setIndex(e.index);
            break;
        case genre::enregistrement:
            if (e.complet)
                document.marquer_enregistre();
            else
                document.marquer_non_enregistre();
            break;
        case genre::non_enregistre:
            document.marquer_non_enregistre();
            break;
        case genre::vue:
            for (const auto& [cle, valeur] : e.vue) {
                const auto i = places.constFind(cle);
                if (i == places.constEnd()) {
                    places.insert(cle, int(r.vue.size()));
                    r.vue.append({cle, valeur});
                } else {
                    r.vue[*i].second = valeur;
                }
            }
            break;
        default:
            break;
        }
    }
    r.evenements_rejoues = int(n);
    r.fin = ev[n - 1].fin;
    r.numero = ev[n - 1].numero;
    return r;
}

// The worker: the records asked for, in order, written and flushed to the disk as soon as they
// come; the window only queues them.
struct journal_provinces::travail {
    struct commande {
        enum class genre { nouveau, suite, evenement, supprimer } g;
        QString chemin;
        QByteArray octets; // nouveau: the file read
        qint64 fin = 0;    // suite
        evenement_journal e;
    };

    explicit travail(journal_provinces& j)
        : journal(j), fil([this] { boucle(); }), synchro([this] { synchroniser(); }) {}
    ~travail() {
        {
            std::lock_guard verrou(m);
            arret = true;
        }
        attente.notify_all();
        fil.join();
        fermer();
        {
            std::lock_guard verrou(m_disque);
            arret_disque = true;
        }
        attente_disque.notify_all();
        synchro.join();
    }

    void demander(commande c) {
        {
            std::lock_guard verrou(m);
            file.push_back(std::move(c));
            ++demandes;
        }
        attente.notify_one();
    }
    void attendre() {
        std::unique_lock verrou(m);
        const quint64 cible = demandes;
        fini.wait(verrou, [&] { return faites >= cible; });
    }

    journal_provinces& journal;
    std::mutex m;
    std::condition_variable attente, fini;
    std::deque<commande> file;
    quint64 demandes = 0, faites = 0;
    bool arret = false;

    // The worker's own.
    int fd = -1;
    QString chemin;
    bool en_echec = false;
    QByteArray tampon;
    std::thread fil;

    // The flush to the disk, in a thread of its own: the records are written as they come, so
    // that a killed program loses none, while a flush takes its time. It works on its own copy
    // of the file's descriptor, which a new journal does not close under it.
    std::mutex m_disque;
    std::condition_variable attente_disque;
    int fd_disque = -1;
    bool arret_disque = false;
    QString echec_disque;
    std::thread synchro;

    void synchroniser() {
        std::unique_lock verrou(m_disque);
        for (;;) {
            attente_disque.wait(verrou, [&] { return arret_disque || fd_disque >= 0; });
            if (fd_disque < 0) return;
            const int d = fd_disque;
            fd_disque = -1;
            verrou.unlock();
            const bool ok = ::fdatasync(d) == 0;
            const QString raison = ok ? QString() : raison_systeme();
            ::close(d);
            verrou.lock();
            if (!ok && echec_disque.isEmpty()) echec_disque = raison;
        }
    }
    // Asks for a flush of what is written so far.
    void demander_synchro() {
        const int d = ::dup(fd);
        if (d < 0) return;
        {
            std::lock_guard verrou(m_disque);
            if (fd_disque >= 0) ::close(fd_disque);
            fd_disque = d;
        }
        attente_disque.notify_one();
    }

    void fermer() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    void echec(const QString& raison) {
        tampon.clear();
        fermer();
        if (en_echec) return;
        en_echec = true;
        emit journal.echec_ecriture(chemin, raison);
    }
    static QString raison_systeme() { return QString::fromLocal8Bit(std::strerror(errno)); }
    void ouvrir_en_ajout(qint64 couper) {
        fd = ::open(QFile::encodeName(chemin).constData(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) return echec(raison_systeme());
        if (couper >= 0 && ::ftruncate(fd, couper) != 0) return echec(raison_systeme());
        if (::lseek(fd, 0, SEEK_END) < 0) return echec(raison_systeme());
    }
    void vider() {
        if (fd >= 0 && !tampon.isEmpty()) {
            const char* p = tampon.constData();
            qsizetype reste = tampon.size();
            while (reste > 0) {
                const ssize_t n = ::write(fd, p, size_t(reste));
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) return echec(raison_systeme());
                p += n;
                reste -= n;
            }
            demander_synchro();
        }
        tampon.clear();
        QString raison;
        {
            std::lock_guard verrou(m_disque);
            raison.swap(echec_disque);
        }
        if (!raison.isEmpty() && fd >= 0) echec(raison);
    }
    void executer(commande& c) {
        using g = commande::genre;
        if (c.g != g::evenement) {
            vider();
            fermer();
            en_echec = false;
            if (c.g != g::supprimer) chemin = c.chemin;
        }
        switch (c.g) {
        case g::nouveau: {
            c.e.fichier = identifier_fichier(c.e.fichier.chemin, c.octets);
            const resultat_fichier r =
                ecrire_fichier_sur(chemin, entete_journal() + coder_evenement(c.e));
            if (!r.ok) return echec(r.raison);
            ouvrir_en_ajout(-1);
            // The new name itself must outlast a power cut.
            const int dossier = ::open(QFile::encodeName(QFileInfo(chemin).absolutePath()),
                                       O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (dossier >= 0) {
                ::fsync(dossier);
                ::close(dossier);
            }
            break;
        }
        case g::suite:
            ouvrir_en_ajout(c.fin);
            break;
        case g::supprimer:
            QFile::remove(chemin);
            chemin.clear();
            break;
        case g::evenement:
            if (fd < 0) return;
            if (c.e.g == evenement_journal::genre::enregistrement ||
                c.e.g == evenement_journal::genre::rebase) {
                // The file as the save left it, read here rather than on the window's thread.
                if (auto f = identifier_fichier(c.e.fichier.chemin)) c.e.fichier = *f;
            }
            tampon += coder_evenement(c.e);
            break;
        }
    }
    void boucle() {
        for (;;) {
            std::deque<commande> lot;
            {
                std::unique_lock verrou(m);
                attente.wait(verrou, [&] { return arret || !file.empty(); });
                if (file.empty()) return;
                lot.swap(file);
            }
            for (commande& c : lot)
                executer(c);
            vider();
            {
                std::lock_guard verrou(m);
                faites += lot.size();
            }
            fini.notify_all();
        }
    }
};

journal_provinces::journal_provinces(document_provinces& document, QObject* parent)
    : QObject(parent), document_(document), travail_(std::make_unique<travail>(*this)) {
    connect(&document_, &document_provinces::etape_ajoutee, this, &journal_provinces::sur_etape);
    connect(&document_, &document_provinces::position_changee, this,
            &journal_provinces::sur_position);
}

journal_provinces::~journal_provinces() = default;

QString journal_provinces::chemin_journal(const QString& dossier) {
    return joindre_chemin(dossier, QStringLiteral("tavelmoor.journal"));
}

QString journal_provinces::chemin_ecarte(const QString& dossier, const QDateTime& quand) {
    return joindre_chemin(dossier, QStringLiteral("tavelmoor-%1.journal")
                                       .arg(quand.toString(QStringLiteral("yyyy-MM-dd-HHmmss"))));
}

void journal_provinces::nettoyer_ecartes(const QString& dossier, int jours) {
    const QDateTime limite = QDateTime::currentDateTime().addDays(-jours);
    const QFileInfoList ecartes =
        QDir(dossier).entryInfoList({QStringLiteral("tavelmoor-*.journal")}, QDir::Files);
    for (const QFileInfo& f : ecartes) {
        // The date in the name is when it was set aside; the file's own date when it has none.
        QDateTime quand = QDateTime::fromString(f.completeBaseName().mid(10),
                                                QStringLiteral("yyyy-MM-dd-HHmmss"));
        if (!quand.isValid()) quand = f.lastModified();
        if (quand < limite) QFile::remove(f.absoluteFilePath());
    }
}

void journal_provinces::ajouter(evenement_journal e) {
    if (!actif_) return;
    e.numero = numero_++;
    e.temps_ms = QDateTime::currentMSecsSinceEpoch();
    travail_->demander({travail::commande::genre::evenement, {}, {}, 0, std::move(e)});
}

void journal_provinces::commencer(const QString& dossier, const QString& chemin,
                                  const QByteArray& octets) {
    numero_ = 1;
    actif_ = true;
    evenement_journal e;
    e.g = genre::ouverture;
    e.temps_ms = QDateTime::currentMSecsSinceEpoch();
    e.fichier.chemin = chemin;
    travail_->demander(
        {travail::commande::genre::nouveau, chemin_journal(dossier), octets, 0, std::move(e)});
}

void journal_provinces::reprendre(const QString& dossier, qint64 fin, quint32 numero) {
    numero_ = numero + 1;
    actif_ = true;
    travail_->demander({travail::commande::genre::suite, chemin_journal(dossier), {}, fin, {}});
}

void journal_provinces::rebaser(const QString& chemin) {
    evenement_journal e;
    e.g = genre::rebase;
    e.fichier.chemin = chemin;
    ajouter(std::move(e));
}

void journal_provinces::marquer_enregistre(const QString& chemin, bool complet) {
    evenement_journal e;
    e.g = genre::enregistrement;
    e.complet = complet;
    e.fichier.chemin = chemin;
    e.index = document_.pile().index();
    ajouter(std::move(e));
}

void journal_provinces::marquer_non_enregistre() {
    evenement_journal e;
    e.g = genre::non_enregistre;
    ajouter(std::move(e));
}

void journal_provinces::noter_vue(const etat_vue& vue) {
    evenement_journal e;
    e.g = genre::vue;
    e.vue = vue;
    ajouter(std::move(e));
}

void journal_provinces::supprimer() {
    actif_ = false;
    travail_->demander({travail::commande::genre::supprimer, QString(), {}, 0, {}});
}

void journal_provinces::attendre() {
    travail_->attendre();
}

void journal_provinces::sur_etape(int index) {
    if (!actif_) return;
    evenement_journal e;
    e.g = genre::etape;
    e.index = index;
    e.nom = document_.pile().text(index - 1);
    e.contenu = document_.contenu(index - 1);
    ajouter(std::move(e));
}

void journal_provinces::sur_position(int index) {
    evenement_journal e;
    e.g = genre::position;
    e.index = index;
    ajouter(std::move(e));
}
