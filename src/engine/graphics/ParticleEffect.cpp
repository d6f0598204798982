/*
 * Simulates particle bursts on the CPU. Update picks scaled or unscaled time for Simulate, which
 * moves particles, removes dead ones and then, if looping, emits the bursts that fell due. Play,
 * Stop and the simulation share the playing flag, while Emit works without it.
 */
#include "engine/graphics/ParticleEffect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {
constexpr float kMinDuration = 0.01f;
}

void ParticleEffect::Play() {
  if (_playing) return;
  _playing = true;
  _sinceBurst = 0.0f;
  Emit(burst.count);
}

void ParticleEffect::Stop(ParticleStopBehavior behavior) {
  _playing = false;
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) _particles.clear();
}

void ParticleEffect::Emit(int count) {
  World* w = world();
  if (!w || count <= 0) return;
  // Lowering maxParticles below the live count leaves no room rather than a negative one; live
  // particles stay.
  const int room = std::max(0, maxParticles - static_cast<int>(_particles.size()));
  count = std::min(count, room);
  const glm::vec3 origin = transform()->position();
  for (int i = 0; i < count; ++i) {
    Particle p;
    p.position = origin;
    p.velocity = w->random().onUnitSphere() * burst.speed;
    p.lifetime = std::max(0.0f, burst.lifetime);
    p.size = burst.size;
    p.color = burst.color;
    _particles.push_back(p);
  }
}

void ParticleEffect::Simulate(float deltaTime) {
  if (!(deltaTime > 0.0f)) return;
  for (Particle& p : _particles) {
    p.velocity.y -= burst.gravity * deltaTime;
    p.position += p.velocity * deltaTime;
    p.age += deltaTime;
  }
  // Removal comes before new bursts, so dead particles free room under maxParticles.
  _particles.erase(std::remove_if(_particles.begin(), _particles.end(),
                                  [](const Particle& p) { return p.age + 1e-6f >= p.lifetime; }),
                   _particles.end());
  if (!_playing) return;
  if (loop) {
    // The floor keeps a zero duration from looping forever below.
    const float every = std::max(duration, kMinDuration);
    _sinceBurst += deltaTime;
    // A long step can owe several bursts: at duration 1, a step of 2.5 from zero emits two and
    // carries 0.5 over.
    while (_sinceBurst + 1e-6f >= every) {
      _sinceBurst -= every;
      Emit(burst.count);
    }
  } else if (_particles.empty()) {
    _playing = false;  // the one burst is over
  }
}

void ParticleEffect::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleEffect::OnDisable() { Stop(ParticleStopBehavior::StopEmittingAndClear); }

void ParticleEffect::Update() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

}  // namespace engine
