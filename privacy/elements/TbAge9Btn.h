#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"
#include "privacy/elements/TbEf.h"

namespace privacy {

// The age keypad with ten digit keys and a backspace ("agebtns9"): up to two digits, an age of
// 1 to 99 is correct, anything else turns the entry red. While it is on the stage the keyboard's
// digits and Backspace work as its keys.
//
// The entry is drawn dark: a pale grey reads as a placeholder, as if nothing had been typed.
class TbAge9Btn : public TbEf {
  public:
    static constexpr std::uint32_t ENTRY_COLOR = 0x3A3A3A;
    static constexpr std::uint32_t WRONG_COLOR = 0xFF0000;

    explicit TbAge9Btn(CtrlEU* interpreter);
    ~TbAge9Btn() override;

    int userAge() const { return _yearUser; }
    int ageAdult() const { return _ageAdult; }
    void setAgeAdult(int age);
    int correctValue() const { return _correctValue; }
    void setCorrectValue(int value) { _correctValue = value; }
    int yearUser() const { return _yearUser; }
    void setYearUser(int value) { _yearUser = value; }
    const std::string& entry() const { return _entry; }
    platform::Sprite* mc() const { return _mc.get(); }

    bool setProperty(std::string_view name, const platform::Value& value) override;
    std::optional<platform::Value> getProperty(std::string_view name) const override;
    platform::DisplayObject* part(std::string_view name) const override;
    void dispose() override;

  protected:
    // The library art of the keypad and the highest key number it may have.
    virtual const char* artName() const { return "McAge9"; }
    virtual int lastKey() const { return 9; }
    // The label of key bN.
    virtual std::string label(int key) const { return std::to_string(key); }
    virtual void keyPressed(const std::string& label);
    virtual void backspace();
    // A digit typed on the keyboard.
    virtual void typed(char digit) { keyPressed(std::string(1, digit)); }
    // Whether the pad shows a key with this label.
    bool hasKey(const std::string& label) const;
    virtual std::string shownEntry() const { return _entry; }
    // Whether the typed number counts as an age.
    virtual bool acceptable(int age) const { return age >= 1 && age <= 99; }
    void update();

    std::string _entry;

  private:
    void build();
    void keyDown(platform::Event& event);
    void stopListening();
    platform::SpritePtr _mc;
    std::vector<std::string> _labels;
    std::weak_ptr<platform::DisplayObject> _stage;
    platform::ListenerId _keyListener = 0;
    platform::TextField* _txtAge = nullptr;
    int _correctValue = 0;
    int _yearUser = -1;
    int _ageAdult = 18;
    platform::ListenerId _addedListener = 0;
};

}  // namespace privacy
