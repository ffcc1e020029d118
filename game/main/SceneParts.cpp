/*
 * Builds the ready-made objects that scenes are put together from, creating them in the current
 * World and returning references for further setup. Art is the shared way to a picture, used by
 * the sprite, background and burst helpers alike. World sprites and backdrops also get a fitting
 * component, whose Fit is called right away so that they need not wait for a later update to be
 * sized.
 */
#include "game/main/SceneParts.h"

#include "game/main/CoverBackground.h"
#include "game/main/SpriteFitter.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Resources.h"

using namespace Engine;

namespace MainGame::SceneParts {

std::shared_ptr<Sprite> Art(const std::string& path) { return Sprite::LoadOrPlaceholder(path); }

GameObject& MainCamera() {
    GameObject& go = World::Get().CreateObject("Main Camera");
    go.tag = "MainCamera";
    go.transform().SetPosition({0, 0, -10});
    auto& camera = go.AddComponent<Camera>();
    // Half the height of the view: the camera sees 10 world units from bottom to top, so a
    // WorldSprite of height 2 takes a fifth of the screen.
    camera.orthographicSize = 5;
    camera.backgroundColor = {0.55f, 0.80f, 0.96f, 1};
    return go;
}

SpriteRenderer& WorldSprite(GameObject& object, const std::string& art, float height, const char* layer, int order) {
    auto& renderer = object.AddComponent<SpriteRenderer>();
    // An empty name leaves the renderer without a picture. Fit then does nothing, and the fitter's
    // LateUpdate sizes whatever picture is set later.
    if (!art.empty()) renderer.sprite = Art(art);
    renderer.SetSortingLayerName(layer);
    renderer.sortingOrder = order;
    object.AddComponent<SpriteFitter>(&renderer, height).Fit();
    return renderer;
}

std::vector<std::shared_ptr<Sprite>> BackgroundPictures(const std::string& art) {
    std::vector<std::shared_ptr<Sprite>> pictures{Art(art)};
    // Checked before loading because Art would answer a missing wide version with a placeholder.
    // The result holds one or two pictures, the tall one first.
    if (Resources::ResolveFor<Sprite>(art + "_wide")) pictures.push_back(Resources::Load<Sprite>(art + "_wide"));
    return pictures;
}

void Backdrop(const std::string& art) {
    GameObject& go = World::Get().CreateObject("Background");
    go.transform().SetPosition({0, 0, 20});
    auto& renderer = go.AddComponent<SpriteRenderer>();
    renderer.SetSortingLayerName("Background");
    go.AddComponent<CoverBackground>(BackgroundPictures(art)).Fit();
}

ParticleSystem& Burst(const std::string& name, bool confetti) {
    GameObject& go = World::Get().CreateObject(name);
    auto& particles = go.AddComponent<ParticleSystem>();
    particles.settings = confetti ? ParticleSettings::Confetti() : ParticleSettings::Pop({1, 1, 1, 1});
    particles.settings.sprite = Art(confetti ? "particles/star" : "particles/pop");
    if (confetti) {  // a small shower of stars around the target picture
        // Settings not listed here keep the values of the confetti preset.
        auto& s = particles.settings;
        s.burstCount = 16;
        s.startLifetimeMin = 0.5f;
        s.startLifetimeMax = 0.9f;
        s.startSpeedMin = 1.5f;
        s.startSpeedMax = 3.f;
        s.emitAngleMin = 0;
        s.emitAngleMax = 360;
        s.gravity = 2.f;
        s.startSizeMin = 0.15f;
        s.startSizeMax = 0.3f;
    }
    particles.SetSortingLayerName("Foreground");
    return particles;
}

}  // namespace MainGame::SceneParts
