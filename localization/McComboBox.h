#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "localization/LocLanguage.h"
#include "platform/core/EventDispatcher.h"
#include "platform/display/Sprite.h"

namespace platform {
class Library;
class TextField;
}  // namespace platform

class Localization;

// The language picker: the current language's flag and name, and above it a popup of language
// buttons that fades in while the pointer is over the picker and out when it leaves. Tapping a
// button applies its language. The art comes from the symbol library ("McComboBox" with a
// `flag` and a `txt`, poses 1 closed and 2 open; "McLangButton" with a `txt`, a `msk` tap area
// and a `flag`; "McFlag" with one pose per flag label and "gg" for a flag nobody drew); without
// the art, plain stand-ins keep the picker working.
class McComboBox : public platform::Sprite {
  public:
    using Apply = std::function<void(const LocLanguage&)>;

    McComboBox(Localization& localization, Apply apply, int flagColumnNum,
               std::string_view alignment);
    ~McComboBox() override;

    // A button for the language, beneath the buttons added before; the language must outlive
    // the picker. Its name is fitted to the button when the popup first opens: the names are
    // written in their own scripts, whose fonts (the CJK ones some megabytes) no screen loads
    // before someone looks for another language.
    void addLanguage(std::shared_ptr<const LocLanguage> language);
    // The picker's flag and name show the language.
    void redrawChosenLang(const LocLanguage& language);
    // This picker when it offers a choice (two languages or more), else null.
    McComboBox* INS();

    platform::Sprite& art() { return *_art; }
    platform::DisplayContainer& popup() { return *_popup; }
    platform::TextField* field() const { return _txt; }
    platform::Sprite* flag() const { return _flag; }
    const std::vector<platform::SpritePtr>& buttons() const { return _buttons; }
    bool popupWanted() const { return _wanted; }

    // The dictionary is going away while the picker may still be shown: from now on the picker
    // applies and fits nothing.
    void detach();

  private:
    void tick();
    // Fits the names of the buttons that wait for it.
    void fitNames();
    void hidePopup();
    platform::SpritePtr makeButton();
    platform::SpritePtr makeFlag();
    // Shows the flag of `iconLabel`; false when the flag art has no such pose.
    static bool showFlag(platform::Sprite& flag, const std::string& iconLabel);

    platform::Library& _library;
    Localization* _localization;
    Apply _apply;
    int _columns;
    bool _centred;
    platform::SpritePtr _art;
    std::shared_ptr<platform::Sprite> _popup;
    platform::TextField* _txt = nullptr;
    platform::Sprite* _flag = nullptr;
    std::vector<platform::SpritePtr> _buttons;
    std::vector<std::shared_ptr<const LocLanguage>> _languages;
    // Buttons whose name is not fitted yet, the first added first.
    std::vector<std::pair<platform::TextField*, std::string>> _unfitted;
    bool _wanted = false;
};
