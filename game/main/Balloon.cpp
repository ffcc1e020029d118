/*
 * Gives the balloons of the main game their looks and answers their presses. Init picks sprites
 * from the manager's lists, and a press compares the stored index with the current target: a match
 * flies to the target picture and adds progress on arrival, a miss bursts on the spot. Both ways
 * end in ReleaseToPool, so a balloon can come back through Init with traces of its last use.
 * Celebration balloons store no index and burst on every press.
 */
#include "game/main/Balloon.h"

#include "game/main/GameSounds.h"
#include "game/main/MainGameManager.h"
#include "game/main/Spawner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

using namespace Engine;

namespace MainGame {

namespace {
// Null for a negative index or one past the end lets callers keep the sprite they have; with 5
// entries, 4 is the last one found.
template <class T> const T* Entry(const std::vector<T>& list, int index) {
    return (index >= 0 && index < static_cast<int>(list.size())) ? &list[static_cast<size_t>(index)] : nullptr;
}
// Unlike with Entry, the callers assign the result as it is, so an empty list clears the sprite.
SpriteRef RandomOf(const std::vector<SpriteRef>& list) {
    return list.empty() ? nullptr : list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
}
}  // namespace

// ---- base ----

void Balloon::TakeNextOrder(SpriteRenderer& renderer) { renderer.sortingOrder = sortOrder++; }

void Balloon::SetLayerOfAllRenderers(const char* layer) {
    gameObject().ForEachComponentInChildren<SpriteRenderer>([&](SpriteRenderer& r) { r.SetSortingLayerName(layer); }, true);
}

// Read afresh on each press, so a balloon already on the screen can become right or wrong when the
// target changes.
bool Balloon::IsTarget() const {
    return MainGameManager::Instance && _index == MainGameManager::Instance->currentIndexTarget;
}

void Balloon::Init(int index) {
    _index = index;
    MainGameManager* m = MainGameManager::Instance;
    if (_spriteRenderer && m)
        if (auto* s = Entry(m->_balloonsSprites, index)) _spriteRenderer->sprite = *s;
    // A reused balloon may still be on the UI layer from FlyToTarget.
    SetLayerOfAllRenderers(LAYER_BALLOON);
    if (_spriteRenderer) TakeNextOrder(*_spriteRenderer);
}

void Balloon::OnPointerDown(const PointerEventData& /*eventData*/) {
    // A leftover tween would go on moving a balloon that is about to fly or return to the pool.
    Tweens::Kill(&transform());
    if (IsTarget()) {
        FlyToTarget();
        return;
    }
    Burst();
    ReleaseToPool();
}

void Balloon::FlyToTarget() {
    // Not tested for null: OnPointerDown comes here only after IsTarget has found a manager.
    MainGameManager* m = MainGameManager::Instance;
    if (const ClipRef* clip = Entry(m->_balloonsClips, _index)) GameSounds::PlayClip(*clip, 1.f);
    GameSounds::PlayNamed(GameSounds::POP_HAPPY);
    m->OnCorrectPop();
    SetLayerOfAllRenderers(LAYER_UI);
    if (auto* particles = gameObject().GetComponentInChildren<ParticleSystem>()) particles->Play();

    Transform& t = transform();
    // The scale returns to 1 after the flight because the pool hands the same object out again.
    Tweens::Scale(t, 0.5f, FLIGHT_SECONDS).OnComplete([&t] { t.SetLocalScale({1, 1, 1}); });
    // The goal is worked out once, at take-off; with no target picture the balloon heads for the
    // origin.
    Vector3 target = m->targetBalloonImage ? m->WorldPointOf(*m->targetBalloonImage) : Vector3{};
    target.z = 0;
    Ref<Balloon> self(this);
    Tweens::Move(t, target, FLIGHT_SECONDS).OnComplete([self] {
        MainGameManager* manager = MainGameManager::Instance;
        // The flight takes time, and the balloon or the manager can be gone when it ends.
        if (!self || !manager) return;
        manager->AddProgress();
        if (Image* image = manager->targetBalloonImage.Get())
            Tweens::PunchScale(image->transform(), {0.1f, 0.1f, 0.1f}, 0.2f, 4, 0.4f);
        if (manager->targetCompleteParticle) manager->targetCompleteParticle->Play();
        self->ReleaseToPool();
    });
}

void Balloon::Burst() {
    if (MainGameManager* m = MainGameManager::Instance; m && m->balloonExplotion) {
        m->balloonExplotion->transform().SetPosition(transform().position());
        m->balloonExplotion->Play();
    }
    GameSounds::PlayNamed(GameSounds::EXPLOTION);
}

void Balloon::ReleaseToPool() {
    Spawner* spawner = Spawner::Instance;
    // Celebration balloons have a pool of their own, and the runtime type tells where this one
    // belongs. In the other pool it would later be handed out as the wrong kind.
    auto* pool = spawner ? (dynamic_cast<BalloonCelebration*>(this) ? spawner->balloonsCelebrationPool.get() : spawner->balloonsPool.get()) : nullptr;
    if (pool)
        pool->Release(Ref<Balloon>(this));
    else
        gameObject().SetActive(false);
}

// ---- variants ----

void BalloonFace::Init(int index) {
    _index = index;
    MainGameManager* m = MainGameManager::Instance;
    const auto* record = m ? Entry(m->_balloonsFaces, index) : nullptr;
    if (_spriteRenderer && record && *record) _spriteRenderer->sprite = (*record)->balloonSprite;
    SetLayerOfAllRenderers(LAYER_BALLOON);
    if (_spriteRenderer) TakeNextOrder(*_spriteRenderer);
    if (_faceRenderer) {
        if (record && *record) _faceRenderer->sprite = (*record)->animationFace1;
        // Taken right after the body, so the face lies one step above it: body 40, face 41.
        TakeNextOrder(*_faceRenderer);
    }
    if (record && *record) {
        _faceSprite1 = (*record)->animationFace1;
        _faceSprite2 = (*record)->animationFace2;
    }
    // Stops the loop of an earlier use, else two would flip face1 in turn.
    StopSequence(_faceSequence);
    _faceSequence = StartSequence(FaceAnimation());
}

Sequence BalloonFace::FaceAnimation() {
    for (;;) {
        if (_faceRenderer) _faceRenderer->sprite = face1 ? _faceSprite1 : _faceSprite2;
        co_await WaitForSeconds(face1 ? 1.5f : 0.5f);
        face1 = !face1;
    }
}

void BalloonLetter::Init(int index) {
    _index = index;
    MainGameManager* m = MainGameManager::Instance;
    SetLayerOfAllRenderers(LAYER_BALLOON);
    if (_spriteRenderer) {
        // The body is drawn at random, as index chooses the letter alone.
        if (m) _spriteRenderer->sprite = RandomOf(m->_balloonsSprites);
        TakeNextOrder(*_spriteRenderer);
    }
    if (_letterRenderer) {
        if (m)
            if (auto* s = Entry(m->_letters, index)) _letterRenderer->sprite = *s;
        TakeNextOrder(*_letterRenderer);
    }
}

void BalloonNumber::Init(int index) {
    _index = index;
    MainGameManager* m = MainGameManager::Instance;
    // Index chooses the record and chance one of its sprites, so the same number can come in
    // different looks.
    if (_spriteRenderer && m)
        if (auto* record = Entry(m->balloonsNumberData, index); record && *record) _spriteRenderer->sprite = RandomOf((*record)->sprites);
    SetLayerOfAllRenderers(LAYER_BALLOON);
    if (_spriteRenderer) TakeNextOrder(*_spriteRenderer);
}

void BalloonShape::Init(int index) {
    _index = index;
    MainGameManager* m = MainGameManager::Instance;
    if (_spriteRenderer && m)
        if (auto* record = Entry(m->balloonsShapeData, index); record && *record) _spriteRenderer->sprite = RandomOf((*record)->sprites);
    SetLayerOfAllRenderers(LAYER_BALLOON);
    if (_spriteRenderer) TakeNextOrder(*_spriteRenderer);
}

void BalloonCelebration::Init(int index) {
    // Leaves _index, layer and drawing order untouched, since a press on this kind does not ask
    // for the target.
    MainGameManager* m = MainGameManager::Instance;
    if (_spriteRenderer && m)
        if (auto* s = Entry(m->_balloonsCelebration, index)) _spriteRenderer->sprite = *s;
}

void BalloonCelebration::OnPointerDown(const PointerEventData& /*eventData*/) {
    Tweens::Kill(&transform());
    Burst();
    ReleaseToPool();
}

}  // namespace MainGame
