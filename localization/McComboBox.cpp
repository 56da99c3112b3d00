/*
 * Shows the chosen language as a flag and a name, and opens a popup of language buttons while the
 * pointer is over it. addLanguage builds and places one button per language; a click hands that
 * language to the callback from the constructor, and the face changes only when redrawChosenLang
 * is called. The roll-over and roll-out listeners merely set _wanted, and tick, run on every
 * frame, fades the popup accordingly. Texts are fitted through the Localization object until
 * detach cuts that link.
 */
#include "localization/McComboBox.h"

#include <algorithm>

#include "localization/Localization.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Stage.h"
#include "platform/library/Library.h"
#include "platform/text/TextField.h"

namespace {

constexpr std::string_view TAG = "[Localization v1.73] ";
// The popup's layout is made for a picker of this width.
constexpr double PICKER_WIDTH = 150;
constexpr double FIRST_ROW_Y = -26;
constexpr double ROW_HEIGHT = 23;
constexpr double FADE_STEP = 0.5;

// Returns null for a class the library lacks, which lets the callers draw a plain replacement.
platform::SpritePtr fromLibrary(platform::Library& library, const std::string& className) {
    if (!library.has(className)) return nullptr;
    return library.createSprite(className);
}

// The field is named "txt" because the picker finds its parts by name, whether they come from the
// library or are drawn here.
std::shared_ptr<platform::TextField> standInField(double width, double height, double size) {
    auto field = std::make_shared<platform::TextField>();
    field->setName("txt");
    platform::TextFormat f;
    f.size = size;
    f.color = 0x5A3A1E;
    field->setDefaultTextFormat(f);
    field->setBoxSize(width, height);
    return field;
}

}  // namespace

// The column count is raised to at least 1, since addLanguage divides by it. Any alignment other
// than MENU_ALIGNMENT_CENTER places the buttons from the left edge.
McComboBox::McComboBox(Localization& localization, Apply apply, int flagColumnNum,
                       std::string_view alignment)
    : _library(localization.app().service<platform::Library>()),
      _localization(&localization),
      _apply(std::move(apply)),
      _columns(std::max(flagColumnNum, 1)),
      _centred(alignment == Localization::MENU_ALIGNMENT_CENTER) {
    _art = fromLibrary(_library, "McComboBox");
    if (!_art) {
        platform::Log::line(std::string(TAG) + "picker art McComboBox is missing; plain picker");
        _art = std::make_shared<platform::Sprite>();
        _art->graphics().beginFill(0xFFF4D6);
        _art->graphics().drawRoundRect(0, 0, PICKER_WIDTH, 26, 8);
        auto flag = makeFlag();
        flag->setPosition(4, 3);
        _art->addChild(flag);
        auto txt = standInField(112, 26, 20);
        txt->setX(36);
        _art->addChild(txt);
    }
    _art->setName("art");
    _art->stop();
    _art->gotoAndStop(1);
    addChild(_art);
    // The cast gives null both for a missing part and for one of another type; later code checks
    // each pointer and works with what is there.
    _txt = dynamic_cast<platform::TextField*>(_art->getChildByName("txt"));
    _flag = dynamic_cast<platform::Sprite*>(_art->getChildByName("flag"));
    if (!_txt || !_flag)
        platform::Log::line(std::string(TAG) + "picker art lacks its flag or txt part");
    if (_flag) {
        _flag->stop();
        _flag->setMouseEnabled(false);
    }
    if (_txt) _txt->setMouseEnabled(false);

    _popup = std::make_shared<platform::Sprite>();
    _popup->setName("popup");
    _popup->setVisible(false);
    _popup->setAlpha(0);
    addChild(_popup);

    setButtonMode(true);
    addEventListener(platform::PointerEvent::ROLL_OVER,
                     [this](platform::Event&) { _wanted = true; });
    addEventListener(platform::PointerEvent::ROLL_OUT,
                     [this](platform::Event&) { _wanted = false; });
    addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { tick(); });
}

McComboBox::~McComboBox() = default;

platform::SpritePtr McComboBox::makeFlag() {
    platform::SpritePtr flag = fromLibrary(_library, "McFlag");
    if (!flag) flag = std::make_shared<platform::Sprite>();
    flag->setName("flag");
    flag->stop();
    return flag;
}

// An unknown label leaves the flag on its present frame and returns false, so the caller can try
// another.
bool McComboBox::showFlag(platform::Sprite& flag, const std::string& iconLabel) {
    if (!flag.hasLabel(iconLabel)) return false;
    flag.gotoAndStop(iconLabel);
    return true;
}

// The drawn replacement carries the same child names as addLanguage looks up: msk, flag and txt.
platform::SpritePtr McComboBox::makeButton() {
    platform::SpritePtr button = fromLibrary(_library, "McLangButton");
    if (button) return button;
    button = std::make_shared<platform::Sprite>();
    auto msk = std::make_shared<platform::Sprite>();
    msk->setName("msk");
    msk->graphics().beginFill(0xFFF4D6);
    msk->graphics().drawRect(0, 0, 75, ROW_HEIGHT);
    button->addChild(msk);
    auto flag = makeFlag();
    flag->setPosition(3, 3);
    button->addChild(flag);
    auto txt = standInField(46, ROW_HEIGHT, 12);
    txt->setX(27);
    button->addChild(txt);
    return button;
}

void McComboBox::addLanguage(std::shared_ptr<const LocLanguage> language) {
    if (!language) return;
    platform::SpritePtr button = makeButton();
    const int n = int(_buttons.size());
    button->setName("btn" + std::to_string(n));
    button->stop();
    button->gotoAndStop(1);

    auto* txt = dynamic_cast<platform::TextField*>(button->getChildByName("txt"));
    auto* msk = button->getChildByName("msk");
    auto* flag = dynamic_cast<platform::Sprite*>(button->getChildByName("flag"));
    if (txt) {
        txt->setMouseEnabled(false);
        // The name is only queued here; fitNames writes it once the popup is wanted.
        if (_localization) _unfitted.emplace_back(txt, language->longName);
    }
    if (flag) {
        flag->stop();
        flag->setMouseEnabled(false);
        flag->setMouseChildren(false);
        if (!showFlag(*flag, language->iconLabel)) {
            showFlag(*flag, "gg");
            platform::Log::line(std::string(TAG) +
                                "flag picture is missing: " + language->iconLabel);
        }
    }
    if (!txt || !msk || !flag)
        platform::Log::line(std::string(TAG) + "language button art lacks its txt, msk or flag");

    // The listener keeps a plain pointer, which stays valid because _languages holds the shared
    // one.
    const LocLanguage* lang = language.get();
    // Without an msk part the whole button takes the click.
    platform::EventDispatcher* tapArea =
        msk ? static_cast<platform::EventDispatcher*>(msk)
            : static_cast<platform::EventDispatcher*>(button.get());
    tapArea->addEventListener(platform::PointerEvent::CLICK, [this, lang](platform::Event&) {
        if (_apply) _apply(*lang);
        hidePopup();
    });
    platform::Sprite* raw = button.get();
    button->addEventListener(platform::PointerEvent::ROLL_OVER,
                             [raw](platform::Event&) { raw->gotoAndStop(2); });
    button->addEventListener(platform::PointerEvent::ROLL_OUT,
                             [raw](platform::Event&) { raw->gotoAndStop(1); });

    // Rows fill from left to right and stack upwards. With 3 columns, centred, and buttons 40
    // wide, the fifth language (n = 4) gets row 1, column 1, x = (150 - 120) / 2 + 40 = 55 and y =
    // -26 - 23 = -49.
    const double w = button->width();
    const int row = n / _columns;
    const int column = n - _columns * row;
    const double x = _centred ? (PICKER_WIDTH - _columns * w) / 2 + column * w : column * w;
    button->setPosition(x, FIRST_ROW_Y - row * ROW_HEIGHT);
    // Index 0 puts each new button beneath the earlier ones.
    _popup->addChildAt(button, 0);
    _buttons.push_back(std::move(button));
    _languages.push_back(std::move(language));
}

// Clearing the queue makes this a one-time job per name, so tick can call it on every frame.
void McComboBox::fitNames() {
    if (!_localization) return;
    for (auto& [txt, name] : _unfitted) _localization->writeInArea(*txt, name, 1, 12);
    _unfitted.clear();
}

void McComboBox::redrawChosenLang(const LocLanguage& language) {
    if (_flag) showFlag(*_flag, language.iconLabel);
    if (!_txt || !_localization) return;
    // Vertical centring moves the field, so its y is reset before the new name is fitted.
    _txt->setY(0);
    _localization->writeInArea(
        *_txt, Localization::convertCase(language.longName, Localization::CASE_UP, language.locale),
        1, 20);
}

// Afterwards a click only closes the popup, and names are no longer written; the flag can still
// change.
void McComboBox::detach() {
    _localization = nullptr;
    _apply = nullptr;
}

McComboBox* McComboBox::INS() {
    return _languages.size() >= 2 ? this : nullptr;
}

// Closes at once, without fading. Clearing _wanted keeps the next tick from reopening the popup
// under a resting pointer; it takes a new roll-over.
void McComboBox::hidePopup() {
    _popup->setAlpha(0);
    _popup->setVisible(false);
    _wanted = false;
    _art->gotoAndStop(1);
}

// Alpha moves by 0.5 a frame, so opening goes 0, 0.5, 1 and closing runs back the same way, hiding
// the popup at 0. Nothing moves while the picker is invisible or off the stage.
void McComboBox::tick() {
    if (!visible() || !stage()) return;
    if (_wanted) {
        fitNames();
        if (!_popup->visible() || _popup->alpha() < 1) {
            _popup->setVisible(true);
            _popup->setAlpha(std::min(1.0, _popup->alpha() + FADE_STEP));
        }
    } else if (_popup->visible()) {
        _popup->setAlpha(std::max(0.0, _popup->alpha() - FADE_STEP));
        if (_popup->alpha() <= 0) _popup->setVisible(false);
    }
    _art->gotoAndStop(_popup->visible() ? 2 : 1);
}
