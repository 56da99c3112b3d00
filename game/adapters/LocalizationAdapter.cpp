// The game's dictionary of this build over LocalizationGAMETITLE.
#include "game/adapters/LocalizationAdapter.h"

#include "localization/LocalizationGAMETITLE.h"

namespace game {

void LocalizationAdapter::createDictionary() {
    LocalizationGAMETITLE::INS();
}

std::string LocalizationAdapter::locText(const std::string& key) {
    return LocalizationGAMETITLE::INS().getTxt(key).value_or(key);
}

}  // namespace game
