#pragma once
// A console report that also keeps each benchmark's mean real time, so that a benchmark can
// print ratios between figures measured in the same run.

#include <QFile>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

// A figure of the process's memory from /proc/self/status ("VmRSS:", "VmHWM:"), in kB; -1 when
// the system has none.
inline long memoire_residente_ko(const char* cle) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& ligne : f.readAll().split('\n'))
        if (ligne.startsWith(cle))
            return ligne.mid(qsizetype(std::strlen(cle))).trimmed().split(' ')[0].toLong();
    return -1;
}

// The machine's load averages over 1, 5 and 15 minutes, as /proc/loadavg gives them ("?" when
// the system has none), printed beside the figures of a shared machine.
inline QByteArray charge_machine() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly)) return "?";
    const QList<QByteArray> champs = f.readAll().split(' ');
    return champs.size() >= 3 ? champs[0] + ' ' + champs[1] + ' ' + champs[2] : "?";
}

class rapport_bench : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration || r.aggregate_name == "mean")
                temps[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
    std::map<std::string, double> temps; // in the benchmark's time unit
};

// Runs the registered benchmarks with `rapport` and returns false on bad arguments.
inline bool lancer_benchmarks(int argc, char** argv, rapport_bench& rapport) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
    benchmark::RunSpecifiedBenchmarks(&rapport);
    benchmark::Shutdown();
    return true;
}
