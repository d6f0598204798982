#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace sdk {

// What a shown app-open ad reports; every handler runs on the game's main thread.
struct AppOpenAdEvents {
  std::function<void()> presented;
  std::function<void()> impression;
  std::function<void(const std::string& currency, std::int64_t valueMicros)> paid;
  std::function<void()> dismissed;
  std::function<void(const std::string& message)> failedToPresent;
};

// The second ad service, for full-screen app-open ads. Ads are numbered handles (0 = none).
class AppOpenAds {
 public:
  virtual ~AppOpenAds() = default;

  // `done` runs on the main thread once the service is ready.
  virtual void Initialize(std::function<void()> done) = 0;
  // Portrait, default request. `done` receives the ad (0 on failure) and the failure's message.
  virtual void Load(const std::string& adUnitId,
                    std::function<void(int ad, const std::string& error)> done) = 0;
  virtual void Show(int ad, AppOpenAdEvents events) = 0;
  virtual void Destroy(int ad) = 0;
};

}  // namespace sdk
