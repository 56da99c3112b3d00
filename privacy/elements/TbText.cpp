/*
 * Shows a text field and turns the first a-tag in its text into a link that can be pressed. The
 * setters change _text or _format and call apply, which writes both to the field and picks between
 * plain text and applyLink. applyLink strips the tag, reads its settings and formats the link's
 * characters; placeButton then lays an unseen TbButton over them to carry the link's commands. The
 * button is made when first needed, reused for later texts and hidden when there is no link to
 * press.
 */
#include "privacy/elements/TbText.h"

#include <algorithm>
#include <cmath>

#include "privacy/ScriptProperties.h"
#include "privacy/ScriptValue.h"
#include "privacy/elements/TbButton.h"

namespace privacy {
using platform::Value;

namespace {
constexpr int MAX_TEXT_SIZE = 400;

// Character indices of a text field count code points, not bytes.
int codePoints(std::string_view text) {
    int n = 0;
    // UTF-8 continuation bytes have 10 as their top bits and are skipped, so a two-byte é counts
    // once and later indices still fit the field.
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

// The text right after the first `key`, or nothing when the key does not occur.
std::optional<std::string_view> after(std::string_view text, std::string_view key) {
    size_t at = text.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    return text.substr(at + key.size());
}
}  // namespace

TbText::TbText(CtrlEU* interpreter)
    : TbEf(interpreter), _tf(std::make_shared<platform::TextField>()) {
    _tf->setName("tf");
    _tf->setSelectable(false);
    _tf->setMouseEnabled(false);
    _tf->setMultiline(true);
    _tf->setWordWrap(true);
    _format.font = "Noto Sans";
    _format.bold = true;
    addChild(_tf);
}

TbText::~TbText() = default;

void TbText::setText(std::string text) {
    if (text == _text && !_text.empty()) return;
    _text = std::move(text);
    apply();
}

void TbText::setTextSize(int size) {
    size = std::clamp(size, 1, MAX_TEXT_SIZE);
    if (_format.size && int(*_format.size) == size) return;
    _format.size = size;
    apply();
}

void TbText::setFont(std::string font) {
    if (_format.font == font) return;
    _format.font = std::move(font);
    apply();
}

void TbText::setAlign(std::string_view align) {
    auto a = platform::TextFormat::alignFromName(align);
    if (!a || _format.align == a) return;
    _format.align = a;
    apply();
}

void TbText::setColor(const Value& color) {
    std::uint32_t rgb = ScriptProperties::asColor(color);
    if (_format.color == rgb) return;
    _format.color = rgb;
    apply();
}

void TbText::apply() {
    size_t open = _text.find("<a");
    if (open != std::string::npos) {
        size_t gt = _text.find('>', open);
        size_t close = _text.find("</a>");
        // A link needs the opening tag, its first '>' and the text's first closing tag, in that
        // order; otherwise the text is shown as written, tags included.
        if (gt != std::string::npos && close != std::string::npos && close > gt) {
            applyLink(open);
            return;
        }
    }
    _tf->setText(_text);
    _tf->setTextFormat(_format);
    if (_btn) _btn->setVisible(false);
}

void TbText::applyLink(size_t open) {
    std::string_view all = _text;
    size_t gt = all.find('>', open);
    size_t close = all.find("</a>");
    std::string_view before = all.substr(0, open);
    std::string_view link = all.substr(gt + 1, close - gt - 1);
    // The 4 is the length of the closing tag. With "See " before the link, "here" inside it and
    // "!" after it, the field shows "See here!" and the link's format covers indices 4 up to, not
    // including, 8.
    std::string shown =
        std::string(before) + std::string(link) + std::string(all.substr(close + 4));

    platform::TextFormat linkFormat;
    linkFormat.size = _format.size;
    linkFormat.color = _format.color;
    linkFormat.underline = false;
    if (auto c = after(all, "color=")) {
        double n = ScriptValue::parseNumber(c->substr(0, 8));
        // Eight characters are read, the length of 0xRRGGBB, and with fewer left the text's own
        // colour stays. The remainder keeps the low 24 bits: 16777217 gives 1.
        if (c->size() >= 8 && std::isfinite(n) && n >= 0)
            linkFormat.color = std::uint32_t(std::fmod(n, 16777216.0));
    }
    if (auto u = after(all, "underline=")) linkFormat.underline = !u->empty() && (*u)[0] == '1';
    if (auto s = after(all, "textSize=")) {
        size_t run = 0;
        // Stops at the first character that is no digit or dot, so 24.5 followed by a space is
        // read and cut to 24. A missing number or one below 1 leaves the text's size.
        while (run < s->size() && (std::isdigit((unsigned char)(*s)[run]) || (*s)[run] == '.'))
            ++run;
        double n = ScriptValue::parseNumber(s->substr(0, run));
        if (run > 0 && std::isfinite(n) && n >= 1)
            linkFormat.size = std::min(int(n), MAX_TEXT_SIZE);
    }
    std::string commands;
    if (auto p = after(all, "onPress=[")) {
        // The commands run to the first ']'; without one, the rest of the text is taken.
        size_t end = p->find(']');
        commands = std::string(p->substr(0, end == std::string_view::npos ? p->size() : end));
    }

    _tf->setText(shown);
    // The general format goes on first, since it covers the link's characters too and would wipe
    // out linkFormat. The button comes last because it is measured from the finished layout.
    _tf->setTextFormat(_format);
    int first = codePoints(before);
    int length = codePoints(link);
    if (length > 0) _tf->setTextFormat(linkFormat, first, first + length);
    if (!commands.empty() && length > 0) {
        placeButton(first, length, commands);
    } else if (_btn) {
        _btn->setVisible(false);
    }
}

void TbText::placeButton(int first, int length, const std::string& commands) {
    auto start = _tf->getCharBoundaries(first);
    if (!start) return;
    double w = 0, h = 0;
    // The distance to the character after the link gives its width: starts at 40 and 100 make 60.
    // On another line that distance may be zero or negative, which selects the fallback below.
    if (auto next = _tf->getCharBoundaries(first + length)) {
        w = next->x - start->x;
        h = next->height;
    }
    if (w <= 0 || h <= 0) {
        // The link ends the text (or its next character sits on another line): cover the
        // link's own characters.
        platform::Rect box = *start;
        for (int i = first + 1; i < first + length; ++i) {
            auto b = _tf->getCharBoundaries(i);
            // Stops where the link wraps, so the button covers the part on its first line.
            if (!b || b->y != start->y) break;
            box.width = b->x + b->width - box.x;
            box.height = std::max(box.height, b->height);
        }
        w = box.width;
        h = box.height;
    }
    if (!_btn) {
        _btn = std::make_shared<TbButton>(interpreter());
        _btn->setName("btn");
        _btn->setText("");
        _btn->txt().tf().setBoxSize(2, 2);
        _btn->bg().setDefPic("BmpBgDark");
        _btn->setAlpha(0);
    }
    _btn->setVisible(true);
    _btn->setScale(1);
    _btn->setPosition(_tf->x() + start->x, _tf->y() + start->y);
    ScriptProperties::set(*_btn, "width", Value(w));
    ScriptProperties::set(*_btn, "height", Value(h));
    _btn->setOnPress(commands);
    addChild(_btn);
}

void TbText::dispose() {
    if (_btn) {
        _btn->dispose();
        removeChild(_btn.get());
        _btn.reset();
    }
    TbEf::dispose();
}

bool TbText::setProperty(std::string_view name, const Value& value) {
    if (name == "text") {
        setText(ScriptProperties::asText(value));
    } else if (name == "textSize") {
        setTextSize(ScriptProperties::asInt(value));
    } else if (name == "font") {
        setFont(ScriptProperties::asText(value));
    } else if (name == "align") {
        setAlign(ScriptProperties::asText(value));
    } else if (name == "color") {
        setColor(value);
    } else if (name == "textColor") {
        // Goes to the field alone and leaves _format as it is, so a later apply with a colour set
        // there replaces it.
        _tf->setTextColor(ScriptProperties::asColor(value));
    } else if (name == "width" || name == "height") {
        ScriptProperties::set(*_tf, name, value);
        // The box lays the text out anew: the link's button follows its words.
        if (_btn && _btn->visible()) apply();
    } else {
        return TbEf::setProperty(name, value);
    }
    return true;
}

std::optional<Value> TbText::getProperty(std::string_view name) const {
    if (name == "text") return Value(_text);
    if (name == "textSize") return Value(textSize());
    if (name == "color") return Value(std::int64_t(color()));
    if (name == "textColor") return Value(std::int64_t(_tf->textColor()));
    if (name == "width") return Value(_tf->width());
    if (name == "height") return Value(_tf->height());
    return TbEf::getProperty(name);
}

platform::DisplayObject* TbText::part(std::string_view name) const {
    if (name == "tf") return _tf.get();
    // Null until a link with commands has been laid out, and again after dispose.
    if (name == "btn") return _btn.get();
    return nullptr;
}

}  // namespace privacy
