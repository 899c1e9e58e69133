/*
 * Checks the ad service AdCalls and its static front VornAdHandler against simulated ad networks.
 * A test creates the service with makeService(), starts it through initializeSDK() or
 * startAndLoad(), and steps frames or seconds so that callbacks and loads can arrive. Results are
 * read from the probe (load requests, threads, destroyed views), the ledger (what was shown or
 * hidden), the objects on screen and the log. AdCalls::instance and GameConstants::firstTimeCheck
 * are static and outlive a single start, so a test that starts over has to reset them first. The
 * facade test at the end runs without the fixture and with no service at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "ads/AdServiceFixture.h"
#include "ads/GameConstants.h"
#include "ads/VornAdHandler.h"
#include "game/Scripts.h"
#include "platform/core/ClassState.h"
#include "platform/data/Registry.h"
#include "support/LogCapture.h"

namespace pc {
namespace {

using test::AdServiceTest;

TEST_F(AdServiceTest, NothingIsRequestedBeforeTheFirstNetworkReportsThenEverythingOnce) {
    AdCalls& ads = makeService();
    // Set before the start, because the banners are requested as soon as the network reports;
    // without it only AdBanner1 appears.
    ads.TwoBanners = true;
    VornAdHandler::initializeSDK(true);
    EXPECT_TRUE(probe->loads.empty()) << "loads wait for the first network's report";
    t.frames(1);
    // Comparing the whole list checks the order and that nothing is requested twice. Banner
    // requests are not in this list; they are checked through the log and the ledger.
    EXPECT_EQ(probe->loads, (std::vector<std::string>{"rew", "i1", "i2", "i3"}));
    EXPECT_TRUE(logged("Banner Ad 1 Req") && logged("Big Banner Ad Req") && logged("Banner Ad 2 Req"));
    EXPECT_FALSE(ads.slotLoaded(1)) << "a load completes later, never in the call";
    // With the default fill a load has completed by 0.6 s, a wait used throughout these tests.
    t.seconds(0.6f);
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(ads.slotLoaded(n)) << n;
    EXPECT_TRUE(ads.rewardedLoaded());
    EXPECT_TRUE(ads.bigBannerLoaded());
    EXPECT_TRUE(shown("AdBanner1") && shown("AdBanner2")) << "standard banners show as soon as they load";
    EXPECT_FALSE(shown("AdMediumRectangle")) << "the big banner hides as soon as it loads";
    EXPECT_EQ(ledger().bannerLoads, 2u);
    EXPECT_EQ(ledger().bigBannerLoads, 1u);
}

TEST_F(AdServiceTest, TheInitialisationContinuationRunsOnTheMainThreadInTheNextFrame) {
    makeService();
    VornAdHandler::initializeSDK(true);
    t.frames(1);
    // Without this check the loop below would pass on an empty list.
    ASSERT_FALSE(probe->loadThreads.empty());
    // A default thread id stands for no thread, so a different value proves that the callback ran.
    EXPECT_NE(probe->initCallbackThread, std::thread::id()) << "the network reported";
    EXPECT_NE(probe->initCallbackThread, std::this_thread::get_id()) << "the report comes from the network's own thread";
    for (auto id : probe->loadThreads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(AdServiceTest, TheFirstReadySlotIsShownAndNothingIsRequested) {
    AdCalls& ads = makeService();
    // Has to be set before the loads start. With i1 failing, slot 2 is the first one ready.
    probe->failing = {"i1"};
    startAndLoad();
    ASSERT_FALSE(ads.slotLoaded(1));
    ASSERT_TRUE(ads.slotLoaded(2));
    const size_t before = probe->loads.size();
    ads.showInterstitial();
    EXPECT_EQ(ledger().mainInterstitialsShown, 1u);
    EXPECT_EQ(probe->loads.size(), before) << "a ready slot shows without any request";
    // The ledger counts the show at once, but the overlay and the pause are checked a frame later.
    t.frames(1);
    EXPECT_TRUE(shown("AdInterstitial"));
    EXPECT_TRUE(t.engine->paused());
}

TEST_F(AdServiceTest, WithNothingReadyAndTheSecondNetworkDownItLogsAsksItToLoadAndRequestsAllThree) {
    AdCalls& ads = makeService(AdFill::Offline);
    startAndLoad();
    // Nothing was requested at the start, so the three loads checked below come from
    // showInterstitial() alone.
    ASSERT_TRUE(probe->loads.empty());
    ads.showInterstitial();
    EXPECT_TRUE(logged("No Interstital was Loaded"));
    EXPECT_EQ(probe->loads, (std::vector<std::string>{"i1", "i2", "i3"}));
    t.seconds(0.6f);
    EXPECT_TRUE(logged("OnAltAdFailedToLoad: Interstitial_Android: the network is not initialised")) << "the second network was asked to load";
    EXPECT_FALSE(t.engine->paused());
    // The sum is zero only if neither network showed anything.
    EXPECT_EQ(ledger().mainInterstitialsShown + ledger().altInterstitialsShown, 0u);
}

TEST_F(AdServiceTest, WithNothingReadyTheSecondNetworksInterstitialShows) {
    AdCalls& ads = makeService();
    probe->failing = {"i1", "i2", "i3"};
    startAndLoad();
    ads.showInterstitial();
    // One request from the start and one from showInterstitial(), which found no slot ready.
    EXPECT_EQ(probe->loadsOf("i1"), 2) << "all three are requested again";
    t.frames(1);
    EXPECT_EQ(ledger().altInterstitialsShown, 1u);
    EXPECT_TRUE(shown("AdInterstitial"));
    t.seconds(3.1f);  // played to its end, it closes by itself and the placement loads again
    t.seconds(0.6f);
    EXPECT_TRUE(t.engine->ads().simulatedAlt().isLoaded("Interstitial_Android"));
}

// Each slot in turn is the one shown (the slots before it failed to load): its close reloads
// that slot and no other.
class ClosingAnInterstitial : public AdServiceTest, public ::testing::WithParamInterface<int> {};

TEST_P(ClosingAnInterstitial, ReloadsOnlyItsOwnSlot) {
    const int shownSlot = GetParam();
    AdCalls& ads = makeService();
    // For slot 3 this makes i1 and i2 fail, so that slot 3 is the first ready one.
    for (int n = 1; n < shownSlot; ++n) probe->failing.insert("i" + std::to_string(n));
    startAndLoad();
    ASSERT_TRUE(ads.slotLoaded(shownSlot));
    ads.showInterstitial();
    t.frames(1);
    ASSERT_TRUE(t.engine->paused());
    // Cleared before the close, so that a mistaken reload of an earlier slot would succeed and be
    // seen in slotLoaded() below.
    probe->failing.clear();
    overlay().closeFullScreen();
    EXPECT_TRUE(logged("Interstitial ad" + std::to_string(shownSlot) + " full screen content closed."));
    // For slot 2 the counts are 1, 2, 1: failed loads count as requests too, and only the closed
    // slot gets a second one.
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(probe->loadsOf("i" + std::to_string(n)), n == shownSlot ? 2 : 1) << n;
    t.seconds(0.6f);
    // For slot 2 this expects slot 1 empty and slots 2 and 3 loaded, slot 3 still from the start.
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(ads.slotLoaded(n), n >= shownSlot) << n;
}

INSTANTIATE_TEST_SUITE_P(AdServiceTest, ClosingAnInterstitial, ::testing::Values(1, 2, 3));

TEST_F(AdServiceTest, TheBigBannerShowsOnlyOnRequestAfterItHasLoaded) {
    AdCalls& ads = makeService(AdFill::Slow);
    // With the slow fill the big banner is not ready after 1 s, but it is after 3.5 s more.
    startAndLoad(1.0f);
    ads.showBigBanner();  // not loaded yet: nothing
    EXPECT_EQ(ledger().bigBannersShown, 0u);
    t.seconds(3.5f);
    ASSERT_TRUE(ads.bigBannerLoaded());
    EXPECT_FALSE(shown("AdMediumRectangle")) << "loaded later, it stays hidden";
    ads.showBigBanner();
    t.frames(1);
    EXPECT_TRUE(shown("AdMediumRectangle"));
    ads.hideBigBanner();
    t.frames(1);
    EXPECT_FALSE(shown("AdMediumRectangle"));
    // One show and one hide: neither the request made before the load nor the hiding that follows
    // the load is counted.
    EXPECT_EQ(ledger().bigBannersShown, 1u);
    EXPECT_EQ(ledger().bigBannersHidden, 1u);
}

TEST_F(AdServiceTest, ASecondServiceDestroysItselfAndTheFirstKeepsItsAds) {
    AdCalls& first = makeService();
    startAndLoad();
    ASSERT_TRUE(first.slotLoaded(1));
    SceneObject& copy = t.spawn("AdCalls2");
    copy.add<AdCalls>();
    t.awaken();
    // Lets the copy's destruction take effect before it is looked up.
    t.frames(1);
    EXPECT_EQ(t.world().findAny("AdCalls2"), nullptr);
    EXPECT_EQ(AdCalls::instance, &first);
    EXPECT_TRUE(first.slotLoaded(1) && first.slotLoaded(2) && first.slotLoaded(3));
    EXPECT_EQ(first.object().scene(), 0) << "kept across loads";
}

TEST_F(AdServiceTest, TestModeGivesEverySlotThePublishedTestIdOfItsKind) {
    AdCalls& ads = makeService(AdFill::Fill, true);
    // Pairs each id field of the service with the id expected in test mode; the big banner shares
    // the standard banner's id.
    const std::pair<const std::string*, const char*> expected[] = {
        {&ads.Main_Interstitial_Android, MainAdNetwork::kTestInterstitialUnit},
        {&ads.Main_Interstitial2_Android, MainAdNetwork::kTestInterstitialUnit},
        {&ads.Main_Interstitial3_Android, MainAdNetwork::kTestInterstitialUnit},
        {&ads.Main_Banner_Android1, MainAdNetwork::kTestBannerUnit},
        {&ads.Main_Banner_Android2, MainAdNetwork::kTestBannerUnit},
        {&ads.Main_Big_Banner_Android, MainAdNetwork::kTestBannerUnit},
        {&ads.Main_Rewarded_Android, MainAdNetwork::kTestRewardedUnit},
    };
    for (auto& [field, id] : expected) EXPECT_EQ(*field, id);
}

TEST_F(AdServiceTest, StartingTheAdsActsOnceWhateverTheConsent) {
    struct Case {
        bool first, second;
    };
    // The first call decides: with false then true, the recorded consent stays false.
    for (Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        // Static state from the previous case would make this start look like a repeated one, so
        // it is cleared before the new service is made.
        ClassState::resetAll();
        AdCalls::instance = nullptr;
        test::TestEngine fresh;
        // The fixture's helpers work on t.engine, so the fresh engine is swapped in there.
        std::swap(t.engine, fresh.engine);  // a fresh engine for each case
        makeService();
        VornAdHandler::initializeSDK(c.first);
        VornAdHandler::initializeSDK(c.second);
        t.frames(1);
        EXPECT_EQ(probe->initializations, 1);
        // An optional tells a refused consent from one that was never passed on.
        EXPECT_EQ(ledger().consent, std::optional<bool>(c.first));
        EXPECT_EQ(probe->loadsOf("i1"), 1);
        EXPECT_TRUE(GameConstants::firstTimeCheck);
        // Gives the fixture its own engine back; the one used for this case goes away with fresh
        // at the end of the pass.
        std::swap(t.engine, fresh.engine);
    }
}

TEST_F(AdServiceTest, RemovingBannersTwiceDestroysEachViewOnce) {
    AdCalls& ads = makeService();
    ads.TwoBanners = true;
    startAndLoad();
    ASSERT_TRUE(shown("AdBanner1") && shown("AdBanner2"));
    ads.RemoveBanner();
    ads.RemoveBanner();
    t.frames(1);
    EXPECT_FALSE(shown("AdBanner1"));
    int banners = 0;
    // Maps each destroyed view to the number of times it was destroyed; a second RemoveBanner()
    // acting again would give a 2.
    for (auto& [view, n] : probe->destroys) {
        EXPECT_EQ(n, 1);
        ++banners;
    }
    // Only the two standard banners are removed; the big banner's view would make it three.
    EXPECT_EQ(banners, 2);
    ads.ShowBanner();  // new views come back
    t.seconds(0.6f);
    EXPECT_TRUE(shown("AdBanner1") && shown("AdBanner2"));
}

TEST_F(AdServiceTest, RequestingABannerWhereOneStandsLeavesOneBannerOnScreen) {
    AdCalls& ads = makeService();
    startAndLoad();
    // TwoBanners is left off, so any second banner on screen could only be a leftover of a
    // replaced view.
    ads.ShowBanner();
    ads.ShowBanner();
    t.seconds(0.6f);
    EXPECT_TRUE(shown("AdBanner1"));
    EXPECT_FALSE(shown("AdBanner2")) << "the views replaced were destroyed, not left on screen";
}

// The second network's rewarded video rewards only a video watched to its end.
TEST_F(AdServiceTest, TheSecondNetworksRewardedVideoRunsTheActionItsEndCalls) {
    struct Case {
        float closeAfter;   // seconds; 0: it plays to its end and closes by itself
        int success, fail;
    };
    // A video left to its end gives one success, and one closed after 1.5 s gives one fail.
    for (Case c : {Case{0, 1, 0}, Case{1.5f, 0, 1}}) {
        // Both cases run on the same service: the first pass creates and starts it, the second
        // reuses it.
        AdCalls& ads = AdCalls::instance ? *AdCalls::instance : makeService();
        // With no rewarded ad from the first network, ShowRewardedAd() has to turn to the second.
        probe->failing = {"rew"};
        if (!GameConstants::firstTimeCheck) startAndLoad();
        ASSERT_FALSE(ads.rewardedLoaded());
        int success = 0, fail = 0;
        ads.ShowRewardedAd([&] { ++success; }, [&] { ++fail; });
        t.frames(2);
        ASSERT_TRUE(t.engine->paused());
        if (c.closeAfter > 0) {
            t.seconds(c.closeAfter);
            ASSERT_TRUE(shown("AdClose"));
            overlay().closeFullScreen();
        } else {
            // Slightly longer than the simulated video, which then closes by itself.
            t.seconds(3.1f);
        }
        t.frames(1);
        EXPECT_FALSE(t.engine->paused());
        EXPECT_EQ(success, c.success) << c.closeAfter;
        EXPECT_EQ(fail, c.fail) << c.closeAfter;
        // The second case needs this reload too, as the first one has used up the loaded video.
        t.seconds(0.6f);  // the next rewarded placement is loaded
        EXPECT_TRUE(t.engine->ads().simulatedAlt().isLoaded("Rewarded_Android"));
    }
}

TEST_F(AdServiceTest, ARewardedEndWithNoActionsSetRunsNothing) {
    // No ShowRewardedAd() comes first, so both end states arrive with no action to run, yet the
    // completion is still logged.
    AdCalls& ads = makeService();
    for (auto state : {AltShowCompletionState::Completed, AltShowCompletionState::Skipped})
        ads.OnAltShowComplete(ads.myRewPlacementId, state);
    EXPECT_TRUE(logged("Second network rewarded ad completed"));
}

TEST_F(AdServiceTest, TheFirstNetworksRewardedAdRewardsAndReloadsWhenClosed) {
    AdCalls& ads = makeService();
    startAndLoad();
    ASSERT_TRUE(ads.rewardedLoaded());
    int success = 0, fail = 0;
    ads.ShowRewardedAd([&] { ++success; }, [&] { ++fail; });
    t.seconds(3.1f);
    EXPECT_EQ(success, 1);
    EXPECT_EQ(fail, 0);
    EXPECT_TRUE(logged("Rewarded Ad Reward Given"));
    // One load from the start and one after the close.
    EXPECT_EQ(probe->loadsOf("rew"), 2);
}

} // namespace
} // namespace pc

namespace pc {
namespace {

// With no ad service alive every kind of facade request says once that it did nothing, and a
// fresh start of the program says it again.
TEST(AdFacadeTest, WithNoServiceEachKindOfRequestLogsOnceThatItDidNothing) {
    using Call = void (*)();
    // Each name is the exact text expected in the log line of its call.
    const std::pair<const char*, Call> calls[] = {
        {"showBanner", &VornAdHandler::showBanner},
        {"hideBanner", &VornAdHandler::hideBanner},
        {"showMREC", &VornAdHandler::showMREC},
        {"hideMREC", &VornAdHandler::hideMREC},
        {"showPlayButtonInterstitial", &VornAdHandler::showPlayButtonInterstitial},
        {"showExitInterstitial", &VornAdHandler::showExitInterstitial},
        {"showSuccessInterstitial", &VornAdHandler::showSuccessInterstitial},
        {"showFailureInterstitial", &VornAdHandler::showFailureInterstitial},
        {"showPauseInterstitial", &VornAdHandler::showPauseInterstitial},
    };
    // The echo setting is shared by the whole program, so it is switched back on at the end.
    Log::setEcho(false);
    Registry registry;
    // Has to come before resetAll(): without the registered resets the second start would still
    // count its messages as given.
    registerAllScripts(registry);   // registers the class-state resets
    for (int start = 0; start < 2; ++start) {
        ClassState::resetAll();
        ASSERT_EQ(AdCalls::instance, nullptr);
        // A new capture for each start keeps the counts of the two starts apart.
        test::LogCapture log;
        // Three rounds of nine calls make 27 requests, but only nine lines may appear, one for
        // each name.
        for (int round = 0; round < 3; ++round)
            for (auto& [name, call] : calls) call();
        for (auto& [name, call] : calls)
            EXPECT_EQ(log.count(LogLevel::Info, std::string("ads: no ad service in the scene; ") + name + " did nothing"), 1) << name;
    }
    Log::setEcho(true);
}

} // namespace
} // namespace pc
