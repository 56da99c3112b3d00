/*
 * Shows a notice strip at the bottom of the stage, fits its texts into their fields and passes
 * presses on to PrivacyPolicy. The constructor takes the named parts from the library art or from
 * a plain strip. show() places and scales the bar, then setHeight() fits the notice and puts its
 * last words back as a link. Both texts go through writeInArea(), which lowers the font size until
 * claclLen() reports few enough lines; claclLen() leaves the broken text in the field, where
 * setHeight() reads it back.
 */
#include "privacy/PrivacyBottomBar.h"

#include <climits>
#include <cmath>

#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Stage.h"
#include "platform/library/Library.h"
#include "platform/text/HtmlText.h"
#include "platform/text/TextEvent.h"
#include "platform/text/TextField.h"
#include "platform/web/WebEvent.h"
#include "platform/web/WebRequest.h"
#include "privacy/PrivacyPolicy.h"

namespace privacy {
using namespace platform;

namespace {
// The code points of a UTF-8 text, each as its own bytes.
std::vector<std::string> codePoints(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        size_t n = 1;
        // The first byte tells the length: 0xE2, say, starts a three-byte point. The bytes after
        // it are not checked, and substr() clips a sequence cut off by the end of the text.
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0xF0)
            n = 4;
        else if (c >= 0xE0)
            n = 3;
        else if (c >= 0xC0)
            n = 2;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

// The names and the nesting behind "btnOk.txt.txt" must match the constructor's lookups, which are
// not checked again for this strip. Its origin is the middle of the top edge, as show() puts the
// bar at half the stage width.
SpritePtr plainStrip() {
    auto strip = std::make_shared<Sprite>();
    auto bg = std::make_shared<Sprite>();
    bg->setName("bg");
    bg->graphics().beginFill(0x5B3A29);
    bg->graphics().drawRect(-640, 0, 1280, 200);
    strip->addChild(bg);
    auto txt = std::make_shared<TextField>();
    txt->setName("txt");
    txt->setPosition(-600, 0);
    txt->setBoxSize(960, 200);
    strip->addChild(txt);
    auto link = std::make_shared<Sprite>();
    link->setName("link");
    link->graphics().beginFill(0xFFFFFF);
    link->graphics().drawRect(0, 0, 220, 50);
    strip->addChild(link);
    auto ok = std::make_shared<Sprite>();
    ok->setName("btnOk");
    ok->graphics().beginFill(0xFF9715);
    ok->graphics().drawRoundRect(-80, -30, 160, 60, 30);
    auto part = std::make_shared<Sprite>();
    part->setName("txt");
    auto okTxt = std::make_shared<TextField>();
    okTxt->setName("txt");
    okTxt->setBoxSize(140, 50);
    okTxt->setPosition(-70, -25);
    part->addChild(okTxt);
    ok->addChild(part);
    ok->setX(520);
    strip->addChild(ok);
    return strip;
}
}  // namespace

PrivacyBottomBar::PrivacyBottomBar() {
    Library& library = Application::instance().service<Library>();
    _art = library.has("McPrivacyBottomBar") ? library.createSprite("McPrivacyBottomBar") : nullptr;
    // Fills the part pointers and tells whether each was found; a "txt" that is no TextField
    // counts as missing. It runs again after the swap to the plain strip, so that no pointer still
    // refers to the replaced art.
    auto parts = [this] {
        _txt = dynamic_cast<TextField*>(_art->find("txt"));
        _link = _art->find("link");
        _btnOk = _art->find("btnOk");
        _okTxt = dynamic_cast<TextField*>(_art->find("btnOk.txt.txt"));
        _bg = _art->find("bg");
        return _txt && _link && _btnOk && _okTxt && _bg;
    };
    if (!_art || !parts()) {
        Log::line(
            "[PrivacyBottomBar] the strip \"McPrivacyBottomBar\" or its parts are missing; "
            "a plain one stands in");
        _art = plainStrip();
        parts();
    }
    addChild(_art);
    _okScale = 1.5;
    _link->setAlpha(0);
    _link->addEventListener(PointerEvent::MOUSE_DOWN, [this](Event&) { hndShowPrivacy(); });
    _txt->addEventListener(TextEvent::LINK, [this](Event& e) {
        if (static_cast<TextEvent&>(e).text() == "hndShowPrivacy") hndShowPrivacy();
    });
    _btnOk->addEventListener(PointerEvent::MOUSE_DOWN, [this](Event&) { hndOk(); });
}

PrivacyBottomBar::~PrivacyBottomBar() = default;

// Off the stage nothing changes. Otherwise an empty message or learnMore keeps the text already
// held, while learnMoreLink is replaced even by an empty one, which turns off the request in
// hndShowPrivacy(). The bar must be owned by a shared_ptr for shared_from_this().
void PrivacyBottomBar::show(DisplayContainer& container, int height, const std::string& message,
                            const std::string& learnMore, const std::string& learnMoreLink,
                            const std::string& btnOkText) {
    Stage* stage = container.stage();
    if (!stage) {
        Log::line("[PrivacyBottomBar] the bar was asked for off the stage");
        return;
    }
    _learnMoreLink = learnMoreLink;
    _stageHeight = int(stage->stageHeight());
    double scale = stage->stageHeight() / 768.0;
    stage->addChild(shared_from_this());
    setX(stage->stageWidth() / 2);
    setScale(scale);
    // Uses the height of the last layout; setHeight() below sets y again from the new height, with
    // the scale set here.
    setY(stage->stageHeight() - _height * scale);
    if (!message.empty()) _message = message;
    if (!learnMore.empty()) _learnMore = learnMore;
    setHeight(height);
    writeInArea(*_okTxt, btnOkText, 1, 28);
}

void PrivacyBottomBar::setHeight(double heightValue) {
    int h = int(heightValue);
    _height = h;
    _bg->setHeight(h);

    // Back to the full scale first, so that repeated layouts measure the same button. A button 90
    // tall in a bar of 60 gets 1.5 * 70 / 90, about 1.17, and ends up 70 tall.
    _btnOk->setScale(_okScale);
    _btnOk->setY(h / 2.0);
    double okHeight = _btnOk->DisplayObject::height();
    if (okHeight > h && okHeight > 0) _btnOk->setScale(_okScale * (h + 10) / okHeight);

    _txt->setBoxSize(_txt->boxWidth(), h);
    writeInArea(*_txt, _message + " " + _learnMore, 3, 48);

    // The fitted text keeps its breaks; the link words are put back as a link at its end.
    std::vector<std::string> fitted = codePoints(_txt->text());
    size_t linkLength = codePoints(_learnMore).size();
    // Drops the link words and the space before them: of 31 points with a link of 10, 20 are kept,
    // and the link starts at index 21, after the space added below.
    size_t keep = fitted.size() > linkLength + 1 ? fitted.size() - linkLength - 1 : 0;
    std::string head;
    for (size_t i = 0; i < keep; ++i) head += fitted[i];
    double size = _txt->defaultTextFormat().size.value_or(24);
    _txt->setHtmlText(HtmlText::escape(head) + " <a href=\"event:hndShowPrivacy\">" +
                      HtmlText::escape(_learnMore) + "</a>");
    TextFormat all;
    all.size = size;
    _txt->setTextFormat(all);
    int linkStart = int(keep) + 1;
    TextFormat link;
    link.size = size;
    link.color = LINK_COLOR;
    link.bold = true;
    if (_txt->length() > linkStart) _txt->setTextFormat(link, linkStart, _txt->length());

    if (auto box = _txt->getCharBoundaries(linkStart)) {
        _link->setX(box->x + _txt->x());
        _link->setY(box->y + 5);
    }

    if (_stageHeight != 0) {
        double scale = scaleY();
        setY(_stageHeight - h * scale);
        // Lower edge of the button on the stage, taking its origin as its middle. For the bar of
        // 60 at scale 1 on a stage of 768 this is 708 + 30 + 35 = 773, so the button moves up by
        // 5. Dividing by the scale turns stage pixels into bar units.
        double lower = y() + scale * (_btnOk->y() + _btnOk->DisplayObject::height() / 2);
        if (lower > _stageHeight) _btnOk->setY(_btnOk->y() - (lower - _stageHeight) / scale);
    }
}

double PrivacyBottomBar::measuredWidth(TextField& field) const {
    return field.textWidth() * _dSclX + WIDTH_MARGIN;
}

void PrivacyBottomBar::writeInArea(TextField& field, const std::string& text, int maxLine,
                                   double size, bool toCenter, bool, bool) {
    TextFormat bold;
    bold.bold = true;
    field.setDefaultTextFormat(bold);
    field.setWordWrap(false);
    double current = size == -1 ? field.defaultTextFormat().size.value_or(24) : size;
    // One above the wanted size, because each pass lowers the size before it measures: 28 is tried
    // as 28, then as 27.
    double start = current + 1;
    if (start < 0) start = 30;

    Matrix m = field.concatenatedMatrix();
    double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    // Horizontal scale as a percentage of the vertical one. At 75 or 80, widths count as a tenth
    // wider, here and in measuredWidth().
    long ratio = sy > 0 ? std::lround(100 * sx / sy) : 100;
    _dSclX = ratio == 75 || ratio == 80 ? 1.1 : 1;

    double fontSize = start;
    // Forces the first pass, as nothing is measured yet. Later the test at the top of the loop
    // judges the pass before it; if no size fits, the last one tried stays.
    int lines = INT_MAX;
    for (int pass = 0; pass < 100 && fontSize > 1; ++pass) {
        if (lines <= maxLine && field.textHeight() + 5 <= field.boxHeight() &&
            field.textWidth() * _dSclX + 5 <= field.boxWidth())
            break;
        field.setText(text);
        fontSize -= 1;
        TextFormat f;
        f.size = fontSize;
        f.bold = true;
        field.setDefaultTextFormat(f);
        field.setTextFormat(f);
        lines = claclLen(field, text);
    }
    TextFormat final;
    final.size = std::floor(fontSize);
    field.setDefaultTextFormat(final);
    field.setTextFormat(final);
    if (toCenter)
        field.setY(-2 + field.DisplayObject::height() / 2 -
                   field.textHeight() * field.scaleY() / 2);
}

// Adds the text point by point and, when it gets too wide, turns the last space into a break. With
// room for four letters, the space in "aaa bbb" becomes a break and the result is 2.
int PrivacyBottomBar::claclLen(TextField& field, const std::string& text) {
    field.setText(text);
    if (measuredWidth(field) <= field.boxWidth()) return 1;
    int lines = 1;
    std::string built;
    for (const std::string& c : codePoints(text)) {
        built += c;
        field.setText(built);
        if (measuredWidth(field) <= field.boxWidth()) continue;
        ++lines;
        size_t space = built.rfind(' ');
        if (space != std::string::npos) {
            built[space] = '\n';
        } else {
            built.erase(built.size() - c.size());
            built += '\n';
            // With no space to break at, the extra 1000 takes the count past the limits of 1 and 3
            // used here, so writeInArea() goes on to a smaller size.
            lines += 1000;
        }
        field.setText(built);
    }
    return lines;
}

void PrivacyBottomBar::hndShowPrivacy() {
    if (parent()) PrivacyPolicy::INS().show(*this);
    if (_learnMoreLink.empty()) return;
    // The loader is a member because the request outlives this call; another press replaces it.
    // The answer is merely logged.
    _learnMoreRequest = std::make_unique<WebLoader>();
    std::string address = _learnMoreLink;
    _learnMoreRequest->addEventListener(
        WebEvent::COMPLETE, [address](Event&) { Log::line("[LEAR_MORE_CLICK]: " + address); });
    _learnMoreRequest->addEventListener(WebEvent::IO_ERROR, [this](Event&) {
        _learnMoreRequest->close();
        Log::line("[errorLEAR_MORE_CLICK]:");
    });
    _learnMoreRequest->load(WebRequest::get(_learnMoreLink));
}

void PrivacyBottomBar::hndOk() {
    PrivacyPolicy& policy = PrivacyPolicy::INS();
    policy.saveAgree();
    policy.hideBar();
}

}  // namespace privacy
