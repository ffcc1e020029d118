/*
 * Runs a balloon from inflation to pop: Init dresses it and starts its growth, push and face loop,
 * physics then moves it, and a press plays the explosion and gives it back to the spawner's pool.
 * The same object can come back through Init, so tweens, speed and the face loop of its earlier
 * use are cleared there.
 */
#include "game/classic/Balloon.h"

#include <algorithm>
#include <cmath>

#include "game/classic/ClassicBalloonsManager.h"
#include "game/classic/Spawner.h"
#include "game/main/GameSounds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"

using namespace Engine;

namespace ClassicBalloons {

Vector2 Balloon::PushDirection(int x, int y) {
    Vector2 d{static_cast<float>(x), static_cast<float>(y)};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Length 1 keeps a diagonal push as strong as a straight one: (-1, -1) has length 1.414 and
    // becomes about (-0.707, -0.707). The threshold keeps (0, 0) from being divided by zero.
    return length > 0.00001f ? d / length : Vector2{0, 0};
}

void Balloon::Awake() { _rb = GetComponent<Rigidbody2D>(); }

void Balloon::Init(const MainGame::SO_BalloonFace& balloonData) {
    // The blow-up animation of the template: the body grows from small to full size.
    if (_spriteRenderer) {
        Transform& body = _spriteRenderer->transform();
        Tweens::Kill(&body);
        Tweens::Scale(body, 1.f, 0.35f).SetFrom(0.2f).SetEase(Ease::OutBack);
    }
    if (_spriteRenderer) {
        _spriteRenderer->sprite = balloonData.balloonSprite;
        _spriteRenderer->sortingOrder = sortOrder;
    }
    if (_faceRenderer) {
        _faceRenderer->sprite = balloonData.animationFace1;
        _faceRenderer->sortingOrder = sortOrder + 1;
    }
    // Body and face take neighbouring numbers, so the next balloon starts above both: after 10 and
    // 11 here, it draws at 12 and 13.
    sortOrder += 2;
    _faceSprite1 = balloonData.animationFace1;
    _faceSprite2 = balloonData.animationFace2;
    // Speed left from an earlier use would add to the new impulse.
    if (_rb) _rb->SetVelocity({0, 0});
    const int x = Random::Range(-1, 1);
    const int y = Random::Range(-1, 1);
    const float force = ClassicBalloonsManager::Instance ? ClassicBalloonsManager::Instance->initialBalloonForce : 1.f;
    if (_rb) _rb->AddForce(PushDirection(x, y) * force, ForceMode2D::Impulse);
    MainGame::GameSounds::PlayNamed(MainGame::GameSounds::INFLATE);
    // Without this a reused balloon would run two face loops, both flipping face1.
    StopSequence(_faceSequence);
    _faceSequence = StartSequence(FaceAnimation());
}

Sequence Balloon::FaceAnimation() {
    for (;;) {
        if (_faceRenderer) _faceRenderer->sprite = face1 ? _faceSprite1 : _faceSprite2;
        // The wait is chosen before face1 flips, so the first face holds for 1.5 seconds and the
        // second for 0.5.
        co_await WaitForSeconds(face1 ? 1.5f : 0.5f);
        face1 = !face1;
    }
}

void Balloon::LateUpdate() { KeepOnScreen(); }

// The walls keep balloons in; one that slips past them (a very hard push) is put back.
void Balloon::KeepOnScreen() {
    Camera* camera = Camera::main();
    if (!camera) return;
    const Rect view = camera->WorldView();
    Vector3 p = transform().position();
    const float margin = 0.3f;
    const float minX = view.x + margin, maxX = view.x + view.width - margin;
    const float minY = view.y + margin, maxY = view.y + view.height - margin;
    // A view from x = -5 and 10 wide allows -4.7 to 4.7; inside that nothing is written, so
    // physics keeps its own motion.
    if (p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY) return;
    p.x = std::clamp(p.x, minX, maxX);
    p.y = std::clamp(p.y, minY, maxY);
    if (_rb) {
        _rb->SetPosition({p.x, p.y});
        // Zero speed stops the same push from carrying the balloon straight out again.
        _rb->SetVelocity({0, 0});
    } else {
        transform().SetPosition(p);
    }
}

void Balloon::OnPointerDown(const PointerEventData& /*eventData*/) {
    if (auto* manager = ClassicBalloonsManager::Instance; manager && manager->balloonExplotion) {
        manager->balloonExplotion->transform().SetPosition(transform().position());
        manager->balloonExplotion->Play();
    }
    MainGame::GameSounds::PlayNamed(MainGame::GameSounds::EXPLOTION);
    if (Spawner* spawner = Spawner::Instance; spawner && spawner->balloonsPool)
        spawner->balloonsPool->Release(Ref<Balloon>(this));
    else
        gameObject().SetActive(false);
}

}  // namespace ClassicBalloons
