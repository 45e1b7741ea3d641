// Rng: the generator's own fixed-seed random numbers, so every run draws the same art.
#pragma once

#include <cstdint>

namespace artgen {

// xorshift64*: small, fast and identical on every platform.
class Rng {
  public:
    explicit Rng(uint64_t seed) : m_state(seed == 0 ? 0x9E3779B97F4A7C15ull : seed) {}

    uint64_t Next() {
        m_state ^= m_state >> 12;
        m_state ^= m_state << 25;
        m_state ^= m_state >> 27;
        return m_state * 0x2545F4914F6CDD1Dull;
    }

    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }

  private:
    uint64_t m_state;
};

// A repeatable pseudo-random value in [0, 1) for a lattice point, used by the noise fields.
inline double HashUnit(int64_t x, int64_t y, uint64_t seed) {
    uint64_t h = seed ^ (static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull) ^
                 (static_cast<uint64_t>(y) * 0xC2B2AE3D27D4EB4Full);
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return static_cast<double>(h >> 11) * (1.0 / 9007199254740992.0);
}

} // namespace artgen
