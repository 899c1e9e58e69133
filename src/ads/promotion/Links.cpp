/*
 * Reads one promotion from scene data by walking the keys that are present. An unknown key or a
 * bad value does not stop the walk, so one pass can report several mistakes; an absent key leaves
 * its field as it was.
 */
#include "ads/promotion/Links.h"

#include <vector>

#include "platform/data/Registry.h"

namespace pc {

bool FieldCodec<Links>::read(const DataNode& n, Links& out, BindContext& ctx) {
    if (n.kind() != DataNode::Kind::Object) {
        ctx.error("expected a promotion {\"name\", \"TextUrl\", \"statusUrl\", \"ImageUrl\"}, got " + n.dump());
        return false;
    }
    static const std::vector<std::string> kKeys{"name", "TextUrl", "statusUrl", "ImageUrl", "Link"};
    bool ok = true;
    for (const std::string& key : n.keys()) {
        const DataNode value = *n.get(key);
        std::string* into = key == "name" ? &out.name
                          : key == "TextUrl" ? &out.TextUrl
                          : key == "statusUrl" ? &out.statusUrl
                          : key == "ImageUrl" ? &out.ImageUrl
                          : nullptr;
        if (key == "Link") {
            std::string link;
            // Read into a local first: a bad value must leave the optional unset, because LoadCp
            // takes a present Link as one that has arrived.
            if (!FieldCodec<std::string>::read(value, link, ctx)) ok = false;
            else out.Link = std::move(link);
        } else if (into) {
            // The read stands before `&& ok`, so it still runs after an earlier error; the other
            // order would skip it.
            ok = FieldCodec<std::string>::read(value, *into, ctx) && ok;
        } else {
            std::string msg = "unknown key '" + key + "' in a promotion";
            if (auto s = suggestName(key, kKeys); !s.empty()) msg += "; did you mean '" + s + "'?";
            ctx.error(msg);
            ok = false;
        }
    }
    return ok;
}

} // namespace pc
