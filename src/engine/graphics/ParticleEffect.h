#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/data/Reflection.h"
#include "engine/math/Color.h"

namespace engine {

// What one burst emits. Particles start at the effect's world position, fly in random
// directions (the world's seeded random) at `speed`, fall with `gravity` and die after `lifetime`.
struct ParticleBurst {
  ENGINE_STRUCT(ParticleBurst)
  static void Reflect(TypeBuilder<ParticleBurst>& t) {
    t.Field("count", &ParticleBurst::count)
        .Field("lifetime", &ParticleBurst::lifetime)
        .Field("speed", &ParticleBurst::speed)
        .Field("size", &ParticleBurst::size)
        .Field("color", &ParticleBurst::color)
        .Field("gravity", &ParticleBurst::gravity);
  }

  int count = 20;
  float lifetime = 1.0f;  // seconds
  float speed = 5.0f;     // units per second
  float size = 0.2f;      // diameter in units
  Color color = Color::White();
  float gravity = 9.81f;  // units per second², pulling towards -Y
};

struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 0.2f;
  Color color = Color::White();
};

enum class ParticleStopBehavior {
  StopEmitting,          // live particles finish their lives
  StopEmittingAndClear,  // they vanish at once
};

// A particle effect the engine simulates (in world space, in Update) and the renderer draws as
// camera-facing discs. Play emits a burst at once; a looping effect emits another every
// `duration` seconds until stopped. A one-shot effect stops playing when its last particle dies.
// Deactivating the object clears it.
class ParticleEffect : public Behaviour {
 public:
  ENGINE_COMPONENT(ParticleEffect, Behaviour)
  static void Reflect(TypeBuilder<ParticleEffect>& t) {
    t.Field("burst", &ParticleEffect::burst)
        .Field("loop", &ParticleEffect::loop)
        .Field("duration", &ParticleEffect::duration)
        .Field("playOnAwake", &ParticleEffect::playOnAwake)
        .Field("maxParticles", &ParticleEffect::maxParticles)
        .Field("useUnscaledTime", &ParticleEffect::useUnscaledTime);
  }

  // ---- authored fields
  ParticleBurst burst;
  bool loop = false;
  float duration = 1.0f;     // seconds between bursts of a looping effect (at least 0.01)
  bool playOnAwake = false;  // plays each time the component is enabled
  int maxParticles = 1000;
  bool useUnscaledTime = false;

  // Starts the effect; nothing happens if it is already playing.
  void Play();
  void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Clear() { _particles.clear(); }
  // Emits `count` particles now, whether playing or not (capped by maxParticles).
  void Emit(int count);

  bool isPlaying() const { return _playing; }
  bool isEmitting() const { return _playing; }
  // Playing or with live particles.
  bool IsAlive() const { return _playing || !_particles.empty(); }
  int particleCount() const { return static_cast<int>(_particles.size()); }
  const std::vector<Particle>& particles() const { return _particles; }

  // Advances the particles by deltaTime seconds (Update does it every frame).
  void Simulate(float deltaTime);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  std::vector<Particle> _particles;
  bool _playing = false;
  float _sinceBurst = 0.0f;
};

}  // namespace engine
