// Where the game's assets (the symbol library, its art, the sounds) lie: beside the program, in
// the data folder of an installation (`cmake --install`), or else in the source tree it was
// built from.
#pragma once

#include <filesystem>

namespace platform {

class AssetsFolder {
  public:
    // The first of: "assets" beside the executable; the installed assets relative to the
    // executable's folder; the source tree's "assets".
    static std::filesystem::path find();
};

}  // namespace platform
