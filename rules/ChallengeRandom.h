// The generator's own pseudo-random numbers: fixed algorithms, the same on every machine.
#pragma once

#include <cstdint>

// SplitMix64 (Steele, Lea and Flood, 2014): turns one 64-bit number into a well mixed one.
// The challenges use it to make seeds from codes and to go from one code of a batch to the next.
inline std::uint64_t SplitMix64(std::uint64_t& State) {
    std::uint64_t z = (State += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// xoshiro256** 1.0 (Blackman and Vigna, 2018), its four words filled by SplitMix64 from the
// seed. Every random decision of the generator is drawn from it, in a fixed order, with
// integers only: never a standard-library distribution, never floating point.
class TChallengeRandom {
public:
    explicit TChallengeRandom(std::uint64_t Seed) {
        std::uint64_t s = Seed;
        for (auto& w : State) w = SplitMix64(s);
    }

    std::uint64_t Next() {
        const std::uint64_t result = Rotl(State[1] * 5, 7) * 9;
        const std::uint64_t t = State[1] << 17;
        State[2] ^= State[0];
        State[3] ^= State[1];
        State[1] ^= State[2];
        State[0] ^= State[3];
        State[2] ^= t;
        State[3] = Rotl(State[3], 45);
        return result;
    }

    // A number from 0 to N - 1 (N from 1 to 2^32): the high 32 bits of the next number
    // scaled by N (Lemire's multiply-shift, without the rejection step: the bias is below
    // one in 2^32 / N and the result is the same everywhere).
    std::uint32_t Below(std::uint32_t N) {
        return std::uint32_t(((Next() >> 32) * std::uint64_t(N)) >> 32);
    }
    // A number from Lo to Hi, both included.
    int Between(int Lo, int Hi) { return Lo + int(Below(std::uint32_t(Hi - Lo + 1))); }
    // True in Percent cases out of 100.
    bool Chance(int Percent) { return int(Below(100)) < Percent; }

private:
    std::uint64_t State[4];
    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
};
