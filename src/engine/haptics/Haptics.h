#pragma once

#include <memory>

namespace engine {

enum class HapticPattern { Selection, LightImpact, MediumImpact, HeavyImpact, Success, Warning, Failure };

const char* HapticPatternName(HapticPattern pattern);

// The device's vibration motor. Game code plays patterns on the process-wide current instance:
//   engine::Haptics::Current().Play(engine::HapticPattern::MediumImpact);
// The front end installs the platform's implementation; until then (and in tests) the current
// instance is a RecordingHaptics that only remembers what was played.
class Haptics {
 public:
  virtual ~Haptics() = default;
  virtual void Play(HapticPattern pattern) = 0;
  virtual bool IsSupported() const { return false; }

  static Haptics& Current();
  // Installs `haptics` (shared, so it stays alive while current); null restores the default.
  static void SetCurrent(std::shared_ptr<Haptics> haptics);
};

}  // namespace engine
