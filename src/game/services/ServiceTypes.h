#pragma once

namespace game {

// Registers the service components and assets (ads, pacing, analytics, attribution,
// notifications).
void RegisterServiceTypes();

}  // namespace game
