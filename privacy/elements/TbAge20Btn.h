#pragma once

#include "privacy/elements/TbAge9Btn.h"

namespace privacy {

// The age keypad with one key per age ("agebtns20"): key bN is the age 19 - N, the key 18 reads
// "18+", a key replaces the entry and the backspace clears it. An age of 0 is not accepted.
// Typed on the keyboard, a digit after one digit makes a two-digit age when the pad has that key
// ("1" then "5" is 15), and otherwise starts afresh.
class TbAge20Btn : public TbAge9Btn {
  public:
    using TbAge9Btn::TbAge9Btn;

  protected:
    const char* artName() const override { return "McAge20"; }
    int lastKey() const override { return 19; }
    std::string label(int key) const override;
    void keyPressed(const std::string& label) override;
    void backspace() override;
    void typed(char digit) override;
    std::string shownEntry() const override;
    bool acceptable(int age) const override { return age >= 1 && age <= 99; }
};

}  // namespace privacy
