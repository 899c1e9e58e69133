/*
 * Turns scene files into live objects in a World. A file is read once, its prefab instances are
 * expanded in place by Expander, and the finished document is cached; Builder then creates objects
 * and components from it, resolves references by path and runs the checks. Mistakes are collected
 * rather than stopping at the first, and a scene with even one is destroyed again. Built objects
 * share ownership of their document and point at their own node in it, which is what copyOf()
 * builds from. validate() runs the same path under a scratch handle.
 */
#include "platform/data/SceneLoader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/data/Assets.h"
#include "platform/data/ContentLimits.h"
#include "platform/data/JsonText.h"
#include "platform/data/Registry.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"

namespace pc {

using json = nlohmann::json;

namespace {

// Every object that came from a prefab file carries that file's name under this key, so an
// error inside it names the prefab as well as the scene.
const char* const kFromPrefab = "$prefab";

// The keys the builder accepts on an object. kFromPrefab must be among them, or each object out of
// a prefab would be reported for an unknown key.
const std::set<std::string> kObjectKeys{"name", "tag", "active", "position", "rotation", "scale", "components", "children", kFromPrefab};

// A member that must be a string, read as "" when it is absent or of another type (the
// builder reports the wrong type where it reads the object itself).
std::string textOf(const json& j, const char* key) {
    if (!j.is_object()) return {};
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void markFromPrefab(json& object, const std::string& file) {
    if (!object.is_object()) return;
    object[kFromPrefab] = file;
    if (auto it = object.find("children"); it != object.end() && it->is_array())
        for (auto& c : *it) markFromPrefab(c, file);
}

// Objects a document holds, counting nested children (not yet expanded prefabs count one).
size_t countObjects(const json& object) {
    // An object whose two children include one with a child of its own gives 1 + 1 + 2 = 4.
    size_t n = 1;
    if (object.is_object())
        if (auto it = object.find("children"); it != object.end() && it->is_array())
            for (auto& c : *it) n += countObjects(c);
    return n;
}

std::string joinPath(const std::string& parent, const std::string& name) { return parent.empty() ? name : parent + "/" + name; }

// Rewrites references inside a prefab that start with "~" to paths under the instance.
void rebaseRefs(json& j, const std::string& instancePath) {
    // With the instance at "Room/Bed", "~" becomes "Room/Bed" and "~/Pillow" becomes
    // "Room/Bed/Pillow". Only strings under "ref" or "target" are touched, at whatever depth;
    // other paths stay and are looked up from the scene's roots.
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if ((it.key() == "ref" || it.key() == "target") && it->is_string()) {
                std::string s = it->get<std::string>();
                if (s == "~") *it = instancePath;
                else if (s.rfind("~/", 0) == 0) *it = instancePath + s.substr(1);
            } else {
                rebaseRefs(*it, instancePath);
            }
        }
    } else if (j.is_array()) {
        for (auto& e : j) rebaseRefs(e, instancePath);
    }
}

// Lays `extra` over the object's components, matched by "type": the first one of the same type
// takes the new fields, and an entry without a match is appended. Two entries of one type in
// `extra` therefore end up in one component. An `extra` that is not a list changes nothing.
void mergeComponents(json& object, const json& extra) {
    if (!extra.is_array()) return;
    json& list = object["components"];
    if (!list.is_array()) list = json::array();
    for (auto& c : extra) {
        bool merged = false;
        if (c.is_object() && c.contains("type"))
            for (auto& existing : list)
                if (existing.is_object() && existing.contains("type") && existing["type"] == c["type"]) {
                    // Field by field and no deeper: a field that holds an object or a list is
                    // replaced whole.
                    for (auto it = c.begin(); it != c.end(); ++it) existing[it.key()] = *it;
                    merged = true;
                    break;
                }
        if (!merged) list.push_back(c);
    }
}

// Lays one override over a child of a prefab copy: components merge, children are appended, and
// other members replace what was there.
void applyPatch(json& object, const json& patch) {
    for (auto it = patch.begin(); it != patch.end(); ++it) {
        // The object keeps the mark of the prefab it came from, so errors in it still name that
        // file.
        if (it.key() == kFromPrefab) continue;
        if (it.key() == "components") mergeComponents(object, *it);
        else if (it.key() == "children") {
            json& kids = object["children"];
            if (!kids.is_array()) kids = json::array();
            if (it->is_array())
                for (auto& k : *it) kids.push_back(k);
            else kids.push_back(*it);
        } else object[it.key()] = *it;
    }
}

// True when `path` is "A" or "A/B/C": no empty part, no leading or trailing slash.
bool isObjectPath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    return path.find("//") == std::string::npos;
}

// Walks down from `root` by child names; `root` itself is not part of the path, so "Body/Eye"
// starts among its children. Of children with the same name the first is taken. The result points
// into the tree and is good only until a list on the way to it grows.
json* findChildPath(json& root, const std::string& path) {
    if (!isObjectPath(path)) return nullptr;
    json* cur = &root;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/')) {
        json* next = nullptr;
        if (cur->is_object() && cur->contains("children") && (*cur)["children"].is_array())
            for (auto& c : (*cur)["children"])
                if (c.is_object() && textOf(c, "name") == part) { next = &c; break; }
        if (!next) return nullptr;
        cur = next;
    }
    return cur;
}

} // namespace

struct SceneLoader::Impl {
    // Documents that expanded without an error, shared because the objects built from them keep
    // them alive.
    std::map<std::string, std::shared_ptr<const json>> expanded;   // by absolute file
    // By bare name, as read and marked but with nested prefabs not yet expanded: references inside
    // depend on where each instance stands.
    std::map<std::string, std::shared_ptr<const json>> prefabs;
    // By absolute file as well. A file listed here is not read again by instantiate(), which
    // returns the same errors each time.
    std::map<std::string, std::vector<std::string>> parseErrors;
};

SceneLoader::SceneLoader(Registry& registry, AssetCatalogue& assets)
    : impl_(std::make_unique<Impl>()), registry_(registry), assets_(assets) {}
// Defined here, where Impl is a complete type, as the unique_ptr needs in order to delete it.
SceneLoader::~SceneLoader() = default;

namespace {

// Replaces prefab instances by copies of their prefabs, in place, throughout one scene. `prefabs`
// is the loader's cache and `errors` the caller's list; an entry there makes instantiate() reject
// the whole file. The members are filled by position in instantiate(), so their order matters.
struct Expander {
    std::string folder;
    std::map<std::string, std::shared_ptr<const json>>& prefabs;
    std::vector<std::string>& errors;
    std::string file;
    std::vector<std::string> chain;   // prefabs being expanded, outermost first
    size_t objects = 0;               // objects the scene holds so far
    bool full = false;                // the object cap was reached: stop expanding

    static std::string prefabFile(const std::string& name) { return "prefabs/" + name + ".json"; }

    // Setting `full` makes the expand() calls still to come return at once, so the message appears
    // once per scene.
    void tooMany() {
        errors.push_back(file + ": more than " + std::to_string(ContentLimits::kMaxObjectsPerScene) +
                         " objects (prefabs expand to too many copies)");
        full = true;
    }

    // Gives the cached prefab, reading it on first use, or null when there is none. The pointer
    // stays good while nested prefabs are added to the cache, since the map holds each document
    // through its own shared_ptr.
    const json* prefab(const std::string& name) {
        if (auto it = prefabs.find(name); it != prefabs.end()) return it->second.get();
        // The name becomes part of a file name, so it may not step out of the prefabs folder.
        // Nothing is reported here; expand() does that.
        if (name.empty() || name.find("..") != std::string::npos || name.find('/') != std::string::npos) return nullptr;
        json j;
        std::string err;
        if (!readJsonFile(folder + "/" + prefabFile(name), j, err)) {
            errors.push_back(file + ": prefab '" + name + "': " + err);
            return nullptr;
        }
        if (!j.is_object()) {
            errors.push_back(file + ": prefab '" + name + "': " + folder + "/" + prefabFile(name) + ": a prefab file is one object");
            return nullptr;
        }
        markFromPrefab(j, prefabFile(name));
        return (prefabs[name] = std::make_shared<const json>(std::move(j))).get();
    }

    // Expands one object and what lies below it. For an instance the order is: copy the prefab,
    // lay the instance's members over it, apply the overrides, rebase the references, then expand
    // the children. `depth` counts prefabs inside prefabs, not children inside children; the
    // scene's roots start at 0.
    void expand(json& object, const std::string& parentPath, int depth) {
        if (full || !object.is_object()) return;
        if (++objects > ContentLimits::kMaxObjectsPerScene) {
            tooMany();
            return;
        }
        if (object.contains("prefab")) {
            // A copy, because `object` is overwritten with the prefab below while the instance's
            // members are still needed.
            const json instance = object;
            const std::string name = textOf(instance, "prefab");
            const std::string instanceName = textOf(instance, "name");
            const std::string where = file + ": object '" + joinPath(parentPath, instanceName.empty() ? name : instanceName) + "'";
            // If A holds B and B holds A again, the chain is A, B when A comes up, and the message
            // reads prefabs/A.json -> prefabs/B.json -> prefabs/A.json.
            if (std::find(chain.begin(), chain.end(), name) != chain.end()) {
                std::string cycle;
                for (auto& c : chain) cycle += prefabFile(c) + " -> ";
                errors.push_back(where + ": prefab '" + name + "' contains itself (" + cycle + prefabFile(name) + ")");
                // A bare named object takes the place of the instance, so expansion can go on and
                // find further mistakes; the document itself is not built.
                object = json::object({{"name", instanceName.empty() ? name : instanceName}});
                return;
            }
            if (depth > ContentLimits::kMaxPrefabNesting) {
                errors.push_back(where + ": prefabs nest more than " + std::to_string(ContentLimits::kMaxPrefabNesting) + " deep");
                return;
            }
            const json* p = prefab(name);
            if (!p) {
                // prefab() may just have reported why the file could not be used; a second message
                // about the same name is left out.
                if (errors.empty() || errors.back().find("prefab '" + name + "'") == std::string::npos)
                    errors.push_back(where + ": no prefab named '" + name + "'");
                object = json::object({{"name", instanceName.empty() ? name : instanceName}});
                return;
            }
            // Checked before the copy, so a prefab that repeats a big one stops at the cap.
            if (objects - 1 + countObjects(*p) > ContentLimits::kMaxObjectsPerScene) {
                // The instance is already in `objects` and the prefab's root takes its place,
                // hence the one taken off: 10 objects so far and a prefab of 5 give 14. The
                // children are added to `objects` later, as each is expanded.
                tooMany();
                return;
            }
            object = *p;
            for (auto it = instance.begin(); it != instance.end(); ++it) {
                const std::string& k = it.key();
                // The first two are instructions to the expander, which the builder would report
                // as unknown keys. The mark on an instance names the prefab around it and would
                // hide the one just copied.
                if (k == "prefab" || k == "override" || k == kFromPrefab) continue;
                if (k == "components") mergeComponents(object, *it);
                else if (k == "children") {
                    json& kids = object["children"];
                    if (!kids.is_array()) kids = json::array();
                    if (it->is_array())
                        for (auto& c : *it) kids.push_back(c);
                    else kids.push_back(*it);
                } else object[k] = *it;
            }
            // Worked out only now, since the instance may have given the object another name;
            // without one the prefab's own name stands.
            const std::string path = joinPath(parentPath, textOf(object, "name"));
            if (instance.contains("override") && instance["override"].is_object()) {
                for (auto it = instance["override"].begin(); it != instance["override"].end(); ++it) {
                    // Looked up anew for each override, because an earlier patch may have added
                    // children and so moved the ones beside them.
                    json* target = findChildPath(object, it.key());
                    if (!target || !it->is_object()) {
                        errors.push_back(file + ": object '" + path + "': override names no child '" + it.key() + "' of " +
                                         prefabFile(name));
                        continue;
                    }
                    applyPatch(*target, *it);
                }
            }
            // After the merge and the overrides, so "~" written in those means this instance too;
            // before the children are expanded, so "~" inside a nested prefab is left for that
            // prefab's own instance.
            rebaseRefs(object, path);
            // On the chain only while its children are expanded: the same prefab may stand twice
            // side by side, but not inside itself.
            chain.push_back(name);
            expandChildren(object, path, depth + 1);
            chain.pop_back();
            return;
        }
        // A plain object adds to the path but not to the nesting depth.
        expandChildren(object, joinPath(parentPath, textOf(object, "name")), depth);
    }

    void expandChildren(json& object, const std::string& path, int depth) {
        if (object.contains("children") && object["children"].is_array())
            for (auto& c : object["children"]) expand(c, path, depth);
    }
};

// Builds the objects of one scene document.
struct Builder {
    World& world;
    Registry& registry;
    // Collects the errors and the references still to be resolved. `where` says what the next
    // error is about, so it has to be set before a step that may report one.
    BindContext ctx;
    int handle;
    std::string file;
    // All objects built, nested ones included; the checks go through this list, and copyOf() uses
    // it to undo a failed copy.
    std::vector<SceneObject*> created;
    std::string prefab;   // the prefab file of the object being built, if it came from one
    std::shared_ptr<const json> doc;  // keeps the data every built object points into
    const std::vector<SceneEntry>* order = nullptr;   // when set, the scenes classes load must be in it

    // Creates the object, then its components, then its children. A mistake is reported and the
    // rest is still read, so one run shows as many as it can; null comes back only when `j` is no
    // JSON object.
    SceneObject* build(const json& j, SceneObject* parent, const std::string& parentPath) {
        if (!j.is_object()) {
            ctx.where = {file, parentPath, "", "", prefab};
            ctx.error("an object must be a JSON object");
            return nullptr;
        }
        const std::string name = textOf(j, "name");
        const std::string path = joinPath(parentPath, name.empty() ? "?" : name);
        // Children set `prefab` to their own mark, so the outer value is put back before
        // returning.
        const std::string outerPrefab = prefab;
        prefab = textOf(j, kFromPrefab);
        ctx.where = {file, path, "", "", prefab};
        if (name.empty()) ctx.error("every object needs a \"name\" that is a string");
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!kObjectKeys.count(it.key())) {
                std::vector<std::string> keys(kObjectKeys.begin(), kObjectKeys.end());
                std::string msg = "unknown key '" + it.key() + "'";
                if (auto s = suggestName(it.key(), keys); !s.empty()) msg += "; did you mean '" + s + "'?";
                ctx.error(msg);
            }
        SceneObject& o = world.create(name, handle, parent);
        created.push_back(&o);
        // Owns the whole document but points at this object's node, so the node lives as long as
        // the object keeps its origin.
        if (doc) o.setOrigin(std::shared_ptr<const void>(doc, &j));
        if (auto it = j.find("tag"); it != j.end()) {
            if (it->is_string()) o.setTag(it->get<std::string>());
            else ctx.error("\"tag\" must be a string");
        }
        if (auto it = j.find("active"); it != j.end()) {
            if (it->is_boolean()) o.setActiveSelfDormant(it->get<bool>());
            else ctx.error("\"active\" must be true or false");
        }
        Vec3 v;
        if (transformValue(j, "position", ContentLimits::kMaxPosition, v)) o.transform().setLocalPosition(v);
        if (transformValue(j, "rotation", ContentLimits::kMaxRotation, v)) o.transform().setLocalEulerAngles(v);
        if (transformValue(j, "scale", ContentLimits::kMaxScale, v)) o.transform().setLocalScale(v);
        if (auto it = j.find("components"); it != j.end()) {
            if (!it->is_array()) ctx.error("\"components\" must be a list");
            else
                for (auto& c : *it) component(o, c, path);
        }
        if (auto it = j.find("children"); it != j.end()) {
            if (!it->is_array()) {
                // Reading the components has left `where` at the last of them; the error is about
                // the object.
                ctx.where = {file, path, "", "", prefab};
                ctx.error("\"children\" must be a list");
            } else
                for (auto& c : *it) build(c, &o, path);
        }
        prefab = outerPrefab;
        return &o;
    }

    // Reads a transform member; numbers beyond `limit` would overflow the physics and drawing.
    bool transformValue(const json& j, const char* key, double limit, Vec3& v) {
        auto it = j.find(key);
        if (it == j.end()) return false;
        // Named before the read, so an error from the codec also says which member is wrong;
        // cleared afterwards so that it does not stick to later errors.
        ctx.where.field = key;
        bool ok = FieldCodec<Vec3>::read(DataNode(&*it), v, ctx);
        if (ok && (std::fabs(v.x) > limit || std::fabs(v.y) > limit || std::fabs(v.z) > limit)) {
            ctx.error("each number must lie within -" + shortNumber(limit) + ".." + shortNumber(limit) + ", got " +
                      DataNode(&*it).dump());
            ok = false;
        }
        ctx.where.field.clear();
        return ok;
    }

    // Creates one component and fills its fields in the order the JSON object yields its keys. An
    // unknown class ends it before anything is added; an unknown field is reported and skipped.
    void component(SceneObject& o, const json& c, const std::string& path) {
        ctx.where = {file, path, "", "", prefab};
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            ctx.error("a component is {\"type\": \"ClassName\", fields...}");
            return;
        }
        const std::string type = c["type"].get<std::string>();
        ctx.where.component = type;
        const ClassDescriptor* d = registry.find(type);
        if (!d) {
            std::string msg = "unknown class '" + type + "'";
            if (auto s = suggestName(type, registry.names()); !s.empty()) msg += "; did you mean '" + s + "'?";
            // The message names the class itself, and there is no such component to point at.
            ctx.where.component.clear();
            ctx.error(msg);
            return;
        }
        // Added before its fields are read, so `comp` already belongs to its object when they are
        // set.
        Component& comp = o.addComponent(d->create());
        for (auto it = c.begin(); it != c.end(); ++it) {
            const std::string& key = it.key();
            if (key == "type") continue;
            ctx.where.field = key;
            if (key == "enabled") {
                if (it->is_boolean()) comp.setEnabled(it->get<bool>());
                else ctx.error("expected true or false");
                continue;
            }
            const FieldDesc* f = d->field(key);
            if (!f) {
                std::vector<std::string> names;
                for (auto& fd : d->fields) names.push_back(fd.name);
                std::string msg = "unknown field '" + key + "' on " + type;
                if (auto s = suggestName(key, names); !s.empty()) msg += "; did you mean '" + s + "'?";
                ctx.where.field.clear();
                ctx.error(msg);
                continue;
            }
            f->read(comp, DataNode(&*it), ctx);
        }
        ctx.where.field.clear();
    }

    // Follows "A/B/C" from a root named A to its child B and on to C. Among objects of the same
    // name the first is taken, and a missing part gives null.
    SceneObject* resolve(const std::string& path, const std::vector<SceneObject*>& roots) const {
        std::stringstream ss(path);
        std::string part;
        SceneObject* cur = nullptr;
        bool first = true;
        while (std::getline(ss, part, '/')) {
            if (part.empty()) continue;
            SceneObject* next = nullptr;
            if (first) {
                for (SceneObject* r : roots)
                    if (r->name() == part) { next = r; break; }
                first = false;
            } else {
                // `cur` is set by now: the first part either found a root or has already returned
                // null.
                for (Transform* t : cur->transform().children())
                    if (t->object().name() == part) { next = &t->object(); break; }
            }
            if (!next) return nullptr;
            cur = next;
        }
        return cur;
    }

    // Runs once all objects exist, because a reference may name one that stands later in the file.
    void resolveAll(const std::vector<SceneObject*>& roots) {
        std::vector<std::string> allPaths;  // for suggestions, made on the first miss
        for (auto& r : ctx.pendingRefs()) {
            // Goes back to the place where the reference was read, so the error names that field
            // and not the last one built.
            ctx.where = r.where;
            if (!isObjectPath(r.path)) {
                ctx.error("'" + r.path + "' is not an object path (names joined by single '/')");
                continue;
            }
            SceneObject* o = resolve(r.path, roots);
            if (!o) {
                if (allPaths.empty())
                    for (SceneObject* c : created) allPaths.push_back(c->path());
                std::string msg = "reference to '" + r.path + "', which the scene does not have";
                if (auto s = suggestName(r.path, allPaths); !s.empty()) msg += "; did you mean '" + s + "'?";
                ctx.error(msg);
                continue;
            }
            // The target may still be refused, in which case a reason comes back; an empty string
            // means the reference is set.
            if (std::string err = r.apply(*o); !err.empty()) ctx.error(err);
        }
    }

    // The registry's own entry for a component's class (with the names it looks up).
    const ClassDescriptor* described(const Component& c) const { return registry.find(std::type_index(typeid(c))); }

    // Checks that the objects which classes look up by name exist somewhere in the scene, at
    // whatever depth. The names are gathered only if a class in the scene needs one.
    void checkNeeds() {
        bool any = false;
        for (SceneObject* o : created)
            for (auto& c : o->components()) any = any || (described(*c) && !described(*c)->needs.empty());
        if (!any) return;
        std::set<std::string> names;
        for (SceneObject* o : created) names.insert(o->name());
        // One message for each class and name, however many objects carry the class.
        std::set<std::pair<std::string, std::string>> reported;
        for (SceneObject* o : created)
            for (auto& c : o->components()) {
                const ClassDescriptor* d = described(*c);
                if (!d) continue;
                for (auto& n : d->needs)
                    if (!names.count(n) && reported.insert({d->name, n}).second) {
                        ctx.where = {file, o->path(), d->name, "", ""};
                        ctx.error("the class looks up an object named \"" + n + "\", which the scene lacks");
                    }
            }
    }

    // Every scene a class of this file can load stands in the build order, so no tap leads to a
    // scene that is not there (a loading screen waiting for ever).
    void checkSceneTargets() {
        // Without a build order there is nothing to compare with; validate() is what hands one
        // over.
        if (!order) return;
        std::set<std::string> reported;
        for (SceneObject* o : created)
            for (auto& c : o->components()) {
                const ClassDescriptor* d = described(*c);
                if (!d) continue;
                // Filled from the component itself, so the targets can depend on the values this
                // scene gave its fields.
                SceneTargets targets;
                d->sceneTargets(*c, targets);
                auto report = [&](const std::string& msg) {
                    // The class is part of the key: two classes that load the same absent scene
                    // are both reported, two components of one class with the same message once.
                    if (!reported.insert(d->name + "|" + msg).second) return;
                    ctx.where = {file, o->path(), d->name, "", ""};
                    ctx.error(msg);
                };
                for (int i : targets.indices())
                    if (std::none_of(order->begin(), order->end(), [&](const SceneEntry& e) { return e.index == i; }))
                        report("the class loads scene " + std::to_string(i) + ", which the build order lacks");
                for (auto& n : targets.names())
                    if (std::none_of(order->begin(), order->end(), [&](const SceneEntry& e) { return e.name == n; }))
                        report("the class loads the scene named \"" + n + "\", which the build order lacks");
                for (auto& why : targets.refused()) report(why);
            }
    }

    // Asks each class which components it uses on which objects and reports those that are
    // lacking. It has to follow resolveAll(), since a component's answer may depend on references
    // that are set only there.
    void checkComponentNeeds() {
        std::set<std::string> reported;
        for (SceneObject* o : created)
            for (auto& c : o->components()) {
                const ClassDescriptor* d = described(*c);
                if (!d || !d->componentNeeds) continue;
                ComponentNeeds needs;
                d->componentNeeds(*c, needs);
                for (const auto& lack : needs.lacking()) {
                    // The type may be unknown to the registry; the message then says just
                    // "component".
                    const ClassDescriptor* t = registry.find(lack.type);
                    const std::string component = t ? t->name : std::string("component");
                    // With an object the text is its path in quotes and what it is to the class in
                    // brackets; without one only the latter can be said.
                    const std::string target = lack.object ? "\"" + lack.object->path() + "\" (" + lack.what + ")" : lack.what;
                    if (!reported.insert(o->path() + "|" + component + "|" + target).second) continue;
                    ctx.where = {file, o->path(), d->name, "", ""};
                    ctx.error("the class uses a " + component + " on " + target + ", which " +
                              (lack.object ? "it lacks" : "does not exist"));
                }
            }
    }
};

} // namespace

// Lists the files behind all that was loaded so far, scenes that failed included. Sorting brings
// duplicates together, as unique needs, and makes the list independent of the loading order.
std::vector<std::string> SceneLoader::filesRead() const {
    std::vector<std::string> files = assets_.filesRead();
    for (auto& [path, doc] : impl_->expanded) files.push_back(path);
    for (auto& [path, errors] : impl_->parseErrors) files.push_back(path);
    for (auto& [name, doc] : impl_->prefabs) files.push_back(folder_ + "/" + Expander::prefabFile(name));
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

// Loads a scene into the world under `sceneHandle`. The document comes from the cache, or an
// earlier failure is returned again, or the file is read and expanded. On failure `ok` is false,
// the errors are filled in and nothing of the scene is left in the world.
SceneLoader::Result SceneLoader::instantiate(World& world, const std::string& file, int sceneHandle) {
    Result result;
    const std::string path = std::filesystem::path(file).is_absolute() ? file : folder_ + "/" + file;
    std::shared_ptr<const json> doc;
    if (auto it = impl_->expanded.find(path); it != impl_->expanded.end()) {
        doc = it->second;
    } else if (auto e = impl_->parseErrors.find(path); e != impl_->parseErrors.end()) {
        result.errors = e->second;
        return result;
    } else {
        json j;
        std::string err;
        std::vector<std::string> errors;
        if (!readJsonFile(path, j, err)) errors.push_back(err);
        else if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array() ||
                 (j.contains("name") && !j["name"].is_string()))
            errors.push_back(path + ": a scene file is {\"name\": \"...\", \"objects\": [...]}");
        if (errors.empty()) {
            // `errors` is still empty here and is handed over by reference, so the test below sees
            // what the expansion reports.
            Expander ex{folder_, impl_->prefabs, errors, path, {}, 0, false};
            for (auto& o : j["objects"]) ex.expand(o, "", 0);
        }
        if (!errors.empty()) {
            impl_->parseErrors[path] = errors;
            result.errors = errors;
            return result;
        }
        // Cached only when fully expanded and free of errors; later calls for this path build from
        // the same document.
        doc = impl_->expanded[path] = std::make_shared<const json>(std::move(j));
    }

    Builder b{world, registry_, BindContext(&assets_), sceneHandle, path, {}, {}, doc, checkTargets_};
    // A scene without a "name" is called after its file: "scenes/Bath.json" gives "Bath".
    result.name = doc->contains("name") ? textOf(*doc, "name") : std::filesystem::path(file).stem().string();
    for (auto& o : (*doc)["objects"])
        if (SceneObject* r = b.build(o, nullptr, "")) result.roots.push_back(r);
    // References come first, as the later checks may look at what they point to.
    b.resolveAll(result.roots);
    b.checkNeeds();
    b.checkComponentNeeds();
    b.checkSceneTargets();
    result.errors = b.ctx.errors();
    result.ok = result.errors.empty();
    if (!result.ok) {
        // Clears all that stands under this handle, so the handle must not be shared with a scene
        // that should stay. The roots are gone with it, hence the list is emptied.
        world.destroyScene(sceneHandle);
        result.roots.clear();
    }
    return result;
}

// Builds the object again from its document node, so the copy starts with the file's values and
// not with the original's present state. Null when the object has no such node or the copy met an
// error; the errors themselves are not passed on.
SceneObject* SceneLoader::copyOf(World& world, const SceneObject& original) {
    const auto* node = static_cast<const json*>(original.origin().get());
    if (!node) return nullptr;
    // The node lives inside the document the origin shares ownership of.
    auto doc = std::shared_ptr<const json>(original.origin(), node);
    // The build order is left out, and the checks that instantiate() makes after resolving
    // references are not run here.
    Builder b{world, registry_, BindContext(&assets_), original.scene(), "copy of " + original.path(), {}, {}, doc};
    // No parent is given, so the copy becomes a root even if the original was a child.
    SceneObject* copy = b.build(*node, nullptr, "");
    // Paths in the document start at the scene's roots, so they are looked up in the living scene
    // and not inside the copy.
    b.resolveAll(world.roots(original.scene()));
    if (!copy || !b.ctx.errors().empty()) {
        // Only what this copy created is removed; the scene around it stays.
        for (SceneObject* o : b.created) world.destroy(*o);
        return nullptr;
    }
    return copy;
}

// Loads the scene for its errors alone and removes it again; an empty list means it passed. The
// expanded document stays cached, so a later instantiate() does not read the file again.
std::vector<std::string> SceneLoader::validate(World& world, const std::string& file, const std::vector<SceneEntry>* order) {
    constexpr int kScratch = -999;
    // instantiate() hands this on to the builder. It is taken back right after the call, so
    // ordinary loads skip the check against the build order.
    checkTargets_ = order;
    Result r = instantiate(world, file, kScratch);
    checkTargets_ = nullptr;
    // On failure instantiate() has already destroyed the scratch scene.
    if (r.ok) world.destroyScene(kScratch);
    return r.errors;
}

// Reads only the name, without expanding prefabs or using the caches, so the file is parsed on
// each call. A "name" that is not a string gives "", while an absent one falls back to the file's
// name.
std::string SceneLoader::sceneName(const std::string& file, std::string& error) {
    const std::string path = std::filesystem::path(file).is_absolute() ? file : folder_ + "/" + file;
    json j;
    if (!readJsonFile(path, j, error)) return {};
    if (!j.is_object()) return "";
    return j.contains("name") ? textOf(j, "name") : std::filesystem::path(file).stem().string();
}

} // namespace pc
