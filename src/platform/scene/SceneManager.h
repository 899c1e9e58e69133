#pragma once
// Scenes by the build order (index, name, file). A single load by index replaces every loaded
// scene except the kept-alive objects; an additive load by name adds a scene; an unload by
// name removes one. All of them happen at the end of the frame they were asked for.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pc {

class SceneHost;
class SceneSource;

struct SceneEntry {
    int index = -1;
    std::string name;
    std::string file;   // relative to the content folder's scenes/
};

class SceneManager {
public:
    SceneManager(SceneHost& host, SceneSource& source);
    ~SceneManager();

    void setBuildOrder(std::vector<SceneEntry> order) { order_ = std::move(order); }
    const std::vector<SceneEntry>& buildOrder() const { return order_; }
    const SceneEntry* entry(int index) const;
    const SceneEntry* entry(const std::string& name) const;

    // Requests, carried out at the end of the frame. An unknown index or name is logged and
    // ignored (the current scene stays).
    void load(int index);
    void loadFile(const std::string& file);  // a scene outside the build order (index -1)
    void loadAdditive(const std::string& name);
    void unload(const std::string& name);
    // An asynchronous load: the returned flag turns true when the scene is in.
    std::shared_ptr<bool> loadAsync(int index);
    bool hasPending() const { return !pending_.empty(); }
    // The scene that will most likely load next (the loading screen knows it): a host that
    // draws may make its pictures ready while the current scene shows. An unknown index is
    // ignored. takeForeseen() hands the newest one over once (-1: none since the last call).
    void foresee(int index) {
        if (entry(index)) foreseen_ = index;
    }
    int takeForeseen() { return std::exchange(foreseen_, -1); }

    // Carries out the requests (the engine calls this at the end of the frame). Returns false
    // if a scene could not be loaded.
    bool applyPending();

    // The scene of the last single load.
    int activeIndex() const { return activeIndex_; }
    const std::string& activeName() const { return activeName_; }
    bool isLoaded(const std::string& name) const;
    // Build-order index of a loaded scene handle (-1: outside the build order or kept alive).
    int indexOfHandle(int handle) const;
    // Indices of single loads in order, the first scene included (-1 outside the build order).
    const std::vector<int>& history() const { return history_; }

private:
    struct Loaded { int handle; int index; std::string name; };
    struct Request {
        enum class Kind { Single, Additive, Unload } kind;
        int index = -1;
        std::string name, file;
        std::shared_ptr<bool> done;
    };
    bool bringIn(const Request& r, bool single);

    SceneHost& host_;
    SceneSource& source_;
    std::vector<SceneEntry> order_;
    std::vector<Loaded> loaded_;
    std::vector<Request> pending_;
    std::vector<int> history_;
    int nextHandle_ = 1;
    int activeIndex_ = -1;
    int foreseen_ = -1;
    std::string activeName_;
};

} // namespace pc
