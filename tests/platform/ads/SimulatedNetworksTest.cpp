/*
 * Runs the two simulated ad networks of a test engine through four fill modes and checks what each
 * reports, and when. A parameterised test configures the engine's ads with its mode, makes a
 * request, then moves time on with frames() or seconds(), because answers are expected after the
 * call that asks and not inside it. The first network answers through callbacks, the second
 * through a listener that notes its calls in order. Two further tests cover dropping a listener
 * while answers are due and which metadata entry sets the recorded consent.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/AdNetworks.h"
#include "support/TestEngine.h"

namespace pc {
namespace {

// Notes every second-network callback as "Name:placement".
struct Listener : AltInitializationListener, AltLoadListener, AltShowListener {
    // One list for all three interfaces, so a test can compare the order across initialising,
    // loading and showing, and not just the counts.
    std::vector<std::string> calls;
    void OnInitializationComplete() override { calls.push_back("InitComplete"); }
    void OnInitializationFailed(AltInitializationError, const std::string&) override { calls.push_back("InitFailed"); }
    void OnAltAdLoaded(const std::string& p) override { calls.push_back("Loaded:" + p); }
    void OnAltAdFailedToLoad(const std::string& p, AltLoadError, const std::string&) override { calls.push_back("LoadFailed:" + p); }
    void OnAltShowFailure(const std::string& p, AltShowError, const std::string&) override { calls.push_back("ShowFailure:" + p); }
    void OnAltShowStart(const std::string& p) override { calls.push_back("ShowStart:" + p); }
    void OnAltShowClick(const std::string& p) override { calls.push_back("ShowClick:" + p); }
    void OnAltShowComplete(const std::string& p, AltShowCompletionState s) override {
        calls.push_back("ShowComplete:" + p + (s == AltShowCompletionState::Completed ? ":Completed" : ":Skipped"));
    }
};

struct ModeCase {
    const char* name;
    AdFill fill;
    // False means that no initialisation report is expected, neither success nor failure; loads
    // must still answer, with a failure.
    bool initialises;
    float latency;     // seconds until a load answers
    bool fills;
};
// Printed in words in the test list.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class SimulatedNetworksTest : public ::testing::TestWithParam<ModeCase> {
protected:
    // Set before the test body runs, so the mode covers the very first request.
    void SetUp() override { t.engine->ads().configure({GetParam().fill, true}); }
    AdNetworks& ads() { return t.engine->ads(); }
    test::TestEngine t;
};

TEST_P(SimulatedNetworksTest, TheFirstNetworkInitialisesAndLoadsAsConfigured) {
    const ModeCase& m = GetParam();
    std::atomic<int> reports{0};
    ads().main().initialize([&](const InitializationStatus&) { ++reports; });
    t.frames(1);
    EXPECT_EQ(reports.load(), m.initialises ? 1 : 0);

    int answers = 0;
    bool filled = false;
    ads().main().loadInterstitial("unit", AdRequest::Builder().build(), [&](std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError> e) {
        ++answers;
        filled = ad && !e;
    });
    EXPECT_EQ(answers, 0) << "never inside the call";
    // Checks both sides of the latency: with 0.5 the clock stands at 0.4 s (no answer yet) and
    // then at 0.55 s (exactly one); with 4.0 it stands at 3.9 s and 4.05 s.
    t.seconds(m.latency - 0.1f);
    EXPECT_EQ(answers, 0);
    t.seconds(0.15f);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(filled, m.fills);

    auto banner = ads().main().createBannerView("b", AdSize::Banner, AdPosition::Bottom);
    int bannerLoads = 0;
    banner->onBannerAdLoaded = [&] { ++bannerLoads; };
    banner->loadAd(AdRequest::Builder().build());
    t.seconds(m.latency + 0.05f);
    EXPECT_EQ(bannerLoads, m.fills ? 1 : 0);
    EXPECT_EQ(bool(t.world().find("AdBanner1")), m.fills);
}

TEST_P(SimulatedNetworksTest, TheSecondNetworkInitialisesLoadsAndShowsAsConfigured) {
    const ModeCase& m = GetParam();
    Listener l;
    ads().alt().initialize("g", true, &l);
    EXPECT_TRUE(l.calls.empty()) << "never inside the call";
    t.frames(1);
    EXPECT_EQ(ads().alt().isInitialized(), m.initialises);
    // Loads and shows in every mode, initialised or not: offline must still answer, with
    // LoadFailed and then ShowFailure and no InitComplete before them.
    ads().alt().load("Interstitial_Android", &l);
    t.seconds(m.latency + 0.05f);
    ads().alt().show("Interstitial_Android", &l);
    t.frames(1);
    std::vector<std::string> expected;
    if (m.initialises) expected.push_back("InitComplete");
    expected.push_back(m.fills ? "Loaded:Interstitial_Android" : "LoadFailed:Interstitial_Android");
    expected.push_back(m.fills ? "ShowStart:Interstitial_Android" : "ShowFailure:Interstitial_Android");
    // Comparing the whole list also rules out extra calls: after one frame a filled ad has started
    // but has been neither clicked nor completed.
    EXPECT_EQ(l.calls, expected);
    EXPECT_EQ(t.engine->paused(), m.fills);
    EXPECT_EQ(ads().ledger().altInterstitialsShown, m.fills ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Modes, SimulatedNetworksTest,
                         ::testing::Values(ModeCase{"fill", AdFill::Fill, true, 0.5f, true}, ModeCase{"slow", AdFill::Slow, true, 4.0f, true},
                                           ModeCase{"nofill", AdFill::NoFill, true, 0.5f, false},
                                           ModeCase{"offline", AdFill::Offline, false, 0.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SimulatedAltNetworkTest, AForgottenListenerHearsNothingMore) {
    test::TestEngine t;
    auto l = std::make_unique<Listener>();
    t.engine->ads().alt().initialize("g", false, l.get());
    t.engine->ads().alt().load("Rewarded_Android", l.get());
    // Listener holds a separate base object for each interface, so it was handed over as two
    // different pointers and each has to be forgotten. Both must go before the reset, or an answer
    // still due would call a destroyed object.
    t.engine->ads().alt().forgetListener(static_cast<AltInitializationListener*>(l.get()));
    t.engine->ads().alt().forgetListener(static_cast<AltLoadListener*>(l.get()));
    l.reset();  // the listener is gone: its answers reach no one, and the network carries on
    t.seconds(1.0f);
    EXPECT_TRUE(t.engine->ads().alt().isInitialized());
    EXPECT_TRUE(t.engine->ads().simulatedAlt().isLoaded("Rewarded_Android"));
}

TEST(SimulatedAltNetworkTest, ConsentIsRecordedOnlyFromTheGdprConsentEntry) {
    test::TestEngine t;
    AltMetaData other("privacy");
    // The key matches but the category does not, so the recorded consent stays empty rather than
    // turning false.
    other.Set("consent", false);
    t.engine->ads().alt().setMetaData(other);
    EXPECT_FALSE(t.engine->ads().ledger().consent.has_value());
    AltMetaData gdpr("gdpr");
    gdpr.Set("consent", true);
    t.engine->ads().alt().setMetaData(gdpr);
    EXPECT_EQ(t.engine->ads().ledger().consent, std::optional<bool>(true));
}

} // namespace
} // namespace pc
