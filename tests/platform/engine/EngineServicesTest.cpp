// What the engine provides to the layers below it, each by the interface that layer declares:
// a component that asks for one it lacks would end its callback, or fail outside one.
#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "platform/app/SettingsStore.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/Assets.h"
#include "platform/data/Languages.h"
#include "platform/engine/AttachPhysics.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/LanguageText.h"
#include "support/TestEngine.h"

namespace pc {
namespace {

TEST(EngineServicesTest, EveryLayersInterfaceIsTheEnginesOwnPart) {
    Registry registry;
    Engine engine(registry);
    const Services& s = engine.services();
    EXPECT_EQ(s.find<Screen>(), &engine.screen());
    EXPECT_EQ(s.find<AssetCatalogue>(), &engine.assets());
    EXPECT_EQ(s.find<AudioService>(), &engine.audio());
    EXPECT_EQ(s.find<SpokenLanguage>(), static_cast<const SpokenLanguage*>(&engine.app().language()));
    EXPECT_EQ(s.find<Registry>(), &registry);
    EXPECT_EQ(s.find<SettingsStore>(), &engine.settings());
    EXPECT_EQ(s.find<Application>(), &engine.app());
    EXPECT_EQ(s.find<Engine>(), &engine);
    EXPECT_EQ(s.find<ImageDecoder>(), nullptr) << "no device, no decoder";
    EXPECT_EQ(s.find<ColliderObserver>(), nullptr) << "no physics world until one is attached";
}

TEST(EngineServicesTest, APhysicsWorldObservesTheCollidersWhileItLivesAndWithdrawsWhenItGoes) {
    Registry registry;
    Engine engine(registry);
    SceneObject& o = engine.world().create("Box", 1);
    {
        PhysicsWorld physics(engine);
        engine.setColliderObserver(&physics);
        o.add<BoxCollider2D>();
        EXPECT_EQ(physics.listedColliders(), 1);
    }
    EXPECT_EQ(engine.colliderObserver(), nullptr);
    // A collider added or removed now tells nobody, instead of a world that is gone.
    SceneObject& later = engine.world().create("Later", 1);
    later.add<BoxCollider2D>();
    engine.world().destroyScene(1);
    engine.endOfFrame();
    EXPECT_TRUE(engine.world().objects().empty());

    PhysicsWorld& attached = attachPhysics(engine);
    EXPECT_EQ(engine.colliderObserver(), &attached);
}

// The language spoken reaches components through data/'s SpokenLanguage: it is the
// application's choice of the moment, so a parent's pick shows and sounds at once.
TEST(EngineServicesTest, WordsAndVoicesFollowTheApplicationsLanguage) {
    test::TestEngine t;
    t.engine->assets().setRoot(PUPPY_SOURCE_CONTENT);
    std::string error;
    const AssetInfo* line = t.engine->assets().clip("audio/{lang}/greet1.wav", error);
    ASSERT_NE(line, nullptr) << error;

    SceneObject& o = t.spawn("Words");
    Text& text = o.add<Text>();
    auto& words = o.add<LanguageText>();
    for (auto code : kLanguageCodes) words.texts.push_back("hello in " + std::string(code));
    AudioSource& voice = o.add<AudioSource>();
    voice.clip = AudioClip(line);
    t.awaken();

    for (int language : {0, 1, 7}) {
        SCOPED_TRACE(language);
        t.engine->app().language().choose(language);
        t.frames(1);
        EXPECT_EQ(text.text, "hello in " + std::string(kLanguageCodes[size_t(language)]));
        voice.play();
        const std::string heard = "audio/" + std::string(kLanguageCodes[size_t(language)]) + "/greet1.wav";
        EXPECT_EQ(t.engine->audio().starts().count(heard), 1u) << heard;
    }
}

} // namespace
} // namespace pc
