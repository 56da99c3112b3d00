/*
 * Checks the ad requests that reach the fixture's `network` after the consent values, the rating
 * or the device have been set. Those inputs have to be in place before `make()`, since a request
 * is already there when it returns. Two of the test classes take their cases from tables, and a
 * third changes the rating on a living ad object.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "tests/services/AdMobFixture.h"

namespace {
using admob_test::AdMobFixture;
using services::AdMobAsV3;

// One row of inputs and expectations: the first four values go into `consent`, except that
// `expectedRating` and what follows it are compared with each request and with the log.
struct TagCase {
    bool iba;
    bool coppa;
    bool coppaEU;
    const char* rating;
    const char* expectedRating;
    bool underAgeOfConsent;
    bool childDirected;
    const char* logLine;
    bool nonPersonalised;
};

class AdMobRequestTagsTest : public AdMobFixture, public ::testing::WithParamInterface<TagCase> {};

// The EU flag wins over the plain one: with iba, coppa and coppaEU all true, the request is tagged
// under age of consent, not child directed, and the log says "COPPA EU served". `nonPersonalised`
// is the opposite of `iba` in each row, whatever the other flags are.
TEST_P(AdMobRequestTagsTest, EveryRequestCarriesTheConsentValues) {
    const TagCase& c = GetParam();
    consent.iba = c.iba;
    consent.coppa = c.coppa;
    consent.coppaEU = c.coppaEU;
    consent.rating = c.rating;
    make(false, "ca-app-pub-1234567890123456/5555555555");
    runUntilMs(1000);
    ad->showAdBottom();
    // An assertion that stops the test, because the loop below would pass without checking a thing
    // on an empty list.
    ASSERT_EQ(network.requests().size(), 3u) << "interstitial preload, rewarded video, banner";
    for (const auto& sent : network.requests()) {
        SCOPED_TRACE(sent.kind);
        EXPECT_EQ(sent.request.maxAdContentRating, c.expectedRating);
        EXPECT_EQ(sent.request.tagForUnderAgeOfConsent, c.underAgeOfConsent);
        EXPECT_EQ(sent.request.tagForChildDirectedTreatment, c.childDirected);
        EXPECT_EQ(sent.request.nonPersonalisedAds, c.nonPersonalised);
        ASSERT_EQ(sent.request.testDevices.size(), 2u);
        for (const std::string& device : sent.request.testDevices) {
            EXPECT_EQ(device.size(), 32u);
            // Letters must be upper case: 'A' and '7' pass, 'a' and 'G' do not.
            for (char ch : device) EXPECT_TRUE(std::isxdigit(ch) && !std::islower(ch)) << device;
        }
    }
    EXPECT_TRUE(platform::Log::contains(std::string("[AdMob] ") + c.logLine));
    EXPECT_TRUE(
        platform::Log::contains(std::string("[AdMob] Content Rating : ") + c.expectedRating));
}

// An empty rating is expected to go out as "T"; "G", "PG" and "MA" go out unchanged.
INSTANTIATE_TEST_SUITE_P(
    Consent, AdMobRequestTagsTest,
    ::testing::Values(TagCase{true, false, false, "", "T", false, false, "IBA served", false},
                      TagCase{false, false, false, "", "T", false, false, "NPA served", true},
                      TagCase{true, true, false, "", "T", false, true, "COPPA served", false},
                      TagCase{false, true, false, "", "T", false, true, "COPPA served", true},
                      TagCase{true, false, true, "", "T", true, false, "COPPA EU served", false},
                      TagCase{false, false, true, "", "T", true, false, "COPPA EU served", true},
                      TagCase{true, true, true, "", "T", true, false, "COPPA EU served", false},
                      TagCase{true, false, false, "G", "G", false, false, "IBA served", false},
                      TagCase{false, false, false, "G", "G", false, false, "NPA served", true},
                      TagCase{true, true, false, "PG", "PG", false, true, "COPPA served", false},
                      TagCase{false, false, true, "G", "G", true, false, "COPPA EU served", true},
                      TagCase{false, true, true, "MA", "MA", true, false, "COPPA EU served",
                              true}));

}  // namespace

namespace {
using admob_test::AdMobFixture;
using services::AdMobAsV3;

class AdMobRequestTest : public AdMobFixture {};

// `back()` is the newest request. The final "PG" can only come from a request sent after the
// change, so the rating is read again for each refresh and not fixed by `make()`.
TEST_F(AdMobRequestTest, AnEmptyRatingLaterKeepsTheLastNonEmptyOne) {
    consent.rating = "G";
    make();
    runUntilMs(1000);
    EXPECT_EQ(network.requests().back().request.maxAdContentRating, "G");
    consent.rating = "";
    ad->showAdTop();
    EXPECT_EQ(network.requests().back().request.maxAdContentRating, "G");
    consent.rating = "PG";
    ad->refreshAd();
    EXPECT_EQ(network.requests().back().request.maxAdContentRating, "PG");
    EXPECT_EQ(ad->contentRating(), "PG");
}

// `what` becomes the end of the test's name, so it has to be unique and made of letters and
// digits.
struct UnitCase {
    const char* what;
    bool testEnabled;
    const char* manufacturer;
    const char* banner;
    const char* interstitial;
};

class AdMobUnitIdTest : public AdMobFixture, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(AdMobUnitIdTest, UnitsFollowTestModeAndTheDevice) {
    const UnitCase& c = GetParam();
    // The manufacturer decides between the Android and iOS units, so it is set before the ad
    // object exists.
    t.app().device().manufacturer = c.manufacturer;
    make(c.testEnabled);
    EXPECT_EQ(ad->bannerId(), c.banner);
    EXPECT_EQ(ad->interstitialId(), c.interstitial);
    // `front()` on an empty list is undefined, hence the stop here.
    ASSERT_FALSE(network.requests().empty());
    EXPECT_EQ(network.requests().front().adUnitId, c.interstitial);
    EXPECT_TRUE(AdMobAsV3::isInit());
}

INSTANTIATE_TEST_SUITE_P(
    Units, AdMobUnitIdTest,
    ::testing::Values(UnitCase{"AndroidGame", false, "Android Linux", AdMobFixture::BANNER_ID,
                               AdMobFixture::INTERSTITIAL_ID},
                      UnitCase{"IosGame", false, "Apple iOS", AdMobFixture::IOS_BANNER_ID,
                               AdMobFixture::IOS_INTERSTITIAL_ID},
                      UnitCase{"AndroidTest", true, "Android Linux",
                               AdMobAsV3::TEST_ANDROID_BANNER_ID,
                               AdMobAsV3::TEST_ANDROID_INTERSTITIAL_ID},
                      UnitCase{"IosTest", true, "Apple iOS", AdMobAsV3::TEST_IOS_BANNER_ID,
                               AdMobAsV3::TEST_IOS_INTERSTITIAL_ID}),
    [](const auto& test) { return std::string(test.param.what); });

}  // namespace
