#include "engine/audio/AudioWorld.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

AudioWorld::AudioWorld(World& world) : _world(&world) {
  if (!world.AddService(*this)) {
    Log::Error("An audio world already exists for this world; the new one does nothing");
    return;
  }
  _attached = true;
  _systemId = world.AddSystem(
      FramePhase::EndOfFrame, [this] { Update(_world->time().unscaledDeltaTime); }, 0);
  // Sources enabled before the audio world existed join now, in the world's object order.
  for (const auto& object : world.objects()) {
    for (const auto& component : object->components()) {
      auto* source = dynamic_cast<AudioSource*>(component.get());
      if (source && source->isActiveAndEnabled()) source->AttachToAudioWorld();
    }
  }
}

AudioWorld::~AudioWorld() {
  if (!_attached) return;
  _world->RemoveSystem(_systemId);
  // The sources keep their voices; without a clock their positions stand still.
  for (AudioSource* s : _sources) s->audio = nullptr;
  _world->RemoveService(*this);
}

void AudioWorld::Update(double seconds) {
  if (!_attached) return;
  int64_t frame = _world->time().frameCount;
  // Advance calls no game code, so the list cannot change meanwhile.
  for (AudioSource* s : _sources) s->Advance(seconds, frame);
}

void AudioWorld::Register(AudioSource* source) {
  if (std::find(_sources.begin(), _sources.end(), source) == _sources.end()) _sources.push_back(source);
  source->audio = this;
}

void AudioWorld::Unregister(AudioSource* source) {
  _sources.erase(std::remove(_sources.begin(), _sources.end(), source), _sources.end());
  if (source->audio == this) source->audio = nullptr;
}

}  // namespace engine
