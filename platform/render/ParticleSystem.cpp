/*
 * Emits particles, moves them and draws them as rotated quads. Play resets the cycle and fires the
 * first burst; from then on Update drives Simulate, which ages and removes particles first and
 * then, while playing, turns elapsed time and travelled distance into new ones. Emission goes
 * through Emit, which stops at maxParticles. Spawn fixes a particle's random values and world
 * position at birth, so particles already out do not follow the emitter.
 */
#include "platform/render/ParticleSystem.h"

#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Painter.h"
#include "platform/render/Sprite.h"

namespace Engine {

ParticleSettings ParticleSettings::Pop(Color color) {
    ParticleSettings s;
    s.duration = 0.1f;
    s.burstCount = 16;
    s.startLifetimeMin = 0.3f;
    s.startLifetimeMax = 0.6f;
    s.startSpeedMin = 2.f;
    s.startSpeedMax = 5.f;
    s.startSizeMin = 0.08f;
    s.startSizeMax = 0.18f;
    s.gravity = 4.f;
    s.shapeRadius = 0.2f;
    s.endSizeFactor = 0.3f;
    s.startColors = {color, Color::Lerp(color, Color::White(), 0.5f)};
    return s;
}

ParticleSettings ParticleSettings::Confetti() {
    ParticleSettings s;
    s.duration = 0.1f;
    s.burstCount = 60;
    s.startLifetimeMin = 1.5f;
    s.startLifetimeMax = 2.5f;
    s.startSpeedMin = 3.f;
    s.startSpeedMax = 7.f;
    // Angles run counterclockwise from the x axis, so 45 to 135 throws the pieces upwards when the
    // emitter is not rotated.
    s.emitAngleMin = 45.f;
    s.emitAngleMax = 135.f;
    s.gravity = 5.f;
    s.startSizeMin = 0.1f;
    s.startSizeMax = 0.2f;
    s.spinMin = -360.f;
    s.spinMax = 360.f;
    s.fadeOut = false;
    s.startColors = {{0.95f, 0.26f, 0.21f, 1}, {1.f, 0.76f, 0.03f, 1}, {0.30f, 0.69f, 0.31f, 1}, {0.13f, 0.59f, 0.95f, 1}, {0.61f, 0.15f, 0.69f, 1}};
    return s;
}

ParticleSettings ParticleSettings::Sparkles() {
    ParticleSettings s;
    s.loop = true;
    s.duration = 1.f;
    s.rateOverTime = 10.f;
    s.rateOverDistance = 8.f;
    s.startLifetimeMin = 0.3f;
    s.startLifetimeMax = 0.7f;
    s.startSpeedMin = 0.2f;
    s.startSpeedMax = 0.8f;
    s.startSizeMin = 0.05f;
    s.startSizeMax = 0.12f;
    s.endSizeFactor = 0.f;
    s.startColors = {{1.f, 0.92f, 0.45f, 1}, Color::White()};
    return s;
}

void ParticleSystem::Awake() {
    if (settings.playOnAwake) Play();
}

void ParticleSystem::Play() {
    _playing = true;
    _cycleTime = 0;
    _emitDebt = 0;
    // Distance is counted from here, so a move made before Play leaves no trail.
    _lastPosition = transform().position();
    _hasLastPosition = true;
    Emit(settings.burstCount);
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { _particles.clear(); }

void ParticleSystem::OnDisable() {
    _playing = false;
    _particles.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < settings.maxParticles; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    const auto& s = settings;
    Particle p;
    // The square root spreads the starts evenly over the circle's area; a plain random radius
    // would crowd them at the centre.
    float a = Random::Range(0.f, 2 * Mathf::PI), r = s.shapeRadius * std::sqrt(Random::value());
    p.position = transform().position() + Vector3{std::cos(a) * r, std::sin(a) * r, 0};
    float dir = (Random::Range(s.emitAngleMin, s.emitAngleMax) + transform().rotation()) * Mathf::Deg2Rad;
    float speed = Random::Range(s.startSpeedMin, s.startSpeedMax);
    p.velocity = {std::cos(dir) * speed, std::sin(dir) * speed, 0};
    // The floor keeps the lifetime above zero, because Draw divides by it.
    p.lifetime = std::max(0.01f, Random::Range(s.startLifetimeMin, s.startLifetimeMax));
    p.size = Random::Range(s.startSizeMin, s.startSizeMax);
    p.spin = Random::Range(s.spinMin, s.spinMax);
    p.color = s.startColors.empty() ? Color::White() : s.startColors[static_cast<size_t>(Random::Range(0, static_cast<int>(s.startColors.size())))];
    _particles.push_back(p);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
    for (auto& p : _particles) {
        p.age += dt;
        p.velocity.y -= settings.gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    // Particles already out have been moved by now, so they live out their time after a stop.
    if (!_playing) return;
    Vector3 here = transform().position();
    _emitDebt += settings.rateOverTime * dt;
    if (settings.rateOverDistance > 0 && _hasLastPosition) _emitDebt += settings.rateOverDistance * (here - _lastPosition).Magnitude();
    _lastPosition = here;
    _hasLastPosition = true;
    // Whole particles are emitted and the fraction carries over: at 10 per second and steps of
    // 1/60 s the debt grows by about 0.167, giving one particle roughly every sixth step. What
    // Emit refuses at the cap is not owed later.
    int n = static_cast<int>(_emitDebt);
    _emitDebt -= static_cast<float>(n);
    Emit(n);
    _cycleTime += dt;
    if (_cycleTime >= settings.duration) {
        if (settings.loop) {
            // Keeps the overshoot so that cycles do not drift: with duration 1, a time of 1.02
            // goes on from 0.02. The floor avoids fmod by zero, which gives NaN.
            _cycleTime = std::fmod(_cycleTime, std::max(settings.duration, 1e-3f));
            Emit(settings.burstCount);
        } else {
            _playing = false;
        }
    }
}

bool ParticleSystem::IsVisible() const { return !_particles.empty() && isActiveAndEnabled(); }

void ParticleSystem::Draw(Painter& painter, const Camera* camera) {
    if (!camera) return;
    for (const auto& p : _particles) {
        float t = p.age / p.lifetime;
        // Half the side at this age: size 0.1 with an end factor of 0.3 at half life gives 0.5 *
        // 0.1 * 0.65 = 0.0325 world units.
        float half = 0.5f * p.size * Mathf::LerpUnclamped(1.f, settings.endSizeFactor, t);
        Color c = p.color;
        if (settings.fadeOut) c.a *= 1.f - t;
        float rad = p.rotation * Mathf::Deg2Rad, cs = std::cos(rad) * half, sn = std::sin(rad) * half;
        Vector2 centre = camera->WorldToScreenPoint(p.position).XY();
        float ppu = 1.f / camera->UnitsPerPixel();
        Vector2 ax{cs * ppu, sn * ppu}, ay{-sn * ppu, cs * ppu};
        // The two axes are half sides in pixels at right angles to each other; the corners follow
        // the order DrawQuad expects.
        Vector2 corners[4] = {centre - ax - ay, centre - ax + ay, centre + ax + ay, centre + ax - ay};
        painter.DrawQuad(settings.sprite.get(), corners, c);
    }
}

}  // namespace Engine
