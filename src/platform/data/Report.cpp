/*
 * Gathers a run's results into one JSON object in memory, then writes it to the file indented by
 * two spaces; a file that cannot be opened gives false and a reason.
 */
#include "platform/data/Report.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace pc {

bool writeReport(const RunReport& r, const std::string& file, std::string& error) {
    nlohmann::json j;
    j["scenes"] = r.scenes;
    // Made an object up front, so a run without settings writes {} and not null; the lists below
    // start as arrays for the same reason.
    j["settings"] = nlohmann::json::object();
    for (auto& [k, v] : r.settings) j["settings"][k] = v;
    j["frames"] = r.frames;
    j["gameSeconds"] = r.gameSeconds;
    j["log"] = {{"info", r.logInfo}, {"error", r.logError}, {"debug", r.logDebug}};
    j["missing"] = nlohmann::json::array();
    for (auto& m : r.missing)
        j["missing"].push_back({{"object", m.object}, {"class", m.className}, {"operation", m.operation}, {"count", m.count}});
    j["result"] = r.result;
    if (!r.message.empty()) j["message"] = r.message;
    j["objects"] = nlohmann::json::array();
    for (auto& o : r.objects)
        j["objects"].push_back({{"name", o.name}, {"scene", o.scene}, {"rect", {o.rect.x, o.rect.y, o.rect.w, o.rect.h}}});
    j["cheers"] = r.cheers;
    // A consent that is not set is written as null. Both arms of that choice are made json because
    // a conditional needs one common type.
    j["ads"] = {{"interstitialsShown", {{"main", r.ads.mainInterstitialsShown}, {"second", r.ads.altInterstitialsShown}}},
                {"bannerLoads", r.ads.bannerLoads},
                {"bigBannerLoads", r.ads.bigBannerLoads},
                {"bigBannersShown", r.ads.bigBannersShown},
                {"bigBannersHidden", r.ads.bigBannersHidden},
                {"consent", r.ads.consent ? nlohmann::json(*r.ads.consent) : nlohmann::json(nullptr)}};
    std::ofstream out(file);
    if (!out) {
        error = "cannot write the report to " + file;
        return false;
    }
    out << j.dump(2) << "\n";
    return bool(out);
}

} // namespace pc
