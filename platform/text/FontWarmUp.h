#pragma once

#include <thread>

namespace platform {

// Reads the machine's font configuration on a thread of its own: fontconfig's first
// initialisation reads every configuration file and font cache, and the first text laid out
// would otherwise wait for it. Made before the window opens, it is done by the time the game
// lays out its first text. Only the global configuration is touched, which fontconfig builds
// once however many threads ask for it; the object waits for its thread when it goes.
class FontWarmUp {
  public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

  private:
    std::thread _reader;
};

}  // namespace platform
