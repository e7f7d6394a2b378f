// Timing a layer against its raw reference on a shared machine: the two sides run in
// turn, the one that goes first changing every round so that neither always finds the
// other's pages warm, and each side's figure is the median of its rounds. The best of a
// few runs would pick whichever side was lucky; a change in the machine's load falls on
// both sides alike.
#pragma once
#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace bench {

inline double median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline double secondsOf(const std::function<void()>& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

struct Medians {
    double layer = 0;   // seconds
    double raw = 0;
    double ratio() const { return layer / raw; }
};

inline Medians inTurn(int rounds, const std::function<void()>& layer, const std::function<void()>& raw)
{
    std::vector<double> layers, raws;
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
            layers.push_back(secondsOf(layer));
            raws.push_back(secondsOf(raw));
        } else {
            raws.push_back(secondsOf(raw));
            layers.push_back(secondsOf(layer));
        }
    }
    return {median(layers), median(raws)};
}

}  // namespace bench
