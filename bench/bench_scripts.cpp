// The scripts' engine over 2018 full rows: the calculator over every province, select by
// expression, a script that writes one column of every province, and the engine's start (an
// empty script: the engine made, the provinces handed to it, the engine dropped). Each figure
// is a whole run as the window makes it, its checked result included.

#include "core/province/colonnes.h"
#include "core/script/moteur_script.h"
#include "core/session/etat_application.h"
#include "provinces_remplies.h"
#include "rapport_bench.h"

#include <QCoreApplication>
#include <cstdio>
#include <memory>

namespace {

std::unique_ptr<etat_application> etat;
std::vector<int> ids;

void remplir() {
    remplir_provinces(*etat, false);
    ids = provinces_du_fichier(etat->provinces);
}

contexte_script contexte() {
    return {*etat, etat->document, delai_script_defaut_ms, nullptr, {}};
}

void verifier(benchmark::State& s, const resultat_script& r, size_t attendues) {
    if (!r.reussie()) s.SkipWithError(r.message.toUtf8().constData());
    if (r.ecritures.size() != attendues && r.ids.size() != attendues)
        s.SkipWithError("not the expected result");
}

void demarrage(benchmark::State& s) {
    for (auto _ : s)
        verifier(s, executer_script(contexte(), QString(), QStringLiteral("vide.js")), 0);
}

void calculateur(benchmark::State& s) {
    for (auto _ : s)
        verifier(s, calculer_colonne(contexte(), col::income, QStringLiteral("income + 2"), ids),
                 ids.size());
}

void selection(benchmark::State& s) {
    // reg3 holds 2018 / 58 provinces, a third of them with an income under 30.
    size_t n = 0;
    for (int id : ids)
        n += id % 58 == 3 && (id * 37 + col::income) % 100 < 30;
    for (auto _ : s)
        verifier(s,
                 selectionner_expression(contexte(),
                                         QStringLiteral("région == \"reg3\" && income < 30")),
                 n);
}

void script_colonne(benchmark::State& s) {
    const QString source =
        QStringLiteral("for (const p of provinces)\n    p.manpower = p.income * 3 + 1000;\n");
    for (auto _ : s)
        verifier(s, executer_script(contexte(), source, QStringLiteral("colonne.js")), ids.size());
}

} // namespace

BENCHMARK(demarrage)->Unit(benchmark::kMillisecond);
BENCHMARK(calculateur)->Unit(benchmark::kMillisecond);
BENCHMARK(selection)->Unit(benchmark::kMillisecond);
BENCHMARK(script_colonne)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    etat = std::make_unique<etat_application>();
    remplir();
    std::printf("provinces: %zu, 58 cells each\n", ids.size());
    rapport_bench rapport;
    const bool ok = lancer_benchmarks(argc, argv, rapport);
    for (const char* nom : {"calculateur", "selection", "script_colonne"})
        if (rapport.temps.count(nom) && rapport.temps.count("demarrage"))
            std::printf("%s: %.2f ms, of which the engine's start %.2f ms\n", nom,
                        rapport.temps[nom], rapport.temps["demarrage"]);
    etat.reset();
    return ok ? 0 : 1;
}
