#pragma once

#include <functional>
#include <string>

namespace sdk {

enum class AdKind { Interstitial, Rewarded, Banner, AppOpen };
const char* AdKindName(AdKind kind);

// One paid impression as the ad service reports it.
struct AdImpression {
  std::string adUnitId;
  std::string networkName;
  std::string placement;
  double revenue = 0.0;  // US dollars
};

struct AdError {
  std::string code;  // the service's name of its error code ("NoFill")
  std::string message;
};

// The handlers of the ad mediation service. Every handler runs on the game's main thread (the
// service's results go through the MainThreadQueue). `show` is the number the Show call returned,
// so a result can be matched with the request it belongs to.
struct AdMediationEvents {
  std::function<void()> initialized;
  std::function<void(AdKind)> loaded;
  std::function<void(AdKind, const AdError&)> loadFailed;
  std::function<void(AdKind, int show, const AdError&)> displayFailed;
  std::function<void(AdKind, int show)> displayed;
  std::function<void(AdKind, int show)> clicked;
  std::function<void(AdKind, int show)> hidden;
  std::function<void(int show)> rewardReceived;
  std::function<void(AdKind, const AdImpression&)> revenuePaid;
};

// The ad mediation service: interstitial, rewarded and banner ads by ad unit.
class AdMediation {
 public:
  virtual ~AdMediation() = default;

  // Replaces the handlers; results already on their way reach the handlers set when they arrive.
  virtual void SetEvents(AdMediationEvents events) = 0;
  virtual void SetSdkKey(const std::string& key) = 0;
  // Reports `initialized` once it is; asking again while it is under way does nothing more.
  virtual void Initialize() = 0;
  virtual bool IsInitialized() const = 0;

  // Interstitial and rewarded units: one ad held per kind.
  virtual void Load(AdKind kind, const std::string& adUnitId) = 0;
  virtual bool IsReady(AdKind kind) const = 0;
  // Returns the show's number (results carry it); an ad that is not ready fails to display.
  virtual int Show(AdKind kind, const std::string& adUnitId, const std::string& placement) = 0;

  // The banner: made hidden at the bottom centre with a black background.
  virtual void CreateBanner(const std::string& adUnitId) = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual bool IsBannerVisible() const = 0;
};

}  // namespace sdk
