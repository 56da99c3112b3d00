/*
 * Resolves the pictures folder through GLib and hands back a path even when making the folder
 * fails.
 */
#include "platform/extensions/PicturesFolder.h"

#include <glib.h>

#include <string>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace platform {

fs::path PicturesFolder::find() {
    // GLib caches these paths, so without the reload a later change would go unseen.
    g_reload_user_special_dirs_cache();
    const gchar* named = g_get_user_special_dir(G_USER_DIRECTORY_PICTURES);
    if (!named || !*named) return g_get_home_dir();
    const fs::path folder(named);
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return folder;
    // False can come without an error, so the reason is logged only when ec is set.
    if (fs::create_directories(folder, ec))
        Log::line("[Platform] PicturesFolder: made the pictures folder " + folder.string());
    else
        Log::line("[Platform] PicturesFolder: cannot make the pictures folder " + folder.string() +
                  (ec ? ": " + ec.message() : std::string()));
    return folder;
}

}  // namespace platform
