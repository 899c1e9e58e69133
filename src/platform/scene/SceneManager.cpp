/*
 * Queues scene requests and carries them out together in applyPending(). The load and unload calls
 * only append to pending_, so a script can ask for a new scene without its own being destroyed
 * under it. loaded_ lists the scenes now present, by handle, and is what name and handle lookups
 * read.
 */
#include "platform/scene/SceneManager.h"

#include <chrono>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/scene/SceneHost.h"
#include "platform/scene/SceneSource.h"
#include "platform/scene/World.h"

namespace pc {

SceneManager::SceneManager(SceneHost& host, SceneSource& source) : host_(host), source_(source) {}
SceneManager::~SceneManager() = default;

const SceneEntry* SceneManager::entry(int index) const {
    for (auto& e : order_)
        if (e.index == index) return &e;
    return nullptr;
}

const SceneEntry* SceneManager::entry(const std::string& name) const {
    for (auto& e : order_)
        if (e.name == name) return &e;
    return nullptr;
}

void SceneManager::load(int index) {
    const SceneEntry* e = entry(index);
    if (!e) {
        Log::error("no scene with index " + std::to_string(index) + " in the build order");
        return;
    }
    pending_.push_back({Request::Kind::Single, index, e->name, e->file, nullptr});
}

void SceneManager::loadFile(const std::string& file) {
    pending_.push_back({Request::Kind::Single, -1, "", file, nullptr});
}

std::shared_ptr<bool> SceneManager::loadAsync(int index) {
    auto done = std::make_shared<bool>(false);
    const size_t before = pending_.size();
    load(index);
    // load() queues nothing for an unknown index. Without the size check, back() could then be an
    // earlier request, which would get this flag; as it is, the returned flag just stays false.
    if (pending_.size() > before) pending_.back().done = done;
    return done;
}

void SceneManager::loadAdditive(const std::string& name) {
    const SceneEntry* e = entry(name);
    if (!e) {
        Log::error("no scene named '" + name + "' in the build order");
        return;
    }
    pending_.push_back({Request::Kind::Additive, e->index, e->name, e->file, nullptr});
}

void SceneManager::unload(const std::string& name) { pending_.push_back({Request::Kind::Unload, -1, name, "", nullptr}); }

bool SceneManager::isLoaded(const std::string& name) const {
    for (auto& l : loaded_)
        if (l.name == name) return true;
    return false;
}

int SceneManager::indexOfHandle(int handle) const {
    for (auto& l : loaded_)
        if (l.handle == handle) return l.index;
    // Scenes loaded by file also give -1, as they carry no build index.
    return -1;
}

bool SceneManager::bringIn(const Request& r, bool single) {
    const auto started = std::chrono::steady_clock::now();
    // A failed load uses up its handle too, so no two attempts share one.
    const int handle = nextHandle_++;
    auto result = source_.instantiate(host_.world(), r.file, handle);
    if (!result.ok) {
        for (auto& e : result.errors) Log::error(e);
        return false;
    }
    // Requests from loadFile() have no name, so the one found in the scene data is used.
    const std::string name = r.name.empty() ? result.name : r.name;
    // Listed before awaken(), so an onCreate that asks isLoaded() for its own scene gets true.
    loaded_.push_back({handle, r.index, name});
    if (single) {
        activeIndex_ = r.index;
        activeName_ = name;
        history_.push_back(r.index);
        Log::info("scene " + std::to_string(r.index) + " \"" + name + "\"");
    }
    host_.world().awaken(result.roots);
    if (Log::debugEnabled()) {
        // Building and waking the scene: a slow load shows in any debug log.
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        char line[64];
        std::snprintf(line, sizeof line, "scene %d loaded in %.2f ms", r.index, ms);
        Log::debug(line);
    }
    // Set last, so whoever polls the flag sees it turn true only after the scene's objects were
    // awakened.
    if (r.done) *r.done = true;
    return true;
}

bool SceneManager::applyPending() {
    bool ok = true;
    // Requests made while carrying these out wait for the next frame.
    auto requests = std::move(pending_);
    pending_.clear();
    for (auto& r : requests) {
        switch (r.kind) {
        case Request::Kind::Single:
            // Requests run in the order made: an additive load queued before a single one is built
            // and awakened, then destroyed here.
            for (auto& l : loaded_) host_.world().destroyScene(l.handle);
            loaded_.clear();
            // bringIn() stands left of && so that it still runs after an earlier request failed.
            ok = bringIn(r, true) && ok;
            break;
        case Request::Kind::Additive:
            ok = bringIn(r, false) && ok;
            break;
        case Request::Kind::Unload:
            for (auto it = loaded_.begin(); it != loaded_.end(); ++it)
                if (it->name == r.name) {
                    // Only the first scene of that name goes, and the loop must stop there because
                    // erase() invalidates the iterator. A name that is not loaded changes nothing
                    // and does not count as a failure.
                    host_.world().destroyScene(it->handle);
                    loaded_.erase(it);
                    break;
                }
            break;
        }
    }
    return ok;
}

} // namespace pc
