/*
 * Interprets the consent script: it runs the commands, keeps the global consent values and shows
 * the popups. parse() applies the start parameters and keeps the popup table; makePopup() builds
 * one popup's elements into _dicElements, and onTick() runs their commands on each frame. Commands
 * pass through runList() and runCommand() to doResult(), which changes a value, an element or the
 * popup itself. They run inside event(), which catches ScriptError. _generation, raised by
 * removePopup(), tells a running loop that its popup has gone.
 */
#include "privacy/CtrlEU.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/display/PointerEvent.h"
#include "platform/library/Library.h"
#include "privacy/ConsentReport.h"
#include "privacy/ConsentSettings.h"
#include "privacy/ScriptParser.h"
#include "privacy/ScriptProperties.h"
#include "privacy/ScriptValue.h"
#include "privacy/elements/PopupElements.h"
#include "privacy/elements/TbEf.h"

namespace privacy {
using platform::DisplayObject;
using platform::Log;
using platform::Value;

namespace {
// Nesting of command texts, blocks and popups started from commands.
constexpr int MAX_DEPTH = 48;
// Commands one event may run: far more than any real script needs (the longest of ours runs a
// few dozen), few enough that a hostile one ends within the tick it started in.
constexpr int MAX_COMMANDS = 20000;
// The operators of two characters come first: condition() takes the first entry it finds, and ">"
// would also match inside ">=".
const std::string_view OPERATORS[] = {"==", "!=", ">=", "<=", ">", "<"};

// Missing art becomes an empty sprite under the same name, so the caller gets an object in either
// case.
platform::SpritePtr art(platform::Library& library, const char* name) {
    platform::SpritePtr sprite;
    if (library.has(name)) sprite = library.createSprite(name);
    if (!sprite) sprite = std::make_shared<platform::Sprite>();
    sprite->setName(name);
    return sprite;
}
}  // namespace

// ---- construction ------------------------------------------------------------

CtrlEU::CtrlEU(bool loadPrev)
    : _app(platform::Application::instance()),
      _store(_app, SAVE_NAME),
      _consentServer(ConsentSettings::serverBase()),
      _report(std::make_unique<ConsentReport>(
          [this] { reportAnswered(); },
          [this] { return ScriptValue::number(getVal("int_callback")) == 1; })) {
    if (loadPrev) _store.load(_defaultSettingsData, _dicVal);
    platform::Library& library = _app.service<platform::Library>();
    _btnMainPrivacy = art(library, "BtnMainPrivacy");
    _btnMainConsent = art(library, "BtnMainConsent");
    // Scale 0 keeps the button hidden until a script sets "btnMainConsent"; BtnConfig reads a
    // scaleX above 0 as shown.
    _btnMainConsent->setScaleX(0);
    _bgShadow = art(library, "McBgCover");
    _curPopUp = std::make_shared<TbPopup>();
    _curPopUp->setName("curPopUp");
    addChild(_curPopUp);
    // Scripts reach the popup as a whole under the name "this"; removePopup() leaves this entry in
    // place.
    _dicElements.emplace("this", _curPopUp);
    _btnMainPrivacy->addEventListener(platform::PointerEvent::CLICK, [this](platform::Event&) {
        if (_controller.show) _controller.show();
    });
    _btnMainConsent->addEventListener(platform::PointerEvent::CLICK, [this](platform::Event&) {
        // makePopup() would refuse as well, but int_from_menu must not be set for a popup that
        // cannot open.
        if (!_parsed) return;
        setVal("int_from_menu", Value(1));
        event([&] { makePopup("popup_parents_flag"); });
    });
}

CtrlEU::~CtrlEU() {
    // The elements were created with this object at hand, so they are disposed of while its
    // members still exist.
    for (auto& [name, element] : _dicElements) {
        if (auto* e = dynamic_cast<IPopupElement*>(element.get())) e->dispose();
    }
}

void CtrlEU::save() {
    _store.saveValues(_dicVal);
}

void CtrlEU::setAspectStageWH(double aspect) {
    // The aspect is a factor of the popup's scale, so a NaN, an infinity, zero or a negative
    // number is ignored and the old value stays.
    if (!std::isfinite(aspect) || aspect <= 0 || aspect == _aspectStageWH) return;
    _aspectStageWH = aspect;
}

// ---- global values ---------------------------------------------------------------------------

Value CtrlEU::getVal(std::string_view name) const {
    // The prefix of the name decides the type on the way out, as it does in setVal() on the way
    // in: an "int_age" held as the text "20" is read as the integer 20. A missing entry and an
    // empty one read the same.
    auto it = _dicVal.find(name);
    if (it == _dicVal.end() || it->second.isEmpty()) return {};
    const Value& v = it->second;
    std::string_view prefix = ScriptParser::prefixOf(name);
    if (prefix == "int") return Value(ScriptValue::toInt32(ScriptValue::number(v)));
    if (prefix == "num") return Value(ScriptValue::number(v));
    if (prefix == "bol") return Value(ScriptValue::truth(v));
    // setVal() turns the text "null" into an empty value, but a map loaded from the store may
    // still hold it.
    if (ScriptValue::text(v) == "null") {
        Log::line("\t[GET NULL]: 1111111");
        return {};
    }
    if (prefix == "str") return Value(ScriptValue::text(v));
    return v;
}

void CtrlEU::setVal(std::string_view name, const Value& value) {
    Value v = value;
    if (ScriptValue::text(v) == "null") {
        Log::line("\t[SET NULL]: 2222222");
        v = Value();
    }
    std::string_view prefix = ScriptParser::prefixOf(name);
    // An empty value is stored as an empty entry instead of erasing the name, so the report still
    // lists it.
    Value stored;
    if (prefix == "int") {
        if (!v.isEmpty()) stored = Value(ScriptValue::toInt32(ScriptValue::number(v)));
    } else if (prefix == "num") {
        if (!v.isEmpty()) stored = Value(ScriptValue::number(v));
    } else if (prefix == "str") {
        if (!v.isEmpty()) stored = Value(ScriptValue::text(v));
    } else if (prefix == "bol") {
        if (!v.isEmpty()) stored = Value(ScriptValue::truth(v));
    } else {
        // A name without one of the four prefixes has no type and is dropped.
        return;
    }
    auto it = _dicVal.find(name);
    if (it == _dicVal.end()) {
        _dicVal.emplace(std::string(name), std::move(stored));
    } else {
        it->second = std::move(stored);
    }
}

// ---- parsing -----------------------------------------------------------------------------------

CtrlEU::Pairs CtrlEU::parseParams(std::string_view text) {
    return ScriptParser::parseParams(text);
}

CtrlEU::Pairs CtrlEU::parseObj(std::string_view text) {
    return ScriptParser::parseObj(text);
}

// Runs `body` as one event. The outermost call gives it a fresh count of commands and catches
// ScriptError; a nested call just runs, so an error passes through it and ends the whole event.
// _depth is raised by enter() and not here, so a call counts as nested only inside a running
// command list, command or popup.
template <class F>
void CtrlEU::event(F&& body) {
    if (_depth > 0) {
        body();
        return;
    }
    _commands = 0;
    try {
        body();
    } catch (const ScriptError& e) {
        Log::line(std::string("\t!!!\t[CtrlEU]:") + e.what());
    }
    _depth = 0;
}

CtrlEU::Nesting CtrlEU::enter() {
    // Tested before the increment, so a refused level leaves _depth as it was: 48 levels fit and
    // the next one throws. Callers keep the Nesting in a local for as long as their level lasts.
    if (_depth >= MAX_DEPTH) throw ScriptError("commands nest too deeply");
    ++_depth;
    return Nesting{this};
}

void CtrlEU::parse(const std::string& source) {
    // A copy: the text kept as the default script may be the one handed in.
    const std::string script = source;
    event([&] {
        // The script is kept for later starts only while int_agree is empty; once there is an
        // answer, the stored script is left alone.
        if (getVal("int_agree").isEmpty()) {
            _defaultSettingsData = script;
            _store.saveScript(script);
        }
        _parsed = true;
        std::string_view text = script;
        // The first "popup_group" anywhere in the text ends the parameters. Without one, substr(0,
        // npos) takes the whole text and there are no popups.
        size_t split = text.find("popup_group");
        std::string_view parameters = text.substr(0, split);
        std::string_view popups =
            split == std::string_view::npos ? std::string_view() : text.substr(split);
        _lastParseTook = 0;
        for (const auto& [name, value] : parseParams(parameters)) {
            if (name == "onStart") {
                ++_lastParseTook;
                // The commands run on the spot, so parameters that come after onStart in the
                // script are not set yet.
                runList(value);
            } else if (setNestedObj(this, name, Value(value))) {
                ++_lastParseTook;
            } else {
                Log::line("\t!!!\t[CtrlEU]:mainParse: no parameter in element ''->" +
                          std::string(popups) + " " + name);
            }
        }
        // After the parameters, because aspectStageWH may be one of them.
        screenSizeStretch();
        if (popups.size() < 2) return;
        Pairs groups = parseObj(popups);
        if (groups.empty()) return;
        // The body of the first group is itself a list of names and bodies, one per popup. The
        // bodies stay text until makePopup() parses the one it shows.
        _dicPpGroupZip = parseObj(groups.front().second);
        _lastParseTook += int(_dicPpGroupZip.size());
        // int_agree is read again because onStart may have set it. The flow opens with the first
        // popup of the table.
        if (getVal("int_agree").isEmpty() && !_dicPpGroupZip.empty()) {
            makePopup(_dicPpGroupZip.front().first);
        }
    });
}

// ---- commands ----------------------------------------------------------------------------------

void CtrlEU::parseCmdList(const std::string& commands) {
    event([&] { runList(commands); });
}

void CtrlEU::parseCmd(const std::string& command) {
    event([&] { runCommand(command); });
}

void CtrlEU::runList(std::string_view text) {
    Nesting nesting = enter();
    std::vector<std::string_view> commands = ScriptParser::splitCommands(text);
    // Each of several commands comes back here and is then a list of one. A ScriptError in one of
    // them skips the rest.
    if (commands.size() == 1) {
        runCommand(text);
    } else if (commands.size() > 1) {
        for (std::string_view command : commands) runList(command);
    }
}

void CtrlEU::runCommand(std::string_view command) {
    // Blank pieces between separators do not count towards the limit.
    if (command.find_first_not_of(" \t\r\n") == std::string_view::npos) return;
    if (++_commands > MAX_COMMANDS) throw ScriptError("too many commands in one event");
    Nesting nesting = enter();
    // In "if(int_age>=16)[goto=game;]" the text in parentheses goes to condition() and the text in
    // brackets to runList(). A block in a command without "if" does nothing.
    size_t open = command.find('[');
    size_t close =
        open == std::string_view::npos ? open : ScriptParser::matching(command, open, '[', ']');
    bool block = close != std::string_view::npos && close > open + 1;
    if (!block) {
        // A '[' without its ']' has no meaning: skip the command rather than guess.
        if (open == std::string_view::npos || close != std::string_view::npos) doResult(command);
    } else if (command.find("if") != std::string_view::npos) {
        size_t paren = command.find('(');
        size_t parenClose = paren == std::string_view::npos
                                ? paren
                                : ScriptParser::matching(command, paren, '(', ')');
        if (parenClose != std::string_view::npos &&
            condition(command.substr(paren + 1, parenClose - paren - 1))) {
            runList(command.substr(open + 1, close - open - 1));
        }
    }
}

bool CtrlEU::condition(std::string_view text) {
    // One comparison per condition. For "int_age>=16" with int_age at 20, "==" and "!=" are not
    // found, ">=" is, and 20 against 16 gives true. A text without an operator is false.
    for (std::string_view op : OPERATORS) {
        size_t at = text.find(op);
        if (at == std::string_view::npos) continue;
        Value left = term(ScriptParser::runBefore(text, at));
        Value right = term(ScriptParser::runAfter(text, at + op.size()));
        // Lets a script test for a missing value: in "int_age==null" both sides come back empty,
        // become the text "null" and are equal.
        if (left.isEmpty()) left = Value("null");
        if (right.isEmpty()) right = Value("null");
        if (op == "==") return ScriptValue::text(left) == ScriptValue::text(right);
        if (op == "!=") return ScriptValue::text(left) != ScriptValue::text(right);
        double a = ScriptValue::number(left), b = ScriptValue::number(right);
        if (op == ">=") return a >= b;
        if (op == "<=") return a <= b;
        if (op == ">") return a > b;
        return a < b;
    }
    return false;
}

Value CtrlEU::term(std::string_view text) {
    if (text == "true") return Value(true);
    if (text == "false") return Value(false);
    if (!text.empty() && (std::isdigit((unsigned char)text[0]) || text[0] == '.')) {
        return Value(ScriptValue::parseNumber(text));
    }
    // A name that starts with "str_" is a literal here: "str_yes" is the text "yes". The global
    // str_country is read through a path such as "g.str_country", where "g" names no element.
    if (text.starts_with("str_")) return Value(text.substr(4));
    if (text.starts_with("cmd_")) return Value(std::string(text.substr(4)) + ";");
    size_t point = text.find('.');
    if (point != std::string_view::npos) {
        std::string_view rest = text.substr(point + 1);
        auto it = _dicElements.find(text.substr(0, point));
        // An unknown element name is not an error: the rest of the path is taken as the name of a
        // global value, as doResult() does when it writes.
        if (it == _dicElements.end()) return getVal(rest);
        platform::DisplayObjectPtr keep = it->second;
        if (auto v = getNestedObj(keep.get(), rest)) return *v;
        throw ScriptError("no parameter '" + std::string(text) + "'");
    }
    return getVal(text);
}

void CtrlEU::doResult(std::string_view command) {
    size_t eq = command.find('=');
    // A command without "=" is ignored, so even "save" needs a right side, although its value is
    // not used.
    if (eq == std::string_view::npos) return;
    std::string_view left = ScriptParser::runBefore(command, eq);
    std::string_view right = ScriptParser::runAfter(command, eq + 1);
    if (left == "save") {
        save();
    } else if (left == "goto") {
        gotoPopup(std::string(right));
    } else if (left == "tr") {
        Log::line("\t" + std::string(right) + " = " + ScriptValue::text(term(right)));
    } else if (left == "btnMainConsent") {
        double scale = ScriptValue::number(term(right));
        double shown = scale;
        // A scale that displayNumber() refuses hides the button, while the value below is recorded
        // as the script gave it.
        _btnMainConsent->setScaleX(ScriptProperties::displayNumber(shown, 100) ? shown : 0);
        // Written past setVal(), which would make an integer of it: a scale of 0.5 stays 0.5 in
        // the map that is saved and reported.
        _dicVal["int_btn_consent"] = Value(scale);
    } else if (size_t point = left.find('.'); point != std::string_view::npos) {
        std::string_view rest = left.substr(point + 1);
        Value value = term(right);
        auto it = _dicElements.find(left.substr(0, point));
        if (it == _dicElements.end()) {
            setVal(rest, value);
            return;
        }
        // Holds the element while it is being changed: should that lead to another popup,
        // removePopup() would drop the entry in _dicElements.
        platform::DisplayObjectPtr keep = it->second;
        if (!setNestedObj(keep.get(), rest, value)) {
            throw ScriptError("no parameter in element '" + std::string(left.substr(0, point)) +
                              "'->" + std::string(rest));
        }
    } else {
        setVal(left, term(right));
    }
}

// ---- property paths ----------------------------------------------------------------------------

bool CtrlEU::setNestedObj(DisplayObject* target, std::string_view path, const Value& value) {
    // Without a target the path is the name of a global value.
    if (!target) {
        setVal(path, value);
        return true;
    }
    DisplayObject* object = target;
    size_t point;
    // Each name before a point is a child to step into; what remains after the last point is the
    // property to set. A missing child gives false and changes nothing.
    while ((point = path.find('.')) != std::string_view::npos) {
        std::string_view name = path.substr(0, point);
        object = name.empty() ? nullptr : ScriptProperties::child(*object, name);
        if (!object) return false;
        path.remove_prefix(point + 1);
    }
    if (path.empty()) return false;
    if (path == "frameS" || path == "frameP") {
        auto* sprite = dynamic_cast<platform::Sprite*>(object);
        if (!sprite) return false;
        std::string pose = ScriptValue::text(value);
        double number = ScriptValue::parseNumber(pose);
        bool stop = path == "frameS";
        // A number is a pose, held to those the sprite has: "12" on a sprite of 8 poses goes to 8.
        // Other text has to be a label. frameS stops there and frameP plays on.
        if (std::isfinite(number) && !pose.empty()) {
            int n = std::clamp(ScriptValue::toInt32(number), 1, sprite->totalFrames());
            stop ? sprite->gotoAndStop(n) : sprite->gotoAndPlay(n);
        } else if (sprite->hasLabel(pose)) {
            stop ? sprite->gotoAndStop(pose) : sprite->gotoAndPlay(pose);
        } else {
            return false;
        }
        return true;
    }
    return ScriptProperties::set(*object, path, value);
}

std::optional<Value> CtrlEU::getNestedObj(DisplayObject* target, std::string_view path) {
    if (!target) return getVal(path);
    DisplayObject* object = target;
    while (true) {
        size_t point = path.find('.');
        std::string_view name = path.substr(0, point);
        if (name.empty()) return std::nullopt;
        if (point == std::string_view::npos) {
            // A property wins over a child of the same name. nullopt means that the path leads
            // nowhere, which term() reports as an error, unlike a value that is merely empty.
            if (auto v = ScriptProperties::get(*object, name)) return v;
            if (ScriptProperties::child(*object, name)) return Value("[object Object]");
            return std::nullopt;
        }
        object = ScriptProperties::child(*object, name);
        if (!object) return std::nullopt;
        path.remove_prefix(point + 1);
    }
}

bool CtrlEU::setProperty(std::string_view name, const Value& value) {
    if (name != "aspectStageWH") return false;
    // A number that setAspectStageWH() ignores still returns true, because the name itself is
    // known.
    setAspectStageWH(ScriptValue::number(value));
    return true;
}

std::optional<Value> CtrlEU::getProperty(std::string_view name) const {
    if (name == "aspectStageWH") return Value(_aspectStageWH);
    return std::nullopt;
}

DisplayObject* CtrlEU::part(std::string_view name) const {
    if (name == "btnMainConsent") return _btnMainConsent.get();
    if (name == "btnMainPrivacy") return _btnMainPrivacy.get();
    if (name == "curPopUp") return _curPopUp.get();
    return nullptr;
}

DisplayObject* CtrlEU::element(std::string_view name) const {
    auto it = _dicElements.find(name);
    return it == _dicElements.end() ? nullptr : it->second.get();
}

// ---- popups ------------------------------------------------------------------------------------

void CtrlEU::gotoPopup(const std::string& target) {
    event([&] {
        // These two names are taken: a popup called "game" or "privacy" in the script cannot be
        // reached by goto.
        if (target == "game") {
            endFlow();
        } else if (target == "privacy") {
            if (_controller.show) _controller.show();
        } else {
            makePopup(target);
        }
    });
}

void CtrlEU::makePopup(const std::string& name) {
    if (!_parsed) return;
    event([&] {
        Nesting nesting = enter();
        if (platform::DisplayContainer* up = parent()) up->bringToFront(this);
        // The shadow goes in before the popup, so that the popup lies above it.
        addChild(_bgShadow);
        addChild(_curPopUp);
        if (!_efInited) {
            _efInited = true;
            _tickListener = addEventListener(platform::Event::ENTER_FRAME,
                                             [this](platform::Event&) { onTick(); });
        }
        removePopup();
        // Read after removePopup(), which raises it. If it differs later, a parameter has led to
        // another popup or to the end of the flow, and the loops below must not add to what
        // replaced this one.
        const std::uint64_t generation = _generation;
        auto popup = std::find_if(_dicPpGroupZip.begin(), _dicPpGroupZip.end(),
                                  [&](const auto& p) { return p.first == name; });
        if (popup == _dicPpGroupZip.end()) {
            Log::line("\t!!!\t[CtrlEU]:findBody >> no key in arr " + name);
            return;
        }
        // Copied: a command of this popup may parse a new script and replace the table.
        Pairs elements = parseObj(popup->second);
        for (const auto& [elementName, body] : elements) {
            // The part before the first underscore is the type: "x_1" asks create() for "x". Names
            // without an underscore and types that create() does not make are passed over.
            size_t underscore = elementName.find('_');
            if (underscore == std::string::npos) continue;
            std::shared_ptr<TbEf> element =
                PopupElements::create(std::string_view(elementName).substr(0, underscore), *this);
            if (!element) continue;
            element->setName(elementName);
            _curPopUp->addChild(element);
            // Entered before its parameters are applied, so that they can already refer to the
            // element by name.
            _dicElements[elementName] = element;
            for (const auto& [parameter, value] : parseParams(body)) {
                bool set = false;
                // An error costs only the parameter it came from: it is logged below and the next
                // one is tried, instead of ending the event.
                try {
                    set = setNestedObj(element.get(), parameter, Value(value));
                } catch (const ScriptError&) {
                }
                if (!set) {
                    Log::line("\t!!!\t[CtrlEU]:no parameter in element '" + elementName + "'->" +
                              parameter);
                }
                if (_generation != generation) break;
            }
            if (_generation != generation) break;
        }
    });
}

void CtrlEU::removePopup() {
    // Tells makePopup() and onTick(), which may be further up the call stack, that the elements
    // they work through are done.
    ++_generation;
    for (auto it = _dicElements.begin(); it != _dicElements.end();) {
        if (it->first == "this") {
            ++it;
            continue;
        }
        if (auto* e = dynamic_cast<IPopupElement*>(it->second.get())) e->dispose();
        // erase() hands back the next entry; the iterator to the erased one must not be advanced.
        it = _dicElements.erase(it);
    }
    _curPopUp->dispose();
}

void CtrlEU::popupXY(int x, double y) {
    if (!std::isfinite(y)) return;
    _curPopUp->setPosition(x, y);
}

void CtrlEU::screenSizeStretch() {
    if (!parent()) return;
    double w = _app.device().screenWidth, h = _app.device().screenHeight;
    if (w <= 0 || h <= 0) return;
    double size = _controller.popupSize ? _controller.popupSize() : 1;
    double scaleY = _curPopUp->scaleY() * size;
    // Evens out the difference between the script's aspect and the screen's. With an aspect of
    // 1280/768, a screen of 1920 by 1080 and a scaleY of 1.19, scaleX becomes 1.19 * 0.9375, about
    // 1.116. The sum starts from the scaleY the popup has now, not from 1.
    double scaleX = scaleY * _aspectStageWH / (w / h);
    // Both scales are tested before either is set, so a refused one leaves the popup as it was.
    if (!ScriptProperties::displayNumber(scaleY, 100) ||
        !ScriptProperties::displayNumber(scaleX, 100))
        return;
    _curPopUp->setScaleY(scaleY);
    _curPopUp->setScaleX(scaleX);
    _curPopUp->setX(std::clamp(_curPopUp->x() * scaleX, -100000.0, 100000.0));
}

void CtrlEU::onTick() {
    event([&] {
        // The elements are gathered first because their commands may change _dicElements, which
        // would break a loop over it. The shared pointers keep them alive until the end.
        _tickElements.clear();
        for (const auto& [name, element] : _dicElements) {
            auto tb = std::dynamic_pointer_cast<TbEf>(element);
            if (tb && !tb->onEf().empty()) _tickElements.push_back(std::move(tb));
        }
        const std::uint64_t generation = _generation;
        for (const auto& element : _tickElements) {
            // A command may show another popup; the elements of the old one are done.
            if (_generation != generation) break;
            // A copy: runList() works on views of the text, and a command may change the element's
            // own.
            std::string commands = element->onEf();
            runList(commands);
        }
    });
    // Outside event(), so the elements are released even when an error ended the commands early.
    _tickElements.clear();
}

void CtrlEU::endFlow() {
    ++_flowEnds;
    // 1 marks a report as due. A 0 left by an answered report is not empty and stays, so finishing
    // the flow again does not make it due once more.
    if (getVal("int_callback").isEmpty()) setVal("int_callback", Value(1));
    // Saved before the callback, so the answers are kept whatever the handler goes on to do.
    save();
    if (_controller.allFormsClosedFun) _controller.allFormsClosedFun();
    removeEventListener(_tickListener);
    _tickListener = 0;
    // Lets the next makePopup() add the tick listener again.
    _efInited = false;
    removePopup();
    if (_bgShadow->parent()) _bgShadow->parent()->removeChild(_bgShadow.get());
}

// ---- the report ------------------------------------------------------------------------------

void CtrlEU::makeCallbackToServer(bool checkCallBackVar) {
    // With true, the report goes out only while int_callback is 1; with false it goes out in any
    // case.
    if (checkCallBackVar && ScriptValue::number(getVal("int_callback")) != 1) return;
    _report->send(_consentServer, _dicVal);
}

void CtrlEU::reportAnswered() {
    // 0 and not empty, because endFlow() would turn an empty value back into 1. It is saved at
    // once, so the next run knows that the report was taken.
    setVal("int_callback", Value(0));
    save();
}

}  // namespace privacy
