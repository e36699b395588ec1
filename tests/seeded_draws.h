#pragma once

// Numbers drawn from a seed, the same with every standard library: the
// engine's output is fixed by the C++ standard, while its distributions and
// std::shuffle are each library's own, so a seed drawn through them would be
// one path here and another there.

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

class SeededDraws {
  public:
    explicit SeededDraws(std::uint32_t seed) : engine_(seed) {}

    // From low to high, both included; a range far below the engine's 2^32
    // makes the modulo's tilt negligible.
    int between(int low, int high) {
        const auto count = static_cast<std::uint32_t>(high - low + 1);
        return low + static_cast<int>(engine_() % count);
    }

    // True once in `count` draws, on the whole.
    bool oneIn(int count) { return between(1, count) == 1; }

    // Fisher and Yates' shuffle.
    template <typename T> void shuffle(std::vector<T> &items) {
        for (size_t index = items.size(); index > 1; --index) {
            std::swap(items[index - 1],
                      items[static_cast<size_t>(between(0, static_cast<int>(index) - 1))]);
        }
    }

  private:
    std::mt19937 engine_;
};

// The seed QUILLMERE_SEED names, to replay a run, or a new one; either is
// printed on standard error, so that every run's seed can be replayed.
inline std::uint32_t seedForThisRun() {
    const char *replay = std::getenv("QUILLMERE_SEED");
    const std::uint32_t seed =
        replay != nullptr ? static_cast<std::uint32_t>(std::stoul(replay)) : std::random_device{}();
    std::cerr << "seed " << seed << " (replay with QUILLMERE_SEED=" << seed << ")\n";
    return seed;
}
