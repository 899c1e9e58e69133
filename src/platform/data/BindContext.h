#pragma once
// What a field binding needs while a scene file is bound: where it stands (for messages),
// the asset catalogue, and a list of references to resolve once every object exists.
#include <functional>
#include <string>
#include <vector>

namespace pc {

class AssetCatalogue;
class SceneObject;

struct BindWhere {
    std::string file;
    std::string object;     // object path in the scene
    std::string component;
    std::string field;
    std::string prefab;     // the prefab file the object came from, if any
    std::string describe() const;
};

class BindContext {
public:
    explicit BindContext(AssetCatalogue* assets) : assets_(assets) {}

    BindWhere where;
    AssetCatalogue* assets() const { return assets_; }

    void error(const std::string& message);
    const std::vector<std::string>& errors() const { return errors_; }

    // A reference to an object path, resolved after all objects are created. `apply` gets the
    // object and returns an error text, or "" when it could bind.
    struct PendingRef {
        std::string path;
        BindWhere where;
        std::function<std::string(SceneObject&)> apply;
    };
    void deferRef(std::string path, std::function<std::string(SceneObject&)> apply);
    std::vector<PendingRef>& pendingRefs() { return refs_; }

private:
    AssetCatalogue* assets_;
    std::vector<std::string> errors_;
    std::vector<PendingRef> refs_;
};

} // namespace pc
