// The random numbers of Randomize and Rnd, which tests may seed or replace.
#pragma once
#include <cstdint>
#include <functional>

namespace core {

// Randomize and Rnd: a value in [0, 1). Tests may seed or replace the source.
void randomize();
void randomize(uint64_t seed);
double rnd();
void setRandomSource(std::function<double()> source);

}  // namespace core
