/*
 * Takes the consent start-up from the advertising identifier to the announcement of
 * CONSENT_ACQUIRE. The constructor listens to AdId and starts it; the answer reaches
 * onIdentifier(), which waits for a frame before initRoot() sets up PrivacyPolicy. From there
 * hndFormsClosed() runs either directly, when int_agree already has a value, or through the
 * policy's callback. initRoot() hands parent() to the policy as the root, so the game has to add
 * the object to its root right after init().
 */
#include "privacy/BootUp.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "privacy/AdId.h"
#include "privacy/BtnConfig.h"
#include "privacy/PrivacyPolicy.h"

namespace privacy {
using namespace platform;

namespace {
// A value as the log shows it: empty as "null", Booleans as words, whole floats without a
// fraction.
std::string textOf(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Empty:
            return "null";
        case Value::Kind::Integer:
            return std::to_string(v.asInt());
        case Value::Kind::Float: {
            double d = v.asDouble();
            if (std::isnan(d)) return "NaN";
            char buffer[32];
            // Fifteen digits drop the fraction of a whole number and the noise of a binary one:
            // 1.0 gives "1", and 0.1 + 0.2 gives "0.3".
            std::snprintf(buffer, sizeof buffer, "%.15g", d);
            return buffer;
        }
        case Value::Kind::Text:
            return v.asText();
        case Value::Kind::Boolean:
            return v.asBool() ? "true" : "false";
        default:
            return "[object]";
    }
}

// An empty value counts as zero, and a text does so only when it is exactly "0".
bool nonZero(const Value& v) {
    if (v.isEmpty()) return false;
    if (v.kind() == Value::Kind::Float) return v.asDouble() != 0;
    if (v.kind() == Value::Kind::Integer) return v.asInt() != 0;
    return textOf(v) != "0";
}
}  // namespace

// The application's one start-up. The identifier's dispatcher, which the start-up listens to
// until its end, is made first, so the application takes it down after this.
class BootUp::Owner : public Service {
  public:
    // The answer is thrown away: the call matters because it reaches AdId's own service and so
    // creates it.
    explicit Owner(Application&) { AdId::hasEventListener(AdId::IDFA_RECEIVED); }
    std::shared_ptr<BootUp> ins;
    bool constructing = false;
};

BootUp::Owner& BootUp::owner() {
    return Application::instance().service<Owner>();
}

std::shared_ptr<BootUp> BootUp::init() {
    Owner& s = owner();
    if (!s.ins) {
        s.constructing = true;
        try {
            // `ins` is filled only when the constructor has returned, so instance() still throws
            // while AdId answers inside it; onIdentifier() therefore works through `this`.
            s.ins = std::make_shared<BootUp>();
        } catch (...) {
            // The constructor clears the flag itself once past its check; this covers a failure
            // before that, such as an allocation that throws.
            s.constructing = false;
            throw;
        }
    }
    return s.ins;
}

BootUp& BootUp::instance() {
    if (!owner().ins) throw std::logic_error("Call init method first");
    return *owner().ins;
}

BootUp::BootUp() {
    Owner& s = owner();
    if (!s.constructing) throw std::logic_error("Instantiate with init() first");
    s.constructing = false;
    // Listen first: a missing extension answers inside AdId::init().
    _idfaId = AdId::addEventListener(AdId::IDFA_RECEIVED, [this](Event&) { onIdentifier(); });
    AdId::init();
}

// The listener holds `this` and sits on a dispatcher that outlives this object, so it has to go
// here.
BootUp::~BootUp() {
    AdId::removeEventListener(AdId::IDFA_RECEIVED, _idfaId);
}

void BootUp::onIdentifier() {
    const AdId& adId = AdId::instance();
    // Whether there is one, never the identifier itself: logs leave the device.
    Log::line(std::string("[BootUp] advertiser id: ") + (adId.id().empty() ? "none" : "present"));
    Log::line(std::string("[BootUp] tracking enabled: ") +
              (adId.trackingEnabled() ? "true" : "false"));
    _advertiserId = adId.id();
    _trackingEnabled = adId.trackingEnabled();
    // The controller needs the game's root, which the game sets up after init() returns: the
    // start waits for the next tick of the display.
    if (!_tickId)
        _tickId = addEventListener(Event::ENTER_FRAME, [this](Event&) {
            removeEventListener(_tickId);
            // Zero means that no start is waiting. Two answers before the tick share one start; an
            // answer after it schedules another.
            _tickId = 0;
            initRoot();
        });
}

void BootUp::initRoot() {
    Log::line("initRoot");
    PrivacyPolicy& policy = PrivacyPolicy::INS();
    // The callbacks and settings go in before policy.init(), so that one fired during it would
    // find its handler.
    policy.severStringLoaded = [this] { onDataLoaded(); };
    policy.allFormsClosedFun = [this] { hndFormsClosed(); };
    policy.btnConfigMagnetCorner = true;
    policy.popupSize = 1.19;
    policy.btnConfigSize = 0.75;
    policy.btnConfigBorder = -12;
    policy.init(parent(), STAGE_WIDTH, STAGE_HEIGHT);
    policy.show_EUbar = false;
    Value agree = policy.getGlobalValue("int_agree");
    Log::line("\t\t\t[int_agree]:" + textOf(agree));
    // A stored answer counts as a finished flow: the handler is called here instead of waiting for
    // allFormsClosedFun.
    if (!agree.isEmpty()) hndFormsClosed();
    dumpValues();
}

namespace {
// The bar belongs to the game's root; it may sit on the root itself or on the screen it shows.
Sprite* findBar(const platform::DisplayContainer& at) {
    // Depth first, in child order. A child with the right name that is no Sprite is not returned,
    // but it is still searched inside if it is a container.
    for (const auto& child : at.children()) {
        if (child->name() == "bar_content")
            if (auto* bar = dynamic_cast<Sprite*>(child.get())) return bar;
        if (auto* inner = dynamic_cast<const platform::DisplayContainer*>(child.get()))
            if (Sprite* bar = findBar(*inner)) return bar;
    }
    return nullptr;
}
}  // namespace

Sprite* BootUp::preloaderBar() const {
    return parent() ? findBar(*parent()) : nullptr;
}

// Hides the bar that the first run of hndFormsClosed() shows again on pose 1.
void BootUp::onDataLoaded() {
    if (Sprite* bar = preloaderBar()) bar->setVisible(false);
    Log::line(" -------[SEVER_STRING_LOADED]:!!!!");
}

// May run more than once. Each run reads int_iba afresh, calls for the report and dispatches
// again; only the return of the bar is kept to the first run, by _bootUpStarted.
void BootUp::hndFormsClosed() {
    PrivacyPolicy& policy = PrivacyPolicy::INS();
    if (_bootUpStarted) {
        _bootUpStarted = false;
        if (Sprite* bar = preloaderBar()) {
            bar->setVisible(true);
            bar->gotoAndStop(1);
        }
    }
    Log::line("checking value of iba before check : " + textOf(policy.getGlobalValue("int_iba")));
    // The flag is true when the user asked to limit tracking, so a true here overrides the popup's
    // answer. This has to come before int_iba is read below and before the report is asked for.
    if (AdId::instance().trackingEnabled()) {
        Log::line("force int_iba to 0 values because trackingEnable is false in BootUp");
        policy.setGlobalValue("int_iba", 0);
    }
    Value iba = policy.getGlobalValue("int_iba");
    // Only 1 grants it; an unset value counts as a refusal.
    _IBA = !iba.isEmpty() && iba.asInt() == 1;
    policy.makeCallbackToServer(true);
    Event acquired{CONSENT_ACQUIRE};
    dispatchEvent(acquired);
    // Set after the dispatch: a listener of the first CONSENT_ACQUIRE still sees isInit() false,
    // while isIBA() already has its new value.
    _isInit = true;
    Log::line(" +++[CONSENT_ACQUIRE]:!!!!");
    dumpValues();
}

void BootUp::dumpValues() const {
    PrivacyPolicy& policy = PrivacyPolicy::INS();
    Log::line(std::string(54, '='));
    for (const char* name :
         {"int_iba", "int_age", "str_country", "int_agree", "int_coppa", "int_coppa_eu",
          "int_parental_check", "int_callback", "int_btn_consent", "str_content_rating"})
        Log::line(std::string(name) + ": " + textOf(policy.getGlobalValue(name)));
}

bool BootUp::isCoppa() const {
    return nonZero(PrivacyPolicy::INS().getGlobalValue("int_coppa"));
}

bool BootUp::isCoppaEU() const {
    return nonZero(PrivacyPolicy::INS().getGlobalValue("int_coppa_eu"));
}

std::string BootUp::getContentRating() const {
    Value v = PrivacyPolicy::INS().getGlobalValue("str_content_rating");
    // textOf() would turn an unset rating into the word "null", which callers would take for a
    // rating.
    return v.isEmpty() ? std::string() : textOf(v);
}

void BootUp::addConfigBtn(Sprite& host) {
    host.addChild(BtnConfig::makeWrapper());
}

}  // namespace privacy
