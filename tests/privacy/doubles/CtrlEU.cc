// Test double of the consent script interpreter; see privacy/CtrlEU.h beside this file.
#include "privacy/CtrlEU.h"

#include <cmath>
#include <cstdlib>

#include "platform/Application.h"
#include "platform/KeyValueStore.h"
#include "platform/Storage.h"
#include "platform/UrlEncoding.h"
#include "platform/WebEvent.h"
#include "platform/WebRequest.h"
#include "privacy/ConsentSettings.h"
#include "privacy/PrivacyPolicy.h"

namespace privacy {
using namespace platform;

CtrlEU* CtrlEU::INS = nullptr;

namespace {
// Looked up on each call instead of being kept, since a restart replaces the application and a
// stored reference would point into the old one.
KeyValueStore& store() {
    return Application::instance().service<Storage>().store("tbEU");
}

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    size_t e = s.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// An empty value becomes "null", the word scripts use for it, so reports and scripts agree. Floats
// take the six decimals of std::to_string: 0.5 gives "0.500000".
std::string textOf(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Empty:
            return "null";
        case Value::Kind::Integer:
            return std::to_string(v.asInt());
        case Value::Kind::Float:
            return std::to_string(v.asDouble());
        case Value::Kind::Boolean:
            return v.asBool() ? "true" : "false";
        default:
            return v.asText();
    }
}
}  // namespace

CtrlEU::CtrlEU(bool loadPrev) {
    INS = this;
    defaultSettingsData =
        "btnMainConsent.scaleX:'0', onStart:' int_callback=0; int_iba=1; int_age=null; "
        "str_country=null; int_agree=null; int_coppa=0; int_parental_check=0; goto=game;'";
    if (loadPrev) {
        // The kind is checked first, so a missing or differently typed entry leaves the built-in
        // defaults in place.
        const Value& saved = store().get("defaultSettingsData");
        if (saved.kind() == Value::Kind::Text) defaultSettingsData = saved.asText();
        const Value& level = store().get("level");
        if (level.kind() == Value::Kind::Map) dicVal = level.asMap();
    }
    btnMainPrivacy = std::make_shared<Sprite>();
    btnMainPrivacy->setName("btnMainPrivacy");
    btnMainPrivacy->graphics().beginFill(0x7AC143);
    btnMainPrivacy->graphics().drawCircle(0, 0, 40);
    btnMainConsent = std::make_shared<Sprite>();
    btnMainConsent->setName("btnMainConsent");
    btnMainConsent->graphics().beginFill(0x3FA9F5);
    btnMainConsent->graphics().drawCircle(0, 0, 40);
    btnMainConsent->setScaleX(0);
}

CtrlEU::~CtrlEU() {
    // A newer controller may have been built before this one is let go; INS then points to the
    // newer one and must stay.
    if (INS == this) INS = nullptr;
}

// Works in three steps: keep the text, run the quoted settings in front of "popup_group", then
// note the first popup as the one shown.
void CtrlEU::parse(const std::string& text) {
    ++parseCount;
    lastParsed = text;
    // Once int_agree has a value, a later script is still run below but no longer replaces the
    // stored one.
    if (getVal("int_agree").isEmpty()) {
        defaultSettingsData = text;
        store().set("defaultSettingsData", text);
    }
    size_t popups = text.find("popup_group");
    // Without a popup group the position is npos, and substr then keeps the whole text.
    std::string params = text.substr(0, popups);
    // Takes one quoted value per round and reads its name backwards from the opening quote: to the
    // nearest colon, then to the last blank or comma before it. In "btnMainConsent.scaleX:'0',
    // onStart:' int_iba=1;'" the second round yields the name "onStart". A quote that is never
    // closed ends the loop.
    for (size_t open = params.find('\''); open != std::string::npos;) {
        size_t close = params.find('\'', open + 1);
        if (close == std::string::npos) break;
        size_t colon = params.rfind(':', open);
        size_t start = params.find_last_of(" \t,", colon);
        std::string name =
            colon == std::string::npos
                ? std::string()
                : params.substr(start == std::string::npos ? 0 : start + 1,
                                colon - (start == std::string::npos ? 0 : start + 1));
        std::string value = params.substr(open + 1, close - open - 1);
        if (name == "onStart")
            parseCmdList(value);
        else if (name == "btnMainConsent.scaleX")
            btnMainConsent->setScaleX(std::atof(value.c_str()));
        open = params.find('\'', close + 1);
    }
    // int_agree is read again because the onStart commands may have set it a moment ago.
    if (popups != std::string::npos && getVal("int_agree").isEmpty()) {
        // The first popup's name lies between the group's brace and the next colon:
        // "popup_group:{popup_age:{" gives "popup_age".
        size_t brace = text.find('{', popups);
        size_t inner = brace == std::string::npos ? brace : text.find_first_of(":", brace);
        shownPopup =
            inner == std::string::npos ? "" : trim(text.substr(brace + 1, inner - brace - 1));
    }
}

// A command counts only when a semicolon ends it: "int_age=9; goto=game" sets the age and never
// reaches the goto. goto=game does not stop the list either; assignments after it change dicVal
// but miss the save that endFlow() makes.
void CtrlEU::parseCmdList(const std::string& text) {
    size_t from = 0;
    for (size_t end = text.find(';'); end != std::string::npos; end = text.find(';', from)) {
        std::string command = text.substr(from, end - from);
        from = end + 1;
        size_t eq = command.find('=');
        if (eq == std::string::npos) continue;
        std::string left = trim(command.substr(0, eq));
        std::string right = trim(command.substr(eq + 1));
        if (left == "goto") {
            if (right == "game")
                endFlow();
            else
                shownPopup = right;
        } else if (left == "save") {
            save();
        } else if (left == "btnMainConsent") {
            btnMainConsent->setScaleX(std::atof(right.c_str()));
            // Written straight into dicVal as a whole number, so that the next save() stores it
            // with the other values.
            dicVal["int_btn_consent"] = Value(int(std::atof(right.c_str())));
        } else if (right == "null") {
            setVal(left, Value());
        } else if (!right.empty() &&
                   (std::isdigit(static_cast<unsigned char>(right[0])) || right[0] == '.')) {
            // The number is passed on as a double; the prefix of the left-hand name decides in
            // setVal() what is stored, so int_age=9 ends up as the integer 9.
            setVal(left, Value(std::atof(right.c_str())));
        } else if (right.rfind("str_", 0) == 0) {
            // A right side beginning with "str_" is literal text, not a variable:
            // str_country=str_DE stores "DE".
            setVal(left, Value(right.substr(4)));
        } else {
            // Copies another variable; an unknown name reads as empty and so stores null.
            setVal(left, getVal(right));
        }
    }
}

// A variable that was never set and one set to null both read as empty.
Value CtrlEU::getVal(const std::string& name) const {
    auto it = dicVal.find(name);
    return it == dicVal.end() ? Value() : it->second;
}

// The part before the first underscore fixes the stored type. A name without an underscore is
// ignored, and so is an unknown prefix, except that null is stored under any name that has an
// underscore.
void CtrlEU::setVal(const std::string& name, const Value& value) {
    std::string prefix = name.substr(0, name.find('_'));
    if (name.find('_') == std::string::npos) return;
    std::string text = textOf(value);
    if (value.isEmpty() || text == "null") {
        dicVal[name] = Value();
    } else if (prefix == "int") {
        // Fractions are cut towards zero, so 9.7 becomes 9. NaN is turned into 0 first, because
        // converting it to an integer is undefined.
        double d = value.kind() == Value::Kind::Text ? std::atof(text.c_str()) : value.asDouble();
        dicVal[name] = Value(std::int64_t(std::trunc(std::isnan(d) ? 0 : d)));
    } else if (prefix == "str") {
        dicVal[name] = Value(text);
    } else if (prefix == "num") {
        dicVal[name] = Value(value.asDouble());
    } else if (prefix == "bol") {
        dicVal[name] = Value(text != "false" && text != "0" && !text.empty());
    }
}

// int_callback is the "report still owed" mark: with the check on, only the value 1 sends. It
// drops to 0 when the request completes, so a report that fails stays owed.
void CtrlEU::makeCallbackToServer(bool checkCallBackVar) {
    if (checkCallBackVar && getVal("int_callback").asInt() != 1) return;
    std::string url = ConsentSettings::serverBase() + "consent.php?";
    for (const auto& [name, value] : dicVal)
        if (name != "int_from_menu")
            url += name + "=" + UrlEncoding::encodeComponent(textOf(value)) + "&";
    // Removes the "&" after the last pair, or the "?" when there are no variables at all.
    url.pop_back();
    // Held in a member because the request outlives this call; a second report replaces the loader
    // of the first.
    _report = std::make_unique<WebLoader>();
    _report->addEventListener(WebEvent::COMPLETE, [this](Event&) {
        setVal("int_callback", Value(0));
        save();
    });
    _report->load(WebRequest::get(url));
}

void CtrlEU::endFlow() {
    // Only an unset int_callback becomes 1; a script that set it to 0 keeps its choice and no
    // checked report follows.
    if (getVal("int_callback").isEmpty()) setVal("int_callback", Value(1));
    // Saving comes before the listener runs, so whatever the listener starts finds the final
    // answers in the store.
    save();
    shownPopup.clear();
    if (PrivacyPolicy::INS().allFormsClosedFun) PrivacyPolicy::INS().allFormsClosedFun();
}

void CtrlEU::save() {
    store().set("level", Value(dicVal));
}

}  // namespace privacy
