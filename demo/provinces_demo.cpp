/*
 * Turns the generated world into descriptions of its provinces, then writes them as text cells of
 * the province table. The first function sorts the provinces by continent, sea and lake, splits
 * each set into clusters that become countries, areas and regions, and only then goes through the
 * provinces one by one, because a land province takes its religion and culture from the country
 * found in that first stage. Names and goods draw from one shared generator, so an added, removed
 * or moved draw changes what follows it. The table is filled afterwards from the finished
 * descriptions, with a generator of its own for the remaining figures.
 */
#include "provinces_demo.h"

#include "hasard.h"

#include "common/texte.h"
#include "core/province/colonnes.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <set>

namespace demo {

namespace {

// The game's codes used by the demo, grouped by the continent they suit.
const char* const codes_continent[nb_continents] = {"Africa", "America", "Asia", "Europe",
                                                    "Oceania"};

// The length of each list is also the number of clusters asked for on that continent, so adding a
// name redraws the regions. Cluster numbers run roughly from the top left, which gives the order
// of the names a meaning on the map.
const QStringList regions_terre[nb_continents] = {
    {"North Africa", "West Africa", "East Africa"},
    {"North America", "Central America", "Carribean", "South America"},
    {"Middle East", "Siberia", "Central Asia", "China", "India", "Indochina", "Japan"},
    {"British Isles", "Scandinavia", "Western Europe", "HRE", "Central Europe", "Eastern Europe",
     "Southern Europe"},
    {"Indonesia", "Australia"},
};

const QStringList regions_mer = {"AlaskaSea",    "EPacificSea",   "HudsonBaySea",  "ENACoastSea",
                                 "CarribeanSea", "WCAtlanticSea", "SWAtlanticSea", "NCAtlanticSea",
                                 "NAtlanticSea", "NorthSeaSea",   "WMedSea",       "EMedSea",
                                 "SWIndianSea",  "NWIndianSea",   "NEIndianSea",   "ChinaSea",
                                 "JapanSea",     "OceaniaSea",    "SEPacificSea",  "WPacificSea"};

// The length of a list caps the number of areas on its continent; a continent with fewer areas
// uses only the first names.
const QStringList aires[nb_continents] = {
    {"Maghreb",        "Egypt",      "Sudan",      "Ethiopia",  "Sofala",     "Tanganyika",
     "Mozambicque",    "The Cape",   "Namibia",    "Angola",    "Congo",      "Gabon",
     "Cameroon",       "Ivory",      "Gold",       "Senegal",   "Mauritania", "Madagascar",
     "The Mascarenes", "Seychelles", "Cape Verde", "St Helena", "Timbuktu"},
    {"Alaska",       "Oregon",   "California", "Sonora",   "Nevada",    "Azteca",   "Costa Rica",
     "Panama",       "Texas",    "Louisiane",  "Georgia",  "Florida",   "Kansas",   "Illinois",
     "America",      "Ohio",     "Grand Lacs", "Plaines",  "Maine",     "Quebec",   "Acadie",
     "Newfoundland", "Labrador", "Hudson Bay", "Cuba",     "Haiti",     "Antilles", "Orenoque",
     "Ecuador",      "Inca",     "Chili",      "Guiana",   "Amazonia",  "Belem",    "Recife",
     "Bahia",        "Rio",      "La Plata",   "Paraguay", "Patagonia", "Falklands"},
    {"Levant",   "Nefud",   "Aden",        "Oman",     "Sibir",    "Kazakhstan", "Persia",
     "Bahk",     "Lahore",  "Punjab",      "Delhi",    "Gujarat",  "Malabar",    "Hyderabad",
     "Mahratti", "Oudh",    "Bengal",      "Orissa",   "Carnatic", "Mysore",     "Ceylon",
     "Omsk",     "Jenisej", "Lena",        "Baikal",   "Amur",     "Kamchatka",  "Manchuria",
     "Korea",    "Peking",  "Shanghai",    "Canton",   "Annam",    "Siam",       "Malaya",
     "Nippon",   "Formosa", "Afghanistan", "Himalaya", "Chengdu",  "Yunnan",     "Sha Anxi"},
    {"Ireland",       "Scotland", "England", "Sweden",  "Norway",   "Finland",  "Russia",
     "Baltic",        "Poland",   "Germany", "Ukraine", "Denmark",  "Danube",   "Balkans",
     "Low Countries", "Italy",    "France",  "Iberia",  "Caucasus", "Anatolia", "Mediterranean"},
    {"Ajeh", "Sumatra", "Lucon", "Borneo", "Java", "Surabaya", "Celebes", "Amboina", "Ternate",
     "Papua", "Kanguru", "Botany", "Maori", "Tasmania", "Hawaii", "Polynesia", "Fiji"},
};

const QStringList cultures[nb_continents] = {
    {"berber", "mali", "bantu", "ethiopian", "swahili", "ashanti", "kongolese", "nubian", "shona",
     "yorumba", "tuareg", "senegambian", "somali", "madagasque"},
    {"iroquis", "cherokee", "aztek", "mayan", "andean", "tupinamba", "huron", "dakota", "navajo",
     "amazonian", "patagonian", "caribbean", "creek", "inuit", "cree", "mataco"},
    {"arabic", "persian", "han", "hindi", "mongol", "japanese", "korean", "turkish", "bengali",
     "thai", "tibetan", "manchu", "khmer", "uzbehk", "kurdish", "burmanese"},
    {"french", "german", "iberian", "italian", "scandinavian", "anglosaxon", "polish", "russian",
     "magyar", "greek", "dutch", "gaelic", "czech", "baltic", "swiss", "romanian"},
    {"aborigin", "polynese", "malay", "javan", "melanese", "indonesian", "filippine", "hawaiian"},
};

// Countries take these in turn, so a repeated entry is a weight: catholic comes three times in the
// European list of seven.
const QStringList religions[nb_continents] = {
    {"sunni", "exotic", "sunni", "orthodox", "exotic"},
    {"exotic"},
    {"sunni", "shiite", "confucianism", "hinduism", "buddhism", "buddhism", "shiite"},
    {"catholic", "protestant", "catholic", "reformed", "catholic", "orthodox", "counterreform"},
    {"exotic", "sunni", "buddhism"},
};

// Pleasant, well-separated colours for the countries of the political map.
const unsigned couleurs_pays[] = {
    0xc0504d, 0x4f81bd, 0x9bbb59, 0x8064a2, 0xf79646, 0x4bacc6, 0xd4a017, 0xa0522d,
    0x6b8e23, 0xcd5c5c, 0x5f9ea0, 0xdaa520, 0x9370db, 0x3cb371, 0xe9967a, 0x708090,
    0xb8860b, 0x20b2aa, 0xbc8f8f, 0x6a5acd, 0xff7f50, 0x2e8b57, 0xdb7093, 0x4682b4,
    0xbdb76b, 0x8fbc8f, 0xcd853f, 0x778899, 0xc71585, 0x66cdaa, 0xd2691e, 0x9acd32,
};

// Invented names: syllables with a flavour of their own on each continent.
class nommeur {
public:
    explicit nommeur(std::uint64_t graine) : h_(graine) {}

    // Builds candidates until one has an accepted length and has not been given before. Rejected
    // candidates have already consumed their draws, so the length limits and the syllable lists
    // influence all later results of the generator.
    QString nom(int continent) {
        static const QStringList debuts = {"b", "br", "c", "d", "dr", "f",  "g", "gr",
                                           "k", "l",  "m", "n", "p",  "r",  "s", "st",
                                           "t", "tr", "v", "z", "th", "sh", "h", "kh"};
        static const QStringList voyelles = {"a", "e", "i",  "o",  "u",  "a",
                                             "e", "o", "ai", "ou", "ae", "ei"};
        static const QStringList finales = {"", "", "n", "r", "s", "l", "m", "nd", "rk", "th"};
        static const QStringList suffixes[nb_continents] = {
            {"ba", "unde", "ara", "essa", "iko", "mbe"},
            {"tla", "co", "quah", "ipa", "wa", "ota"},
            {"pur", "shan", "abad", "kai", "istan", "ong"},
            {"ia", "burg", "mont", "ford", "heim", "ac", "ova"},
            {"ua", "oa", "ki", "nui", "aro", "elu"},
        };
        for (;;) {
            QString n;
            const int syllabes = 1 + h_.entier(2);
            for (int s = 0; s < syllabes; ++s) {
                n += debuts[h_.entier(int(debuts.size()))];
                n += voyelles[h_.entier(int(voyelles.size()))];
                // A syllable followed by another takes an ending without a draw for it; the last
                // one does so only when the draw gives 0. Two of the endings are empty, so even
                // then nothing may be added.
                if (s + 1 < syllabes || h_.entier(3) == 0)
                    n += finales[h_.entier(int(finales.size()))];
            }
            n += suffixes[continent][h_.entier(int(suffixes[continent].size()))];
            // A few names carry the accented letters of the game's code page.
            const qsizetype e = n.lastIndexOf(QLatin1Char('e'));
            // The test e > 0 covers both a missing letter (-1) and the first position, and the
            // draw is made only when it passes.
            if (e > 0 && h_.entier(10) == 0) n[e] = QChar(0xe9);
            const qsizetype o = n.indexOf(QLatin1Char('o'));
            if (o > 0 && h_.entier(16) == 0) n[o] = QChar(0xf6);
            // Two long syllables and a suffix can overshoot: "thound" twice and "istan" make 17
            // letters, and the name is drawn again.
            if (n.size() < 4 || n.size() > 13) continue;
            n[0] = n[0].toUpper();
            // The capital and the accents are already in place, so uniqueness is judged on the
            // final spelling; insert reports true only for a name not yet in the set.
            if (deja_.insert(n).second) return n;
        }
    }
    // Hands out the generator itself, not a copy: draws made through it and draws made by names
    // advance the same sequence.
    hasard& h() { return h_; }

private:
    hasard h_;
    std::set<QString> deja_;
};

double distance(QPoint a, QPoint b) {
    const double dx = a.x() - b.x(), dy = a.y() - b.y();
    return std::sqrt(dx * dx + dy * dy);
}

// Groups the provinces `membres` into `nombre` clusters around centres chosen far apart, the
// first being the first member; returns the cluster of each member.
std::vector<int> grouper(const monde_demo& monde, const std::vector<int>& membres, int nombre) {
    std::vector<int> groupe(membres.size(), 0);
    if (membres.empty()) return groupe;
    // Must follow the empty test, since clamp needs its upper bound to be at least 1. The cluster
    // numbers returned stay below the count asked for, which lets callers index their name lists
    // with them directly.
    nombre = std::clamp(nombre, 1, int(membres.size()));
    std::vector<QPoint> centres{monde.province(membres.front()).centre};
    // Each round adds the member whose nearest existing centre is farthest away. Starting d_max at
    // -1 means a member is picked even if all distances are 0, and the strict comparison leaves
    // ties to the earlier member.
    while (int(centres.size()) < nombre) {
        double d_max = -1;
        QPoint loin;
        for (int id : membres) {
            double d = 1e18;
            for (const QPoint& c : centres)
                d = std::min(d, distance(monde.province(id).centre, c));
            if (d > d_max) {
                d_max = d;
                loin = monde.province(id).centre;
            }
        }
        centres.push_back(loin);
    }
    // Numbered from the top left, so that codes given in list order run across the map.
    std::vector<int> ordre(centres.size());
    for (std::size_t k = 0; k < ordre.size(); ++k)
        ordre[k] = int(k);
    // Centres are compared by bands 200 pixels high, then by x. A centre at (900, 150) is in band
    // 0 and comes before (100, 210) in band 1, while (50, 190) comes before (100, 10) because both
    // are in band 0.
    std::sort(ordre.begin(), ordre.end(), [&](int a, int b) {
        const QPoint pa = centres[std::size_t(a)], pb = centres[std::size_t(b)];
        return std::make_pair(pa.y() / 200, pa.x()) < std::make_pair(pb.y() / 200, pb.x());
    });
    // The inverse of ordre, from a centre's order of choice to its number on the map: ordre {2, 0,
    // 1} gives rang {1, 2, 0}.
    std::vector<int> rang(centres.size());
    for (std::size_t k = 0; k < ordre.size(); ++k)
        rang[std::size_t(ordre[k])] = int(k);
    // Each member joins the nearest centre in a straight line, whatever lies between, so a cluster
    // need not be in one piece. At equal distance the centre chosen first wins.
    for (std::size_t m = 0; m < membres.size(); ++m) {
        double d_min = 1e18;
        for (std::size_t c = 0; c < centres.size(); ++c) {
            const double d = distance(monde.province(membres[m]).centre, centres[c]);
            if (d < d_min) {
                d_min = d;
                groupe[m] = rang[c];
            }
        }
    }
    return groupe;
}

// Latitude 0 at the equator (the map's middle row) to 1 at the poles.
double latitude(QPoint p) {
    // With a height of 1200, y = 150 gives 450 / 600 = 0.75.
    return std::abs(p.y() - hauteur_carte / 2.0) / (hauteur_carte / 2.0);
}

QString choisir(hasard& h, const QStringList& liste) {
    return liste[h.entier(int(liste.size()))];
}

} // namespace

descriptions_demo decrire_provinces(const monde_demo& monde, std::uint64_t graine) {
    descriptions_demo d;
    d.provinces.resize(monde.provinces.size());
    nommeur noms(graine ^ 0x6e6f6d73u);
    // A reference to the generator inside noms, so the goods drawn below and the names interleave
    // in one sequence.
    hasard& h = noms.h();
    const std::uint64_t g = melanger(graine + 11);

    // Countries: on each continent, a handful of clusters of neighbouring land provinces.
    std::vector<int> terres[nb_continents];
    std::vector<int> mers, lacs;
    for (const province_demo& p : monde.provinces) {
        // Lakes are tested first to keep them out of the sea regions. They must have mer set as
        // well: the second loop skips the country lookup only for mer, and a lake's country index
        // stays -1.
        if (p.lac)
            lacs.push_back(p.id);
        else if (p.mer)
            mers.push_back(p.id);
        else
            terres[p.continent].push_back(p.id);
    }
    for (int c = 0; c < nb_continents; ++c) {
        const auto& membres = terres[c];
        if (membres.empty()) continue;
        // Members divided by 9, rounded to the nearest and at least 1: 3 provinces give one
        // country, 14 give two. The result never exceeds the number of members, so grouper does
        // not reduce it.
        const int nb_pays = std::max(1, int(membres.size() + 4) / 9);
        const std::vector<int> groupe = grouper(monde, membres, nb_pays);
        // Taken before the new countries are added, to turn a cluster number local to the
        // continent into an index in d.pays: with 4 countries already there, cluster 2 is country
        // 6.
        const int premier = int(d.pays.size());
        for (int k = 0; k < nb_pays; ++k) {
            pays_demo p;
            p.nom = noms.nom(c);
            p.continent = c;
            p.culture = cultures[c][k % int(cultures[c].size())];
            p.religion = religions[c][k % int(religions[c].size())];
            // Counted over all continents, so colours repeat only after the 32 of the list are
            // used.
            p.couleur = couleurs_pays[d.pays.size() % std::size(couleurs_pays)];
            d.pays.push_back(p);
        }
        for (std::size_t m = 0; m < membres.size(); ++m)
            d.provinces[std::size_t(membres[m]) - 1].pays = premier + groupe[m];

        // Areas of about five provinces, regions of several areas.
        const int nb_aires =
            std::min(int(aires[c].size()), std::max(1, int(membres.size() + 2) / 5));
        // Areas, regions and countries come from separate groupings of the same members, so their
        // borders need not coincide: one area may lie in two countries or two regions.
        const std::vector<int> aire = grouper(monde, membres, nb_aires);
        const std::vector<int> region = grouper(monde, membres, int(regions_terre[c].size()));
        for (std::size_t m = 0; m < membres.size(); ++m) {
            auto& dp = d.provinces[std::size_t(membres[m]) - 1];
            dp.aire = aires[c][aire[m]];
            dp.region = regions_terre[c][region[m]];
        }
    }
    const std::vector<int> region_mer = grouper(monde, mers, int(regions_mer.size()));
    for (std::size_t m = 0; m < mers.size(); ++m) {
        auto& dp = d.provinces[std::size_t(mers[m]) - 1];
        dp.aire = QStringLiteral("Sea");
        dp.region = regions_mer[region_mer[m]];
    }
    for (int id : lacs) {
        auto& dp = d.provinces[std::size_t(id) - 1];
        dp.aire = QStringLiteral("Lake");
        dp.region = QStringLiteral("Lake");
    }

    for (const province_demo& p : monde.provinces) {
        auto& dp = d.provinces[std::size_t(p.id) - 1];
        const double lat = latitude(p.centre);
        // Truncated, then capped: latitude 0.75 gives 6.9, hence 6, and the pole gives 9.2,
        // brought back to 8.
        dp.climat = std::min(8, int(lat * 9.2));
        dp.continent = codes_continent[p.continent];
        if (p.mer) {
            dp.terrain = 5;
            static const QStringList formes = {"Sea of %1", "%1 Bay",  "Gulf of %1",
                                               "%1 Strait", "%1 Deep", "%1 Sound"};
            const QString base = noms.nom(p.continent);
            dp.nom = p.lac ? QStringLiteral("Lake %1").arg(base) : choisir(h, formes).arg(base);
            dp.religion = QStringLiteral("0");
            dp.culture = QStringLiteral("none");
            dp.production = QStringLiteral("nothing");
            // Seas and lakes stop here with pays still -1, which would not be a valid index just
            // below.
            continue;
        }
        const pays_demo& pays = d.pays[std::size_t(dp.pays)];
        dp.nom = noms.nom(p.continent);
        dp.nom_ville = noms.nom(p.continent);
        dp.religion = pays.religion;
        dp.culture = pays.culture;

        const QPoint c = p.centre;
        // Two noise fields with different seeds, sampled at the centre; the divisors stretch them
        // so that neighbouring provinces tend to get similar values.
        const double relief = bruit_fractal(c.x() / 170.0, c.y() / 170.0, g + 1, 3);
        const double humidite = bruit_fractal(c.x() / 210.0, c.y() / 210.0, g + 2, 3);
        // The order of the tests decides overlaps: relief 0.7 gives 2 even where the dry belt
        // would give 3. At latitude 0.7 with relief 0.5 and humidity 0.45, only the last condition
        // holds and gives 1.
        if (relief > 0.64)
            dp.terrain = 2;
        else if (lat > 0.1 && lat < 0.42 && humidite < 0.45)
            dp.terrain = 3;
        else if (humidite > 0.63 && relief < 0.45)
            dp.terrain = 4;
        else if (humidite > 0.5 || (lat > 0.6 && humidite > 0.4))
            dp.terrain = 1;
        else
            dp.terrain = 0;

        const bool chaud = dp.climat <= 2, froid = dp.climat >= 6;
        // The choice is made by position, so a good listed twice is twice as likely: metal fills
        // two of the six places for terrain 2.
        QStringList biens;
        switch (dp.terrain) {
        case 0:
            biens = chaud   ? QStringList{"cot", "sug", "tob", "grai"}
                    : froid ? QStringList{"grai", "wool", "furs"}
                            : QStringList{"grai", "wine", "wool", "clo", "tob"};
            break;
        case 1:
            biens = chaud ? QStringList{"spic", "coffee", "ivor", "tea"}
                          : QStringList{"furs", "navs", "navs", "clo"};
            break;
        case 2:
            biens = {"metal", "mineral", "salt", "gold", "metal", "orient"};
            break;
        case 3:
            biens = {"salt", "spic", "slav", "ivor"};
            break;
        default:
            biens =
                chaud ? QStringList{"sug", "coffee", "spic"} : QStringList{"fish", "salt", "wool"};
            break;
        }
        // Replaces the whole list, so the terrain no longer matters for such a coast; inland
        // provinces make no draw here.
        if (p.cotiere && h.entier(4) == 0) biens = {"fish"};
        dp.production = choisir(h, biens);
    }
    return d;
}

// Draws from its own generator, so changes in the naming do not shift the figures. Many draws
// below depend on the kind of province, so changing one condition alters the later rows too.
void remplir_table(const monde_demo& monde, const descriptions_demo& d, std::uint64_t graine,
                   table_provinces& table) {
    hasard h(melanger(graine ^ 0x7461626cu));
    auto nombre = [](double v) { return texte_nombre(v); };
    for (const province_demo& p : monde.provinces) {
        const description_province& dp = d.provinces[std::size_t(p.id) - 1];
        const bool terre = !p.mer;
        const bool europeenne = p.continent == europe;
        const bool colonie = terre && !europeenne && p.continent != asie;
        auto ecrire = [&](int colonne, const QString& texte) {
            table.ecrire(p.id, colonne, texte);
        };
        // Writes x in the given column and y in the next one, so the two columns of a point must
        // stay adjacent.
        auto point = [&](int colonne, QPoint q) {
            ecrire(colonne, nombre(q.x()));
            ecrire(colonne + 1, nombre(q.y()));
        };

        ecrire(col::nom_province, dp.nom);
        ecrire(col::cote, QString::fromLatin1(p.cotiere ? "coastal" : "inland"));
        ecrire(col::religion, dp.religion);
        ecrire(col::culture, dp.culture);
        ecrire(col::taille, QStringLiteral("0"));
        ecrire(col::pashas, QStringLiteral("0"));
        ecrire(col::climat, nombre(dp.climat));
        ecrire(col::glace, nombre(p.mer && dp.climat >= 7 ? 1 : 0));
        ecrire(col::orage, nombre(p.mer && h.entier(4) == 0 ? 1 : 0));
        // Becomes true as soon as one neighbour is land; lakes, being marked mer, do not count.
        bool pres_des_terres = false;
        for (int v : p.voisines)
            pres_des_terres = pres_des_terres || !monde.province(v).mer;
        ecrire(col::galeres, nombre(p.mer && pres_des_terres && dp.climat <= 5 ? 1 : 0));
        ecrire(col::manpower, nombre(terre ? h.entre(1, europeenne ? 9 : 5) : 0));
        ecrire(col::income, nombre(terre ? h.entre(1, europeenne ? 12 : 6) : 0));
        ecrire(col::terrain, nombre(dp.terrain));
        // The line that shares the western lands between the two crowns.
        const bool tordesillas = terre && p.continent == amerique;
        // The two flags split at x = 640 without overlap: a land province of this continent gets
        // exactly one of them, and a centre on 640 itself falls on the second side.
        ecrire(col::tot_espagne, nombre(tordesillas && p.centre.x() < 640 ? 1 : 0));
        ecrire(col::tot_portugal, nombre(tordesillas && p.centre.x() >= 640 ? 1 : 0));
        // Seas can belong to this continent too, but their country index is -1, and -1 % 3 is -1
        // in C++, so they get 0.
        ecrire(col::serge, nombre(europeenne && dp.pays % 3 == 0 ? 1 : 0));
        const bool or_ = dp.production == QLatin1String("gold");
        ecrire(col::mine_or, nombre(or_ ? 1 : 0));
        ecrire(col::mine, nombre(or_ ? h.entre(1, 5) : 0));
        ecrire(col::production, dp.production);
        ecrire(col::production_plus, nombre(terre && h.entier(3) == 0 ? 1 : 0));
        ecrire(col::cot, nombre(terre && h.entier(12) == 0 ? h.entre(1, 5) : 0));
        ecrire(col::dc, nombre(colonie ? h.entre(2, 9) : 0));
        ecrire(col::natif, nombre(colonie ? 50 * h.entre(0, 8) : 0));
        ecrire(col::férocité, nombre(colonie ? h.entre(1, 5) : 0));
        ecrire(col::efficacité, nombre(colonie ? h.entre(0, 2) : 0));
        ecrire(col::dt, nombre(colonie ? h.entre(0, 9) : 0));
        ecrire(col::tol, nombre(colonie ? h.entre(0, 9) : 0));
        point(col::ville_x, p.ville);
        point(col::armées_x, p.armee);
        point(col::port_x, p.cotiere ? p.port : QPoint(-1, -1));
        point(col::manuf_x, p.manuf);
        ecrire(col::port_mer, nombre(p.cotiere ? p.mer_port : 0));
        for (int k = 0; k < 4; ++k) {
            // The distance between the columns of two successive drawings, applied to position and
            // variant alike; it relies on the four groups being evenly spaced and laid out the
            // same way.
            const int pas = col::dessin2_x - col::dessin1_x;
            point(col::dessin1_x + pas * k, p.dessins[std::size_t(k)]);
            ecrire(col::dessin1_variante + pas * k, nombre(h.entier(8)));
        }
        ecrire(col::aire, dp.aire);
        ecrire(col::région, dp.region);
        ecrire(col::continent, dp.continent);
        ecrire(col::nom_ville, dp.nom_ville);
        for (int c : {col::rivière0, col::rivière1, col::rivière2})
            ecrire(c, QStringLiteral("0"));
    }
}

} // namespace demo
