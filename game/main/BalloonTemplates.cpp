/*
 * Registers a build function for each balloon template, plus one for the finger bubble.
 * RegisterAll walks the mode table and picks a balloon class by the row's kind; each balloon
 * builder passes its object to Body, which adds what balloons have in common, and two kinds add a
 * second picture through Inner. The builders capture nothing from the row, so rows of one kind get
 * balloons built alike.
 */
#include "game/main/BalloonTemplates.h"

#include <functional>
#include <string>

#include "game/main/Balloon.h"
#include "game/main/ModeTable.h"
#include "game/main/SceneParts.h"
#include "game/main/TouchTarget.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

using namespace Engine;

namespace MainGame::BalloonTemplates {

namespace {

// Body, touch circle and the sparkles that follow a correct balloon to the target.
template <class TBalloon> TBalloon& Body(GameObject& go) {
    go.layer = Balloon::PHYSICS_LAYER;
    auto& balloon = go.AddComponent<TBalloon>();
    // The balloon keeps a plain pointer, so the renderer has to live as long as the balloon does.
    balloon._spriteRenderer = &SceneParts::WorldSprite(go, "", BALLOON_HEIGHT, Balloon::LAYER_BALLOON);
    auto& touch = go.AddComponent<CircleCollider2D>();
    // Both sizes follow the body height of 2.1: the radius is 0.756 and the centre is shifted by
    // 0.252 along y.
    touch.SetRadius(BALLOON_HEIGHT * 0.36f);
    touch.SetOffset({0, BALLOON_HEIGHT * 0.12f});
    touch.SetTrigger(true);
    // Reads the radius back from the collider, so this has to come after SetRadius.
    go.AddComponent<TouchTarget>(&touch, touch.radius());
    GameObject& trail = World::Get().CreateObject("Sparkles", &go.transform());
    auto& sparkles = trail.AddComponent<ParticleSystem>();
    sparkles.settings = ParticleSettings::Sparkles();
    sparkles.settings.sprite = SceneParts::Art("particles/sparkle");
    sparkles.SetSortingLayerName("UI");
    return balloon;
}

// A picture drawn over the body; content pictures share the body's frame.
SpriteRenderer& Inner(GameObject& go, const char* name) {
    GameObject& child = World::Get().CreateObject(name, &go.transform());
    return SceneParts::WorldSprite(child, "", BALLOON_HEIGHT, Balloon::LAYER_BALLOON);
}

void Register(const char* name, std::function<void(GameObject&)> build) { Prefabs::Register(Prefab{name, std::move(build)}); }

}  // namespace

void RegisterAll() {
    for (const ModeRow& row : ModeTable::Rows()) {
        const char* name = row.balloonTemplate;
        // There is no default case: a new ModeKind needs its own case here, or its rows register
        // no template.
        switch (row.kind) {
            case ModeKind::Faces:
                Register(name, [](GameObject& go) {
                    auto& b = Body<BalloonFace>(go);
                    b._faceRenderer = &Inner(go, "Face");
                });
                break;
            case ModeKind::Pictures:
                Register(name, [](GameObject& go) {
                    auto& b = Body<BalloonLetter>(go);
                    b._letterRenderer = &Inner(go, "Picture");
                });
                break;
            case ModeKind::Numbers: Register(name, [](GameObject& go) { Body<BalloonNumber>(go); }); break;
            case ModeKind::Shapes: Register(name, [](GameObject& go) { Body<BalloonShape>(go); }); break;
            case ModeKind::Animals: Register(name, [](GameObject& go) { Body<Balloon>(go); }); break;
        }
    }
    Register(CELEBRATION, [](GameObject& go) { Body<BalloonCelebration>(go); });
    // The bubble does not go through Body, so it gets no touch circle, balloon component or
    // sparkles.
    Register(BUBBLE, [](GameObject& go) { SceneParts::WorldSprite(go, "game/bubble", 0.6f, "Foreground"); });
}

}  // namespace MainGame::BalloonTemplates
