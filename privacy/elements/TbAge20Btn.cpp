/*
 * Adapts the base keypad to whole ages per key, translating between the key label "18+" and the
 * stored entry "18".
 */
#include "privacy/elements/TbAge20Btn.h"

namespace privacy {

std::string TbAge20Btn::label(int key) const {
    int age = 19 - key;
    return age == 18 ? "18+" : std::to_string(age);
}

void TbAge20Btn::keyPressed(const std::string& label) {
    // Two characters are kept, so "18+" is stored as "18", which parses as a number.
    _entry = label.substr(0, 2);
    update();
}

void TbAge20Btn::backspace() {
    _entry.clear();
    update();
}

void TbAge20Btn::typed(char digit) {
    std::string alone(1, digit);
    std::string longer = _entry.size() == 1 ? _entry + alone : std::string();
    auto keyFor = [](const std::string& age) { return age == "18" ? std::string("18+") : age; };
    // After "2", typing "5" finds no key 25 and leaves 5.
    if (!longer.empty() && hasKey(keyFor(longer)))
        keyPressed(keyFor(longer));
    else if (hasKey(keyFor(alone)))
        keyPressed(keyFor(alone));
}

std::string TbAge20Btn::shownEntry() const {
    return _entry == "18" ? "18+" : _entry;
}

}  // namespace privacy
