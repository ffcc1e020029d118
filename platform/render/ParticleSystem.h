#pragma once
// A small particle system: bursts (a balloon's pop, confetti) and trails (sparkles following a
// moving object). Particles live in world space, move with gravity and fade/shrink over life.
// Uses Engine::Random, so runs are reproducible under a seed.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"  // components call GetComponent<T>, defined there
#include "platform/core/Math.h"
#include "platform/render/Drawable.h"
#include "platform/render/SortingLayers.h"

namespace Engine {

class Sprite;

struct ParticleSettings {
    float duration = 1.f;             // seconds one cycle emits for
    bool loop = false;
    bool playOnAwake = false;
    float startLifetimeMin = 0.5f, startLifetimeMax = 1.f;
    float startSpeedMin = 1.f, startSpeedMax = 3.f;     // world units per second
    float startSizeMin = 0.1f, startSizeMax = 0.2f;     // world units
    std::vector<Color> startColors{Color::White()};     // each particle picks one
    float gravity = 0.f;              // world units per second squared, downwards
    float shapeRadius = 0.f;          // particles start within this circle
    float emitAngleMin = 0.f, emitAngleMax = 360.f;     // direction range, degrees
    float rateOverTime = 0.f;         // particles per second while playing
    float rateOverDistance = 0.f;     // per world unit the emitter moves (trails)
    int burstCount = 0;               // emitted at the start of each cycle
    float endSizeFactor = 1.f;        // size at end of life relative to start
    bool fadeOut = true;              // alpha to 0 over life
    float spinMin = 0, spinMax = 0;   // degrees per second
    int maxParticles = 500;
    std::shared_ptr<Sprite> sprite;   // null: plain squares

    static ParticleSettings Pop(Color color);
    static ParticleSettings Confetti();
    static ParticleSettings Sparkles();
};

class ParticleSystem : public Component, public Drawable {
public:
    ParticleSettings settings;

    const std::string& sortingLayerName() const { return _layer.name(); }
    void SetSortingLayerName(std::string name) { _layer.SetName(std::move(name)); }
    int sortingOrder = 0;

    void Play();
    // Stops emitting; live particles finish (or vanish when `clear`).
    void Stop(bool clear = false);
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _playing; }
    // Playing or still has live particles.
    bool IsPlayingOrHasParticles() const { return _playing || !_particles.empty(); }
    int particleCount() const { return static_cast<int>(_particles.size()); }

    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0, lifetime = 1, size = 0.1f, rotation = 0, spin = 0;
        Color color;
    };
    const std::vector<Particle>& particles() const { return _particles; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    bool IsVisible() const override;
    int SortingLayerIndex() const override { return _layer.Index(); }
    int SortingOrder() const override { return sortingOrder; }
    void Draw(Painter& painter, const Camera* camera) override;

private:
    void Spawn();
    // Advances the simulation by dt seconds (Update calls it with game time).
    void Simulate(float dt);
    std::vector<Particle> _particles;
    SortingLayerRef _layer;
    bool _playing = false;
    float _cycleTime = 0, _emitDebt = 0;
    Vector3 _lastPosition;
    bool _hasLastPosition = false;
};

}  // namespace Engine
