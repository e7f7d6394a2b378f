// Randomize and Rnd over one seeded engine, or a source a test has set.
#include "core/random_source.h"
#include <chrono>
#include <random>
#include <unistd.h>

namespace core {

namespace {
std::mt19937_64& engine() { static std::mt19937_64 e(0x746f6c76616e65ULL); return e; }
std::function<double()>& randomSource() { static std::function<double()> f; return f; }
}

void randomize() {
    auto t = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    engine().seed(uint64_t(t) ^ (uint64_t(::getpid()) << 32));
}

void randomize(uint64_t seed) { engine().seed(seed); }

double rnd() {
    if (randomSource()) return randomSource()();
    return double(engine()() >> 11) * 0x1.0p-53;
}

void setRandomSource(std::function<double()> source) { randomSource() = std::move(source); }

}  // namespace core
