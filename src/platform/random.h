// The one random source of the program: seeded once from the clock, uniform whole numbers.
// Tests inject their own source.
#pragma once

#include <functional>

namespace platform {

class Random {
public:
    // A number in [0, 1).
    static double next();
    // A whole number in 1..n, each with the same chance: floor(n * r) + 1.
    static int uniform(int n);
    // Replaces the source (tests); an empty function restores the clock-seeded generator.
    static void set_source(std::function<double()> source);
};

}  // namespace platform
