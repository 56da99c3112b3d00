#pragma once

#include <memory>

#include "platform/core/EventDispatcher.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"
#include "privacy/elements/TbEf.h"

namespace privacy {

// The birth-year scroller ("scroll"): three years in a column, the middle one chosen. Dragging
// keeps scrolling while the finger stays away from where the last step happened, faster the
// farther it is; holding "btnUp" or "btnDown" repeats a step every few ticks, and each notch
// of the mouse wheel is a step. The first upward step only confirms the year already shown.
class TbScroll : public TbEf {
  public:
    static constexpr int SENSITIVITY = 21;
    static constexpr int BUTTON_SPEED = 3;

    explicit TbScroll(CtrlEU* interpreter);
    ~TbScroll() override;

    int userAge() const { return _yearMax - _yearUser; }
    int ageAdult() const { return _ageAdult; }
    void setAgeAdult(int age);
    bool yearMoved() const { return _yearMoved; }
    void setYearMoved(bool moved) { _yearMoved = moved; }
    int yearUser() const { return _yearUser; }
    void setYearUser(int year);
    int yearMax() const { return _yearMax; }
    platform::Sprite* mc() const { return _mc.get(); }
    // Shifts the chosen year; see the class comment for the first step.
    void move(int shift);

    void dispose() override;
    bool setProperty(std::string_view name, const platform::Value& value) override;
    std::optional<platform::Value> getProperty(std::string_view name) const override;
    platform::DisplayObject* part(std::string_view name) const override;

    // The calendar year of the running application's clock (a fixed date on the headless
    // backend of the tests).
    static int currentYear();

  private:
    enum class Pointer { Idle, Dragging, UpHeld, DownHeld };
    void build();
    void draw(bool firstStart);
    void tick();
    void pressedOn();
    void released() { _pointer = Pointer::Idle; }
    void stopListening();

    platform::SpritePtr _mc;
    platform::TextField* _txt = nullptr;
    bool _yearMoved = false;
    int _yearUser = -1;
    int _ageAdult = 18;
    int _yearMax = 0;
    Pointer _pointer = Pointer::Idle;
    double _reference = 0;
    double _accumulator = 0;
    platform::ListenerId _addedListener = 0;
    platform::ListenerId _tickListener = 0;
    platform::ListenerId _downListener = 0;
    platform::ListenerId _wheelListener = 0;
    platform::ListenerId _stageUpListener = 0;
    std::weak_ptr<platform::DisplayObject> _stage;
};

}  // namespace privacy
