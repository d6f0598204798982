/*
 * Tallies one pattern by scanning everything recorded since the last Clear.
 */
#include "engine/haptics/RecordingHaptics.h"

#include <algorithm>

namespace engine {

int RecordingHaptics::Count(HapticPattern pattern) const {
  return static_cast<int>(std::count(_played.begin(), _played.end(), pattern));
}

}  // namespace engine
