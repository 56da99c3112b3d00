// The game's dictionary as the game sees it: made once at start-up, then asked for texts.
#pragma once

#include <string>

namespace game {

class Dictionary {
  public:
    virtual ~Dictionary() = default;

    virtual void createDictionary() = 0;
    // The text of `key` in the player's language; the key itself when there is none.
    virtual std::string locText(const std::string& key) = 0;
};

}  // namespace game
