/*
 * Builds an age keypad once it reaches the stage and turns presses into an entry, an age and a
 * correctness flag. Pointer presses and keyboard digits both lead to the virtual key handlers,
 * which here edit the entry and call update to derive the rest. Subclasses change the art, labels
 * and accepted ages through the other virtual methods. The keyboard listener sits on the stage and
 * not on the pad, so it has to be removed separately.
 */
#include "privacy/elements/TbAge9Btn.h"

#include <algorithm>

#include "platform/app/Application.h"
#include "platform/display/KeyEvent.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Stage.h"
#include "platform/library/Library.h"
#include "privacy/ScriptProperties.h"
#include "privacy/ScriptValue.h"

namespace privacy {
using platform::Event;
using platform::Value;

// Building cannot happen here: the stage is not known yet, and virtual calls from a base
// constructor would not reach a subclass's artName, lastKey or label.
TbAge9Btn::TbAge9Btn(CtrlEU* interpreter) : TbEf(interpreter) {
    _addedListener = addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { build(); });
}

// The stage's listener captures this object and must not remain after it.
TbAge9Btn::~TbAge9Btn() {
    stopListening();
}

// The weak pointer covers a stage that is already gone, and clearing it makes a second call
// harmless, as when the destructor follows dispose.
void TbAge9Btn::stopListening() {
    if (auto stage = _stage.lock()) stage->removeEventListener(_keyListener);
    _stage.reset();
    _keyListener = 0;
}

// Compares whole labels and finds nothing before build has filled the list.
bool TbAge9Btn::hasKey(const std::string& label) const {
    return std::find(_labels.begin(), _labels.end(), label) != _labels.end();
}

void TbAge9Btn::keyDown(Event& event) {
    // Only the pad the player sees takes the keys.
    if (!stage() || !visible()) return;
    // The cast relies on this handler being registered for KEY_DOWN alone.
    auto& key = static_cast<platform::KeyEvent&>(event);
    if (key.keyCode() == platform::Keyboard::BACKSPACE) return backspace();
    unsigned c = key.charCode();
    if (c >= '0' && c <= '9') typed(char(c));
}

void TbAge9Btn::build() {
    if (_mc) return;
    // Removed before the art is created, so if the art is missing the pad stays empty and a later
    // return to the stage does not try again.
    removeEventListener(_addedListener);
    _mc = platform::Application::instance().service<platform::Library>().createSprite(artName());
    if (!_mc) return;
    _mc->setName("mc");
    _mc->stop();
    addChild(_mc);
    _txtAge = dynamic_cast<platform::TextField*>(_mc->getChildByName("txt_age"));
    for (int key = lastKey(); key >= 0; --key) {
        auto* button = dynamic_cast<platform::DisplayContainer*>(
            _mc->getChildByName("b" + std::to_string(key)));
        // lastKey is an upper bound: numbers the art lacks are skipped and do not enter the label
        // list.
        if (!button) continue;
        if (auto* sprite = dynamic_cast<platform::Sprite*>(button)) sprite->stop();
        std::string text = label(key);
        _labels.push_back(text);
        if (auto* txt = dynamic_cast<platform::TextField*>(button->getChildByName("txt"))) {
            txt->setText(text);
            txt->setMouseEnabled(false);
        }
        // The label is captured by copy because the local text ends with this pass of the loop.
        button->addEventListener(platform::PointerEvent::MOUSE_DOWN,
                                 [this, text](Event&) { keyPressed(text); });
    }
    if (auto* back = dynamic_cast<platform::DisplayContainer*>(_mc->getChildByName("bb"))) {
        if (auto* sprite = dynamic_cast<platform::Sprite*>(back)) sprite->stop();
        if (auto* txt = dynamic_cast<platform::TextField*>(back->getChildByName("txt"))) {
            txt->setText("\u2190");
            txt->setMouseEnabled(false);
        }
        back->addEventListener(platform::PointerEvent::MOUSE_DOWN, [this](Event&) { backspace(); });
    }
    if (platform::Stage* stage = this->stage()) {
        _stage = stage->shared_from_this();
        _keyListener =
            stage->addEventListener(platform::KeyEvent::KEY_DOWN, [this](Event& e) { keyDown(e); });
    }
    update();
}

// A third digit is ignored; "1" then "5" makes "15".
void TbAge9Btn::keyPressed(const std::string& label) {
    if (_entry.size() >= 2) return;
    _entry += label;
    update();
}

void TbAge9Btn::backspace() {
    if (!_entry.empty()) _entry.pop_back();
    update();
}

// Recomputes age, colour and flag from the entry, overwriting values a script set for yearUser or
// correctValue. An empty entry gives age 0 and flag 0 but is not marked red. With this class's
// range, "0" turns red and "15" sets the flag to 1.
void TbAge9Btn::update() {
    _yearUser = _entry.empty() ? 0 : ScriptValue::toInt32(ScriptValue::parseNumber(_entry));
    if (_txtAge) {
        _txtAge->setText(shownEntry());
        _txtAge->setTextColor(ENTRY_COLOR);
    }
    _correctValue = 0;
    if (_entry.empty()) return;
    if (!acceptable(_yearUser)) {
        if (_txtAge) _txtAge->setTextColor(WRONG_COLOR);
        return;
    }
    _correctValue = 1;
}

// The update also resets yearUser and correctValue from the entry, so a script that sets those
// must do so after ageAdult.
void TbAge9Btn::setAgeAdult(int age) {
    _ageAdult = age;
    update();
}

void TbAge9Btn::dispose() {
    removeEventListener(_addedListener);
    stopListening();
    TbEf::dispose();
}

bool TbAge9Btn::setProperty(std::string_view name, const Value& value) {
    if (name == "ageAdult") {
        setAgeAdult(ScriptProperties::asInt(value));
    } else if (name == "correctValue") {
        setCorrectValue(ScriptProperties::asInt(value));
    } else if (name == "yearUser") {
        setYearUser(ScriptProperties::asInt(value));
    } else {
        return TbEf::setProperty(name, value);
    }
    return true;
}

// userAge and yearUser read the same field, but only yearUser is handled by setProperty here.
std::optional<Value> TbAge9Btn::getProperty(std::string_view name) const {
    if (name == "ageAdult") return Value(_ageAdult);
    if (name == "userAge") return Value(userAge());
    if (name == "correctValue") return Value(_correctValue);
    if (name == "yearUser") return Value(_yearUser);
    return TbEf::getProperty(name);
}

// Null until build has created the art; the pad keeps ownership.
platform::DisplayObject* TbAge9Btn::part(std::string_view name) const {
    return name == "mc" ? _mc.get() : nullptr;
}

}  // namespace privacy
