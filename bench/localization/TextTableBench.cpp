// Reading a 10,000-row, 8-language text table: our one-pass reader against std::regex with
// the two expressions. Both give the same lines; the setup checks that before timing.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "localization/CSVReader.h"
#include "tests/localization/CsvReferenceSplit.h"

namespace {

// Builds the table once in memory from a fixed seed, so both readers get identical text on every
// pass and no file reading is timed. Each benchmark first asks SameOutput, which compares the two
// results once and keeps the answer, then times its own reader over the whole table.
const std::string& Table() {
    static const std::string table = [] {
        std::mt19937 rng(7);
        const char* words[] = {"balloon", "pop", "red", "Jugar", "Jouer", "Spielen", "Giocare", "Play", "star", "ok"};
        std::string t = "Code,English,Spanish,French,German,Italian,Portuguese,Russian,Greek\r\n";
        for (int row = 0; row < 10000; ++row) {
            t += "code_" + std::to_string(row);
            for (int col = 0; col < 8; ++col) {
                t += ',';
                std::string cell = std::string(words[rng() % 10]) + " " + words[rng() % 10];
                // About one cell in four is quoted with a comma inside, such as "red pop, ok",
                // which a reader must not split.
                if (rng() % 4 == 0) cell = "\"" + cell + ", " + words[rng() % 10] + "\"";
                // This adds a backslash and the letter n, not a line break, so a row stays on one
                // line; in a quoted cell it lands after the closing quote.
                if (rng() % 8 == 0) cell += "\\n" + std::string(words[rng() % 10]);
                t += cell;
            }
            t += "\r\n";
        }
        return t;
    }();
    return table;
}

bool SameOutput() {
    static const bool same = Quillfen::Texts::CSVReader::ReadLines(Table()) == Testing::RegexReadLines(Table());
    return same;
}

void BM_ReadLinesOurs(benchmark::State& state) {
    // Also builds the table before timing starts. After SkipWithError the loop body doesn't run.
    if (!SameOutput()) state.SkipWithError("readers disagree");
    for (auto _ : state) benchmark::DoNotOptimize(Quillfen::Texts::CSVReader::ReadLines(Table()));
    // Bytes rather than rows, so the report shows throughput.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Table().size()));
}

void BM_ReadLinesRegex(benchmark::State& state) {
    if (!SameOutput()) state.SkipWithError("readers disagree");
    for (auto _ : state) benchmark::DoNotOptimize(Testing::RegexReadLines(Table()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Table().size()));
}

BENCHMARK(BM_ReadLinesOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLinesRegex)->Unit(benchmark::kMillisecond);

}  // namespace
