#pragma once

#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"
#include "privacy/elements/TbEf.h"

namespace privacy {

// The parents' task ("prtask"): a small sum with six answer keys, one of which is sure to show
// the result. Version 1 asks for a product, version 2 for the missing number of a difference.
// A wrong answer makes a new task until `errorMax` wrong answers have been given.
//
// `state`: -1 no answer yet, 1 solved, 2 wrong but may try again, 3 failed.
class TbParentsTask : public TbEf {
  public:
    explicit TbParentsTask(CtrlEU* interpreter);

    int state() const { return _state; }
    int result() const { return _result; }
    int errorK() const { return _errorK; }
    int errorMax() const { return _errorMax; }
    int version() const { return _version; }
    // 1 or 2 selects that version; every write makes a new task.
    void setVersion(int version);
    platform::Sprite* mc() const { return _mc.get(); }
    // Judges an answer as a touch on a key showing `answer` would.
    void answer(int answer);

    void dispose() override;
    bool setProperty(std::string_view name, const platform::Value& value) override;
    std::optional<platform::Value> getProperty(std::string_view name) const override;
    platform::DisplayObject* part(std::string_view name) const override;

  private:
    void makeTask();
    void touched(platform::Event& event);
    platform::TextField* field(const char* name) const;
    // The text field of answer key bN, or null when the art lacks it.
    platform::TextField* keyField(int key) const;

    platform::SpritePtr _mc;
    int _state = -1;
    int _result = 0;
    int _errorK = 0;
    int _errorMax = 2;
    int _version = 1;
    platform::ListenerId _touchListener = 0;
};

}  // namespace privacy
