#include "platform/DeviceInfo.h"

#include <clocale>
#include <fstream>

namespace platform {

DeviceInfo DeviceInfo::fromSystem() {
    DeviceInfo info;
    std::ifstream vendor("/sys/class/dmi/id/sys_vendor");
    if (!std::getline(vendor, info.manufacturer) || info.manufacturer.empty())
        info.manufacturer = "Linux";
    // The user's locale ("de_DE.UTF-8") gives the language; "C" and "POSIX" mean none was set.
    const char* loc = std::setlocale(LC_MESSAGES, "");
    std::string name = loc ? loc : "";
    std::setlocale(LC_MESSAGES, "C");
    std::string lang = name.substr(0, name.find_first_of(".@"));
    if (lang.empty() || lang == "C" || lang == "POSIX") lang = "en";
    for (char& c : lang)
        if (c == '_') c = '-';
    info.language = lang;
    return info;
}

}  // namespace platform
