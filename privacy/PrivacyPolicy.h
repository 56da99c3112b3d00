#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/app/Application.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Value.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextFormat.h"
#include "platform/web/WebLoader.h"
#include "privacy/PlatformPrivacy.h"

namespace platform {
class DisplayContainer;
class TextField;
class Stage;
}  // namespace platform

namespace privacy {

class CtrlEU;
class PolicyPages;
class PrivacyBottomBar;

// The entry point of the consent layer and, at the same time, the privacy policy view. It runs
// the consent script (fetched, saved or the built-in fallback) through the interpreter, gives
// the rest of the game the global consent values, shows the policy text from the privacy page
// (cached between runs) and offers the EU-zone notice bar.
//
// Everything answers on the one thread: the waits and retries are counted in ticks.
class PrivacyPolicy : public platform::Service {
  public:
    static constexpr int CALL_TRY_EVERY_SEC = 240;  // ticks, whatever the name says
    static constexpr int CALL_TRY_MAX = 5;
    static constexpr const char* TXT_PLEASE_CONNECT =
        "Please connect to Internet to read our Privacy Rules";
    static constexpr const char* DIRECTORY = "privacyPolicyQuillmoor";
    static constexpr const char* LINK_COLOR = "#FF9715";
    static constexpr int MIN_TEXT_LEN = 3000;
    static constexpr int POPUP_REQUST_DELAY = 150;
    // Set to a script text to use it in place of the consent server's answer.
    static constexpr const char* DEBUG_POPUPS_DATA = nullptr;
    static constexpr const char* FALLBACK_SCRIPT =
        "btnMainConsent.scaleX:'0', onStart:' int_callback=0; int_iba=0; int_age=null; "
        "str_country=null; int_agree=null; int_coppa=0; int_coppa_eu=0; int_parental_check=0; "
        "goto=game;'";
    static const std::string& TEXT_URL();

    // The running application's controller, made on first use (a service of it).
    static PrivacyPolicy& INS();

    explicit PrivacyPolicy(platform::Application& app);
    ~PrivacyPolicy() override;

    int DEBUG = 0;
    int DEBUG_POPUP_ALWAYS_ASK_AGE = 0;
    double popupSize = 1;
    bool show_EUbar = false;
    std::function<void()> allFormsClosedFun;
    std::function<void()> severStringLoaded;
    bool btnConfigMagnetCorner = false;
    double btnConfigSize = 1;
    int btnConfigBorder = 5;

    void init(platform::DisplayContainer* root, int width, int height);
    // Empty, and nothing done, before init.
    platform::Value getGlobalValue(const std::string& name) const;
    void setGlobalValue(const std::string& name, const platform::Value& value);
    void makeCallbackToServer(bool checkCallBackVar = true);
    platform::SpritePtr btnMainPrivacy() const;
    platform::SpritePtr btnMainConsent() const;

    // The policy view over the whole stage of `object`.
    void show(platform::DisplayObject& object);
    void hide();
    bool shown() const;

    void EUzone(platform::DisplayContainer* root, int barHeight = 0);
    void saveAgree();
    void hideBar();
    void disposeScrolling();
    void disposeLoading();

    // Shows a policy text; one fresh from the page is cleaned of its layout first.
    void updText(const std::string& text, bool fromHtml = true);

    // The view and its parts, for hosts and tests that look at it.
    platform::Sprite& view() { return *_view; }
    platform::TextField& textField() { return *_txt; }
    platform::DisplayObject& thumb() { return *_thumb; }
    // The script in force for this start: none until one arrived or the fallback applied.
    const std::string* presentScript() const { return _hasScript ? &_script : nullptr; }
    // The pages of a policy text too long for one field (inactive for a short one).
    PolicyPages& pages() { return *_pages; }
    PrivacyBottomBar& bar() { return *_bar; }

  private:
    void loadPopupSettings();
    void loadPopupData();
    void efPopup();
    void watchArrivedScript();
    void applyFallbackAndReport();
    bool scriptActed() const;
    void efScriptArrived();
    void loadDefaultGlobVar();
    void getTextFromHtml();
    void efLoadingTextFromServer();
    void onViewDown(platform::Event& event);
    void onScrollTick();
    // Moves the text by `dy` units, within its ends, and the thumb with it.
    void scrollBy(double dy);
    void placeThumb();
    void startPages();
    void onPagesTick();
    void stopPages();
    void setConsentScaleFrom(const std::string& name);
    void writeCache(std::string_view file, std::string_view text);
    std::string readCache(std::string_view file) const;
    double viewPointerY() const;

    platform::Application& _app;
    PlatformPrivacy _platform;
    std::shared_ptr<CtrlEU> _ctrl;
    std::shared_ptr<PrivacyBottomBar> _bar;
    platform::SpritePtr _view;
    platform::TextField* _txt = nullptr;
    platform::DisplayObject* _thumb = nullptr;
    platform::DisplayObject* _close = nullptr;
    platform::DisplayContainer* _root = nullptr;

    std::unique_ptr<platform::WebLoader> _popupRequest;
    std::unique_ptr<platform::WebLoader> _textRequest;
    std::unique_ptr<platform::WebLoader> _euRequest;
    std::string _script;
    bool _hasScript = false;
    bool _waiting = false;
    int _waitCount = 0;
    // A received script must have a popup up or have ended the flow when the wait is over.
    platform::ListenerId _arrivedTick = 0;
    int _arrivedCount = 0;
    std::uint64_t _flowEndsAtArrival = 0;

    platform::ListenerId _retryTick = 0;
    platform::ListenerId _waitTick = 0;
    int _retryCountdown = CALL_TRY_EVERY_SEC;
    int _retryCount = 0;
    std::weak_ptr<platform::DisplayObject> _barRoot;
    std::weak_ptr<platform::DisplayContainer> _euRoot;
    platform::TextFormat _authoredFormat;
    int _barRootPose = 0;
    int _barHeight = 150;

    bool _scrolling = false;
    bool _pressed = false;
    double _lastPointerY = 0;
    double _startY = 0;
    double _endY = 0;
    std::unique_ptr<PolicyPages> _pages;
    platform::ListenerId _pagesTick = 0;
    platform::ListenerId _scrollTickId = 0;
    platform::ListenerId _viewDownId = 0;
    platform::ListenerId _viewWheelId = 0;
    platform::ListenerId _stageUpId = 0;
    platform::Stage* _stageOfUp = nullptr;
};

}  // namespace privacy
