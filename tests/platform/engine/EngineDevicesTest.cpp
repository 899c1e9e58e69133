#include <gtest/gtest.h>

#include <optional>

#include "game/Scripts.h"
#include "platform/app/Application.h"
#include "platform/core/ClassState.h"
#include "platform/data/Assets.h"
#include "platform/data/Registry.h"
#include "platform/engine/Engine.h"
#include "platform/net/HttpClient.h"
#include "platform/render/DrawList.h"
#include "platform/render/MaskCanvas.h"
#include "platform/scene/World.h"
#include "support/LogCapture.h"

namespace pc {
namespace {

// An engine given no devices (a platform that has none of them) still runs the game logic;
// each missing device is absent with a reason, never faked and never a crash.
TEST(EngineDevicesTest, WithoutDevicesEachOneIsAbsentWithAReason) {
    test::LogCapture log;
    ClassState::resetAll();
    Registry registry;
    registerAllScripts(registry);
    Engine engine(registry);
    EXPECT_EQ(engine.images(), nullptr);

    // The mask canvas cannot decode its picture: it draws its own bubbles.
    engine.assets().setRoot(PUPPY_SOURCE_CONTENT);
    std::string error;
    const AssetInfo* info = engine.assets().image("art/puppy/bubbles.svg", error);
    ASSERT_NE(info, nullptr) << error;
    SceneObject& o = engine.world().create("Bubbles", 1);
    MaskCanvas& canvas = o.add<MaskCanvas>();
    canvas.image = Sprite(info);
    engine.world().awaken({&o});
    EXPECT_TRUE(log.has(LogLevel::Error, "cannot decode art/puppy/bubbles.svg"));
    EXPECT_GT(canvas.pixels().width, 0);
    EXPECT_EQ(canvas.pixels().rgba, canvas.startImage().rgba);

    // No web transport: a request fails at the next frame, once, saying why.
    std::optional<HttpResponse> got;
    int calls = 0;
    HttpRequest r = engine.http().getText("http://127.0.0.1:1/x", [&](HttpResponse&& answer) {
        got = std::move(answer);
        ++calls;
    });
    engine.frame(1.0f / 60.0f);
    engine.frame(1.0f / 60.0f);
    ASSERT_TRUE(got);
    EXPECT_EQ(calls, 1);
    EXPECT_NE(got->error.find("no web requests"), std::string::npos) << got->error;

    // No page opener and no network check.
    EXPECT_FALSE(engine.app().openUrl("https://store.example/"));
    EXPECT_TRUE(log.has(LogLevel::Error, "opens no pages"));
    EXPECT_TRUE(engine.app().openedUrls().empty());
    EXPECT_EQ(engine.app().internetReachability(), NetworkReach::NotReachable);
}

} // namespace
} // namespace pc
