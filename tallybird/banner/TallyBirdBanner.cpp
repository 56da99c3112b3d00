// Building, turning and taking down the cross-promotion banner.
#include "tallybird/banner/TallyBirdBanner.h"

#include <algorithm>
#include <cmath>

#include "localization/LocTALLYBIRD.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/display/PointerEvent.h"
#include "platform/library/Library.h"
#include "platform/text/TextField.h"
#include "tallybird/TallyBird.h"
#include "tallybird/TallyBirdState.h"
#include "tallybird/construct/Background.h"
#include "tallybird/construct/Frame1.h"

namespace tallybird {
using nlohmann::json;

namespace {

// Reads a field as text whether the server sent it as a string or a number: 57 gives "57", and
// 57.9 is cut to "57". A record that is no object, an absent field, null and other JSON kinds give
// an empty string.
std::string textOf(const json& record, const char* name) {
    if (!record.is_object()) return {};
    auto it = record.find(name);
    if (it == record.end() || it->is_null()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<long long>());
    if (it->is_number()) return std::to_string(static_cast<long long>(it->get<double>()));
    return {};
}

// Goes through textOf, so "57" and 57 both give 57. Parsing stops at the first character that is
// no digit ("57ab" gives 57), and text without a leading number gives 0, which callers can't tell
// from a real 0.
long long intOf(const json& record, const char* name) {
    std::string t = textOf(record, name);
    char* end = nullptr;
    long long v = std::strtoll(t.c_str(), &end, 10);
    return end == t.c_str() ? 0 : v;
}

// The pointer leads into `set` itself, so it must be fetched again once that document is replaced
// or moved from.
const json* gamesOf(const json& set) {
    if (!set.is_object()) return nullptr;
    auto it = set.find("games");
    return it != set.end() && it->is_array() ? &*it : nullptr;
}

}  // namespace

TallyBirdBanner::TallyBirdBanner() : _app(platform::Application::instance()) {}

// The listener on the watched holder captures `this` and the holder may outlive the banner, so it
// has to be taken off here.
TallyBirdBanner::~TallyBirdBanner() {
    if (auto watched = _watched.lock()) watched->removeEventListener(_watchId);
    removeBack();
}

void TallyBirdBanner::makeBackgrounds(const json& authAnswer) {
    bgH = std::make_shared<Background>("horizontal", authAnswer);
    bgV = std::make_shared<Background>("vertical", authAnswer);
}

// Keeps the set and its icons waiting until placeNext; what is on display stays untouched. An
// answer without a "games" array leaves an earlier waiting set in place.
void TallyBirdBanner::loadBannerImages(const json& bannerSet) {
    const json* games = gamesOf(bannerSet);
    if (!games) return;
    TallyBirdState& s = TallyBird::state();
    long long total = intOf(bannerSet, "total");
    // The smaller of the array's length and the server's "total" counts: 5 games with a total of 3
    // give 3. An absent, zero or negative total gives 0, so the set is stored but no icons are
    // made.
    std::size_t count = std::min<std::size_t>(games->size(), total > 0 ? std::size_t(total) : 0);
    if (count > MAX_GAMES) {
        if (!_toldTooLong)
            platform::Log::line("[TallyBird] a banner set of " + std::to_string(count) +
                                " games is longer than " + std::to_string(MAX_GAMES) +
                                ", only its first " + std::to_string(MAX_GAMES) + " are kept");
        _toldTooLong = true;
        // Everything that reads the set later (carousel, impression reports) sees the cut one.
        json cut = bannerSet;
        // `games` still points into `bannerSet` here, so changing the copy does not disturb the
        // range being read.
        cut["games"] = json(games->begin(), games->begin() + std::ptrdiff_t(MAX_GAMES));
        cut["total"] = MAX_GAMES;
        dataNextLoaded = std::move(cut);
        count = MAX_GAMES;
    } else {
        dataNextLoaded = bannerSet;
    }
    // From here on the records are read from the kept document, not from the caller's.
    games = gamesOf(dataNextLoaded);
    // Icons are looked up among the first THUMBS of a set: no others are made.
    count = std::min<std::size_t>(count, THUMBS);
    // A newer set replaces one that was still waiting: only its icons are kept.
    iconsNext.clear();
    // Version 1 loads at the placement's thumbnail size; before any placement there is none,
    // and the design's thumbnail size serves until the build scales the icons.
    double size = s.bannerVersion != 1      ? ICON_SIZE
                  : s.params.thumb_size > 0 ? double(s.params.thumb_size)
                                            : DESIGN_THUMB_SIZE;
    for (std::size_t i = 0; i < count; ++i) {
        const json& g = (*games)[i];
        iconsNext.push_back(Frame1::create(textOf(g, "game_id"), textOf(g, "icon"), s.udid,
                                           textOf(g, "campaign_id"), textOf(g, "market_url"),
                                           s.master_id, size));
    }
}

// Has to run before the placement values are replaced. The lender is noted only when the holder
// changes while the previous one is on the display; placing again in the same holder keeps an
// earlier note. One lender is remembered: if B borrows from A and C then borrows from B, the
// banner goes back to B.
void TallyBirdBanner::remember(platform::DisplayContainer& holder) {
    auto next = std::dynamic_pointer_cast<platform::DisplayContainer>(holder.shared_from_this());
    auto previous = root.lock();
    if (previous != next) {
        if (previous && previous->stage()) {
            // The placement still holds the previous holder's values: show has not yet set
            // the new ones.
            _returnTo = previous;
            _returnParams = TallyBird::state().params;
        } else {
            _returnTo.reset();
        }
        watch(next);
    }
    root = next;
}

// One holder is watched at a time, so the old listener goes before the new one is added.
void TallyBirdBanner::watch(const std::shared_ptr<platform::DisplayContainer>& holder) {
    if (auto watched = _watched.lock()) watched->removeEventListener(_watchId);
    _watched = holder;
    _watchId = holder->addEventListener(platform::Event::REMOVED_FROM_STAGE,
                                        [this, raw = holder.get()](platform::Event& e) {
                                            // The target check lets through the removal of the
                                            // holder itself and ignores events that concern
                                            // another object. The raw pointer serves as an
                                            // identity; a shared one would make the holder keep
                                            // itself alive through its own listener.
                                            if (e.target() == raw) giveBack(raw);
                                        });
}

// Does nothing unless the lender still exists on the display and the borrower is still the current
// holder; if the banner has moved on since, the late removal of an old borrower must not pull it
// back.
void TallyBirdBanner::giveBack(const platform::DisplayContainer* borrower) {
    auto to = _returnTo.lock();
    if (!to || !to->stage() || root.lock().get() != borrower) return;
    // Cleared before the call is scheduled, so one loan is returned once.
    _returnTo.reset();
    // Not while the borrower is being taken off the display: at the next tick.
    std::weak_ptr<platform::DisplayContainer> holder = to;
    // Captures a weak holder and a copy of the placement instead of `this`, so the call depends
    // neither on this banner nor on later changes to _returnParams. The holder may leave the
    // display before the tick, hence the second check.
    _app.delayedCall(0, [holder, p = _returnParams] {
        auto h = holder.lock();
        if (!h || !h->stage()) return;
        TallyBird::show(p.type, p.x, p.y, p.width, p.height, *h, p.cont_x, p.cont_y, p.cont_width,
                        p.cont_height, p.thumb_size);
    });
}

// With no games waiting it returns early and the present banner stays up. Otherwise the waiting
// set and its icons move over together, and a second call without a new answer changes nothing.
void TallyBirdBanner::placeNext() {
    const json* games = gamesOf(dataNextLoaded);
    if (!games || games->empty()) return;
    dataLoaded = dataNextLoaded;
    icons = std::move(iconsNext);
    iconsNext.clear();
    dataNextLoaded = json();
    if (TallyBird::state().bannerVersion == 1)
        constructV1();
    else
        constructV2();
}

// Clearing dataLoaded makes showNextBannerIcon return at once until the next placement. The
// waiting set, its icons and the skin are kept.
void TallyBirdBanner::hide() {
    dataLoaded = json();
    for (const std::shared_ptr<Frame1>& icon : icons)
        if (icon->parent()) icon->parent()->removeChild(icon.get());
    icons.clear();
    // The skin outlives the banner's container, so its animations are stopped by hand;
    // showNextBannerIcon with step 0 starts them again.
    if (bannerMc) {
        for (const char* name : {"bee", "fx"})
            if (auto* s = dynamic_cast<platform::Sprite*>(bannerMc->getChildByName(name)))
                s->stop();
    }
    removeBack();
}

// Drops the container but not what has its own owner: bannerMc and the backgrounds survive for the
// next build. Afterwards built() is false.
void TallyBirdBanner::removeBack() {
    if (back && back->parent()) back->parent()->removeChild(back.get());
    back.reset();
    _thumbsContainer.reset();
}

// Also replaces _thumbsContainer, but leaves adding it to the caller, because version 1 must put
// the background beneath it first.
std::shared_ptr<platform::DisplayContainer> TallyBirdBanner::makeBack() {
    const TallyBirdState::Params& p = TallyBird::state().params;
    auto container = std::make_shared<platform::DisplayContainer>();
    container->setName("tallybirdBanner");
    container->setPosition(p.x, p.y);
    container->setVisible(true);
    _thumbsContainer = std::make_shared<platform::DisplayContainer>();
    _thumbsContainer->setName("thumbs");
    // An alpha of 0 gives the area its extent without showing a colour.
    _thumbsContainer->graphics().beginFill(0xFFFFFF, 0);
    // The area sits at (cont_x, cont_y); what it holds is placed from its corner.
    _thumbsContainer->setPosition(p.cont_x, p.cont_y);
    _thumbsContainer->graphics().drawRect(0, 0, p.cont_width, p.cont_height);
    _thumbsContainer->graphics().endFill();
    return container;
}

// Runs once, as constructV2 keeps the skin between placements; running it for every build would
// attach the listeners again. Without the art an empty sprite stands in, so the named parts are
// not found and are skipped, while the carousel and its reports go on.
void TallyBirdBanner::makeSkin() {
    auto& library = _app.service<platform::Library>();
    bannerMc =
        library.has("McTallybirdBanner") ? library.createSprite("McTallybirdBanner") : nullptr;
    if (!bannerMc) {
        platform::Log::line("[TallyBird] no art for McTallybirdBanner");
        bannerMc = std::make_shared<platform::Sprite>();
    }
    bannerMc->setName("bannerMc");
    bannerMc->stop();
    auto arrow = [this](const char* name, int step) {
        auto* button = dynamic_cast<platform::Sprite*>(bannerMc->getChildByName(name));
        if (!button) return;
        button->setButtonMode(true);
        button->setMouseChildren(false);
        button->addEventListener(platform::PointerEvent::MOUSE_DOWN,
                                 [this, step](platform::Event& e) {
                                     e.stopPropagation();
                                     showNextBannerIcon(step, true);
                                     // The pause comes on top of the turn already begun: a press 3
                                     // s into a 5 s turn holds the count for 5 s, and the next
                                     // automatic turn follows 2 s later, 7 s after the press.
                                     bannerСarouselPause = bannerСarouselPauseMax;
                                 });
    };
    arrow("btnRight", 1);
    arrow("btnLeft", -1);
    if (auto* osv = dynamic_cast<platform::Sprite*>(bannerMc->find("icoCont.osv"))) {
        // The sparkle plays once per new game and rests on its empty last pose.
        osv->addFrameScript(osv->totalFrames(), [osv] { osv->stop(); });
        osv->gotoAndStop(osv->totalFrames());
        // It lies over the icon, so it must not take the taps meant for it.
        osv->setMouseEnabled(false);
    }
    bannerMc->addEventListener(platform::Event::ENTER_FRAME,
                               [this](platform::Event&) { bannerMcEnterFrame(); });
    if (auto* mg = dynamic_cast<platform::TextField*>(bannerMc->getChildByName("txtMG")))
        LocTALLYBIRD::INS().locText(*mg, LocTALLYBIRD::IDS_TR_MORE_GAMES, 1, true,
                                    Localization::CASE_UP);
}

// The old container goes first, then a new one is built from the current placement. If the holder
// is gone, the banner is still built, just not attached to a display.
void TallyBirdBanner::constructV2() {
    removeBack();
    auto holder = root.lock();
    back = makeBack();
    back->addChild(_thumbsContainer);
    if (holder) holder->addChild(back);
    if (!bannerMc) makeSkin();

    TallyBirdState& s = TallyBird::state();
    const TallyBirdState::Params& p = s.params;
    if (p.type == "vertical") {
        // The formulas take the skin's origin as the middle of its top edge. With cont_width 145
        // the scale is 0.5; at height 400 and alignment 0, y is 200 - 60 = 140, so the skin spans
        // 140 to 260.
        double scale = p.cont_width / SKIN_WIDTH;
        bannerMc->setScale(scale);
        bannerMc->setX(p.width / 2);
        bannerMc->setY(s.bannerAlign == -1  ? 0
                       : s.bannerAlign == 1 ? p.height - SKIN_HEIGHT * scale
                                            : p.height / 2 - SKIN_HEIGHT / 2 * scale);
    } else {
        // With cont_height 120 the scale is 1.15 * 120 / 240 = 0.575. Half the skin is then 83.375
        // wide, which is the x for alignment -1 and the distance from the right edge for 1.
        double scale = 1.15 * p.cont_height / SKIN_HEIGHT;
        bannerMc->setScale(scale);
        bannerMc->setY(0);
        bannerMc->setX(s.bannerAlign == -1  ? SKIN_WIDTH / 2 * scale
                       : s.bannerAlign == 1 ? p.width - SKIN_WIDTH / 2 * scale
                                            : p.width / 2);
    }
    back->addChild(bannerMc);
    // Cleared before the first game is shown, so each build reports its games afresh.
    bannerAlreadySendedImpressions.clear();
    bannerСarouselPause = 0;
    bannerСarouselTime = 0;
    iconInxNow = 0;
    showNextBannerIcon(0, true);
}

// Step 0 redraws the current game, both at a build and when an icon arrives; other steps turn the
// carousel.
void TallyBirdBanner::showNextBannerIcon(int step, bool effects) {
    const json* games = gamesOf(dataLoaded);
    if (!games || games->empty() || !bannerMc) return;
    if (step == 0) {
        for (const char* name : {"bee", "fx"})
            if (auto* s = dynamic_cast<platform::Sprite*>(bannerMc->getChildByName(name)))
                s->gotoAndPlay(1);
    }
    const int n = int(games->size());
    // Wraps at both ends: with 3 games, 2 + 1 becomes 0 and 0 - 1 becomes 2.
    iconInxNow += step;
    if (iconInxNow >= n) iconInxNow = 0;
    if (iconInxNow < 0) iconInxNow = n - 1;
    const json& game = (*games)[std::size_t(iconInxNow)];
    std::string campaign = textOf(game, "campaign_id"), id = textOf(game, "game_id");

    // The icon is matched by both ids, not by position. All icons are detached on the way, so the
    // last game's does not stay. A game beyond the first three usually has no match and shows its
    // name alone.
    std::shared_ptr<Frame1> chosen;
    for (std::size_t i = 0; i < icons.size() && i < std::size_t(THUMBS); ++i) {
        const std::shared_ptr<Frame1>& icon = icons[i];
        if (icon->parent()) icon->parent()->removeChild(icon.get());
        if (!chosen && icon->campaign_id() == campaign && icon->game_id() == id) chosen = icon;
    }
    // The server names its games in no language this client knows: the general rules of case.
    if (auto* txt = dynamic_cast<platform::TextField*>(bannerMc->getChildByName("txt")))
        LocTALLYBIRD::INS().writeInArea(
            *txt, Localization::convertCase(textOf(game, "name"), Localization::CASE_UP, ""), 1,
            15);

    // A key such as "12_7" for campaign 12, game 7. Redraws and later rounds find it in the set
    // and report nothing more.
    std::string key =
        std::to_string(intOf(game, "campaign_id")) + "_" + std::to_string(intOf(game, "game_id"));
    if (!bannerAlreadySendedImpressions.count(key)) {
        TallyBird::impressionBannerV2(intOf(game, "campaign_id"), intOf(game, "game_id"));
        bannerAlreadySendedImpressions.insert(key);
    }
    auto* icoCont = dynamic_cast<platform::DisplayContainer*>(bannerMc->getChildByName("icoCont"));
    if (chosen && icoCont) {
        // Index 0 puts the icon beneath the other contents of icoCont.
        icoCont->addChildAt(chosen, 0);
        chosen->setPosition(0, 0);
        // A picture of size 242 is scaled by 140 / 242, about 0.58. The lower bound of 1 prevents
        // a division by zero.
        chosen->setScale(ICON_SIZE / std::max(1.0, chosen->size()));
    }
    if (effects && icoCont) {
        if (auto* osv = dynamic_cast<platform::Sprite*>(icoCont->getChildByName("osv"))) {
            icoCont->bringToFront(osv);
            osv->gotoAndPlay(1);
        }
    }
}

void TallyBirdBanner::bannerMcEnterFrame() {
    if (TallyBird::state().appDeactivatedNow) return;
    if (!bannerMc || !bannerMc->visible() || !bannerMc->stage()) return;
    // Time is counted from the nominal frame rate, not measured; the small addend avoids dividing
    // by zero. At 30 frames a second a turn takes 151 frames, as 150 fall just short of 5 s.
    double dt = 1 / (_app.stage().frameRate() + 0.001);
    if (bannerСarouselPause > 0) {
        bannerСarouselPause -= dt;
        return;
    }
    bannerСarouselTime += dt;
    if (bannerСarouselTime < bannerСarouselTimeMax) return;
    bannerСarouselTime = 0;
    showNextBannerIcon(1, true);
}

// Whichever icon arrived, the current game is drawn again so that its scale is recomputed. The
// sparkle is not replayed.
void TallyBirdBanner::iconLoaded(const std::shared_ptr<platform::DisplayObject>&) {
    if (bannerMc && bannerMc->visible() && bannerMc->stage()) showNextBannerIcon(0, false);
}

// Fits three thumbnails and four equal gaps, ends included, along the area. With 500 by 150,
// horizontal and no given size: (500 - 5) / 3 = 165, limited to 150 by the height, leaving gaps of
// (500 - 450) / 4 = 12.5.
void TallyBirdBanner::setThumbDimentions() {
    const TallyBirdState::Params& p = TallyBird::state().params;
    bool horizontal = p.type == "horizontal";
    double along = horizontal ? p.cont_width : p.cont_height;
    double across = horizontal ? p.cont_height : p.cont_width;
    double size = p.thumb_size;
    if (size == 0 || THUMBS * size > along) size = (along - MIN_THUMB_SPACE) / THUMBS;
    if (size > across) size = across;
    _thumbSize = size;
    _thumbSeparation = (along - THUMBS * size) / (THUMBS + 1);
    // Each icon's picture keeps the size it was loaded at; the icon itself is scaled to the
    // thumbnail size when it is placed, so one that arrives later fits as well.
}

void TallyBirdBanner::constructV1() {
    removeBack();
    TallyBird::impressionBannerV1(dataLoaded);
    setThumbDimentions();
    const TallyBirdState::Params& p = TallyBird::state().params;
    if (p.type != "horizontal" && p.type != "vertical") {
        platform::Log::line(
            "[TallyBird] TallyBird.construct: You need enter a valid type, it can be "
            "'horizontal' or 'vertical'.");
        // Nothing has been built at this point, so built() stays false.
        return;
    }
    bool horizontal = p.type == "horizontal";
    back = makeBack();
    std::shared_ptr<Background> bg = horizontal ? bgH : bgV;
    if (bg) back->addChild(bg);
    back->addChild(_thumbsContainer);
    double step = _thumbSize + _thumbSeparation;
    // Centres the row; the last gap is added back because `step` counts one after the third icon.
    // For 500 with size 150 and gap 12.5: (500 - 487.5 + 12.5) / 2 = 12.5, so icons start at 12.5,
    // 175 and 337.5.
    double offset =
        ((horizontal ? p.cont_width : p.cont_height) - THUMBS * step + _thumbSeparation) / 2;
    // Added from last to first, so the first icon lies on top. With fewer than three icons the
    // remaining places stay empty and the others do not shift.
    for (int i = THUMBS - 1; i >= 0; --i) {
        if (std::size_t(i) >= icons.size()) continue;
        const std::shared_ptr<Frame1>& icon = icons[std::size_t(i)];
        if (horizontal)
            icon->setPosition(step * i + offset, (p.cont_height - _thumbSize) / 2);
        else
            icon->setPosition((p.cont_width - _thumbSize) / 2, step * i + offset);
        icon->setScale(_thumbSize / std::max(1.0, icon->size()));
        _thumbsContainer->addChild(icon);
    }
    if (auto holder = root.lock()) holder->addChild(back);
    // Both backgrounds get the size, including the one not in use; either is null until
    // makeBackgrounds has run.
    for (const std::shared_ptr<Background>& b : {bgH, bgV}) {
        if (!b) continue;
        b->setWidth(p.width);
        b->setHeight(p.height);
    }
}

}  // namespace tallybird
