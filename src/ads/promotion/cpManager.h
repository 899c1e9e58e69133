#pragma once
// The cross-promotion manager: one object kept across every scene load (a later copy destroys
// itself). At start it fetches, for every promotion in order, its status, its picture and its
// link: three chains side by side, each one request at a time. What arrives is kept in the
// records for the whole run; a failed request leaves its field absent and is not retried.
#include <set>
#include <string>
#include <vector>

#include "ads/promotion/Fetch.h"
#include "ads/promotion/Links.h"
#include "platform/data/Registry.h"
#include "platform/engine/EngineScript.h"

namespace pc {

class cpManager : public EngineScript {
public:
    static cpManager* instance;  // the live manager
    std::vector<Links> _links;

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    // Loads a scene by index directly (available to scene data).
    void loadScene(int sceneToLoad);

    // The promotion a tile names, or Missing when there is no manager or no such entry.
    static Links& record(int index);
    // True the first time a fetch of `address` failed this run (the failure is told then only).
    bool firstFailureOf(const std::string& address) { return failed_.insert(address).second; }

    static void describe(ClassInfo<cpManager>& c);
    static void resetClassState() { instance = nullptr; }

private:
    FetchChain status_, picture_, link_;
    std::set<std::string> failed_;   // addresses whose failure the log has told
};

} // namespace pc
