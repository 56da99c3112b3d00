// A banner icon and its click.
#include "tallybird/construct/Frame1.h"

#include <charconv>

#include "platform/display/PointerEvent.h"
#include "tallybird/ParentsGate.h"
#include "tallybird/TallyBird.h"
#include "tallybird/TallyBirdState.h"
#include "tallybird/utils/Path.h"

namespace tallybird {

// Builds a banner icon, an invisible square with a picture holder inside, and turns a release over
// it into an event, a click report and the store link. The picture load starts here and not in the
// constructor because it is handed the icon's shared pointer, which does not exist until
// make_shared has returned. The click's work waits in a callback behind the parents' gate.
std::shared_ptr<Frame1> Frame1::create(const std::string& game, const std::string& iconName,
                                       std::optional<std::string> udid, const std::string& campaign,
                                       const std::string& market, std::int32_t masterId,
                                       double size) {
    auto frame = std::make_shared<Frame1>(game, std::move(udid), campaign, market, masterId, size);
    // With an empty name no load starts: the icon stays an invisible square that can still be
    // tapped.
    if (!iconName.empty())
        frame->_loader.load(Path::icon(iconName), frame->_thumb, false, false, size, frame);
    return frame;
}

Frame1::Frame1(const std::string& game, std::optional<std::string> udid,
               const std::string& campaign, const std::string& market, std::int32_t masterId,
               double size)
    : _game_id(game),
      _campaign_id(campaign),
      _udid(std::move(udid)),
      _market(market),
      _master_id(masterId),
      _size(size) {
    stop();
    setName("frame1_" + campaign + "_" + game);
    _thumb = std::make_shared<platform::DisplayContainer>();
    _thumb->setName("thumb");
    // An icon is tappable over its whole square, before and after its picture arrives.
    graphics().beginFill(0xFFFFFF, 0);
    graphics().drawRect(0, 0, size, size);
    graphics().endFill();
    addChild(_thumb);
    setMouseChildren(false);
    setButtonMode(true);
    addEventListener(platform::PointerEvent::MOUSE_UP, [this](platform::Event&) { click_fnc(); });
}

void Frame1::click_fnc() {
    // Held weakly because the answer may come after the icon is gone; then nothing is dispatched,
    // reported or opened.
    std::weak_ptr<platform::DisplayObject> self = weak_from_this();
    // The link leaves the game: with the parents' gate on, only once a grown-up has answered.
    ParentsGate::ask(*this, [self] {
        auto alive = std::dynamic_pointer_cast<Frame1>(self.lock());
        if (!alive) return;
        TallyBird::DISPACHER().dispatch(TallyBird::BANNER_CLICKED);
        std::int64_t campaign = 0;
        const std::string& c = alive->_campaign_id;
        // from_chars leaves the 0 in place when the text does not start with a number: "abc" is
        // reported as 0, "12x" as 12.
        std::from_chars(c.data(), c.data() + c.size(), campaign);
        TallyBird::bannerClick(alive->_game_id, alive->_udid, campaign, alive->_master_id);
        TallyBird::openLink(alive->_market);
    });
}

}  // namespace tallybird
