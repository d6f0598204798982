/*
 * Builds the debug panel's container for ads and notifications, and runs a registered action named
 * by a text path. The buttons call the game's own ad classes, while the info row asks the services
 * for their state whenever its text function is called. RunDebugOption looks only in the shared
 * registry, so a container built here must be registered before its actions can be reached by
 * path.
 */
#include "app/ServiceDebug.h"

#include <string>

#include "engine/core/Log.h"
#include "game/services/AdManager.h"
#include "game/services/AdShelterManager.h"
#include "game/services/RewardedAdRequest.h"
#include "sdk/DebugOptions.h"
#include "sdk/LocalServices.h"

namespace app {

namespace {

const char* ModeName(sdk::AdsMode mode) {
  switch (mode) {
    case sdk::AdsMode::Simulated: return "simulated";
    case sdk::AdsMode::Instant: return "instant";
    case sdk::AdsMode::None: return "none";
  }
  return "?";
}

sdk::DebugOption Action(const char* name, int priority, std::function<void()> run) {
  return sdk::DebugOption::MakeAction(name, priority, std::move(run));
}

}  // namespace

std::shared_ptr<sdk::DebugOptionContainer> MakeServiceDebugOptions(sdk::LocalServices& services) {
  auto container = std::make_shared<sdk::DebugOptionContainer>();
  container->name = "Services";
  // The info row's lambda keeps this raw pointer, so the services must outlive the container.
  sdk::LocalServices* s = &services;
  container->options.push_back(Action("Rewarded ad", 0, [] {
    game::RewardedAdRequest::Request(nullptr, "DebugPanel", game::RewardPlacement::Unknow, [](bool rewarded) {
      engine::Log::Info(std::string("Debug rewarded ad result: ") + (rewarded ? "rewarded" : "no reward"));
    });
  }));
  container->options.push_back(
      Action("Interstitial", 1, [] { game::AdShelterManager::TryShowInterstitial("DebugPanel"); }));
  container->options.push_back(Action("Banner on/off", 2, [] {
    // Without an ad manager the button does nothing.
    if (game::AdManager* ads = game::AdManager::Instance())
      ads->ToggleBannerVisibility(!ads->isBannerShowing);
  }));
  sdk::DebugOption info;
  info.kind = sdk::DebugOption::Kind::Info;
  info.name = "Schedule";
  info.displayName = "Ads and notifications";
  info.priority = 3;
  info.text = [s] {
    std::string text =
        std::string("ads: ") + ModeName(s->ads().mode()) +
        (s->ads().IsReady(sdk::AdKind::Rewarded) ? ", rewarded ready" : ", no rewarded ad") +
        (s->ads().IsReady(sdk::AdKind::Interstitial) ? ", interstitial ready" : ", no interstitial") + "\n";
    const auto& pending = s->notifications().Pending();
    text += std::to_string(pending.size()) + " notifications scheduled\n";
    // substr keeps at most the first 16 characters of the time's text; a shorter text stays whole.
    for (const sdk::Notification& n : pending)
      text += n.deliveryTime.ToString().substr(0, 16) + "  " + n.group + "  " + n.title + "\n";
    return text;
  };
  container->options.push_back(info);
  return container;
}

bool RunDebugOption(const std::string& path) {
  // Only the first slash splits, so an option name may contain one: "Services/Banner on/off" gives
  // "Services" and "Banner on/off".
  const size_t slash = path.find('/');
  if (slash == std::string::npos) return false;
  const std::string containerName = path.substr(0, slash), optionName = path.substr(slash + 1);
  for (const auto& c : sdk::DebugOptionsRegistry::Containers()) {
    if (c->name != containerName) continue;
    // Info rows and actions without a function are passed over, and the search goes on; the first
    // match runs and ends it.
    for (const sdk::DebugOption& o : c->options)
      if (o.kind == sdk::DebugOption::Kind::Action && (o.name == optionName || o.label() == optionName) &&
          o.run) {
        engine::Log::Info("Debug action: " + path);
        o.run();
        return true;
      }
  }
  return false;
}

}  // namespace app
