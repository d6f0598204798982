#pragma once

#include "engine/time/DateTime.h"

namespace game {

// The app-open ad: one ad loaded through the second ad service, tried on tier 1, then 2, then 3
// on failures; valid for 4 hours after its load; shown at the first successful load after launch
// and whenever the game returns to the foreground (AppOpenAdLauncher), except from one of the
// game's own full-screen ads. A plain object made on first use.
class AppOpenAdManager {
 public:
  static AppOpenAdManager& Instance();
  // Starts a new launch's manager (tests): the flags keep their values.
  static void Reset();

  // Show an ad at the first successful load.
  inline static bool ConfigOpenApp = true;
  // Show an ad when the game returns to the foreground.
  inline static bool ConfigResumeApp = true;
  // Set while one of the game's own full-screen ads is up.
  inline static bool ResumeFromAds = false;

  static constexpr double kValidHours = 4.0;

  int ad = 0;                 // the loaded ad (0: none)
  engine::DateTime loadTime;  // UTC
  bool isShowingAd = false;
  bool showFirstOpen = false;
  int tierIndex = 1;

  void LoadAd() { LoadAOA(); }
  void LoadAOA();
  void ShowAdIfAvailable();
  bool IsAdAvailable() const;

 private:
  void OnLoaded(int loaded, const std::string& error);
  void DropAd();
};

}  // namespace game
