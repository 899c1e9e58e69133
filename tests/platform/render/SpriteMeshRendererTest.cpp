/*
 * Checks how a sprite mesh is loaded, bent by bones and turned into draw commands. The fixture
 * writes a small content folder to the temporary directory, points the engine's assets at it and
 * adds a main camera; rig() then builds a bar over a set of bones. Tests pose the bones after that
 * and look either at the skinned corners in world units or at the list that buildDrawList makes.
 * Corners run row by row from the top left: 0 to 2 along the top, 3 to 5 along the bottom.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteMesh.h"
#include "platform/render/SpriteMeshRenderer.h"
#include "platform/render/SpriteRig.h"
#include "support/TestEngine.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read straight away. An existing file is overwritten, which the broken-file test relies on.
void writeFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

// A content folder with a 128 px square picture (one world unit) and meshes over it.
class SpriteMeshTest : public ::testing::Test {
protected:
    // The process id keeps test programs running at the same time out of each other's folders.
    SpriteMeshTest() : root(fs::temp_directory_path() / ("sprite-mesh-" + std::to_string(::getpid()))) {
        // At 128 pixels a unit, 384 x 128 pixels make a bar 3 units wide and 1 high, centred on
        // its origin: x from -1.5 to 1.5, y from -0.5 to 0.5.
        writeFile(root / "art/sq.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="384" height="128" viewBox="0 0 384 128"><rect width="384" height="128" fill="#fff"/></svg>)");
        writeFile(root / "meshes/bar.json", R"({"sprite": "art/sq.svg", "grid": [2, 1]})");
        t.engine->assets().setRoot(root.string());
        SceneObject& cam = t.spawn("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setLocalPosition({0, 0, -10});
        cam.add<Camera>();
    }
    ~SpriteMeshTest() override { fs::remove_all(root); }

    // The path is relative to the content root. A failed load is reported with the loader's own
    // error text, but does not stop the test.
    Mesh mesh(const std::string& path) {
        std::string error;
        const AssetInfo* info = t.engine->assets().file(path, error);
        EXPECT_TRUE(info) << error;
        return Mesh(info);
    }
    // A rig at `at` with bones at the given rig-local points and a 3x1 unit bar over them.
    SpriteMeshRenderer& rig(Vec3 at, std::initializer_list<Vec3> bonesAt) {
        rigRoot = &t.spawn("Rig");
        rigRoot->transform().setLocalPosition(at);
        rigRoot->add<SpriteRig>();
        SceneObject& skin = t.spawn("Skin", rigRoot);
        auto& r = skin.add<SpriteMeshRenderer>();
        r.mesh = mesh("meshes/bar.json");
        int i = 0;
        for (Vec3 p : bonesAt) {
            SceneObject& b = t.spawn("Bone" + std::to_string(i++), rigRoot);
            b.transform().setLocalPosition(p);
            r.bones.push_back(&b);
        }
        t.awaken();
        return r;
    }
    std::vector<Vec2> skin(const SpriteMeshRenderer& r) {
        std::vector<Vec2> v;
        EXPECT_TRUE(r.skin(v));
        return v;
    }

    fs::path root;
    test::TestEngine t;
    // Set by rig() and null until then; the object itself belongs to the engine's world.
    SceneObject* rigRoot = nullptr;
};

void expectNear(Vec2 a, Vec2 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

TEST_F(SpriteMeshTest, AMeshOnOneBoneTurnsAndMovesRigidlyWithIt) {
    SpriteMeshRenderer& r = rig({0, 0, 0}, {{0, 0, 0}});
    const auto rest = skin(r);
    ASSERT_EQ(rest.size(), 6u);   // a 2x1 grid: 3 x 2 corners
    expectNear(rest[0], {-1.5f, 0.5f});
    expectNear(rest[5], {1.5f, -0.5f});
    r.bones[0]->transform().setLocalEulerAngles({0, 0, 90});
    r.bones[0]->transform().setLocalPosition({0, 2, 0});
    const auto moved = skin(r);
    // A quarter turn takes (x, y) to (-y, x): (-1.5, 0.5) becomes (-0.5, -1.5), and raising it by
    // 2 gives (-0.5, 0.5).
    expectNear(moved[0], {-0.5f, 0.5f});   // (-1.5, 0.5) turned a quarter about the bone, then raised by 2
    expectNear(moved[5], {0.5f, 3.5f});
}

TEST_F(SpriteMeshTest, AVertexBetweenTwoBonesFollowsBothAndOneNearABoneFollowsIt) {
    SpriteMeshRenderer& r = rig({0, 0, 0}, {{-1.5f, 0, 0}, {1.5f, 0, 0}});
    r.bones[1]->transform().setLocalPosition({1.5f, 1, 0});
    const auto v = skin(r);
    // Equal weights pass on half of the bone's rise of 1. The end corners get a looser tolerance,
    // which leaves room for a slight pull from the far bone.
    expectNear(v[1], {0, 0.5f + 0.5f});      // the top middle corner: halfway between the bones
    expectNear(v[2], {1.5f, 1.5f}, 0.01f);   // the top right corner sits on the moved bone
    expectNear(v[0], {-1.5f, 0.5f}, 0.01f);  // the left corner stays with the still bone
}

TEST_F(SpriteMeshTest, MovingTheRigMovesEveryBoundMeshAndAMeshOutsideARigIsDrawnAtItsObject) {
    SpriteMeshRenderer& r = rig({2, 1, 0}, {{0, 0, 0}});
    rigRoot->transform().setLocalPosition({-3, 1, 0});
    // The bone is a child of the rig root and goes along with it: corner (-1.5, 0.5) plus the new
    // root position (-3, 1).
    expectNear(skin(r)[0], {-4.5f, 1.5f});

    SceneObject& loose = t.spawn("Loose");
    loose.transform().setLocalPosition({4, -2, 0});
    loose.transform().setLocalScale({2, 2, 1});
    auto& m = loose.add<SpriteMeshRenderer>();
    m.mesh = mesh("meshes/bar.json");
    t.awaken();
    // With no bones the object's own transform applies, scale first: (-1.5, 0.5) * 2 + (4, -2) =
    // (1, -1).
    expectNear(skin(m)[0], {1, -1});
}

TEST_F(SpriteMeshTest, AMeshOnOneBoneIsDrawnAsOneTurnedPicture) {
    SpriteMeshRenderer& r = rig({0, 0, 0}, {{0, 0, 0}});
    r.color = {1, 1, 1, 0.5f};
    r.bones[0]->transform().setLocalEulerAngles({0, 0, 30});
    DrawList list;
    buildDrawList(*t.engine, list);
    ASSERT_EQ(list.commands().size(), 1u);
    const DrawCommand& c = list.commands()[0];
    const float px = float(t.engine->screen().height()) / 10;   // view pixels a world unit
    // A mesh index of -1 marks a plain picture without triangles. One bone can only move the bar
    // rigidly, so a single turned rectangle is enough.
    EXPECT_EQ(c.mesh, -1);
    // The command's angle has the opposite sign to the bone's.
    EXPECT_NEAR(c.rotation, -30, 1e-3f);
    EXPECT_NEAR(c.dest.w, 3 * px, 0.01f);
    EXPECT_NEAR(c.dest.h, px, 0.01f);
    // Half of 255 is 127.5, rounded up.
    EXPECT_EQ(c.color.a, 128);
    // A tint of alpha 0 draws nothing (a clothing slot before anything is chosen).
    r.color.a = 0;
    // The list still holds the earlier command, so finding it empty also shows that buildDrawList
    // starts afresh.
    buildDrawList(*t.engine, list);
    EXPECT_TRUE(list.commands().empty());
}

TEST_F(SpriteMeshTest, AMeshBentBetweenTwoBonesIsDrawnAsTrianglesAtThePicturesUnbentSize) {
    SpriteMeshRenderer& r = rig({0, 0, 0}, {{-1.5f, 0, 0}, {1.5f, 0, 0}});
    r.bones[1]->transform().setLocalPosition({1.5f, 1, 0});
    DrawList list;
    buildDrawList(*t.engine, list);
    ASSERT_EQ(list.commands().size(), 1u);
    const DrawCommand& c = list.commands()[0];
    ASSERT_GE(c.mesh, 0);
    const float px = float(t.engine->screen().height()) / 10;
    // The size stays that of the flat bar, although the bent one reaches higher.
    EXPECT_NEAR(c.dest.w, 3 * px, 0.01f);
    EXPECT_NEAR(c.dest.h, px, 0.01f);
    const MeshGeometry& g = list.mesh(c.mesh);
    // Two grid cells of two triangles each, three indices a triangle.
    EXPECT_EQ(g.triangles.size(), 12u);
    ASSERT_EQ(g.positions.size(), 6u);
    EXPECT_EQ(g.uvs.size(), g.positions.size());
    // The top right corner rose with its bone: a world unit, on whole pixels.
    const Vec3 at = t.engine->mainCamera()->worldToScreenPoint({1.5f, 1.5f, 0});
    // Corner 2 rests at (1.5, 0.5) and rises by 1 with its bone. Rounding to whole pixels may
    // shift it by up to one, hence 1.01.
    EXPECT_NEAR(g.positions[2].x, at.x, 1.01f);
    EXPECT_NEAR(g.positions[2].y, at.y, 1.01f);
}

TEST_F(SpriteMeshTest, BrokenMeshFilesAreRefusedNamingTheFile) {
    // Each pair is a file's text and a phrase its error must contain. The grid is refused at zero,
    // at 40 and at a fraction; the files name a sprite relative to the content root, while the
    // mesh file itself is opened by its full path.
    const std::pair<const char*, const char*> cases[] = {
        {"not json", "not valid JSON"},
        {R"({"grid": [2, 2]})", "a sprite mesh is"},
        {R"({"sprite": "art/none.svg"})", "none.svg"},
        {R"({"sprite": "art/sq.svg", "grid": [0, 2]})", "\"grid\""},
        {R"({"sprite": "art/sq.svg", "grid": [40, 2]})", "\"grid\""},
        {R"({"sprite": "art/sq.svg", "grid": [1.5, 2]})", "\"grid\""},
        {R"({"sprite": "art/sq.svg", "pivot": [9, 0]})", "\"pivot\""},
    };
    for (auto [text, message] : cases) {
        writeFile(root / "meshes/bad.json", text);
        SpriteMesh m;
        std::string error;
        EXPECT_FALSE(loadSpriteMesh((root / "meshes/bad.json").string(), t.engine->assets(), m, error)) << text;
        EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

} // namespace
} // namespace pc
