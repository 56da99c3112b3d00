#include "platform/core/Random.h"

#include <random>

namespace platform {
namespace {
std::mt19937_64& engine() {
    static std::mt19937_64 e{std::random_device{}()};
    return e;
}
}  // namespace

double Random::next() {
    // 53 random bits make every double in [0, 1) equally likely and never 1.
    return double(engine()() >> 11) * (1.0 / 9007199254740992.0);
}

int Random::below(int count) {
    return count > 0 ? int(next() * count) : 0;
}

void Random::seed(std::uint64_t s) {
    engine().seed(s);
}

}  // namespace platform
