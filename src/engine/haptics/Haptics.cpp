/*
 * Keeps an optional installed haptics instance and a default recorder in function-local statics,
 * and chooses between them on each call.
 */
#include "engine/haptics/Haptics.h"

#include "engine/haptics/RecordingHaptics.h"

namespace engine {

namespace {

std::shared_ptr<Haptics>& Default() {
  static std::shared_ptr<Haptics> recorder = std::make_shared<RecordingHaptics>();
  return recorder;
}

std::shared_ptr<Haptics>& Installed() {
  static std::shared_ptr<Haptics> current;
  return current;
}

}  // namespace

const char* HapticPatternName(HapticPattern pattern) {
  switch (pattern) {
    case HapticPattern::Selection: return "Selection";
    case HapticPattern::LightImpact: return "LightImpact";
    case HapticPattern::MediumImpact: return "MediumImpact";
    case HapticPattern::HeavyImpact: return "HeavyImpact";
    case HapticPattern::Success: return "Success";
    case HapticPattern::Warning: return "Warning";
    case HapticPattern::Failure: return "Failure";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

// The reference does not share ownership, so it must not be kept across a SetCurrent that may
// release the instance.
Haptics& Haptics::Current() {
  const std::shared_ptr<Haptics>& installed = Installed();
  return installed ? *installed : *Default();
}

void Haptics::SetCurrent(std::shared_ptr<Haptics> haptics) { Installed() = std::move(haptics); }

}  // namespace engine
