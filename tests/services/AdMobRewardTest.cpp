/*
 * Follows a rewarded video from its first request to the closing tap, using the fixture's clock,
 * its ticks and the event names it has heard. A show call soon after start is refused; a later one
 * opens the video, and the reward comes while it is still open. The second test covers a failed
 * load and a device without rewarded video.
 */
#include <gtest/gtest.h>

#include "platform/ads/TestAdRewardedVideo.h"
#include "tests/services/AdMobFixture.h"

namespace {
using admob_test::AdMobFixture;
using services::AdMobAsV3;
using Strings = std::vector<std::string>;

constexpr const char* REWARD_ID = "ca-app-pub-1234567890123456/5555555555";

class AdMobRewardTest : public AdMobFixture {
  protected:
    size_t rewardedRequests() const {
        size_t n = 0;
        for (const auto& r : network.requests()) n += r.kind == "rewarded";
        return n;
    }
};

TEST_F(AdMobRewardTest, WatchedVideoGrantsTheRewardAndTheNextOneLoads) {
    make(false, REWARD_ID);
    ASSERT_EQ(rewardedRequests(), 1u);
    runUntilMs(1000);
    ad->showRewardAd();
    EXPECT_EQ(t.find("testAdRewarded"), nullptr) << "held for 2 s after start";
    EXPECT_EQ(names(), Strings({AdMobAsV3::FAILED_LOAD}));
    EXPECT_TRUE(platform::Log::contains("[AdMob] The rewarded video is not yet preloaded!"));

    runUntilMs(2100);
    // The refused call left a FAILED_LOAD behind, which would spoil the exact comparison below.
    heard.clear();
    ad->showRewardAd();
    ASSERT_NE(t.find("testAdRewarded"), nullptr);
    // These 151 ticks reach the reward; the 30 ticks of the second showing do not.
    t.ticks(30 * 5 + 1);
    EXPECT_EQ(names(), Strings({AdMobAsV3::REWARDED_OPENED, AdMobAsV3::REWARDED_STARTED,
                                AdMobAsV3::REWARDED_REWARDED}));
    EXPECT_TRUE(ad->didReceiveReward());
    ASSERT_TRUE(t.tap("testAdRewarded.close_btn"));
    EXPECT_EQ(names().back(), AdMobAsV3::REWARDED_CLOSED);
    // The second showing below depends on this request.
    EXPECT_EQ(rewardedRequests(), 2u);

    // Closed early, the next video grants nothing.
    runUntilMs(t.app().millisecondsSinceStart() + 600);
    ad->showRewardAd();
    // Opening a new video clears the flag the first one left true.
    EXPECT_FALSE(ad->didReceiveReward());
    t.ticks(30);
    ASSERT_TRUE(t.tap("testAdRewarded.close_btn"));
    EXPECT_FALSE(ad->didReceiveReward());
}

TEST_F(AdMobRewardTest, LoadErrorAndUnsupportedVideosFail) {
    network.settings().loadErrorCode = 1;
    make(false, REWARD_ID);
    runUntilMs(1000);
    EXPECT_TRUE(platform::Log::contains("[AdMob] ERROR receiving Reward Ad, error code: '1'"));
    heard.clear();
    network.settings().rewardedVideoSupported = false;
    ad->showRewardAd();
    EXPECT_EQ(names(), Strings({AdMobAsV3::FAILED_LOAD}));
    EXPECT_TRUE(platform::Log::contains("[AdMob] Reward Ad not supported"));
}

}  // namespace
