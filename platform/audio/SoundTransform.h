#pragma once

namespace platform {

// How loud a channel plays: 0 is silent, 1 is the sound as recorded.
struct SoundTransform {
    double volume = 1;

    bool operator==(const SoundTransform&) const = default;
};

}  // namespace platform
