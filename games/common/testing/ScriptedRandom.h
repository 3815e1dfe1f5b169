#pragma once
// A random source for tests: it hands out the draws a test scripted, in order, counts
// them, and fails loudly when a game draws more than the script holds.
#include "Random.h"

#include <stdexcept>
#include <vector>

namespace kgame::testing {

class ScriptedRandom final : public RandomSource {
public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::vector<double> draws) : m_draws(std::move(draws)) {}

    double Uniform() override
    {
        if (m_next >= m_draws.size())
            throw std::out_of_range("the game drew more numbers than the test scripted");
        return m_draws[m_next++];
    }
    void Seed(std::uint32_t seed) override
    {
        m_seeds.push_back(seed);
    }

    // The draw that makes Int(uniform × n) give k.
    static double Pick(int k, int n) { return (k + 0.5) / n; }

    void Add(double u) { m_draws.push_back(u); }
    void AddPick(int k, int n) { m_draws.push_back(Pick(k, n)); }
    std::size_t Used() const { return m_next; }
    std::size_t Left() const { return m_draws.size() - m_next; }
    const std::vector<std::uint32_t> &Seeds() const { return m_seeds; }

private:
    std::vector<double> m_draws;
    std::size_t m_next = 0;
    std::vector<std::uint32_t> m_seeds;
};

} // namespace kgame::testing
