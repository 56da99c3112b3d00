#pragma once

#include <cstdint>

namespace platform {

// The one source of chance for the game: uniform numbers in [0, 1). Tests seed it to make a
// run repeatable.
class Random {
  public:
    static double next();
    // A whole number from 0 to count - 1 (0 when count is not positive).
    static int below(int count);
    static void seed(std::uint64_t seed);
};

}  // namespace platform
