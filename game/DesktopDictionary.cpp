// The game's dictionary of this build over LocalizationGAMETITLE.
#include "game/DesktopDictionary.h"

#include "localization/LocalizationGAMETITLE.h"

namespace game {

void DesktopDictionary::createDictionary() {
    LocalizationGAMETITLE::INS();
}

std::string DesktopDictionary::locText(const std::string& key) {
    return LocalizationGAMETITLE::INS().getTxt(key).value_or(key);
}

}  // namespace game
