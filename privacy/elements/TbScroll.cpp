/*
 * Lets the player pick a birth year by dragging, holding a button or turning the wheel. Nothing is
 * built until the element reaches the stage; build then loads the art, adds the listeners and sets
 * the starting year. Pointer listeners set _pointer, and tick turns that state into further steps
 * once a frame. Steps from all these sources go through move, which limits the year and redraws
 * the text.
 */
#include "privacy/elements/TbScroll.h"

#include "platform/app/Application.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Stage.h"
#include "platform/library/Library.h"
#include "privacy/ScriptProperties.h"

namespace privacy {
using platform::Event;
using platform::PointerEvent;
using platform::Value;

int TbScroll::currentYear() {
    return platform::Application::instance().calendarYear();
}

TbScroll::TbScroll(CtrlEU* interpreter) : TbEf(interpreter) {
    _addedListener = addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { build(); });
}

TbScroll::~TbScroll() {
    // The stage may outlive the element and its listener captures this, so it has to go even when
    // dispose was never called.
    stopListening();
}

void TbScroll::build() {
    if (_mc) return;
    removeEventListener(_addedListener);
    _mc = platform::Application::instance().service<platform::Library>().createSprite("McScroll");
    if (!_mc) return;
    _mc->setName("mc");
    _mc->stop();
    addChild(_mc);
    _txt = dynamic_cast<platform::TextField*>(_mc->getChildByName("txt"));
    _tickListener = addEventListener(Event::ENTER_FRAME, [this](Event&) { tick(); });
    // The buttons' own listeners run first (the touch bubbles up from them), so a touch on a
    // button is not also taken as the start of a drag.
    _downListener = addEventListener(PointerEvent::MOUSE_DOWN, [this](Event&) { pressedOn(); });
    // A notch of the wheel is one year, away from the player an earlier one, like btnUp.
    _wheelListener = addEventListener(PointerEvent::MOUSE_WHEEL, [this](Event& e) {
        e.stopPropagation();
        double delta = static_cast<PointerEvent&>(e).delta();
        if (delta != 0) move(delta > 0 ? -1 : 1);
    });
    if (platform::Stage* stage = this->stage()) {
        // The release is heard on the stage because the finger may have left the scroller by then.
        // The weak pointer lets stopListening reach that stage after the element has been taken
        // off it, without keeping it alive.
        _stage = stage->shared_from_this();
        _stageUpListener =
            stage->addEventListener(PointerEvent::MOUSE_UP, [this](Event&) { released(); });
    }
    if (auto* up = _mc->getChildByName("btnUp")) {
        up->addEventListener(PointerEvent::MOUSE_DOWN, [this](Event&) {
            // The touch steps at once; tick then adds BUTTON_SPEED a frame and repeats the step
            // when the sum passes SENSITIVITY: at 3 a frame, that is 24 on the eighth tick.
            _accumulator = 0;
            _pointer = Pointer::UpHeld;
            move(-1);
        });
    }
    if (auto* down = _mc->getChildByName("btnDown")) {
        down->addEventListener(PointerEvent::MOUSE_DOWN, [this](Event&) {
            _accumulator = 0;
            _pointer = Pointer::DownHeld;
            move(1);
        });
    }
    // The start replaces a year written earlier but keeps a written adult age: with 2024 and 18 it
    // is 2006.
    _yearMax = currentYear();
    _yearUser = _yearMax - _ageAdult;
    draw(true);
}

void TbScroll::draw(bool firstStart) {
    if (!_txt) return;
    std::string lines;
    // At the start no year is in the middle: for 2006 the rows are 2006, dashes, 2007. A first
    // step either way brings one of them to the middle.
    if (firstStart) {
        lines = std::to_string(_yearUser) + "\n---\n" + std::to_string(_yearUser + 1) + "\n";
    } else {
        lines = std::to_string(_yearUser - 1) + "\n" + std::to_string(_yearUser) + "\n" +
                (_yearUser + 1 > _yearMax ? std::string() : std::to_string(_yearUser + 1)) + "\n";
    }
    _txt->setText(lines);
}

void TbScroll::move(int shift) {
    // The first step up moves the row already showing 2006 to the middle, so the year must not
    // change; a first step down takes 2007, one more, as usual.
    if (!_yearMoved && shift == -1) shift = 0;
    _yearMoved = true;
    // Far below any birth year, but keeps the arithmetic clear of overflow.
    _yearUser = std::clamp(_yearUser + shift, -1000000, _yearMax);
    draw(false);
}

void TbScroll::pressedOn() {
    if (_pointer != Pointer::Idle) return;
    _pointer = Pointer::Dragging;
    _accumulator = 0;
    if (platform::Stage* stage = this->stage()) _reference = stage->mouseY();
}

void TbScroll::tick() {
    if (_pointer == Pointer::Idle) return;
    platform::Stage* stage = this->stage();
    double pointerY = stage ? stage->mouseY() : _reference;
    // The distance is added again each tick, so a finger farther away steps sooner. Held 10 above
    // the reference it gives 10, 20, 30 and steps to an earlier year on the third tick; the
    // reference then moves to the finger, which must move again to cause another step.
    if (_pointer == Pointer::Dragging) _accumulator += _reference - pointerY;
    if (_pointer == Pointer::UpHeld) _accumulator += BUTTON_SPEED;
    if (_pointer == Pointer::DownHeld) _accumulator -= BUTTON_SPEED;
    if (_accumulator > SENSITIVITY) {
        _accumulator = 0;
        _reference = pointerY;
        move(-1);
    } else if (_accumulator < -SENSITIVITY) {
        _accumulator = 0;
        _reference = pointerY;
        move(1);
    }
}

void TbScroll::setAgeAdult(int age) {
    _ageAdult = std::clamp(age, -1000000, 1000000);
    _yearUser = _yearMax - _ageAdult;
    draw(true);
}

void TbScroll::setYearUser(int year) {
    _yearUser = std::clamp(year, -1000000, 1000000);
    draw(false);
}

void TbScroll::stopListening() {
    if (auto stage = _stage.lock()) stage->removeEventListener(_stageUpListener);
    _stage.reset();
    removeEventListener(_tickListener);
    removeEventListener(_downListener);
    removeEventListener(_wheelListener);
    removeEventListener(_addedListener);
}

void TbScroll::dispose() {
    stopListening();
    _pointer = Pointer::Idle;
    TbEf::dispose();
}

bool TbScroll::setProperty(std::string_view name, const Value& value) {
    if (name == "ageAdult") {
        setAgeAdult(ScriptProperties::asInt(value));
    } else if (name == "yearMoved") {
        setYearMoved(ScriptProperties::asBool(value));
    } else if (name == "yearUser") {
        setYearUser(ScriptProperties::asInt(value));
    } else {
        return TbEf::setProperty(name, value);
    }
    return true;
}

std::optional<Value> TbScroll::getProperty(std::string_view name) const {
    if (name == "ageAdult") return Value(_ageAdult);
    if (name == "userAge") return Value(userAge());
    if (name == "yearMoved") return Value(_yearMoved);
    if (name == "yearUser") return Value(_yearUser);
    return TbEf::getProperty(name);
}

platform::DisplayObject* TbScroll::part(std::string_view name) const {
    return name == "mc" ? _mc.get() : nullptr;
}

}  // namespace privacy
