// The user's pictures folder as the desktop names it: XDG_PICTURES_DIR of the user directories
// file (user-dirs.dirs in the configuration home), read through GLib's user special
// directories, never guessed from an environment variable or a folder name.
#pragma once

#include <filesystem>

namespace platform {

class PicturesFolder {
  public:
    // The named folder, made when the desktop names one that does not exist yet (a fresh
    // account whose file was written before its folders); the home folder when none is named,
    // as the desktop's own xdg-user-dir answers. The file is read again at every call, so a
    // change made while the game runs is followed. A named folder that cannot be made is
    // returned all the same (logged): a save there fails instead of going somewhere unasked.
    static std::filesystem::path find();
};

}  // namespace platform
