#include "localization/Localization.h"

#include <algorithm>
#include <cmath>

#include "localization/DictionaryResources.h"
#include "localization/LanguageTable.h"
#include "localization/McComboBox.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/storage/Storage.h"
#include "platform/text/TextCase.h"
#include "platform/text/TextField.h"

namespace {

constexpr std::string_view TAG = "[Localization v1.73] ";
// Bounds the shrinking in writeInArea, since a limit of 0 lines or a box too small even for size 1
// would never end the loop.
constexpr int MAX_PASSES = 100;
// A break that cuts a word weighs this much, so such a fit never holds.
constexpr int CUT_WORD_PENALTY = 1000;

std::size_t nextCodePoint(const std::string& s, std::size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

double pointSize(const platform::TextField& field) {
    const platform::TextFormat f = field.getTextFormat();
    if (f.size) return *f.size;
    return field.defaultTextFormat().size.value_or(*platform::TextFormat::defaults().size);
}

}  // namespace

Localization::Localization(platform::Application& app, int flagColumnNum,
                           std::string_view alignment)
    : _app(app) {
    platform::Log::line("[Localization v1.73]");
    setUp(true, flagColumnNum, alignment);
}

Localization::Localization(platform::Application& app, std::string_view versionLine,
                           bool withPicker)
    : _app(app) {
    platform::Log::line(versionLine);
    setUp(withPicker, 3, MENU_ALIGNMENT_CENTER);
}

Localization::~Localization() {
    // The picker is handed out as a shared pointer and may outlive this object, while its listener
    // captures `this`, so the listener has to go first.
    if (!_mcComboBox) return;
    _mcComboBox->removeEventListener(_pickerShown);
    _mcComboBox->detach();
}

void Localization::setUp(bool withPicker, int flagColumnNum, std::string_view alignment) {
    // Points added after a fit, keyed by short name: a Swedish text that fits at 20 is shown at
    // 18.
    _langSizeAdditive = {{"SV", -2}, {"FR", -1}, {"PL", -1}};
    if (!withPicker) return;
    _mcComboBox = std::make_shared<McComboBox>(
        *this, [this](const LocLanguage& language) { changeLang(language); }, flagColumnNum,
        alignment);
    _pickerShown = _mcComboBox->addEventListener(platform::Event::ADDED_TO_STAGE,
                                                 [this](platform::Event&) { redrawAreas(); });
}

void Localization::addTableLanguages(std::string_view prefix) {
    for (const LanguageTable::Row& row : LanguageTable::ROWS)
        addLanguage(DictionaryResources::get(std::string(prefix) + std::string(row.suffix)),
                    row.iconLabel, row.shortName, row.longName, row.locale);
    loadCookiesOrUseOSlangOrSetDefault();
    reserveDictionary(DictionaryResources::get(std::string(prefix) + "EN"));
}

void Localization::addLanguage(std::span<const std::uint8_t> resource, std::string_view iconLabel,
                               std::string_view shortName, std::string_view longName,
                               std::string_view locale) {
    auto language = std::make_shared<const LocLanguage>(
        LocLanguage{decodeResource(resource), std::string(iconLabel), std::string(shortName),
                    std::string(longName), std::string(locale)});
    _arrLang.push_back(language);
    if (_mcComboBox) _mcComboBox->addLanguage(language);
}

// ---- language choice ----------------------------------------------------------------------

platform::KeyValueStore& Localization::choiceStore() {
    return _app.service<platform::Storage>().store(STORE_NAME);
}

void Localization::loadCookiesOrUseOSlangOrSetDefault() {
    if (_arrLang.empty()) {
        platform::Log::line(std::string(TAG) + "no language to choose from");
        return;
    }
    std::string code = choiceStore().get(STORE_KEY).asText();
    if (code.empty()) code = _app.device().language;
    if (code.size() > 2) code.resize(2);
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });

    std::size_t chosen = 0;
    for (std::size_t i = _arrLang.size(); i-- > 0;) {
        if (_arrLang[i]->shortName == code) {
            chosen = i;
            break;
        }
    }
    changeLang(chosen);
}

void Localization::followStoredChoice() {
    const std::string code = choiceStore().get(STORE_KEY).asText();
    if (_langNow && !code.empty() && _langNow->shortName == code) return;
    loadCookiesOrUseOSlangOrSetDefault();
}

void Localization::changeLang(std::size_t index) {
    if (index >= _arrLang.size()) {
        platform::Log::line(std::string(TAG) + "no language at " + std::to_string(index));
        return;
    }
    _langNow = _arrLang[index];
    choiceStore().set(STORE_KEY, platform::Value(_langNow->shortName));
    parseAndFillDic(_langNow->strFile);
    redrawTextFieldsText();
    if (_mcComboBox) _mcComboBox->redrawChosenLang(*_langNow);
    if (changeLangEvent) changeLangEvent();
}

void Localization::changeLang(const LocLanguage& language) {
    for (std::size_t i = 0; i < _arrLang.size(); ++i) {
        if (_arrLang[i].get() == &language) return changeLang(i);
    }
    platform::Log::line(std::string(TAG) +
                        "not a language of this dictionary: " + language.shortName);
}

// ---- placing texts -------------------------------------------------------------------------

Localization::FieldRef Localization::refOf(platform::TextField& field) {
    // Gives an empty reference for a field that no shared pointer owns; such a field is placed but
    // not remembered.
    std::weak_ptr<platform::DisplayObject> self = field.weak_from_this();
    return std::static_pointer_cast<platform::TextField>(self.lock());
}

namespace {
// Compares owners and not addresses, which still works after the field is gone and agrees with the
// ordering of the parameter maps.
bool sameField(const std::weak_ptr<platform::TextField>& a,
               const std::weak_ptr<platform::TextField>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}
bool listed(const std::vector<std::weak_ptr<platform::TextField>>& list,
            const std::weak_ptr<platform::TextField>& field) {
    return std::any_of(list.begin(), list.end(),
                       [&](const auto& f) { return sameField(f, field); });
}
}  // namespace

void Localization::lcTxt(platform::TextField& field, std::string_view dicKey, int maxLine,
                         std::string_view toCase) {
    locText(field, dicKey, maxLine, true, toCase, true);
}

void Localization::locText(platform::TextField& field, std::string_view dicKey, int maxLine,
                           bool setY, std::string_view toCase, bool toCenter) {
    if (!_langNow) return;
    int startSize = int(pointSize(field)) + 1;
    const FieldRef ref = refOf(field);
    const bool shared = !ref.expired();
    const bool first = shared && !listed(_redrawList, ref);
    if (first) _redrawList.push_back(ref);

    std::string key(dicKey);
    std::string caseMode(toCase);
    int y = 0;
    if (first) {
        // The first placement is remembered whether or not it takes its centre line from the
        // field, so every change of language places the same key by the same rule; without
        // setY the centre line stays 0, as it was the first time.
        if (setY) y = int(field.y() + field.height() / 2);
        maxLine = std::clamp(maxLine, 1, 999);
        _redrawListParam.insert_or_assign(
            ref, KeyParams{key, y, maxLine, caseMode, startSize, toCenter});
    } else if (auto it = _redrawListParam.find(ref); shared && it != _redrawListParam.end()) {
        key = it->second.key;
        y = it->second.y;
        maxLine = it->second.maxLine;
        caseMode = it->second.toCase;
        startSize = it->second.size;
        toCenter = it->second.toCenter;
    }

    const std::optional<std::string> found = getTxt(key);
    std::string text = found && !found->empty() ? *found : "!!!" + key + "!!!";
    text = convertCase(text, caseMode, locale());
    writeInArea(field, text, maxLine, startSize, false, false, true);

    if (toCenter) {
        const platform::Matrix m = field.concatenatedMatrix();
        const double r = m.d != 0 ? m.a / m.d : 1;
        field.setY(-2 + y - field.textHeight() * r / 2);
    }
}

void Localization::writeInArea(platform::TextField& field, std::string_view text, int maxLine,
                               int size, bool toCenter, bool setY, bool fromLoc) {
    platform::TextFormat format = field.getTextFormat();
    format.bold = true;
    field.setDefaultTextFormat(format);

    const int w = int(field.boxWidth());
    const int h = int(field.boxHeight());
    double y = field.y() + field.height() / 2;

    const FieldRef ref = refOf(field);
    const bool shared = !ref.expired();
    // A field fitted directly is remembered at its first fit, with setY or without, so that the
    // fits that follow each change of language keep its line limit and start size.
    const bool first = shared && !fromLoc && !listed(_redrawListAreas, ref);
    if (first) _redrawListAreas.push_back(ref);
    setY = first;

    int startSize = size == -1 ? int(pointSize(field)) + 1 : size + 1;
    if (!setY) {
        if (auto it = _redrawListParamAreas.find(ref);
            shared && it != _redrawListParamAreas.end()) {
            y = it->second.y;
            maxLine = it->second.maxLine;
            startSize = it->second.size;
            toCenter = it->second.toCenter;
        }
    }
    if (startSize < 0) startSize = 30;

    const platform::Matrix m = field.concatenatedMatrix();
    const double r = m.d != 0 ? m.a / m.d : 1;
    const long squeeze = std::lround(r * 100);
    _dSclX = squeeze == 75 || squeeze == 80 ? 1.1 : 1;

    const std::string given(text);
    // Sizes below the start are tried one step down after another, up to MAX_PASSES of them;
    // the first that fits is kept, and when none does the text stands unbroken at the last.
    // Every size is tried: the rounding of the text's extents and the breaking at the last
    // space let a size fit where the sizes just below it do not, many sizes apart at times, so
    // no search over the sizes finds the same one. Each size that does not fit costs little: its
    // lines are refused as soon as they pass the limit, and a word that overflows with no space
    // before it to break at is refused at once. Below size 1 every step would lay out at size 1
    // again, which was refused.
    const auto fitsAt = [&](int down) {
        field.setText(given);
        applySize(field, startSize - down);
        const int lines = breakLines(field, given, maxLine);
        return lines <= maxLine && field.textHeight() + 5 <= h &&
               field.textWidth() * _dSclX + 5 <= w;
    };
    int reached = startSize - MAX_PASSES;
    bool fitted = false;
    for (int down = 1; down <= MAX_PASSES && !fitted; ++down) {
        if (down > 1 && startSize - down + 1 <= 1) break;
        if (fitsAt(down)) {
            fitted = true;
            reached = startSize - down;
        }
    }
    if (!fitted) field.setText(given);

    if (_langNow) {
        if (auto it = _langSizeAdditive.find(_langNow->shortName); it != _langSizeAdditive.end())
            applySize(field, reached + it->second);
    }

    if (setY) {
        maxLine = std::clamp(maxLine, 1, 999);
        _redrawListParamAreas.insert_or_assign(
            ref, AreaParams{field.text(), y, maxLine, startSize, toCenter});
    }
    if (toCenter) field.setY(-2 + y - field.textHeight() * r / 2);
}

// Sets both formats: breakLines measures with the default one, so the new size must be in place
// before it runs.
void Localization::applySize(platform::TextField& field, int size) {
    platform::TextFormat f;
    // The engine needs a positive size; the count of passes goes on below it regardless.
    f.size = std::max(size, 1);
    f.bold = true;
    field.setDefaultTextFormat(f);
    field.setTextFormat(f);
}

bool Localization::tooWide(std::string_view text, int boxWidth) {
    const double squeeze = _dSclX;
    return _widths.anyLineTooWide(text, [squeeze, boxWidth](double width) {
        return int(width * squeeze) + WIDTH_MARGIN > boxWidth;
    });
}

int Localization::breakLines(platform::TextField& field, const std::string& text, int maxLine) {
    const int boxWidth = int(field.boxWidth());
    _widths.setFormat(field.defaultTextFormat());
    int lines = 1;
    if (!tooWide(text, boxWidth)) {
        field.setText(text);
        return lines;
    }
    // Appending one character at a time, a line breaks at the character that first makes the
    // text too wide. Widths grow with every character of a word, so a whole word that keeps the
    // text narrow enough is appended at once, and the character that overflows is found by
    // halving within the word.
    std::string partial;
    partial.reserve(text.size() + 8);
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t next = nextCodePoint(text, i);
        if (text[i] != ' ' && text[i] != '\n') {
            std::size_t wordEnd = text.find_first_of(" \n", i);
            if (wordEnd == std::string::npos) wordEnd = text.size();
            const std::size_t base = partial.size();
            partial.append(text, i, wordEnd - i);
            if (!tooWide(partial, boxWidth)) {
                i = wordEnd;
                continue;
            }
            // With a space anywhere in the text so far the last one becomes the break wherever
            // in the word the line overflows, and the word goes on whole: where it overflowed
            // matters only to a word too wide for a line of its own, whose line the measure of
            // the laid-out text refuses either way. With no space the word is cut where it
            // overflows, and a cut past the limit refuses the size wherever it falls.
            if (partial.rfind(' ') != std::string::npos) {
                next = wordEnd;
            } else {
                if (lines + 1 + CUT_WORD_PENALTY > maxLine) return lines + 1 + CUT_WORD_PENALTY;
                // The code point ends within the word; the first prefix that is too wide ends
                // at one of them.
                std::vector<std::size_t> ends;
                for (std::size_t j = next; j <= wordEnd; j = nextCodePoint(text, j)) {
                    ends.push_back(j);
                    if (j == wordEnd) break;
                }
                std::size_t lo = 0, hi = ends.size() - 1;
                while (lo < hi) {
                    const std::size_t mid = (lo + hi) / 2;
                    partial.resize(base);
                    partial.append(text, i, ends[mid] - i);
                    if (tooWide(partial, boxWidth))
                        hi = mid;
                    else
                        lo = mid + 1;
                }
                partial.resize(base);
                partial.append(text, i, ends[lo] - i);
                next = ends[lo];
            }
        } else {
            partial.append(text, i, next - i);
            if (!tooWide(partial, boxWidth)) {
                i = next;
                continue;
            }
        }
        // `partial` now ends with the character that made it too wide.
        ++lines;
        const std::size_t space = partial.rfind(' ');
        if (space != std::string::npos) {
            partial[space] = '\n';
        } else {
            std::size_t last = partial.size() - 1;
            while (last > 0 && (static_cast<unsigned char>(partial[last]) & 0xC0) == 0x80) --last;
            partial.resize(last);
            partial.push_back('\n');
            lines += CUT_WORD_PENALTY;
        }
        // Past the limit the size is refused whatever follows, and its text is never shown: a
        // fit sets the text again before it keeps a size.
        if (lines > maxLine) return lines;
        i = next;
    }
    field.setText(partial);
    return lines;
}

std::string Localization::convertCase(std::string_view text, std::string_view toCase,
                                      std::string_view locale) {
    if (toCase == CASE_UP) return platform::TextCase::upper(text, locale);
    if (toCase == CASE_LOW) return platform::TextCase::lower(text, locale);
    const bool all = toCase == CASE_UP_FIRST_ALL;
    if (!all && toCase != CASE_UP_FIRST) return std::string(text);
    std::string out;
    out.reserve(text.size());
    bool done = false;
    for (std::size_t i = 0; i < text.size();) {
        const bool wordStart = text[i] != ' ' && (i == 0 || text[i - 1] == ' ');
        if (wordStart && !done) {
            // The word as a whole, so that its first letter is found past any punctuation.
            const std::size_t end = std::min(text.find(' ', i), text.size());
            out += platform::TextCase::upperFirst(text.substr(i, end - i), locale);
            done = !all;
            i = end;
        } else {
            out += text[i];
            ++i;
        }
    }
    return out;
}

std::string_view Localization::locale() const {
    return _langNow ? std::string_view(_langNow->locale) : std::string_view();
}

// ---- redrawing -----------------------------------------------------------------------------

void Localization::redrawTextFieldsText() {
    // Backwards, so that erasing an entry does not move those still to be visited. The parameters
    // go first, since the list entry is the key to them.
    for (std::size_t i = _redrawList.size(); i-- > 0;) {
        std::shared_ptr<platform::TextField> field = _redrawList[i].lock();
        if (!field) {
            _redrawListParam.erase(_redrawList[i]);
            _redrawList.erase(_redrawList.begin() + std::ptrdiff_t(i));
            continue;
        }
        locText(*field, "", 0, false);
    }
    redrawAreas();
}

void Localization::redrawAreas() {
    for (std::size_t i = _redrawListAreas.size(); i-- > 0;) {
        std::shared_ptr<platform::TextField> field = _redrawListAreas[i].lock();
        if (!field) {
            _redrawListParamAreas.erase(_redrawListAreas[i]);
            _redrawListAreas.erase(_redrawListAreas.begin() + std::ptrdiff_t(i));
            continue;
        }
        // The text on show is fitted, so one set since the first fit is kept; the 0 and -1 passed
        // below give way to the remembered parameters.
        const std::string text = field->text();
        writeInArea(*field, text, 0, -1);
    }
}

std::optional<std::string> Localization::intendedText(const platform::TextField& field) {
    const FieldRef ref = refOf(const_cast<platform::TextField&>(field));
    if (auto it = _redrawListParam.find(ref); it != _redrawListParam.end()) {
        const std::optional<std::string> found = getTxt(it->second.key);
        std::string text = found && !found->empty() ? *found : "!!!" + it->second.key + "!!!";
        return convertCase(text, it->second.toCase, locale());
    }
    if (auto it = _redrawListParamAreas.find(ref); it != _redrawListParamAreas.end())
        return it->second.text;
    return std::nullopt;
}

// Changes only the list of direct fits; a field placed by key stays in _redrawList and still
// follows each change of language.
void Localization::removeTextFieldFromRedrawList(platform::TextField& field) {
    const FieldRef ref = refOf(field);
    std::erase_if(_redrawListAreas, [&](const FieldRef& f) { return sameField(f, ref); });
}

std::shared_ptr<McComboBox> Localization::mcComboBox() {
    if (!_mcComboBox) return nullptr;
    for (std::size_t i = _redrawList.size(); i-- > 0;) {
        if (std::shared_ptr<platform::TextField> field = _redrawList[i].lock())
            locText(*field, "", 0, false);
    }
    if (!_mcComboBox->INS()) return nullptr;
    return _mcComboBox;
}

// ---- buttons and timers --------------------------------------------------------------------

void Localization::mcToBtn(platform::Sprite& sprite) {
    std::weak_ptr<platform::DisplayObject> self = sprite.weak_from_this();
    std::erase_if(_buttons, [](const auto& b) { return b.expired(); });
    for (const auto& b : _buttons) {
        if (b.lock().get() == &sprite) return;
    }
    _buttons.push_back(std::static_pointer_cast<platform::Sprite>(self.lock()));
    sprite.setButtonMode(true);
    sprite.setUseHandCursor(true);
    sprite.setMouseChildren(false);
    platform::Sprite* raw = &sprite;
    sprite.addEventListener(platform::PointerEvent::ROLL_OVER,
                            [raw](platform::Event&) { raw->gotoAndStop(2); });
    sprite.addEventListener(platform::PointerEvent::ROLL_OUT,
                            [raw](platform::Event&) { raw->gotoAndStop(1); });
}

void Localization::redrawEveryNseconds(double n, int fps) {
    // Two seconds at 30 ticks give 60; the product is cut to a whole number, and another call
    // replaces the record under the same name.
    _timers.insert_or_assign("RedrawEveryNSec",
                             std::vector<std::int64_t>{0, std::int64_t(n * fps), 999999999});
}
