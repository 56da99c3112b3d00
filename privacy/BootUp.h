#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Sprite.h"

namespace privacy {

// The consent start-up, the first object of the game's first screen: it waits for the
// advertising identifier, starts the privacy controller on the game's root one tick later, and
// dispatches CONSENT_ACQUIRE on itself each time the consent values are final (at once when an
// answer is stored, else when the popup flow ends). It is also the read-only face of those
// values for the ads and the promotion client.
class BootUp : public platform::Sprite {
  public:
    static constexpr const char* CONSENT_ACQUIRE = "CONSENT_ACQUIRE";
    static constexpr int STAGE_WIDTH = 1280;
    static constexpr int STAGE_HEIGHT = 768;

    // The running application's one instance, made on the first call; the game adds it to its
    // root. A new application starts without one.
    static std::shared_ptr<BootUp> init();
    // Throws std::logic_error "Call init method first" before init().
    static BootUp& instance();

    // Only init() may construct: anything else throws "Instantiate with init() first".
    BootUp();
    ~BootUp() override;

    bool isIBA() const { return _IBA; }
    bool isInit() const { return _isInit; }
    bool isCoppa() const;
    bool isCoppaEU() const;
    const std::string& advertiserId() const { return _advertiserId; }
    // The highest ad content rating the consent allows; "" when none is set.
    std::string getContentRating() const;

    // Adds a new settings button wrapper to `host`, which shows it while it stays on its pose.
    void addConfigBtn(platform::Sprite& host);

  private:
    class Owner;
    static Owner& owner();

    void onIdentifier();
    void initRoot();
    void onDataLoaded();
    void hndFormsClosed();
    void dumpValues() const;
    platform::Sprite* preloaderBar() const;

    bool _isInit = false;
    bool _IBA = true;
    std::string _advertiserId;
    bool _trackingEnabled = false;
    bool _bootUpStarted = true;
    platform::ListenerId _tickId = 0;
    platform::ListenerId _idfaId = 0;
};

}  // namespace privacy
