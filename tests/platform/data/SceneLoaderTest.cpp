#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "support/TestEngine.h"

namespace pc {
namespace {

// A script with the kinds of fields scene data binds.
class Wired : public Behaviour {
public:
    SceneObject* Target = nullptr;
    SpriteRenderer* Look = nullptr;
    std::vector<SceneObject*> List;
    float Speed = 0;
    int Count = 0;
    Vec3 Where;
    // Not bound in describe, so a scene cannot set it; only Press changes it, which lets a test
    // see that a click arrived with its argument.
    int pressed = 0;
    void Press(int n) { pressed = n; }
    // The strings given here are the keys that scene JSON must use. The needs entry declares that
    // the class looks up an object named Pup, so a scene holding a Wired without a Pup is refused
    // at load.
    static void describe(ClassInfo<Wired>& c) {
        c.field("Target", &Wired::Target)
            .field("Look", &Wired::Look)
            .field("List", &Wired::List)
            .field("Speed", &Wired::Speed)
            .field("Count", &Wired::Count)
            .field("Where", &Wired::Where)
            .op("Press", &Wired::Press)
            .needs("Pup");
    }
};

class SceneLoaderTest : public ::testing::Test {
protected:
    // The class must be registered and the folder set before the first load. The process id in the
    // folder name keeps test processes running side by side from overwriting each other's files.
    void SetUp() override {
        t.registry.add<Wired>("Wired");
        dir = std::filesystem::temp_directory_path() / ("loader-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "prefabs");
        // Overwriting lets the copy succeed even if a folder with the same name was left behind by
        // a run that never reached TearDown.
        std::filesystem::copy_file(std::string(PUPPY_TEST_FIXTURES) + "/scenes/prefabs/pup.json", dir / "prefabs/pup.json",
                                   std::filesystem::copy_options::overwrite_existing);
        t.engine->loader().setScenesFolder(dir.string());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The stream is a temporary that dies at the end of the statement, so the text is flushed and
    // the file closed before load reads it.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    // The 7 is the scene number the objects are created under; the copy test reads it back to see
    // that a copy joins the same scene.
    SceneLoader::Result load(const std::string& name) { return t.engine->loader().instantiate(t.world(), name, 7); }

    test::TestEngine t;
    std::filesystem::path dir;
};

// References are slash paths that start at a root object's name, while the override path is
// relative to the prefab's own root. The null in List and the two-number Where are deliberate edge
// cases.
const char* kGood = R"({"name": "Good", "objects": [
  {"prefab": "pup", "position": [1, 2, 0], "override": {"Drops/Drop2": {"active": false}}},
  {"name": "bg", "components": [
     {"type": "Wired", "Target": {"ref": "Pup/Drops"}, "Look": {"ref": "Pup"}, "List": [{"ref": "Pup/Drops/Drop1"}, null],
      "Speed": 2.5, "Count": 3, "Where": [1, 2]}]},
  {"name": "Btn", "components": [{"type": "Button", "onClick": [{"target": "bg", "call": "Press", "arg": 6}]}]}
]})";

TEST_F(SceneLoaderTest, BindsFieldsReferencesPrefabsAndClicks) {
    write("good.json", kGood);
    auto r = load("good.json");
    ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors[0]);
    t.world().awaken(r.roots);
    SceneObject* bg = t.world().findAny("bg");
    auto& w = bg->get<Wired>();
    EXPECT_EQ(w.Target, t.world().findAny("Drops"));
    // The scene refers to the object Pup, but the field is a component pointer, so the loader has
    // to pick the component of the field's type on that object.
    EXPECT_EQ(w.Look, &t.world().findAny("Pup")->get<SpriteRenderer>());
    ASSERT_EQ(w.List.size(), 2u);
    EXPECT_EQ(w.List[0], t.world().findAny("Drop1"));
    // A null entry keeps its place in the list instead of being dropped, so the size stays 2.
    EXPECT_EQ(w.List[1], nullptr);
    EXPECT_EQ(w.Speed, 2.5f);
    EXPECT_EQ(w.Count, 3);
    // The scene gives only x and y, and the absent z becomes 0.
    EXPECT_EQ(w.Where, Vec3(1, 2, 0));
    EXPECT_EQ(t.world().findAny("Pup")->transform().position(), Vec3(1, 2, 0));
    EXPECT_FALSE(t.world().findAny("Drop2")->activeSelf());
    t.world().findAny("Btn")->get<Button>().click();
    EXPECT_EQ(w.pressed, 6);
}

struct BadCase {
    const char* what;
    // One or more elements of the objects array, without the closing bracket; the test puts them
    // after a pup entry and adds the end of the file itself.
    const char* objects;
    const char* message;   // a part the one error message must hold
};
// Printed in words in the test list.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.what; }

class SceneLoaderErrors : public SceneLoaderTest, public ::testing::WithParamInterface<BadCase> {};

// The pup in front of each bad entry is valid, so a loader that kept what it had built before
// meeting the error would leave objects behind and fail the final count.
TEST_P(SceneLoaderErrors, RefusesTheFileWithOneMessageSayingWhereAndWhat) {
    const BadCase& c = GetParam();
    write("bad.json", std::string(R"({"name": "Bad", "objects": [{"prefab": "pup"}, )") + c.objects + "]}");
    const size_t before = t.world().objects().size();
    auto r = load("bad.json");
    ASSERT_FALSE(r.ok) << c.what;
    // Exactly one message is required, so a mistake that set off follow-on errors would fail here
    // too.
    ASSERT_EQ(r.errors.size(), 1u) << c.what << ": " << r.errors[0];
    EXPECT_NE(r.errors[0].find("bad.json"), std::string::npos) << r.errors[0];
    EXPECT_NE(r.errors[0].find(c.message), std::string::npos) << c.what << ": " << r.errors[0];
    // Running a frame before counting gives removals that wait for the end of a frame the chance
    // to happen.
    t.frames(1);
    EXPECT_EQ(t.world().objects().size(), before) << "nothing of a refused scene stays";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneLoaderErrors,
    ::testing::Values(
        BadCase{"misspelt field", R"({"name": "bg", "components": [{"type": "Wired", "Speeed": 1}]})",
                "object 'bg', component 'Wired': unknown field 'Speeed' on Wired; did you mean 'Speed'?"},
        BadCase{"unknown class", R"({"name": "bg", "components": [{"type": "Wird"}]})", "unknown class 'Wird'; did you mean 'Wired'?"},
        BadCase{"wrong type", R"({"name": "bg", "components": [{"type": "Wired", "Count": "three"}]})",
                "field 'Count': expected a 32-bit integer"},
        BadCase{"dangling reference", R"({"name": "bg", "components": [{"type": "Wired", "Target": {"ref": "Pup/Dorps"}}]})",
                "field 'Target': reference to 'Pup/Dorps', which the scene does not have; did you mean 'Pup/Drops'?"},
        BadCase{"reference to the wrong component", R"({"name": "bg", "components": [{"type": "Wired", "Look": {"ref": "Pup/Drops"}}]})",
                "has no component"},
        BadCase{"unknown operation", R"({"name": "b", "components": [{"type": "Button", "onClick": [{"target": "Pup", "call": "Pres"}]}]})",
                "has an operation 'Pres'"},
        BadCase{"unknown object key", R"({"name": "bg", "postion": [0, 0]})", "unknown key 'postion'; did you mean 'position'?"},
        BadCase{"missing animation clip", R"({"name": "a", "components": [{"type": "Animator", "clip": "anim/nothing.json"}]})",
                "field 'clip': "}),
    [](const ::testing::TestParamInfo<BadCase>& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so "misspelt
        // field" becomes "misspelt_field".
        std::string n = info.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(SceneLoaderTest, ReportsAClassWhoseLookedUpObjectIsMissing) {
    write("lacks.json", R"({"name": "Lacks", "objects": [{"name": "bg", "components": [{"type": "Wired"}]}]})");
    auto r = load("lacks.json");
    ASSERT_FALSE(r.ok);
    EXPECT_NE(r.errors[0].find("looks up an object named \"Pup\""), std::string::npos) << r.errors[0];
}

TEST_F(SceneLoaderTest, BrokenJsonAndMissingPrefabAreClearErrors) {
    write("broken.json", R"({"name": "Broken", "objects": [)");
    auto r = load("broken.json");
    ASSERT_FALSE(r.ok);
    EXPECT_NE(r.errors[0].find("not valid JSON"), std::string::npos);
    write("noprefab.json", R"({"name": "N", "objects": [{"prefab": "cat"}]})");
    r = load("noprefab.json");
    ASSERT_FALSE(r.ok);
    // Looks at the last error, not the first, so other messages may come before the one about the
    // prefab.
    EXPECT_NE(r.errors.back().find("prefab 'cat'"), std::string::npos) << r.errors.back();
}

// A copy is built again from the original's scene data: its children and authored values, not
// whatever the original holds now, with references into the same scene.
TEST_F(SceneLoaderTest, ACopyIsBuiltAgainFromTheOriginalsSceneData) {
    write("good.json", kGood);
    auto r = load("good.json");
    ASSERT_TRUE(r.ok);
    t.world().awaken(r.roots);
    SceneObject& bg = must(t.world().find("bg"));
    // Changes the live value only; the copy must still show the 2.5 written in the file.
    bg.get<Wired>().Speed = 9;
    SceneObject* copy = t.engine->loader().copyOf(t.world(), bg);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "bg");
    EXPECT_EQ(copy->scene(), 7);
    auto& w = copy->get<Wired>();
    EXPECT_EQ(w.Speed, 2.5f);
    // The copy's reference leads to the scene's existing Drops, not to a duplicate of it.
    EXPECT_EQ(w.Target, t.world().find("Drops").object);

    SceneObject& pup = must(t.world().find("Pup"));
    SceneObject* pupCopy = t.engine->loader().copyOf(t.world(), pup);
    ASSERT_NE(pupCopy, nullptr);
    EXPECT_EQ(pupCopy->childCount(), pup.childCount());
    EXPECT_FALSE(pupCopy->child(0).child(1).activeSelf());  // Drop2, as overridden

    // An object spawned by code has no scene data to build from, so copyOf answers null.
    SceneObject& madeInCode = t.spawn("Loose");
    EXPECT_EQ(t.engine->loader().copyOf(t.world(), madeInCode), nullptr);
}

} // namespace
} // namespace pc
