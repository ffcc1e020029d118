#pragma once
// The one random source of the app, seeded from --seed so headless runs repeat exactly.
#include <cstdint>
#include <random>

namespace Engine {

class Random {
public:
    static void InitState(uint64_t seed) {
        Generator().seed(seed);
        SeedSlot() = seed;
    }
    // The seed of the run, so side streams (which must not shift the game's draws) repeat with it.
    static uint64_t Seed() { return SeedSlot(); }
    // Uniform in [0, 1].
    static float value() { return std::uniform_real_distribution<float>(0.f, 1.f)(Generator()); }
    // Uniform in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive) {
        if (maxInclusive < minInclusive) return minInclusive;
        return minInclusive + (maxInclusive - minInclusive) * value();
    }
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Generator());
    }
    static std::mt19937& Generator() {
        static std::mt19937 generator(12345u);
        return generator;
    }

private:
    static uint64_t& SeedSlot() {
        static uint64_t seed = 12345u;
        return seed;
    }
};

}  // namespace Engine
