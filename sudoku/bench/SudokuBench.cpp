// Timing program for the sudoku generator: generation time per grid type, the work
// counters of fixed game numbers, the longest stretch without a yield to the event loop,
// and, side by side, qqwing's generation time and its judgement of our 9x9 puzzles.
//
//   sudoku_bench [--games N] [--no-qqwing] [--rows-only]
// --rows-only prints only the side-by-side figures, as rows of the performance table.
#include "Board.h"
#include "Spread.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace sudoku;
using Clk = std::chrono::steady_clock;

namespace {

// Elapsed time as fractional milliseconds, e.g. 1.25.
double msSince(Clk::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clk::now() - start).count();
}

using sudoku::bench::Spread;
using sudoku::bench::spreadOf;

// Measures the real time between yields, and from the start and to the end of a game.
class GapYield : public YieldHook {
public:
    // Only resets the reference point; the gap before it is not recorded.
    void start() { m_last = Clk::now(); }
    void processEvents() override { note(); }
    // Records the gap since the last note, start or yield and keeps the largest.
    void note()
    {
        const auto now = Clk::now();
        longest = std::max(longest, std::chrono::duration<double, std::milli>(now - m_last).count());
        m_last = now;
    }
    double longest = 0;

private:
    Clk::time_point m_last;
};

// Spreads game numbers apart: i = 3 gives 23757.
std::int32_t gameNumberOf(int i) { return std::int32_t(i) * 7919; }

// Runs a shell command and returns what it printed.
bool runCommand(const std::string &cmd, std::string &out)
{
    // Reads the command's standard output. The commands used here add 2>&1, so qqwing's error
    // output lands in out too.
    FILE *p = popen(cmd.c_str(), "r");
    if (!p)
        return false;
    char buf[4096];
    size_t got;
    while ((got = fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, got);
    // True only for exit status 0; whatever was read stays in out even on failure.
    return pclose(p) == 0;
}

std::vector<std::string> linesOf(const std::string &text)
{
    // A trailing newline adds no empty last line: "a\nb\n" gives {"a", "b"}, while "a\n\nb" gives
    // {"a", "", "b"}.
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return lines;
}

// Our puzzles and qqwing's alternate in one run, so the machine's load falls on both alike:
// with the half-turn symmetry (our default) and with none. False when qqwing cannot run.
bool sideBySide(int games, bool rows)
{
    const colGameType catalogue = colGameType::Standard();
    if (!rows) {
        std::printf("\n9x9, ours and qqwing's alternating, %d each (ms)\n", games);
        std::printf("%-10s %9s %9s %9s %9s %9s\n", "symmetry", "ours med", "ours p99", "qq med", "qq p99", "ratio");
    }
    for (const bool symmetric : {true, false}) {
        Board b;
        // The type under key "5", which the printed headings call 9x9.
        b.SetGameType(catalogue.Item("5"));
        std::vector<double> ours, theirs;
        const std::string gen = std::string("qqwing --generate 1 --timer --one-line --symmetry ") +
                                (symmetric ? "rotate180" : "none") + " 2>&1";
        for (int i = 1; i <= games; ++i) {
            const auto start = Clk::now();
            // -1 selects the board's default symmetry, and NoSymmetry turns symmetry off.
            b.NewGame(gameNumberOf(i), symmetric ? -1 : NoSymmetry);
            ours.push_back(msSince(start));
            std::string out;
            // One qqwing process per game runs right after our game, so load on the machine hits
            // both alike. A single failure ends the whole comparison.
            if (!runCommand(gen, out)) {
                std::printf("\nqqwing is not available; run the benchmark script, which installs it.\n");
                return false;
            }
            for (const std::string &line : linesOf(out)) {
                double ms = 0;
                // Only lines of the form "Time: ... milliseconds" count. If none match, theirs
                // stays empty and spreadOf gives zeros.
                if (std::sscanf(line.c_str(), "Time: %lf milliseconds", &ms) == 1)
                    theirs.push_back(ms);
            }
        }
        const Spread o = spreadOf(ours), q = spreadOf(theirs);
        // A ratio is 0 when qqwing's figure is 0, which avoids a division by zero. Ours 0.4 ms
        // against theirs 2.0 ms gives 0.2.
        const double med = q.median > 0 ? o.median / q.median : 0.0, p99 = q.p99 > 0 ? o.p99 / q.p99 : 0.0;
        // Rows mode prints table rows whose last column holds the target ratio.
        if (!rows)
            std::printf("%-10s %9.3f %9.3f %9.3f %9.3f %9.3f\n", symmetric ? "half-turn" : "none", o.median, o.p99,
                        q.median, q.p99, med);
        else if (symmetric)
            std::printf("| 9x9 default (half-turn), median / p99 | %.3f / %.3f ms: %.2fx / %.2fx | qqwing %.3f / %.3f ms "
                        "| <= 0.2x / <= 0.5x |\n", o.median, o.p99, med, p99, q.median, q.p99);
        else
            std::printf("| 9x9 sudoku generation, no symmetry, median / p99 | %.3f / %.3f ms: %.2fx / %.2fx | qqwing "
                        "%.3f / %.3f ms | <= 0.5x, p99 <= 1x |\n", o.median, o.p99, med, p99, q.median, q.p99);
    }

    return true;
}

} // namespace

int main(int argc, char **argv)
{
    int games = 200;
    bool useQqwing = true, rowsOnly = false;
    for (int i = 1; i < argc; ++i) {
        // --games without a value is ignored. A value below 1, or one atoi cannot read (0),
        // becomes 1. Unknown arguments are skipped.
        if (!std::strcmp(argv[i], "--games") && i + 1 < argc)
            games = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--no-qqwing"))
            useQqwing = false;
        else if (!std::strcmp(argv[i], "--rows-only"))
            rowsOnly = true;
    }
    // Rows-only mode skips everything else and exits with 1 when qqwing cannot run.
    if (rowsOnly)
        return sideBySide(games, true) ? 0 : 1;

    const colGameType catalogue = colGameType::Standard();
    std::printf("Generation time per grid type, %d game numbers each (ms)\n", games);
    std::printf("%-4s %-5s %9s %9s %9s %12s\n", "key", "type", "median", "p99", "max", "removed");
    std::vector<std::string> ninePuzzles;
    for (const GameTypePtr &type : catalogue) {
        Board b;
        b.SetGameType(type);
        // Number games + 1 lies outside the timed range 1..games, so the warm-up repeats none of
        // the timed games.
        b.NewGame(gameNumberOf(games + 1)); // warm-up
        std::vector<double> times;
        // Starting at 999 lets the first game set the minimum.
        int minRemoved = 999, maxRemoved = 0;
        for (int i = 1; i <= games; ++i) {
            const auto start = Clk::now();
            b.NewGame(gameNumberOf(i));
            times.push_back(msSince(start));
            // The puzzle's empty cells are the givens the generator removed.
            const int removed = b.game.Puzzle.countEmpty();
            minRemoved = std::min(minRemoved, removed);
            maxRemoved = std::max(maxRemoved, removed);
            // Every type with 9 rows contributes puzzles for the later ratings and for qqwing.
            if (type->RowLen == 9)
                ninePuzzles.push_back(b.game.Puzzle.toString());
        }
        const Spread s = spreadOf(times);
        std::printf("%-4d %-5s %9.3f %9.3f %9.3f %8d..%d\n", type->Key, type->Name.c_str(), s.median,
                    s.p99, s.max, minRemoved, maxRemoved);
    }

    std::printf("\nWork counters of fixed game numbers\n");
    std::printf("%-4s %9s %9s %10s %9s %9s\n", "key", "number", "steps", "draws", "rebuilds", "attempts");
    for (const GameTypePtr &type : catalogue)
        for (std::int32_t number : {1, 4242, 9999999}) {
            Board b;
            b.SetGameType(type);
            // Cleared after SetGameType, so each row counts the work of NewGame alone.
            b.solver.Counters = {};
            b.NewGame(number);
            const WorkCounters &c = b.solver.Counters;
            std::printf("%-4d %9d %9llu %10llu %9llu %9llu\n", type->Key, number,
                        (unsigned long long)c.steps, (unsigned long long)c.draws,
                        (unsigned long long)c.rebuilds, (unsigned long long)c.attempts);
        }

    {
        GapYield gaps;
        Board b;
        b.SetGameType(catalogue.Item("5"));
        // gaps is declared before b, so it outlives the board that holds its pointer.
        b.setYieldHook(&gaps);
        for (int i = 1; i <= games; ++i) {
            // start before and note after each game, so the stretch before the first yield and
            // after the last one count as well.
            gaps.start();
            b.NewGame(gameNumberOf(i));
            gaps.note();
        }
        std::printf("\nLongest stretch without a yield during a 9x9 generation: %.3f ms\n", gaps.longest);
    }

    std::map<int, int> ratings;
    {
        Board b;
        b.SetGameType(catalogue.Item("5"));
        for (const std::string &p : ninePuzzles) {
            // The puzzle goes into Guesses because Difficulty rates the player's grid.
            Grid::fromString(9, p, b.game.Guesses);
            // The map keeps the ratings in ascending order for printing.
            ++ratings[b.Difficulty()];
        }
        std::printf("Our rating of our %zu 9x9 puzzles:", ninePuzzles.size());
        for (const auto &[r, count] : ratings)
            std::printf("  %d: %d", r, count);
        std::printf("\n");
    }

    if (!useQqwing)
        return 0;

    if (!sideBySide(games, false))
        return 1;

    const char *path = "/tmp/kelvara-sudoku-bench-puzzles.txt";
    // The file is rewritten on each run, one puzzle string per line, as input for qqwing --solve.
    if (FILE *f = std::fopen(path, "w")) {
        for (const std::string &p : ninePuzzles)
            std::fprintf(f, "%s\n", p.c_str());
        std::fclose(f);
    }
    std::string out;
    if (!runCommand(std::string("qqwing --solve --stats --nosolution < ") + path + " 2>&1", out)) {
        std::printf("qqwing --solve failed\n");
        return 1;
    }
    int solved = 0, guessing = 0;
    std::map<std::string, int> levels;
    for (const std::string &line : linesOf(out)) {
        int n = 0;
        // Each "Number of Guesses" line counts as one solved puzzle; those above 0 needed
        // guessing.
        if (std::sscanf(line.c_str(), "Number of Guesses: %d", &n) == 1) {
            ++solved;
            guessing += n > 0;
        } else if (line.rfind("Difficulty: ", 0) == 0) {
            // 12 is the length of "Difficulty: ", so "Difficulty: Easy" counts under "Easy".
            ++levels[line.substr(12)];
        }
    }
    std::printf("qqwing on our 9x9 puzzles: %d solved, %d need guessing;", solved, guessing);
    for (const auto &[level, count] : levels)
        std::printf("  %s: %d", level.c_str(), count);
    std::printf("\n");
    std::remove(path);
    return 0;
}
