// The game's dictionary of this build: LocalizationGAMETITLE, which falls back to its reserve
// texts when a dictionary file is missing.
#pragma once

#include "game/Dictionary.h"

namespace game {

class LocalizationAdapter : public Dictionary {
  public:
    void createDictionary() override;
    std::string locText(const std::string& key) override;
};

}  // namespace game
