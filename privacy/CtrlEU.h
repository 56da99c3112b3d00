#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Value.h"
#include "platform/display/Sprite.h"
#include "privacy/ConsentStore.h"
#include "privacy/IScriptTarget.h"
#include "privacy/ScriptParser.h"
#include "privacy/elements/TbPopup.h"

namespace platform {
class Application;
}  // namespace platform

namespace privacy {

class ConsentReport;
class TbEf;

// The interpreter of the consent popup script sent by the consent server. It builds the popups
// from their elements, runs the little command language of the script and of the elements,
// keeps the global consent values (typed by the prefix of their names) in the local store
// "tbEU", reports them to the consent server and ends the flow through the controller.
//
// Any text is a valid input: what the language leaves open is skipped, a command that fails ends
// only the event that ran it, and nesting and the amount of work one event may cause are bounded,
// so no script can stall, loop or crash the game. Scripts reach only the display properties of
// the popup, the global values, the store "tbEU" and the report address.
class CtrlEU : public platform::Sprite, public IScriptTarget {
  public:
    using Pairs = ScriptParser::Pairs;

    // What the interpreter asks of the privacy controller, which fills these in.
    struct Controller {
        // Shows the privacy policy view over the popup.
        std::function<void()> show;
        // The popup flow has ended.
        std::function<void()> allFormsClosedFun;
        // The vertical scale factor of the popup; 1 when not given.
        std::function<double()> popupSize;
    };

    static constexpr const char* SAVE_NAME = "tbEU";
    static constexpr const char* DEFAULT_SETTINGS =
        "btnMainConsent.scaleX:'0', onStart:' int_callback=0; int_iba=0; int_age=null; "
        "str_country=null; int_agree=null; int_coppa=0; int_parental_check=0; goto=game;'";

    // On the running application: its store, its art and its screen.
    explicit CtrlEU(bool loadPrev = true);
    ~CtrlEU() override;

    void setController(Controller controller) { _controller = std::move(controller); }
    // The consent server's base address, ending in a slash.
    void setConsentServer(std::string address) { _consentServer = std::move(address); }
    const std::string& consentServer() const { return _consentServer; }

    void parse(const std::string& script);
    static Pairs parseObj(std::string_view text);
    static Pairs parseParams(std::string_view text);
    void parseCmdList(const std::string& commands);
    void parseCmd(const std::string& command);
    platform::Value getVal(std::string_view name) const;
    void setVal(std::string_view name, const platform::Value& value);
    void makeCallbackToServer(bool checkCallBackVar = true);
    void gotoPopup(const std::string& target);
    void popupXY(int x, double y);
    void makePopup(const std::string& name);
    void save();

    platform::Sprite& btnMainPrivacy() const { return *_btnMainPrivacy; }
    platform::Sprite& btnMainConsent() const { return *_btnMainConsent; }
    TbPopup& curPopUp() const { return *_curPopUp; }
    platform::Sprite& bgShadow() const { return *_bgShadow; }
    const std::string& defaultSettingsData() const { return _defaultSettingsData; }
    const platform::Value::Map& dicVal() const { return _dicVal; }
    double aspectStageWH() const { return _aspectStageWH; }
    void setAspectStageWH(double aspect);
    bool parsed() const { return _parsed; }
    // The registered element of the current popup ("this" is the container), or null.
    platform::DisplayObject* element(std::string_view name) const;
    const Pairs& popupTable() const { return _dicPpGroupZip; }
    // How many times the flow ended in this run.
    std::uint64_t flowEnds() const { return _flowEnds; }
    // What the last parse found of a script: parameters taken (start commands included) and
    // popups in its table. 0 for a text that holds no script at all (empty, garbage, a page).
    int lastParseTook() const { return _lastParseTook; }

    bool setProperty(std::string_view name, const platform::Value& value) override;
    std::optional<platform::Value> getProperty(std::string_view name) const override;
    platform::DisplayObject* part(std::string_view name) const override;

  private:
    struct ScriptError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    // Runs `body` as one event: at the outermost level a failing command ends it with a log
    // line; nested inside another event the failure goes on to end that one.
    template <class F>
    void event(F&& body);
    // Counts one more level of nesting; throws past the bound.
    struct Nesting {
        CtrlEU* owner;
        explicit Nesting(CtrlEU* o) : owner(o) {}
        Nesting(const Nesting&) = delete;
        ~Nesting() { --owner->_depth; }
    };
    [[nodiscard]] Nesting enter();
    void runList(std::string_view commands);
    void runCommand(std::string_view command);
    bool condition(std::string_view text);
    platform::Value term(std::string_view text);
    void doResult(std::string_view command);
    bool setNestedObj(platform::DisplayObject* target, std::string_view path,
                      const platform::Value& value);
    std::optional<platform::Value> getNestedObj(platform::DisplayObject* target,
                                                std::string_view path);
    void removePopup();
    void endFlow();
    void screenSizeStretch();
    void onTick();
    void reportAnswered();

    platform::Application& _app;
    ConsentStore _store;
    std::shared_ptr<platform::Sprite> _btnMainPrivacy;
    std::shared_ptr<platform::Sprite> _btnMainConsent;
    std::shared_ptr<TbPopup> _curPopUp;
    std::shared_ptr<platform::Sprite> _bgShadow;
    std::string _defaultSettingsData = DEFAULT_SETTINGS;
    Pairs _dicPpGroupZip;
    bool _parsed = false;
    bool _efInited = false;
    double _aspectStageWH = 1;
    platform::Value::Map _dicVal;
    std::map<std::string, platform::DisplayObjectPtr, std::less<>> _dicElements;
    Controller _controller;
    std::string _consentServer;
    std::unique_ptr<ConsentReport> _report;
    platform::ListenerId _tickListener = 0;
    // Each removal of a popup moves this on, so work on a popup that is gone stops.
    std::uint64_t _generation = 0;
    std::uint64_t _flowEnds = 0;
    int _lastParseTook = 0;
    int _depth = 0;
    // Commands run by the current event.
    int _commands = 0;
    std::vector<std::shared_ptr<TbEf>> _tickElements;
};

}  // namespace privacy
