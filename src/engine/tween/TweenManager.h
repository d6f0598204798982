#pragma once

namespace engine {

// Placeholder until the tween system lands.
class TweenManager {
 public:
  void Update(double scaledDelta, double unscaledDelta) {
    (void)scaledDelta;
    (void)unscaledDelta;
  }
};

}  // namespace engine
