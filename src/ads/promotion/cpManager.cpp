/*
 * Fills the promotion records from the network and hands them out by index. onStart launches three
 * independent chains over _links, each writing a different field of the record at its index, so a
 * record can be partly filled while tiles read it through record().
 */
#include "ads/promotion/cpManager.h"

#include "platform/core/ClassState.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"

namespace pc {

cpManager* cpManager::instance = nullptr;

void cpManager::onCreate() {
    if (!instance) instance = this;
    else destroy(object());
    keepAcrossLoads(object());
}

void cpManager::onStart() {
    if (instance != this) return;  // a copy on its way out fetches nothing
    // The count is fixed here while the callbacks index _links later, so the list must not shrink
    // while a chain runs.
    const size_t n = _links.size();
    status_.start(*this, FetchKind::Text, n, [this](size_t i) { return _links[i].statusUrl; },
                  [this](size_t i, HttpResponse&& r) {
                      Log::info(forLog(r.text));
                      _links[i].shouldShow = std::move(r.text);
                  });
    picture_.start(*this, FetchKind::Texture, n, [this](size_t i) { return _links[i].ImageUrl; },
                   [this](size_t i, HttpResponse&& r) { _links[i].CpTexture = std::move(r.texture); });
    link_.start(*this, FetchKind::Text, n, [this](size_t i) { return _links[i].TextUrl; },
                [this](size_t i, HttpResponse&& r) {
                    Log::info(forLog(r.text));
                    _links[i].Link = std::move(r.text);
                });
}

void cpManager::onDestroy() {
    // A duplicate being destroyed must leave the pointer to the surviving manager alone.
    if (instance == this) instance = nullptr;
}

void cpManager::loadScene(int sceneToLoad) { scenes().load(sceneToLoad); }

Links& cpManager::record(int index) {
    cpManager& m = must(instance, "cpManager");
    // With three promotions, 0 to 2 pass while -1 and 3 throw; an empty list rejects every index.
    if (index < 0 || size_t(index) >= m._links.size()) throw Missing("promotion " + std::to_string(index) + " of cpManager._links");
    return m._links[size_t(index)];
}

void cpManager::describe(ClassInfo<cpManager>& c) {
    ClassState::add(&cpManager::resetClassState);
    c.field("_links", &cpManager::_links)
        .op("loadScene", &cpManager::loadScene)
        .argLoads([](int scene, SceneTargets& out) { out.index(scene); });
}

} // namespace pc
