#pragma once

#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/display/Sprite.h"
#include "privacy/IScriptTarget.h"
#include "privacy/elements/IPopupEnterFramable.h"

namespace privacy {

class CtrlEU;

// The base of every popup element and, alone, the invisible "ctrl" element that only carries
// commands: a start text run at once, a press text run on every touch going down on it, and a
// per-tick text the interpreter runs while the popup is up.
//
// A touch reaches inner keys before it bubbles up here, so the press text already sees the
// answer the touch gave (a new state, age or year).
//
// The interpreter that makes an element hands itself over, and runs the element's commands until
// the element is disposed; an element made on its own (null) runs none.
class TbEf : public platform::Sprite, public IPopupEnterFramable, public IScriptTarget {
  public:
    explicit TbEf(CtrlEU* interpreter);
    ~TbEf() override;

    void dispose() override;
    const std::string& onEf() const override { return _onEf; }
    void setOnEf(std::string commands) override { _onEf = std::move(commands); }

    void setOnStart(const std::string& commands);
    void setOnPress(std::string commands) { _pressFun = std::move(commands); }
    const std::string& onPress() const { return _pressFun; }
    bool clicked() const { return _clicked; }
    void setClicked(bool clicked) { _clicked = clicked; }

    bool setProperty(std::string_view name, const platform::Value& value) override;
    std::optional<platform::Value> getProperty(std::string_view name) const override;
    platform::DisplayObject* part(std::string_view) const override { return nullptr; }

  protected:
    CtrlEU* interpreter() const { return _interpreter; }

  private:
    void pressed();

    CtrlEU* _interpreter;
    bool _clicked = false;
    std::string _onEf;
    std::string _pressFun;
    platform::ListenerId _downListener = 0;
    bool _disposed = false;
};

}  // namespace privacy
