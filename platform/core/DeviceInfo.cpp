#include "platform/core/DeviceInfo.h"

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
    info.language = languageFromLocale(loc ? loc : "");
    std::setlocale(LC_MESSAGES, "C");
    return info;
}

std::string DeviceInfo::languageFromLocale(const std::string& locale) {
    std::string lang = locale.substr(0, locale.find_first_of(".@"));
    if (lang.empty() || lang == "C" || lang == "POSIX") return "en";
    for (char& c : lang)
        if (c == '_') c = '-';
    return lang;
}

}  // namespace platform
