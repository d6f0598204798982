#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class AudioSource;
class World;

// The audio service of one World: the clock of its audio sources. Made by the app (or a test)
// after its World and destroyed before it:
//
//   engine::World world;
//   engine::AudioWorld audio(world);   // world.Service<engine::AudioWorld>() finds it
//
// It runs as a FramePhase::EndOfFrame system: every frame it advances each playing source by the
// frame's unscaledDeltaTime (sources that started in this frame wait for the next), ends
// non-looping clips that reached their length, wraps looping ones, and passes volume, mute and
// loop changes to the backend. Sources join when they are enabled (and those already enabled
// when the audio world is made join at once).
class AudioWorld {
 public:
  explicit AudioWorld(World& world);
  ~AudioWorld();
  AudioWorld(const AudioWorld&) = delete;
  AudioWorld& operator=(const AudioWorld&) = delete;

  World& world() const { return *_world; }
  // False for a second audio world made for a world that already had one: it does nothing.
  bool IsAttached() const { return _attached; }

  // Advances every source by `seconds` of real time. The end-of-frame system calls it; call it
  // directly only outside World::Step.
  void Update(double seconds);

  size_t SourceCount() const { return _sources.size(); }

 private:
  friend class AudioSource;
  void Register(AudioSource* source);
  void Unregister(AudioSource* source);

  World* _world;
  bool _attached = false;
  int _systemId = 0;
  std::vector<AudioSource*> _sources;  // in the order they joined
};

}  // namespace engine
