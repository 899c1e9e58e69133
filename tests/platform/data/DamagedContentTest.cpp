// Damaged copies of the game's own scenes: each is refused with one message that says where
// and what, quickly and without building what it asks for.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/data/Assets.h"
#include "platform/data/BuildOrder.h"
#include "support/RunProgram.h"
#include "support/TestEngine.h"

namespace pc {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// The object at "A/B" of a scene document (not inside prefabs).
json& objectAt(json& scene, const std::string& path) {
    // The variable list is where the next part is searched, and found is the object the last part
    // matched. For "Canvas/ShowerBtn" the first round finds Canvas among the scene's objects and
    // the second searches Canvas's children.
    json* list = &scene["objects"];
    json* found = nullptr;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/')) {
        if (found) list = &found->at("children");
        found = nullptr;
        // The search runs on after a match, so of several siblings with the same name the last one
        // is taken.
        for (auto& o : *list)
            if (o.value("name", "") == part) found = &o;
        // A path that no longer matches the shipped scene stops the test here, so no damage is
        // applied to the wrong place.
        if (!found) throw std::runtime_error("no object " + path);
    }
    return *found;
}

// Returns a reference into the scene, so that callers can change the component in place. It takes
// the first of that type and stops being valid once components are added to or removed from the
// object.
json& componentOf(json& object, const std::string& type) {
    for (auto& c : object["components"])
        if (c["type"] == type) return c;
    throw std::runtime_error("no component " + type);
}

// A depth of 3 gives "[[[]]]".
std::string deepArrays(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }

// Gives each test its own copy of the content and an engine that reads from it. The members are
// public because the damage functions receive the fixture as an argument and use it from outside
// the class.
class DamagedContent : public ::testing::Test {
public:
    void SetUp() override {
        // The tests overwrite and delete files, so they work on a copy and leave the source
        // content as it is. Both the asset root and the scenes folder must then point at the copy,
        // or the engine would check undamaged files.
        fs::copy(PUPPY_SOURCE_CONTENT, dir.path / "content", fs::copy_options::recursive);
        t.engine->assets().setRoot((dir.path / "content").string());
        t.engine->loader().setScenesFolder(scenes().string());
    }
    fs::path scenes() const { return dir.path / "content" / "scenes"; }
    json read(const std::string& file) { return json::parse(test::readFile(scenes() / file)); }
    void writeText(const std::string& file, const std::string& text) { std::ofstream(scenes() / file) << text; }
    // Returns the messages found for one scene; an empty list means it was accepted.
    std::vector<std::string> validate(const std::string& file) { return t.engine->loader().validate(t.world(), file); }

    // Declared before the engine and therefore destroyed after it, so the engine is gone before
    // the folder's own destructor runs.
    test::ScratchDir dir{"damaged-content"};
    test::TestEngine t;
};

// One way to spoil the bath scene. The function either edits the parsed scene, which the test then
// writes out, or writes the scene file itself and sets the scene to null. It may also change other
// files through the fixture.
struct Damage {
    const char* what;
    std::function<void(json& bath, DamagedContent& f)> apply;
    std::vector<const char*> message;   // parts the first error must hold (besides the file)
};
// Printed in words in the test list.
void PrintTo(const Damage& c, std::ostream* os) { *os << c.what; }

class DamagedBath : public DamagedContent, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedBath, IsRefusedNamingFileObjectComponentAndField) {
    const Damage& d = GetParam();
    json bath = read("02-bath.json");
    d.apply(bath, *this);
    // Null means that the file has been written already; dumping it would replace the raw text
    // with the word null.
    if (!bath.is_null()) writeText("02-bath.json", bath.dump());
    const auto errors = validate("02-bath.json");
    ASSERT_FALSE(errors.empty()) << d.what;
    // Only the first message is examined, so the planted fault must be the first thing reported.
    EXPECT_NE(errors[0].find("02-bath.json"), std::string::npos) << errors[0];
    for (const char* part : d.message) EXPECT_NE(errors[0].find(part), std::string::npos) << d.what << ": " << errors[0];
    EXPECT_LT(errors[0].size(), 1000u) << "a message quotes at most a short piece of the value";
}

// Replaces a marker string in the written file with raw text the JSON library could not hold.
void withRawValue(json& bath, DamagedContent& f, const std::string& raw, std::function<void(json&, const json&)> place) {
    // The marker goes through the library as an ordinary string and is then replaced together with
    // its quotes, seven characters in all, so the raw text stands in the file unquoted. If the
    // callback does not place the marker, the replace call throws.
    place(bath, "@RAW@");
    std::string text = bath.dump();
    text.replace(text.find("\"@RAW@\""), 7, raw);
    f.writeText("02-bath.json", text);
    // Tells the test that the scene file is complete and must not be written again.
    bath = nullptr;
}

// A name the content already uses replaces that prefab in the copy, which the case with the puppy
// relies on.
void writePrefab(DamagedContent& f, const std::string& name, const std::string& text) {
    f.writeText("prefabs/" + name + ".json", text);
}

// A page on the bath's canvas whose picture follows the language.
void addLanguageImage(json& bath, const std::string& picture) {
    // The Image has a working sprite, so the only thing that can be wrong with this page is the
    // picture handed in. In these braces a list of pairs that start with a string becomes a JSON
    // object, and the extra pair of braces around the components makes an array.
    objectAt(bath, "Canvas")["children"].push_back(
        {{"name", "Page"},
         {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}, {"sprite", "art/privacy/privacy-en.png"}}, {{"type", "LanguageImage"}, {"picture", picture}}}}});
}

// Each case plants one fault in a scene that is otherwise as shipped. The sizes are chosen to get
// past the JSON parser: 1e39 and 1e300 are valid doubles, but a float ends near 3.4e38, so the
// loader's own range checks have to catch them.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedBath,
    ::testing::Values(
        Damage{"scale beyond float range",
               [](json& b, DamagedContent&) { objectAt(b, "Shower")["scale"] = {1e39, 1, 1}; },
               {"object 'Shower'", "field 'scale'", "within"}},
        Damage{"huge finite position",
               [](json& b, DamagedContent&) { objectAt(b, "Soap")["position"] = {1e300, 0, 0}; },
               {"object 'Soap'", "field 'position'"}},
        Damage{"huge finite rotation",
               [](json& b, DamagedContent&) { objectAt(b, "Brush")["rotation"] = {0, 0, 1e300}; },
               {"object 'Brush'", "field 'rotation'"}},
        Damage{"collider size beyond float range",
               [](json& b, DamagedContent&) { componentOf(objectAt(b, "Shower"), "BoxCollider2D")["size"] = {1e39, 2}; },
               {"object 'Shower', component 'BoxCollider2D', field 'size'"}},
        Damage{"deeply nested click binding",
               [](json& b, DamagedContent& f) {
                   // The value is also of the wrong kind for a click binding, but the message must
                   // speak of the nesting.
                   withRawValue(b, f, deepArrays(100000), [](json& s, const json& v) {
                       componentOf(objectAt(s, "Canvas/ShowerBtn"), "Button")["onClick"] = v;
                   });
               },
               {"nested deeper than 64"}},
        Damage{"number beyond double range",
               [](json& b, DamagedContent& f) {
                   // A double ends near 1.8e308, so this number already fails in the parser. That
                   // is why the message is about the JSON and names no object.
                   withRawValue(b, f, "1e400", [](json& s, const json& v) { objectAt(s, "Soap")["position"] = {v, 0, 0}; });
               },
               {"not valid JSON"}},
        Damage{"very long label",
               [](json& b, DamagedContent&) {
                   // The label has 1048576 characters against a limit of 4096 bytes. It also puts
                   // the limit on message length to the test, since quoting the value in full
                   // would exceed it by far.
                   objectAt(b, "Canvas")["children"].push_back(
                       {{"name", "Label"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}, {"text", std::string(1 << 20, 'a')}}}}});
               },
               {"object 'Canvas/Label', component 'Text', field 'text'", "at most 4096 bytes"}},
        Damage{"huge rectangle",
               [](json& b, DamagedContent&) { componentOf(objectAt(b, "Canvas/Grid"), "RectTransform")["size"] = {36000, 36000}; },
               {"object 'Canvas/Grid', component 'RectTransform', field 'size'"}},
        Damage{"rectangle with a side of a billion",
               [](json& b, DamagedContent&) { componentOf(objectAt(b, "Canvas/Grid"), "RectTransform")["size"] = {300, 1e9}; },
               {"object 'Canvas/Grid', component 'RectTransform', field 'size'"}},
        Damage{"name that is a number",
               [](json& b, DamagedContent&) { objectAt(b, "Soap")["name"] = 5; },
               {"object '?'", "\"name\" that is a string"}},
        Damage{"scene name that is a number", [](json& b, DamagedContent&) { b["name"] = 5; }, {"a scene file is {\"name\""}},
        Damage{"prefab instance named by a number",
               [](json& b, DamagedContent&) {
                   // The instance is found by the prefab it uses, as its name is what gets
                   // spoiled.
                   for (auto& o : b["objects"])
                       if (o.value("prefab", "") == "puppy") o["name"] = 5;
               },
               {"\"name\" that is a string"}},
        Damage{"component type that is a number in a prefab merge",
               [](json& b, DamagedContent&) {
                   for (auto& o : b["objects"])
                       if (o.value("prefab", "") == "puppy") o["components"] = {{{"type", 5}}};
               },
               {"a component is {\"type\""}},
        Damage{"prefab that lists itself five times",
               [](json& b, DamagedContent& f) {
                   // Without a check for cycles each level would hold five times as many objects
                   // as the one before, nearly ten million after ten levels. The message must show
                   // the chain of files that closes the loop.
                   writePrefab(f, "loop", R"({"name": "L", "children": [{"prefab": "loop"}, {"prefab": "loop"}, {"prefab": "loop"},
                                                                      {"prefab": "loop"}, {"prefab": "loop"}]})");
                   b["objects"].push_back({{"prefab", "loop"}});
               },
               {"object 'L/loop'", "contains itself", "prefabs/loop.json -> prefabs/loop.json"}},
        Damage{"prefabs that multiply beyond the object cap",
               [](json& b, DamagedContent& f) {
                   // Four levels of twelve children each make 1 + 12 + 144 + 1728 + 20736 = 22621
                   // objects from five small files. No prefab contains itself, so the check for
                   // cycles does not help and the limit on the count has to stop it.
                   for (int level = 0; level < 5; ++level) {
                       json kids = json::array();
                       // The last level gets no children, because there is no fan5 to refer to.
                       for (int i = 0; level < 4 && i < 12; ++i) kids.push_back({{"prefab", "fan" + std::to_string(level + 1)}});
                       writePrefab(f, "fan" + std::to_string(level), json{{"name", "F"}, {"children", kids}}.dump());
                   }
                   b["objects"].push_back({{"prefab", "fan0"}});
               },
               {"more than 20000 objects"}},
        Damage{"prefab file that is not an object",
               [](json& b, DamagedContent& f) {
                   writePrefab(f, "list", "[1, 2]");
                   b["objects"].push_back({{"prefab", "list"}});
               },
               {"prefab 'list'", "prefabs/list.json: a prefab file is one object"}},
        Damage{"error inside a prefab",
               [](json&, DamagedContent& f) {
                   // The scene stays as it was read and only the prefab is spoiled. Its first
                   // component must be the SpriteRenderer, which the expected message names.
                   json puppy = json::parse(test::readFile(f.scenes() / "prefabs" / "puppy.json"));
                   puppy["components"][0]["sortingOrdr"] = 1;
                   writePrefab(f, "puppy", puppy.dump());
               },
               {"object 'Puppy' from prefabs/puppy.json, component 'SpriteRenderer'", "unknown field 'sortingOrdr'"}},
        Damage{"sprite naming a sound file",
               [](json& b, DamagedContent&) { componentOf(objectAt(b, "Soap"), "SpriteRenderer")["sprite"] = "audio/click.wav"; },
               {"object 'Soap', component 'SpriteRenderer', field 'sprite'", "expected a picture"}},
        Damage{"picture in every language without the language's place",
               [](json& b, DamagedContent&) { addLanguageImage(b, "art/privacy/privacy-en.png"); },
               {"object 'Canvas/Page', component 'LanguageImage', field 'picture'", "names the language once"}},
        Damage{"picture in every language that is a sound",
               [](json& b, DamagedContent&) { addLanguageImage(b, "audio/{lang}/greet1.wav"); },
               {"object 'Canvas/Page', component 'LanguageImage', field 'picture'", "expected a picture"}},
        Damage{"picture in every language with one language's file missing",
               [](json& b, DamagedContent& f) {
                   // The page shows the English picture, which is still there, so the fault
                   // appears only if the files of the other languages are looked for too.
                   fs::remove(f.dir.path / "content" / "art" / "privacy" / "privacy-es-419.png");
                   addLanguageImage(b, "art/privacy/privacy-{lang}.png");
               },
               {"object 'Canvas/Page', component 'LanguageImage', field 'picture'", "privacy-es-419.png"}},
        Damage{"reference with an empty path part",
               [](json& b, DamagedContent&) {
                   // The slashes after Canvas leave parts with no name, which must not be taken to
                   // mean Canvas itself.
                   componentOf(objectAt(b, "Canvas/ShowerBtn"), "Button")["onClick"] = {{{"target", "Canvas//"}, {"call", "BtnForShower"}}};
               },
               {"object 'Canvas/ShowerBtn', component 'Button', field 'onClick'", "'Canvas//' is not an object path"}},
        Damage{"click argument beyond 32 bits",
               [](json& b, DamagedContent&) {
                   // This is 2^32 + 2. Cut down to 32 bits it would become 2 and look like a
                   // proper argument, so the range has to be checked before the conversion.
                   componentOf(objectAt(b, "Canvas/ShowerBtn"), "Button")["onClick"] = {{{"target", "bg"}, {"call", "BtnForShower"}, {"arg", 4294967298LL}}};
               },
               {"field 'onClick'", "32-bit integer"}}),
    [](const ::testing::TestParamInfo<Damage>& info) {
        // Test names may hold only letters, digits and underscores, so "huge rectangle" becomes
        // "huge_rectangle". Names must also differ, so two descriptions may not differ in
        // punctuation alone. The cast is needed because isalnum is undefined for negative char
        // values.
        std::string n = info.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(DamagedContent, AnimationClipWithWrongTypedKeysIsRefused) {
    const fs::path clip = dir.path / "content" / "anim" / "button-pulse.json";
    json pulse = json::parse(test::readFile(clip));
    for (auto [key, value] : std::vector<std::pair<const char*, json>>{{"length", "long"}, {"loop", 1}, {"tracks", 3}}) {
        // Each round starts from the undamaged clip, so only one key is wrong at a time.
        json damaged = pulse;
        damaged["states"][0][key] = value;
        std::ofstream(clip) << damaged.dump();
        // The clip's path is the same in each round while its content changes, so the root is set
        // again before each check.
        t.engine->assets().setRoot((dir.path / "content").string());
        const auto errors = validate("02-bath.json");
        ASSERT_FALSE(errors.empty()) << key;
        // The message has to name both ends: the clip file that is wrong and the scene field that
        // refers to it.
        EXPECT_NE(errors[0].find("button-pulse.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("field 'clip'"), std::string::npos) << errors[0];
    }
}

TEST_F(DamagedContent, BuildOrderEntriesOutOfRangeOrWithoutAFileAreRefused) {
    const fs::path file = scenes() / "build-order.json";
    const json order = json::parse(test::readFile(file));
    // 2147483648 is one more than the largest 32-bit int; the other values are negative,
    // fractional, empty, outside the folder or of the wrong type.
    for (auto [key, value] : std::vector<std::pair<const char*, json>>{
             {"index", 2147483648LL}, {"index", -1}, {"index", 2.5}, {"file", ""}, {"file", "../x.json"}, {"name", 3}}) {
        json damaged = order;
        damaged[2][key] = value;
        std::ofstream(file) << damaged.dump();
        std::vector<SceneEntry> entries;
        std::string error;
        EXPECT_FALSE(readBuildOrder(file.string(), entries, error)) << key << " " << value;
        EXPECT_NE(error.find("build-order.json: entry"), std::string::npos) << error;
    }
    // The original order, written back the same way, must be accepted. This shows that the
    // refusals above came from the planted values and not from rewriting the file.
    std::ofstream(file) << order.dump();
    std::vector<SceneEntry> entries;
    std::string error;
    EXPECT_TRUE(readBuildOrder(file.string(), entries, error)) << error;
}

TEST_F(DamagedContent, TheProgramEndsWithExit3NamingWhereTheFaultIs) {
    json bath = read("02-bath.json");
    objectAt(bath, "Shower")["scale"] = {1e39, 1, 1};
    writeText("02-bath.json", bath.dump());
    // Runs the real program on the damaged copy. The quotes keep the shell from splitting the
    // paths, and a single frame without a window keeps the run short.
    auto r = test::runProgram("--headless --frames 1 --data-dir '" + dir.str() + "/d' --content '" + dir.str() + "/content'",
                              dir.path / "out");
    EXPECT_EQ(r.code, 3) << r.err;
    EXPECT_NE(r.err.find("02-bath.json: object 'Shower', field 'scale'"), std::string::npos) << r.err;

    // The bath scene is still damaged here, so the second run has two faults; the check asks only
    // that the build order is named.
    json order = read("build-order.json");
    order[1]["file"] = "";
    writeText("build-order.json", order.dump());
    r = test::runProgram("--headless --frames 1 --data-dir '" + dir.str() + "/d' --content '" + dir.str() + "/content'", dir.path / "out");
    EXPECT_EQ(r.code, 3) << r.err;
    EXPECT_NE(r.err.find("build-order.json"), std::string::npos) << r.err;
}

} // namespace
} // namespace pc
