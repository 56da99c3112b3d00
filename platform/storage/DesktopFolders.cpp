/*
 * Works out folder paths from the environment and the application id by joining names, and creates
 * none of them. home() supplies the fallback for dataHome(), on which the application's folder
 * and, through makerFolder, both shared folders are built.
 */
#include "platform/storage/DesktopFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace fs = std::filesystem;

namespace platform {
namespace {

// Unset and empty variables both come back as an empty string, so callers have one case to test.
std::string environment(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

fs::path absoluteOr(const std::string& value, const fs::path& fallback) {
    fs::path p(value);
    return !value.empty() && p.is_absolute() ? p : fallback;
}

fs::path makerFolder(std::string_view applicationId) {
    return DesktopFolders::dataHome() / DesktopFolders::makerOf(applicationId);
}

}  // namespace

fs::path DesktopFolders::home() {
    std::string home = environment("HOME");
    if (!home.empty()) return home;
    // The path returned is a copy, so it does not depend on the record getpwuid keeps in its own
    // storage.
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return fs::temp_directory_path();
}

fs::path DesktopFolders::dataHome() {
    return absoluteOr(environment("XDG_DATA_HOME"), home() / ".local" / "share");
}

std::string DesktopFolders::makerOf(std::string_view applicationId) {
    std::size_t dot = applicationId.rfind('.');
    // An id such as ".stable" is kept whole: cutting at its leading dot would give an empty maker,
    // and makerFolder would then be the data home itself.
    if (dot == std::string_view::npos || dot == 0) return std::string(applicationId);
    return std::string(applicationId.substr(0, dot));
}

fs::path DesktopFolders::application(std::string_view applicationId) {
    return dataHome() / std::string(applicationId);
}

fs::path DesktopFolders::sharedDocuments(std::string_view applicationId) {
    return makerFolder(applicationId) / "documents";
}

fs::path DesktopFolders::sharedHome(std::string_view applicationId) {
    return makerFolder(applicationId) / "home";
}

fs::path DesktopFolders::earlierDocuments() {
    return absoluteOr(environment("XDG_DOCUMENTS_DIR"), home() / "Documents");
}

}  // namespace platform
