#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "localization/LocLanguage.h"
#include "localization/LocalizationDictionary.h"
#include "localization/TextWidthCache.h"

namespace platform {
class Application;
class KeyValueStore;
class Sprite;
class TextField;
}  // namespace platform

class McComboBox;

// A dictionary with the languages it can switch between, the choice of the language at start
// (the stored choice, else the device's language, else the first language), a language picker,
// and the placing of texts into fixed text boxes: case conversion, shrinking until the text fits
// its lines and its box, breaking lines at spaces, a size correction per language and vertical
// centring.
//
// Every field placed through it is remembered with the parameters of its first placement and
// placed again, in the new language, at every change of language. Fields are held weakly: a
// field that nobody else keeps any more is dropped at the next redraw.
class Localization : public LocalizationDictionary {
  public:
    static constexpr std::string_view MENU_ALIGNMENT_LEFT = "menuAlignmentLeft";
    static constexpr std::string_view MENU_ALIGNMENT_CENTER = "menuAlignmentCenter";
    static constexpr std::string_view CASE_UP = "caseUp";
    static constexpr std::string_view CASE_LOW = "caseLow";
    static constexpr std::string_view CASE_NO = "caseNo";
    static constexpr std::string_view CASE_UP_FIRST_ALL = "caseUpFirstAll";
    static constexpr std::string_view CASE_UP_FIRST = "caseUpFirst";
    static constexpr int WIDTH_MARGIN = 0;
    // Where the choice is kept: the same store and entry for every dictionary of the game, so
    // that they all agree on the language.
    static constexpr std::string_view STORE_NAME = "localization";
    static constexpr std::string_view STORE_KEY = "loc";

    // The application keeps the stored choice, tells the device's language and holds the
    // picker's art; the dictionary must not outlive it.
    explicit Localization(platform::Application& app, int flagColumnNum = 3,
                          std::string_view alignment = MENU_ALIGNMENT_CENTER);
    ~Localization() override;

    // The stored code, else the device's, cut to two upper-case letters and searched from the
    // last language to the first; the first language when nothing matches. The choice is
    // applied and stored.
    void loadCookiesOrUseOSlangOrSetDefault();
    // The same, but only when the stored choice names another language than the current one
    // (another dictionary's picker changed it): the fields already placed stay as they are.
    void followStoredChoice();
    // Makes the language current, stores its code, parses its file, places every registered
    // field again, shows it on the picker and calls changeLangEvent. An index out of range is
    // logged and ignored.
    void changeLang(std::size_t index);
    void changeLang(const LocLanguage& language);

    // locText with the centre line taken from the field and vertical centring.
    void lcTxt(platform::TextField& field, std::string_view dicKey, int maxLine = 3,
               std::string_view toCase = CASE_NO);
    // Places the text of a key, registering the field with these parameters on its first
    // placement; later placements of the same field use the first placement's parameters. A key
    // without text in this language or the reserve shows as "!!!" + key + "!!!". Does nothing
    // before a language has been chosen.
    void locText(platform::TextField& field, std::string_view dicKey, int maxLine = 3,
                 bool setY = true, std::string_view toCase = CASE_NO, bool toCenter = true);
    // Fits a given text into the field: bold, shrunk one point at a time from `size` (the
    // field's own size with -1) until it holds at most maxLine lines inside the box, 100 sizes
    // at most, then corrected for the language. A field placed directly is registered on its
    // first placement and fitted again, with those parameters, at every change of language.
    void writeInArea(platform::TextField& field, std::string_view text, int maxLine = 1,
                     int size = -1, bool toCenter = true, bool setY = true, bool fromLoc = false);

    void redrawTextFieldsText();
    void redrawAreas();

    // The text this object means a field it placed to show (the key's text in its case, or the
    // text given to writeInArea), before line breaks and shrinking; none for a field it never
    // placed. Lets a check tell a label that lost characters from one that was only broken.
    std::optional<std::string> intendedText(const platform::TextField& field);

    // Places every looked-up field again and returns the picker; none for a dictionary without
    // one, or with fewer than two languages.
    std::shared_ptr<McComboBox> mcComboBox();

    // A two-pose button: hand pointer, children ignore the pointer, pose 2 while the pointer is
    // over it and pose 1 when it leaves. A second call on the same sprite does nothing.
    void mcToBtn(platform::Sprite& sprite);

    // Records a periodic redraw of n seconds at fps ticks a second; nothing acts on it yet.
    void redrawEveryNseconds(double n, int fps = 30);

    // The current language; null until the first choice.
    const LocLanguage* langNow() const { return _langNow.get(); }
    const std::vector<std::shared_ptr<const LocLanguage>>& languages() const { return _arrLang; }

    platform::Application& app() const { return _app; }

    // Called after every change of language.
    std::function<void()> changeLangEvent;

    // caseUp and caseLow convert the whole text; caseUpFirst puts the first letter of the first
    // word in title case and caseUpFirstAll that of every word, a word starting at a non-space
    // character that follows a space or starts the text, and its first letter being the first
    // letter in it (punctuation before it stays). Anything else leaves the text as it is.
    // `locale` is the language the text is written in (LocLanguage::locale), whose rules of
    // case apply.
    static std::string convertCase(std::string_view text, std::string_view toCase,
                                   std::string_view locale);
    // The locale of the current language; empty before the first choice.
    std::string_view locale() const;

  protected:
    // For dictionaries without a picker: logs `versionLine` instead of the usual line.
    Localization(platform::Application& app, std::string_view versionLine, bool withPicker);

    // Decodes the whole resource (its byte-order mark skipped) and appends the language; the
    // picker gets its button.
    void addLanguage(std::span<const std::uint8_t> resource, std::string_view iconLabel,
                     std::string_view shortName, std::string_view longName,
                     std::string_view locale = {});
    // Adds the languages of the shared table from the resources named `prefix` + suffix, makes
    // the start-up choice of language and takes the English resource as the reserve.
    void addTableLanguages(std::string_view prefix);

    // The field is no longer fitted again at a change of language; its parameters are kept
    // for a later placement.
    void removeTextFieldFromRedrawList(platform::TextField& field);

  private:
    struct KeyParams {
        std::string key;
        int y = 0;
        int maxLine = 1;
        std::string toCase;
        int size = 0;
        bool toCenter = true;
    };
    struct AreaParams {
        std::string text;
        double y = 0;
        int maxLine = 1;
        int size = 0;
        bool toCenter = true;
    };
    using FieldRef = std::weak_ptr<platform::TextField>;
    template <class P>
    using ParamMap = std::map<FieldRef, P, std::owner_less<FieldRef>>;

    void setUp(bool withPicker, int flagColumnNum, std::string_view alignment);
    // Breaks `text` at spaces for the field's box; the field is left showing the broken text.
    // A break that had to cut a word adds 1000 to the count, which forces a smaller size. Once
    // the count passes `maxLine` it is returned at once and the field's text is left unset.
    int breakLines(platform::TextField& field, const std::string& text, int maxLine);
    bool tooWide(std::string_view text, int boxWidth);
    void applySize(platform::TextField& field, int size);
    static FieldRef refOf(platform::TextField& field);
    platform::KeyValueStore& choiceStore();

    platform::Application& _app;
    std::vector<std::shared_ptr<const LocLanguage>> _arrLang;
    std::shared_ptr<const LocLanguage> _langNow;
    std::shared_ptr<McComboBox> _mcComboBox;
    std::uint64_t _pickerShown = 0;
    std::map<std::string, int, std::less<>> _langSizeAdditive;
    std::vector<FieldRef> _redrawList;
    ParamMap<KeyParams> _redrawListParam;
    std::vector<FieldRef> _redrawListAreas;
    ParamMap<AreaParams> _redrawListParamAreas;
    std::vector<std::weak_ptr<platform::Sprite>> _buttons;
    std::map<std::string, std::vector<std::int64_t>, std::less<>> _timers;
    double _dSclX = 1;
    TextWidthCache _widths;
};
