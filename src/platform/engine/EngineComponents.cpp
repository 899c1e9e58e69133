/*
 * Fills a registry with the engine's component classes, each under a fixed name. Engine's
 * constructor does not call it, so whoever makes the registry must do so before loading a scene
 * that uses these components.
 */
#include "platform/engine/EngineComponents.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/Registry.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/MaskCanvas.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteMeshRenderer.h"
#include "platform/render/SpriteRig.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LanguageImage.h"
#include "platform/ui/LanguageText.h"

namespace pc {

void registerEngineComponents(Registry& r) {
    // The string is the key scene data refers to, so it must stay the same when the C++ class is
    // renamed. A new engine component needs its own line here, and its header above unless one
    // already included declares it.
    r.add<SpriteRenderer>("SpriteRenderer");
    r.add<SpriteMeshRenderer>("SpriteMeshRenderer");
    r.add<SpriteRig>("SpriteRig");
    r.add<Camera>("Camera");
    r.add<ParticleSystem>("ParticleSystem");
    r.add<MaskCanvas>("MaskCanvas");
    r.add<BoxCollider2D>("BoxCollider2D");
    r.add<PolygonCollider2D>("PolygonCollider2D");
    r.add<MeshCollider>("MeshCollider");
    r.add<Rigidbody2D>("Rigidbody2D");
    r.add<AudioSource>("AudioSource");
    r.add<Animator>("Animator");
    r.add<Canvas>("Canvas");
    r.add<RectTransform>("RectTransform");
    r.add<Button>("Button");
    r.add<Image>("Image");
    r.add<RawImage>("RawImage");
    r.add<Text>("Text");
    r.add<LanguageText>("LanguageText");
    r.add<LanguageImage>("LanguageImage");
}

} // namespace pc
