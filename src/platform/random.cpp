/*
 * Numbers come from an injected function when one is set, otherwise from a generator seeded at its
 * first use, and uniform() builds its whole numbers on next().
 */
#include "platform/random.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

namespace platform {

namespace {

std::function<double()>& injected() {
    static std::function<double()> f;
    return f;
}

std::mt19937_64& generator() {
    static std::mt19937_64 g(
        static_cast<unsigned long long>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    return g;
}

}  // namespace

double Random::next() {
    // An injected 1.0 becomes the largest double below 1, so uniform(n) cannot exceed n.
    if (injected()) return std::clamp(injected()(), 0.0, std::nextafter(1.0, 0.0));
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator());
}

int Random::uniform(int n) {
    if (n <= 1) return 1;
    return std::min(n, static_cast<int>(std::floor(n * next())) + 1);
}

void Random::set_source(std::function<double()> source) { injected() = std::move(source); }

}  // namespace platform
