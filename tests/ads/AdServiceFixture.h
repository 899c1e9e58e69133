/*
 * Sets up the ad service in a fixed order: makeService() configures the engine's ads, installs the
 * probe network and only then awakes the service, and startAndLoad() starts the networks and lets
 * time pass. The probe passes its calls on to the simulated network, so timing and threads stay
 * those of the simulation. Tests read the results from the probe, the ledger, the overlay and the
 * collected log lines.
 */
#pragma once
// A test engine with the ad service on an object of its own, over a first network that records
// what it was asked (unit ids, threads, banner destroys) and can be told to fail some units.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdCalls.h"
#include "ads/VornAdHandler.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/Log.h"
#include "support/TestEngine.h"

namespace pc::test {

class ProbeMainNetwork : public SimulatedMainNetwork {
public:
    using SimulatedMainNetwork::SimulatedMainNetwork;

    int initializations = 0;
    // Keeps its default value, which stands for no thread, until the network has reported.
    std::thread::id initCallbackThread;
    std::vector<std::string> loads;                 // unit ids, in the order asked
    std::vector<std::thread::id> loadThreads;
    std::set<std::string> failing;                  // units whose loads fail
    std::map<const BannerView*, int> destroys;      // destroy() calls per banner view

    // Counts interstitial and rewarded requests only; banner units are not recorded, so
    // loadsOf("b1") is 0.
    int loadsOf(const std::string& unit) const { return int(std::count(loads.begin(), loads.end(), unit)); }

    void initialize(std::function<void(const InitializationStatus&)> done) override {
        ++initializations;
        SimulatedMainNetwork::initialize([this, done](const InitializationStatus& s) {
            // Noted before passing the report on, on whichever thread the network reports from.
            initCallbackThread = std::this_thread::get_id();
            done(s);
        });
    }
    void loadInterstitial(const std::string& unit, const AdRequest& r, InterstitialLoaded done) override {
        record(unit);
        // The simulated load still runs, and its outcome is replaced by a null ad and an error, so
        // the failure arrives when the real answer would. The lambda copies the old callback
        // before `done` is overwritten, so it does not call itself.
        if (failing.count(unit)) done = [done](std::shared_ptr<InterstitialAd>, std::optional<LoadAdError>) { done(nullptr, LoadAdError{3, "no fill"}); };
        SimulatedMainNetwork::loadInterstitial(unit, r, done);
    }
    void loadRewarded(const std::string& unit, const AdRequest& r, RewardedLoaded done) override {
        record(unit);
        if (failing.count(unit)) done = [done](std::shared_ptr<RewardedAd>, std::optional<LoadAdError>) { done(nullptr, LoadAdError{3, "no fill"}); };
        SimulatedMainNetwork::loadRewarded(unit, r, done);
    }
    std::shared_ptr<BannerView> createBannerView(const std::string& unit, AdSize size, AdPosition position) override {
        // The wrapper gets a reference to `destroys`, so the probe must outlive its banner views.
        return std::make_shared<CountingBanner>(SimulatedMainNetwork::createBannerView(unit, size, position), destroys);
    }

private:
    // Forwards to the simulated view and counts destroy() calls.
    struct CountingBanner : BannerView {
        CountingBanner(std::shared_ptr<BannerView> v, std::map<const BannerView*, int>& d) : inner(std::move(v)), destroys(d) {
            // Looks up the outer handler when the load completes, so a handler assigned after
            // construction is still called.
            inner->onBannerAdLoaded = [this] {
                if (onBannerAdLoaded) onBannerAdLoaded();
            };
        }
        void loadAd(const AdRequest& r) override { inner->loadAd(r); }
        void show() override { inner->show(); }
        void hide() override { inner->hide(); }
        void destroy() override {
            // Counted under the wrapper's own address, the view the service holds, and not under
            // the inner one.
            ++destroys[this];
            inner->destroy();
        }
        std::shared_ptr<BannerView> inner;
        std::map<const BannerView*, int>& destroys;
    };
    // Both lists grow together, so loadThreads[i] is the thread that asked for loads[i].
    void record(const std::string& unit) {
        loads.push_back(unit);
        loadThreads.push_back(std::this_thread::get_id());
    }
};

class AdServiceTest : public ::testing::Test {
protected:
    void SetUp() override { Log::setSink(&AdServiceTest::collect, this); }
    // The sink holds a pointer to this fixture, so it must be cleared before the fixture goes
    // away.
    void TearDown() override { Log::setSink(nullptr, nullptr); }

    // The service on "AdCalls", unit ids "i1".."i3", "b1", "b2", "big", "rew"; its networks as `fill` says.
    AdCalls& makeService(AdFill fill = AdFill::Fill, bool testAds = false) {
        t.engine->ads().configure({fill, true});
        auto p = std::make_unique<ProbeMainNetwork>(t.engine->ads().mainParts());
        // Taken before the move: the engine owns the network afterwards, and this pointer is valid
        // only as long as the engine keeps it.
        probe = p.get();
        t.engine->ads().setMain(std::move(p));
        return addService(testAds);
    }
    AdCalls& addService(bool testAds = false) {
        SceneObject& o = t.spawn("AdCalls");
        AdCalls& a = o.add<AdCalls>();
        a.AltGameIdAndroid = "game-7";
        a.Main_Interstitial_Android = "i1", a.Main_Interstitial2_Android = "i2", a.Main_Interstitial3_Android = "i3";
        a.Main_Banner_Android1 = "b1", a.Main_Banner_Android2 = "b2", a.Main_Big_Banner_Android = "big";
        a.Main_Rewarded_Android = "rew";
        a.TestAds = testAds;
        // Awakes the service only after its fields are filled; test mode replaces the unit ids set
        // above.
        t.awaken();
        return a;
    }
    // The facade's start-up, then frames until every first load has come back.
    void startAndLoad(float seconds = 0.6f) {
        VornAdHandler::initializeSDK(true);
        t.seconds(seconds);
    }
    AdLedger& ledger() { return t.engine->ads().ledger(); }
    AdOverlay& overlay() { return t.engine->ads().overlay(); }
    // Matches a whole line, not a part of one.
    bool logged(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    // Relies on find() passing over hidden objects, which findAny() would return.
    bool shown(const char* name) { return bool(t.world().find(name)); }

    TestEngine t;
    ProbeMainNetwork* probe = nullptr;
    std::vector<std::string> lines;

private:
    // Static, so that it can serve as a plain function; `self` brings the fixture back.
    static void collect(void* self, LogLevel, std::string_view line) { static_cast<AdServiceTest*>(self)->lines.emplace_back(line); }
};

} // namespace pc::test
