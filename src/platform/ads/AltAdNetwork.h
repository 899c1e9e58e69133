#pragma once
// The second ad network, as the ad service uses it: initialisation with a game id, a test-mode
// flag and a listener; named placements loaded and shown with listeners; a consent metadata
// record. Every listener call comes later, on the main thread.
#include <optional>
#include <string>
#include <utility>

namespace pc {

enum class AltInitializationError { Unknown, InternalError, InvalidArgument };
enum class AltLoadError { Unknown, NotInitialized, NoFill, Timeout };
enum class AltShowError { NotInitialized, NotReady, AlreadyShowing, InternalError };
enum class AltShowCompletionState { Skipped, Completed, Unknown };

class AltInitializationListener {
public:
    virtual ~AltInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(AltInitializationError error, const std::string& message) = 0;
};

class AltLoadListener {
public:
    virtual ~AltLoadListener() = default;
    virtual void OnAltAdLoaded(const std::string& placementId) = 0;
    virtual void OnAltAdFailedToLoad(const std::string& placementId, AltLoadError error, const std::string& message) = 0;
};

class AltShowListener {
public:
    virtual ~AltShowListener() = default;
    virtual void OnAltShowFailure(const std::string& placementId, AltShowError error, const std::string& message) = 0;
    virtual void OnAltShowStart(const std::string& placementId) = 0;
    virtual void OnAltShowClick(const std::string& placementId) = 0;
    virtual void OnAltShowComplete(const std::string& placementId, AltShowCompletionState state) = 0;
};

// One metadata record: a category with one boolean entry.
struct AltMetaData {
    std::string category;
    std::string key;
    std::optional<bool> value;
    explicit AltMetaData(std::string c) : category(std::move(c)) {}
    void Set(std::string k, bool v) { key = std::move(k), value = v; }
};

class AltAdNetwork {
public:
    virtual ~AltAdNetwork() = default;
    virtual void initialize(const std::string& gameId, bool testMode, AltInitializationListener* listener) = 0;
    virtual bool isInitialized() const = 0;
    virtual void load(const std::string& placementId, AltLoadListener* listener) = 0;
    virtual void show(const std::string& placementId, AltShowListener* listener) = 0;
    virtual void setMetaData(const AltMetaData& metaData) = 0;
    // Drops every pending call to a listener that is going away.
    virtual void forgetListener(const void* listener) = 0;
};

} // namespace pc
