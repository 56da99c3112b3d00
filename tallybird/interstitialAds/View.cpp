// Laying out a house interstitial from its template and running its arrival and departure.
#include "tallybird/interstitialAds/View.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "localization/LocTALLYBIRD.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Shape.h"
#include "platform/render/BitmapData.h"
#include "platform/render/DropShadowFilter.h"
#include "platform/render/GlowFilter.h"
#include "platform/text/TextField.h"
#include "tallybird/ParentsGate.h"
#include "tallybird/interstitialAds/FrameOutline.h"
#include "tallybird/interstitialAds/InterstitialAds.h"

namespace tallybird::interstitialAds {
using nlohmann::json;
using platform::DisplayObject;
using platform::Event;

namespace {

// Turns the template and the first game of the owner's data into a layer of creative, frame, close
// button and extras, and runs it over the screen. redraw() picks the game and applyTemplate()
// places the pieces, whose pictures come through the loader callback. show() schedules
// hideStage(), which swaps the root's children for a screenshot, the dimming and the layer.
// onEnterFrame() then brings the layer in, or out once _closing is set, and hide() gives the
// children back. The helpers in front read template values leniently, falling back where one is
// missing or of the wrong kind.
constexpr const char* LOG_TAG = "[TallyBird] InterstitialAds: ";
// Effects are blurred every frame they are drawn; a template cannot ask for more than this.
constexpr double MAX_BLUR = 64;
constexpr int MAX_QUALITY = 3;
constexpr double MAX_STRENGTH = 20;

// A missing key, a null value and a record that is no object all give null, so callers need a
// single test. The pointer leads into the record and is good only while that stays unchanged.
const json* member(const json& record, const char* name) {
    if (!record.is_object()) return nullptr;
    auto it = record.find(name);
    return it == record.end() || it->is_null() ? nullptr : &*it;
}

// Takes numbers and numeric texts alike, 12.5 or "12.5". The text must be used up to its end, so
// "12px" and "" give none; infinite values are refused before they can reach a position or size.
std::optional<double> numberOf(const json& value) {
    if (value.is_number()) {
        double v = value.get<double>();
        return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
    }
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        char* end = nullptr;
        double v = std::strtod(s.c_str(), &end);
        if (end != s.c_str() && *end == '\0' && std::isfinite(v)) return v;
    }
    return std::nullopt;
}

double num(const json& record, const char* name, double fallback) {
    const json* v = member(record, name);
    std::optional<double> n = v ? numberOf(*v) : std::nullopt;
    return n ? *n : fallback;
}

std::string text(const json& record, const char* name) {
    const json* v = member(record, name);
    return v && v->is_string() ? v->get<std::string>() : std::string();
}

// Among texts only "true" and "1" are true; any other text is false, not the fallback. The
// fallback serves missing values, arrays and objects.
bool flag(const json& record, const char* name, bool fallback) {
    const json* v = member(record, name);
    if (!v) return fallback;
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_number()) return v->get<double>() != 0;
    if (v->is_string()) return *v == "true" || *v == "1";
    return fallback;
}

// Colours come as numbers or as "0xRRGGBB" / "#RRGGBB" texts.
std::uint32_t colour(const json& record, const char* name, std::uint32_t fallback) {
    const json* v = member(record, name);
    if (!v) return fallback;
    if (v->is_number())
        return std::uint32_t(std::llround(std::clamp(v->get<double>(), 0.0, 16777215.0)));
    if (v->is_string()) {
        std::string s = v->get<std::string>();
        if (s.rfind("0x", 0) == 0 || s.rfind("0X", 0) == 0)
            s = s.substr(2);
        else if (!s.empty() && s[0] == '#')
            s = s.substr(1);
        std::uint32_t c = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), c, 16);
        // The whole text must be hexadecimal: "#FF8000" gives 0xFF8000, while "#FF80zz" stops
        // early and gives the fallback. The mask drops whatever lies above the 24 colour bits.
        if (ec == std::errc() && end == s.data() + s.size()) return c & 0xFFFFFF;
    }
    return fallback;
}

// Reads the three characters in front of a four-character ending: "frame_177.jpg" gives 177. With
// "frame_177.jpeg" they are "77.", which is no whole number, so the result is 0, as it is for an
// address that is too short.
int shapeOf(const std::string& address) {
    if (address.size() < 7) return 0;
    std::string digits = address.substr(address.size() - 7, 3);
    int v = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    return ec == std::errc() && end == digits.data() + digits.size() ? v : 0;
}

std::vector<std::string> addressesOf(const json& value) {
    std::vector<std::string> list;
    if (!value.is_array()) return list;
    for (const json& a : value)
        if (a.is_string()) list.push_back(a.get<std::string>());
    return list;
}

// Makes a glow or a shadow from its record; another type gives null, which addElements() leaves
// out. Blur, quality and strength are held to the limits above because they come from the
// template.
std::shared_ptr<platform::Filter> makeFilter(const json& record) {
    std::string type = text(record, "type");
    auto clampBlur = [](double v) { return std::clamp(v, 0.0, MAX_BLUR); };
    int quality = int(std::clamp(num(record, "quality", 1), 1.0, double(MAX_QUALITY)));
    if (type == "glow") {
        return std::make_shared<platform::GlowFilter>(
            colour(record, "color", 0xFF0000), std::clamp(num(record, "alpha", 1), 0.0, 1.0),
            clampBlur(num(record, "blurX", 6)), clampBlur(num(record, "blurY", 6)),
            std::clamp(num(record, "strength", 2), 0.0, MAX_STRENGTH), quality,
            flag(record, "inner", false), flag(record, "knockout", false));
    }
    if (type == "shadow") {
        return std::make_shared<platform::DropShadowFilter>(
            std::clamp(num(record, "distance", 4), -1000.0, 1000.0), num(record, "angle", 45),
            colour(record, "color", 0), std::clamp(num(record, "alpha", 1), 0.0, 1.0),
            clampBlur(num(record, "blurX", 4)), clampBlur(num(record, "blurY", 4)),
            std::clamp(num(record, "strength", 1), 0.0, MAX_STRENGTH), quality,
            flag(record, "inner", false));
    }
    return nullptr;
}

// Sets the display properties a record names; a value of the wrong kind is skipped.
void setProperties(DisplayObject& element, const json& record, bool isText) {
    // key() throws on anything but an object. addElements() comes here only after reading a type
    // from the record, which proves that it is one.
    for (auto it = record.begin(); it != record.end(); ++it) {
        const std::string& key = it.key();
        const json& value = *it;
        if (value.is_null()) continue;
        std::optional<double> n = numberOf(value);
        if (key == "x" && n)
            element.setX(*n);
        else if (key == "y" && n)
            element.setY(*n);
        else if (key == "alpha" && n)
            element.setAlpha(std::clamp(*n, 0.0, 1.0));
        else if (key == "rotation" && n)
            element.setRotation(*n);
        else if (key == "scaleX" && n)
            element.setScaleX(std::clamp(*n, -100.0, 100.0));
        else if (key == "scaleY" && n)
            element.setScaleY(std::clamp(*n, -100.0, 100.0));
        else if (key == "visible" && value.is_boolean())
            element.setVisible(value.get<bool>());
        else if (key == "name" && value.is_string())
            element.setName(value.get<std::string>());
        else if (isText) {
            // The cast is not checked: isText may be true only when the element really is a
            // TextField.
            auto& field = static_cast<platform::TextField&>(element);
            if (key == "width" && n)
                field.setWidth(std::clamp(*n, 0.0, 4000.0));
            else if (key == "height" && n)
                field.setHeight(std::clamp(*n, 0.0, 4000.0));
            else if (key == "text" && value.is_string())
                field.setText(value.get<std::string>());
            else if (key == "wordWrap" && value.is_boolean())
                field.setWordWrap(value.get<bool>());
            else if (key == "multiline" && value.is_boolean())
                field.setMultiline(value.get<bool>());
        }
    }
}

}  // namespace

View::View(InterstitialAds& owner, ReplaceBmd replaceBmd, ClickCallback click,
           platform::EventDispatcher& events)
    : _owner(owner),
      _replaceBmd(std::move(replaceBmd)),
      _click(std::move(click)),
      _events(events),
      _app(platform::Application::instance()) {
    _layer = std::make_shared<platform::DisplayContainer>();
    _layer->setName("interstitialAds");
    _dimming = std::make_shared<platform::Shape>();
    _dimming->setName("interstitialDimming");
    _creative = std::make_shared<platform::Bitmap>(nullptr, true);
    _creative->setName("creative");
    _frame = std::make_shared<platform::Bitmap>(nullptr, true);
    _frame->setName("frame");
    // The frame is drawn over the creative; a tap through its window reaches the creative.
    _frame->setMouseEnabled(false);
    _close = std::make_shared<platform::Bitmap>(nullptr, true);
    _close->setName("btnClose");
    // Children are drawn in the order they are added: creative, frame over it, close button on
    // top.
    _layer->addChild(_creative);
    _layer->addChild(_frame);
    _layer->addChild(_close);
    // Propagation is stopped so that the tap does not also reach listeners further up the display
    // tree.
    _creative->addEventListener(platform::PointerEvent::MOUSE_DOWN, [this](Event& e) {
        e.stopPropagation();
        onCreative();
    });
    _close->addEventListener(platform::PointerEvent::MOUSE_DOWN, [this](Event& e) {
        e.stopPropagation();
        onClose();
    });
    _layer->addEventListener(Event::ENTER_FRAME, [this](Event&) { onEnterFrame(); });
    _layer->setVisible(false);
    _dimming->setVisible(false);
}

View::~View() {
    // The delayed call captures this view, so it must not outlive it.
    if (_pending) _app.cancelDelayedCall(_pendingCall);
    // A parent shares ownership of its children, so the pieces would stay on screen after the view
    // unless they are detached here.
    if (_layer->parent()) _layer->parent()->removeChild(_layer.get());
    if (_dimming->parent()) _dimming->parent()->removeChild(_dimming.get());
    if (_screenshot && _screenshot->parent()) _screenshot->parent()->removeChild(_screenshot.get());
}

DisplayObject* View::extraElement(int i) const {
    return i >= 0 && i < int(_extras.size()) ? _extras[std::size_t(i)].get() : nullptr;
}

bool View::onScreen() const {
    return _layer->parent() != nullptr;
}

// The <= lets the later address win a tie. For ratio 133, "a_150.jpg" is 17 away and "a_177.jpg"
// 44, so the first is taken. An empty list gives an empty text, for which applyTemplate() puts in
// a built-in name.
std::string View::findNearestRatioJpg(const std::vector<std::string>& addresses, int ratio) {
    std::string best;
    int bestDistance = 0;
    for (const std::string& a : addresses) {
        int distance = std::abs(shapeOf(a) - ratio);
        if (best.empty() || distance <= bestDistance) {
            best = a;
            bestDistance = distance;
        }
    }
    return best;
}

void View::redraw() {
    const std::optional<json>& data = _owner.DATA();
    const json* games = data ? member(*data, "games") : nullptr;
    if (!games || !games->is_array() || games->empty()) return;
    // A copy, so a click reports the game that was laid out even when the owner has taken newer
    // data without a redraw.
    _game = (*games)[0];
    // Set only with a game at hand; as long as it is false, hide() asks for the redraw again.
    _redrawed = true;
    applyTemplate();
}

void View::applyTemplate() {
    const std::optional<json>& data = _owner.DATA();
    const json* tpl = data ? member(*data, "frame_template") : nullptr;
    if (!tpl || !tpl->is_object() || !_game.is_object()) return;
    const int ratio = _owner.screenRatio();
    // The built-in pictures are chosen by one threshold, not by the nearest shape: a ratio of 133
    // takes "177", one of 123 still takes "150".
    const std::string shape = ratio > 123 ? "177" : "150";

    double fillWidth = num(*tpl, "fill_width", 100), fillHeight = num(*tpl, "fill_height", 100);
    // Sizes are in design units: a fill_width of 80 gives 1280 * 80 / 100 = 1024. The upper bound
    // limits the picture size a template can ask for.
    const int w = int(std::clamp(InterstitialAds::DEFAULT_MC_WIDTH * fillWidth / 100, 0.0, 4096.0));
    const int h =
        int(std::clamp(InterstitialAds::DEFAULT_MC_HEIGHT * fillHeight / 100, 0.0, 4096.0));

    _color = colour(*tpl, "bg_color", 0);
    // The template gives a percentage: 60 becomes 0.6, and a missing value means fully opaque.
    _alphaTarget = std::clamp(num(*tpl, "bg_alpha", 100) / 100, 0.0, 1.0);

    // The creative: the one made for the shape nearest to this screen's, the later on a tie.
    _creativeUrl.clear();
    int bestDistance = 0;
    if (const json* set = member(_game, "creative_set"); set && set->is_array()) {
        for (const json& c : *set) {
            // member() has to be asked first: operator[] on a const record must not be given a key
            // that is absent.
            std::optional<double> r = member(c, "ratio") ? numberOf(c["ratio"]) : std::nullopt;
            std::string url = text(c, "creative_url");
            if (!r || url.empty()) continue;
            int distance = std::abs(int(*r) - ratio);
            if (_creativeUrl.empty() || distance <= bestDistance) {
                _creativeUrl = url;
                bestDistance = distance;
            }
        }
    }
    // The creative lies inside the frame's border, so it starts one border width in and is asked
    // for two border widths smaller than the frame.
    double x = num(*tpl, "x_offset", 0) + FRAME_BORDER;
    double y = num(*tpl, "y_offset", 0) + FRAME_BORDER;
    std::string xAlign = text(*tpl, "x_align"), yAlign = text(*tpl, "y_align");
    // The offset is a share of the width left free: at a fill of 80 percent that is 256, so
    // "center" adds 128 and "right" all 256. Any other text keeps the left edge.
    if (xAlign == "center")
        x += InterstitialAds::DEFAULT_MC_WIDTH * (1 - fillWidth / 100) / 2;
    else if (xAlign == "right")
        x += InterstitialAds::DEFAULT_MC_WIDTH * (1 - fillWidth / 100);
    if (yAlign == "center")
        y += InterstitialAds::DEFAULT_MC_HEIGHT * (1 - fillHeight / 100) / 2;
    else if (yAlign == "bottom")
        y += InterstitialAds::DEFAULT_MC_HEIGHT * (1 - fillHeight / 100);
    // The picture of the previous interstitial must not stand in for this one's game.
    _creative->setBitmapData(nullptr);
    _creative->setPosition(x, y);
    if (_replaceBmd && !_creativeUrl.empty())
        _replaceBmd(_creative, w - 2 * FRAME_BORDER, h - 2 * FRAME_BORDER, _creativeUrl);

    // Taking the border off again gives the frame's corner, from which the close button and the
    // extras are measured.
    const double frameX = x - FRAME_BORDER, frameY = y - FRAME_BORDER;
    const json* frames = member(*tpl, "pic_frame");
    _frameName = frames && frames->is_array() ? findNearestRatioJpg(addressesOf(*frames), ratio)
                                              : std::string();
    if (_frameName.empty()) _frameName = "frame_default_" + shape;
    _frame->setBitmapData(nullptr);
    _frame->setScale(1);
    _frame->setPosition(frameX, frameY);
    if (_replaceBmd) _replaceBmd(_frame, w, h, _frameName);

    const json* closes = member(*tpl, "pic_btn_close");
    std::string builtInClose = "close_default_" + shape;
    _closeName = closes && closes->is_array() ? findNearestRatioJpg(addressesOf(*closes), ratio)
                                              : std::string();
    if (_closeName.empty()) _closeName = builtInClose;
    _close->setScale(1);
    // Also a percentage: 125 becomes 1.25. Zero is treated like a missing value, since a button
    // scaled to nothing could not be tapped.
    if (double s = num(*tpl, "btn_close_scale", 0); s != 0) {
        _close->setScaleX(std::clamp(s, -1000.0, 1000.0) / 100);
        _close->setScaleY(std::clamp(s, -1000.0, 1000.0) / 100);
    }
    if (_replaceBmd) {
        // The built-in button first: a server picture that never comes still leaves a way out.
        _replaceBmd(_close, -1, -1, builtInClose);
        if (_closeName != builtInClose) _replaceBmd(_close, -1, -1, _closeName);
    }
    // Position in percent of the frame; the defaults 100 and 0 mean its top right corner. The
    // centre is kept, not the corner, because the button's size changes when its picture arrives
    // and placeClose() must then work it out again.
    _closeCentreX = frameX + w * num(*tpl, "btn_close_x", 100) / 100;
    _closeCentreY = frameY + h * num(*tpl, "btn_close_y", 0) / 100;
    placeClose();

    // The old extras must leave the layer before the list is cleared, or they would stay visible
    // with nothing left here to remove them.
    for (const platform::DisplayObjectPtr& e : _extras)
        if (e->parent()) e->parent()->removeChild(e.get());
    _extras.clear();
    if (const json* records = member(*tpl, "additional_elements"); records && records->is_array())
        addElements(*records, frameX, frameY, w, h);
}

// Puts a copy cut to the frame's outline in the creative's place. It runs on every visible frame
// because either picture may arrive late. _creativeSource keeps the uncut picture, so a change of
// frame or position cuts the original and not an earlier cut.
void View::fitCreativeToFrame() {
    const std::shared_ptr<platform::BitmapData>& shown = _creative->bitmapData();
    if (!shown) {
        _creativeSource.reset();
        _creativeShown.reset();
        return;
    }
    // Anything but the picture put here last is a new one from the loader.
    if (shown != _creativeShown) {
        _creativeSource = shown;
        _creativeShown.reset();
    }
    const std::shared_ptr<platform::BitmapData>& frame = _frame->bitmapData();
    // A scale of zero has no inverse, which the next step needs.
    if (_frame->scaleX() == 0 || _frame->scaleY() == 0) return;
    // Takes a creative pixel into the layer and from there into the frame's own pixels, so
    // differing scales and positions are accounted for.
    platform::Matrix toFrame = _frame->transform().inverted().multiplied(_creative->transform());
    // Nothing has changed since the last cut. Without this return the whole creative would be
    // walked through again on each frame.
    if (_creativeShown && frame == _cutFrame && toFrame == _cutMatrix) return;
    std::shared_ptr<platform::BitmapData> cut;
    if (frame) {
        // The outline depends on the frame picture alone, so it is kept while only the position
        // changes.
        if (_outlineOf != frame) {
            _outline = std::make_unique<FrameOutline>(*frame);
            _outlineOf = frame;
        }
        cut = _outline->cut(*_creativeSource, toFrame);
    }
    // A null cut means that nothing lies outside the border; the source itself is then shown.
    _creativeShown = cut ? cut : _creativeSource;
    _cutFrame = frame;
    _cutMatrix = toFrame;
    // From here the bitmap holds _creativeShown, which is how the next call recognises a picture
    // newly put there by the loader.
    if (_creative->bitmapData() != _creativeShown) _creative->setBitmapData(_creativeShown);
}

// Works back from the centre to the corner: a button 100 wide centred on 1280 gets x = 1230.
void View::placeClose() {
    double x = _closeCentreX - _close->width() / 2;
    double y = _closeCentreY - _close->height() / 2;
    if (x != _close->x() || y != _close->y()) _close->setPosition(x, y);
}

void View::addElements(const json& records, double frameX, double frameY, double w, double h) {
    for (const json& record : records) {
        // Only elements really made count towards the limit; records of unknown type are passed
        // over.
        if (_extras.size() >= MAX_EXTRA_ELEMENTS) {
            platform::Log::line(std::string(LOG_TAG) +
                                "the template has more extra elements than " +
                                std::to_string(MAX_EXTRA_ELEMENTS) + "; the rest are left out");
            break;
        }
        std::string type = text(record, "type");
        platform::DisplayObjectPtr element;
        if (type == "bmp") {
            auto bitmap = std::make_shared<platform::Bitmap>(nullptr, true);
            setProperties(*bitmap, record, false);
            std::string bmd = text(record, "bmd");
            double bw = num(record, "width", -1), bh = num(record, "height", -1);
            if (_replaceBmd && !bmd.empty())
                _replaceBmd(bitmap, std::clamp(bw, -1.0, 4096.0), std::clamp(bh, -1.0, 4096.0),
                            bmd);
            element = bitmap;
        } else if (type == "txt") {
            auto field = std::make_shared<platform::TextField>();
            setProperties(*field, record, true);
            field->setSelectable(false);
            platform::TextFormat format;
            // Only what the record names is set; the rest of the format stays as constructed.
            if (std::string font = text(record, "font"); !font.empty()) format.font = font;
            if (const json* s = member(record, "size"); s && numberOf(*s))
                format.size = std::clamp(*numberOf(*s), 1.0, 400.0);
            if (member(record, "color")) format.color = colour(record, "color", 0);
            if (member(record, "bold")) format.bold = flag(record, "bold", false);
            if (member(record, "italic")) format.italic = flag(record, "italic", false);
            if (member(record, "underline")) format.underline = flag(record, "underline", false);
            if (std::string align = text(record, "align"); !align.empty())
                format.align = platform::TextFormat::alignFromName(align);
            field->setDefaultTextFormat(format);
            // setProperties() has already put the text in, so the format is applied to it as well
            // as made the default.
            field->setTextFormat(format);
            element = field;
        } else {
            continue;
        }
        // Extra elements decorate; a tap on one reaches whatever lies beneath it.
        element->setMouseEnabled(false);
        // The record's x is an offset from a point given in percent of the frame: with w = 1280,
        // xi = 50 and x = -20 the element lands at frameX + 620.
        element->setX(element->x() + frameX + w * num(record, "xi", 0) / 100);
        element->setY(element->y() + frameY + h * num(record, "yi", 0) / 100);
        std::vector<std::shared_ptr<platform::Filter>> filters;
        if (const json* list = member(record, "filtersArr"); list && list->is_array()) {
            for (const json& f : *list)
                if (auto filter = makeFilter(f)) filters.push_back(std::move(filter));
        }
        element->setFilters(std::move(filters));
        // Added after the constructor's three pictures, so an extra is drawn above them, the close
        // button included.
        _layer->addChild(element);
        _extras.push_back(std::move(element));
    }
}

// Only schedules the arrival. A second call during the wait changes the root but keeps the first
// call's delay; a call during the departure clears _closing, so the layer comes back in. The root
// is held weakly, and hideStage() gives up if it has gone.
void View::show(DisplayObject& displayRoot, int delayMs) {
    _delayMs = std::max(0, delayMs);
    _root = displayRoot.weak_from_this();
    _everShown = true;
    // Data that cannot be laid out would dim the screen with no close button: never shown.
    if (!_owner.canShow()) return;
    if (!_pending) {
        _pending = true;
        _pendingCall = _app.delayedCall(_delayMs, [this] { hideStage(); });
    }
    _closing = false;
}

void View::hideStage() {
    // Cleared before the early returns, or a later show() would take the call for still pending
    // and never schedule another.
    _pending = false;
    auto root = std::dynamic_pointer_cast<platform::DisplayContainer>(_root.lock());
    if (!root) return;
    // Already up (a second show while it arrives): the screen stays as it is.
    if (onScreen()) return;
    const platform::Stage& stage = _app.stage();
    if (!_screenshotData) {
        _screenshotData = std::make_shared<platform::BitmapData>(
            int(stage.stageWidth()), int(stage.stageHeight()), false, 0xFFFFFFFF);
        _screenshot = std::make_shared<platform::Bitmap>(_screenshotData, true);
        _screenshot->setName("interstitialScreenshot");
    }
    _screenshotData->fillRect(_screenshotData->rect(), 0xFFFFFFFF);
    // Drawn while the root's children are still visible and before the view's own pieces join
    // them; later it would catch an emptied screen.
    _screenshotData->draw(*root);
    _screenshotData->markChanged();

    // Only what this hides comes back: what the game had hidden stays hidden, and what is
    // added meanwhile (the leave dialog) keeps its own visibility.
    _hiddenByUs.clear();
    for (const platform::DisplayObjectPtr& child : root->children()) {
        if (!child->visible()) continue;
        child->setVisible(false);
        _hiddenByUs.push_back(child);
    }
    // Added after the loop above, so these three are neither hidden nor recorded by it. The order
    // puts the screenshot at the bottom, then the dimming, then the layer.
    root->addChild(_screenshot);
    root->addChild(_dimming);
    root->addChild(_layer);
    _screenshot->setVisible(true);
    _layer->setY(START_Y);
    fitCreativeToFrame();
    // Must be reset before drawBG(), which hands it to the dimming; otherwise the fade would start
    // where the last one ended.
    _alpha = 0;
    drawBG();

    LocTALLYBIRD::INS().loadCookiesOrUseOSlangOrSetDefault();
    // The layer is laid out in 1280 x 960 units and stretched separately on each axis: a stage
    // 1920 wide gives a horizontal scale of 1.5.
    _layer->setScaleX(stage.stageWidth() / InterstitialAds::DEFAULT_MC_WIDTH);
    _layer->setScaleY(stage.stageHeight() / InterstitialAds::DEFAULT_MC_HEIGHT);
    _layer->setVisible(true);
    _dimming->setVisible(true);
    // hide() moves both off the screen, so they have to be brought back.
    _layer->setX(0);
    _dimming->setX(0);
}

void View::drawBG() {
    // One rectangle over the whole design area; its opacity follows the fade.
    const platform::Stage& stage = _app.stage();
    platform::Graphics& g = _dimming->graphics();
    g.clear();
    g.beginFill(_color, 1);
    g.drawRect(0, 0, stage.stageWidth(), stage.stageHeight());
    g.endFill();
    _dimming->setAlpha(_alpha);
}

void View::onEnterFrame() {
    if (!_layer->visible()) return;
    // Repeated on each frame because a picture that has just arrived changes the button's size.
    placeClose();
    fitCreativeToFrame();
    if (!_closing) {
        // The dimming fades in first, and the layer waits for it. With a target of 0.6 the first
        // step adds 0.02 + 0.06 = 0.08; the fade ends once it is within 0.1 of the target.
        if (_alphaTarget - _alpha > 0.1) {
            _alpha += 0.02 + (_alphaTarget - _alpha) / 10;
            _dimming->setAlpha(std::clamp(_alpha, 0.0, 1.0));
            return;
        }
        // Covers two thirds of the remaining way per frame, from -300 to -100 for instance, and
        // rests once less than 3 is left.
        if (std::fabs(_layer->y()) >= 3) _layer->setY(_layer->y() + (0 - _layer->y()) / 1.5);
        return;
    }
    // The departure runs the other way round: the layer goes first, a quarter of the remaining way
    // per frame, and the dimming fades once it is within 30 of its goal.
    if (std::fabs(_layer->y() - CLOSED_Y) > 30) {
        _layer->setY(_layer->y() + (CLOSED_Y - _layer->y()) / 4);
        return;
    }
    if (_alpha > 0) {
        // From 0.5 the step is -0.02 - 0.05, giving 0.43. The fixed part carries the value to zero
        // or just below, which the tenth alone would only approach; the clamp catches the
        // overshoot.
        _alpha += -0.02 + (0 - _alpha) / 10;
        _dimming->setAlpha(std::clamp(_alpha, 0.0, 1.0));
        return;
    }
    hide();
}

void View::onCreative() {
    // Ignores taps during the departure and while the gate is already asking.
    if (_closing || ParentsGate::showing()) return;
    // The link leaves the game: with the parents' gate on, only once a grown-up has answered;
    // until then the interstitial stays as it is.
    std::weak_ptr<bool> alive = _alive;
    // The answer may come much later. The alive token tells whether the view still exists and must
    // be tested before any member is used; onScreen() covers an interstitial hidden meanwhile. The
    // game is captured by value, so a redraw during the wait does not change what is reported.
    ParentsGate::ask(*_layer, [this, alive, game = _game] {
        if (alive.expired() || !onScreen()) return;
        if (_click) _click(game);
        hide();
    });
}

// Only sets the flag: onEnterFrame() plays the departure and calls hide() at its end.
void View::onClose() {
    _closing = true;
}

// Ends the interstitial at once, without the departure, and cancels a show that is still waiting.
// The result tells whether it was on screen, so cancelling a waiting show alone gives false.
bool View::hide() {
    if (!_everShown) return false;
    if (_pending) {
        _app.cancelDelayedCall(_pendingCall);
        _pending = false;
    }
    _layer->setVisible(false);
    _dimming->setVisible(false);
    _layer->setX(OFF_SCREEN_X);
    _dimming->setX(OFF_SCREEN_X);
    // Must be read before the layer is detached below, since onScreen() looks at its parent.
    bool wasOnScreen = onScreen();
    _closing = false;
    // Sent before showStage(), so the game's own children are still hidden at this point.
    if (wasOnScreen) _events.dispatch(INTERSTITIAL_DISMISSED);
    showStage();
    if (_layer->parent()) _layer->parent()->removeChild(_layer.get());
    if (_dimming->parent()) _dimming->parent()->removeChild(_dimming.get());
    // Data taken without a redraw is laid out now, when the change cannot be seen.
    if (!_redrawed) redraw();
    return wasOnScreen;
}

void View::showStage() {
    // A child destroyed in the meantime no longer locks and is skipped. Clearing the list
    // afterwards keeps a second hide() from showing children the game has hidden since.
    for (const std::weak_ptr<DisplayObject>& hidden : _hiddenByUs)
        if (auto child = hidden.lock()) child->setVisible(true);
    _hiddenByUs.clear();
    if (_screenshot && _screenshot->parent()) _screenshot->parent()->removeChild(_screenshot.get());
}

}  // namespace tallybird::interstitialAds
