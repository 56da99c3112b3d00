#pragma once

// Test double of the consent script interpreter, used only until the real one is in the tree
// (CMakeLists.txt switches it off by itself then). It carries the public operations the
// controller and the start-up call, and just enough of the language for their tests: the
// start commands' assignments and goto=game, the consent button's scale, typed values, the
// store "tbEU" and the report.

#include <memory>
#include <string>

#include "platform/Sprite.h"
#include "platform/Value.h"
#include "platform/WebLoader.h"

namespace privacy {

class CtrlEU : public platform::Sprite {
  public:
    static CtrlEU* INS;

    explicit CtrlEU(bool loadPrev = true);
    ~CtrlEU() override;

    platform::SpritePtr btnMainPrivacy;
    platform::SpritePtr btnMainConsent;
    std::string defaultSettingsData;
    double aspectStageWH = 1;
    platform::Value::Map dicVal;

    void parse(const std::string& text);
    void parseCmdList(const std::string& text);
    platform::Value getVal(const std::string& name) const;
    void setVal(const std::string& name, const platform::Value& value);
    void makeCallbackToServer(bool checkCallBackVar = true);

    // What the double saw, for the tests' eyes only.
    int parseCount = 0;
    std::string lastParsed;
    std::string shownPopup;

  private:
    void endFlow();
    void save();

    std::unique_ptr<platform::WebLoader> _report;
};

}  // namespace privacy
