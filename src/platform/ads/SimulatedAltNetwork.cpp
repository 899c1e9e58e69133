/*
 * Plays the second network by scheduling each answer on the shared timeline instead of calling
 * listeners directly. Every delivery carries the epoch its listener had when the request was made;
 * if that has changed by the due time, the listener is not called, but the network's own state
 * still moves on. A placement has to be loaded before it is shown, and a show that opens uses up
 * that load.
 */
#include "platform/ads/SimulatedAltNetwork.h"

#include "platform/ads/AdConfig.h"
#include "platform/ads/AdLedger.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdTimeline.h"
#include "platform/core/Log.h"

namespace pc {
namespace {
bool isRewarded(const std::string& placementId) { return placementId.find("Rewarded") != std::string::npos; }
} // namespace

// A listener with no entry counts as epoch 0, and looking it up adds none.
uint64_t SimulatedAltNetwork::epoch(const void* listener) const {
    auto it = epochs_.find(listener);
    return it == epochs_.end() ? 0 : it->second;
}

bool SimulatedAltNetwork::current(const void* listener, uint64_t e) const { return epoch(listener) == e; }

template <class F>
void SimulatedAltNetwork::later(double seconds, const void* listener, F&& call) {
    // The epoch is read now, at the request, and compared when the call falls due. A null listener
    // gives false, yet the call still runs.
    parts_.timeline.after(seconds, [this, listener, e = epoch(listener), call = std::forward<F>(call)]() mutable {
        call(listener && current(listener, e));
    });
}

void SimulatedAltNetwork::initialize(const std::string& gameId, bool testMode, AltInitializationListener* listener) {
    if (initStarted_) return;
    initStarted_ = true;
    Log::info("second network: initialising game " + gameId + (testMode ? " in test mode" : ""));
    // The started flag stays set, so a later call does not try again.
    if (!parts_.config.initialises()) return;  // no connection: it never finishes
    later(0, listener, [this, listener](bool hears) {
        initialized_ = true;
        if (hears) listener->OnInitializationComplete();
    });
}

void SimulatedAltNetwork::load(const std::string& placementId, AltLoadListener* listener) {
    later(parts_.config.loadSeconds(), listener, [this, placementId, listener](bool hears) {
        // Checked at delivery, not at the request: a load asked for before initialisation succeeds
        // if that finishes within the load time.
        if (!initialized_) {
            if (hears) listener->OnAltAdFailedToLoad(placementId, AltLoadError::NotInitialized, "the network is not initialised");
        } else if (!parts_.config.fills()) {
            if (hears) listener->OnAltAdFailedToLoad(placementId, AltLoadError::NoFill, "no fill");
        } else {
            loaded_.insert(placementId);
            if (hears) listener->OnAltAdLoaded(placementId);
        }
    });
}

void SimulatedAltNetwork::show(const std::string& placementId, AltShowListener* listener) {
    later(0, listener, [this, placementId, listener](bool hears) { startShow(placementId, hears ? listener : nullptr); });
}

void SimulatedAltNetwork::startShow(const std::string& placementId, AltShowListener* listener) {
    auto fail = [&](AltShowError error, const std::string& message) {
        if (listener) listener->OnAltShowFailure(placementId, error, message);
    };
    if (!initialized_) return fail(AltShowError::NotInitialized, "the network is not initialised");
    if (!loaded_.count(placementId)) return fail(AltShowError::NotReady, "placement " + placementId + " is not loaded");
    const bool rewarded = isRewarded(placementId);
    // Taken again because the ad stays open for a while, and the listener may be forgotten before
    // it closes.
    const uint64_t e = epoch(listener);
    const bool opened = parts_.overlay.openFullScreen(rewarded ? "Test rewarded video (second network)" : "Test interstitial (second network)",
                                                      [this, placementId, listener, e](bool watched) {
                                                          if (listener && current(listener, e))
                                                              listener->OnAltShowComplete(placementId, watched ? AltShowCompletionState::Completed
                                                                                                               : AltShowCompletionState::Skipped);
                                                      });
    if (!opened) return fail(AltShowError::AlreadyShowing, "another full-screen ad is open");
    // Reached only once the ad is open, so a placement refused because another ad was showing
    // stays loaded for a later try.
    loaded_.erase(placementId);
    if (!rewarded) ++parts_.ledger.altInterstitialsShown;
    if (listener) listener->OnAltShowStart(placementId);
}

void SimulatedAltNetwork::setMetaData(const AltMetaData& m) {
    Log::info("second network: metadata " + m.category + "." + m.key + " = " + (m.value ? (*m.value ? "true" : "false") : "unset"));
    if (m.category == "gdpr" && m.key == "consent") parts_.ledger.consent = m.value;
}

} // namespace pc
