#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/data/AssetRef.h"
#include "engine/data/FieldTraits.h"

namespace engine {

namespace detail {

inline bool ReadAudioClip(std::shared_ptr<const AudioClip>& out, const nlohmann::json& in, JsonReader& r) {
  if (in.is_null()) {
    out.reset();
    return true;
  }
  if (!in.is_string()) return r.Expected("an audio clip path (\"sounds/Example.ogg\") or null", in);
  std::string error;
  std::shared_ptr<const AudioClip> clip = AudioClips::TryLoad(in.get_ref<const std::string&>(), error);
  if (!clip) return r.Fail("cannot load audio clip \"" + in.get<std::string>() + "\": " + error);
  out = std::move(clip);
  return true;
}

inline nlohmann::json WriteAudioClip(const AudioClip* clip) {
  if (!clip || clip->path().empty()) return nullptr;  // clips made in code have no file to name
  return clip->path();
}

}  // namespace detail

// Audio clip fields are written as a path relative to the data folder ("sounds/UI_Touch.ogg") or
// null; the clip is loaded through AudioClips (once, shared) when read. Both spellings work:
//   std::shared_ptr<const engine::AudioClip> clip;      engine::AssetRef<engine::AudioClip> clip;
template <>
struct FieldTraits<std::shared_ptr<const AudioClip>> {
  static bool Read(std::shared_ptr<const AudioClip>& out, const nlohmann::json& in, JsonReader& r) {
    return detail::ReadAudioClip(out, in, r);
  }
  static nlohmann::json Write(const std::shared_ptr<const AudioClip>& value, JsonWriter&) {
    return detail::WriteAudioClip(value.get());
  }
};

template <>
struct FieldTraits<AssetRef<AudioClip>> {
  static bool Read(AssetRef<AudioClip>& out, const nlohmann::json& in, JsonReader& r) {
    std::shared_ptr<const AudioClip> clip;
    if (!detail::ReadAudioClip(clip, in, r)) return false;
    if (!clip) {
      out.Reset();
      return true;
    }
    std::string path = clip->path();
    out = AssetRef<AudioClip>(std::move(path), std::move(clip));
    return true;
  }
  static nlohmann::json Write(const AssetRef<AudioClip>& value, JsonWriter&) {
    return detail::WriteAudioClip(value.Get());
  }
};

}  // namespace engine
