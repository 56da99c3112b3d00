// Where a Linux desktop keeps an application's files, after the XDG base directories: the
// application's own folder and the maker's shared one under the data home, never the user's
// documents or home folder themselves.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class DesktopFolders {
  public:
    // $HOME, else the password database's home, else the temporary folder.
    static std::filesystem::path home();
    // $XDG_DATA_HOME when it is absolute (the base directories ignore a relative one), else
    // ~/.local/share.
    static std::filesystem::path dataHome();

    // The maker of an application id: "com.quillmoor.horsestable" is made by "com.quillmoor".
    // An id without a dot is its own maker.
    static std::string makerOf(std::string_view applicationId);
    // The application's private folder: <data home>/<application id>.
    static std::filesystem::path application(std::string_view applicationId);
    // What a phone shares between the maker's games lies in the maker's folder, one for every
    // game of that maker on the account: <data home>/<maker>/documents for the shared documents
    // folder and <data home>/<maker>/home for the user folder.
    static std::filesystem::path sharedDocuments(std::string_view applicationId);
    static std::filesystem::path sharedHome(std::string_view applicationId);

    // Where builds before these rules kept the shared documents: $XDG_DOCUMENTS_DIR when it is
    // absolute, else ~/Documents. Only read, to move what they left there.
    static std::filesystem::path earlierDocuments();
};

}  // namespace platform
