#pragma once

#include <memory>
#include <string>

namespace sdk {
class LocalServices;
struct DebugOptionContainer;
}  // namespace sdk

namespace app {

// The front end's own option container for the debug options panel: the ad mode, the notification
// schedule, and test buttons that go through the game's ad calls exactly as a feature would (the
// rewarded-ad call contract, an interstitial moment, the banner, the sponsor card).
std::shared_ptr<sdk::DebugOptionContainer> MakeServiceDebugOptions(sdk::LocalServices& services);

// Runs the action "Container/Option" (by the option's name or its shown label) of the panel's
// registry. False when there is no such action.
bool RunDebugOption(const std::string& path);

}  // namespace app
