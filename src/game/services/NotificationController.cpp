/*
 * Schedules local reminders when the game first loses focus and remembers which reward reminders
 * have gone out. Init fetches the service, and until then scheduling and listening do nothing. The
 * three Push methods choose texts and times and pass them to SendNotification, which also notes
 * each day used in listDayOfYearShowed12pm. The service's callbacks come back through Remember
 * into the key-value store, where a later PushNotificationReward looks them up.
 */
#include "game/services/NotificationController.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Clock.h"
#include "game/foundation/DataManager.h"
#include "sdk/Services.h"

namespace game {

namespace {

std::string TextOf(const std::vector<engine::AssetRef<NotificationContentData>>& list, size_t index) {
  // An index past the end or an asset that does not resolve gives an empty text, so callers need
  // not check their lists first.
  if (index >= list.size()) return "";
  const NotificationContentData* data = list[index].Get();
  return data ? data->content : "";
}

}  // namespace

engine::DateTime NotificationController::At(engine::DateTime day, int hour, int minute) {
  // Date() drops the time of day before the hour is added: 18:40 on 3 March with hour 12 gives
  // 12:00 on 3 March, local time.
  return day.Date().AddHours(hour).AddMinutes(minute).WithKind(engine::DateTimeKind::Local);
}

void NotificationController::Init() {
  _initialized = true;
  _manager = sdk::Services::Current().notifications;
  ResetAndInitManager();
  // Enabled before the service was known: listen now.
  if (isActiveAndEnabled()) Listen();
}

void NotificationController::ResetAndInitManager() {
  if (!_manager) return;
  _manager->Initialize({{kOfflineChannel, "Offline Channel", "Offline notifications"},
                        {kDailyChannel, "Daily Channel", "Daily notifications"},
                        {kRewardChannel, "Reward Channel", "Reminder Reward"}});
  if (auto launch = _manager->LaunchNotification())
    if (launch->id != 0) _manager->Dismiss(launch->id);
}

void NotificationController::OnEnable() { Listen(); }
void NotificationController::OnDisable() { StopListening(); }

void NotificationController::Listen() {
  // Both Init and OnEnable lead here, in either order, so a listener id already held means there
  // is nothing more to register.
  if (!_manager || _deliveredListener) return;
  // The callbacks hold a Ref rather than the bare pointer, so one arriving after this component is
  // destroyed is ignored.
  engine::Ref<NotificationController> self(this);
  _deliveredListener = _manager->AddDeliveredListener([self](const sdk::Notification& n) {
    if (NotificationController* c = self.Get()) c->OnDelivered(n);
  });
  _expiredListener = _manager->AddExpiredListener([self](const sdk::Notification& n) {
    if (NotificationController* c = self.Get()) c->OnExpired(n);
  });
}

void NotificationController::StopListening() {
  if (!_manager) return;
  if (_deliveredListener) _manager->RemoveListener(_deliveredListener);
  if (_expiredListener) _manager->RemoveListener(_expiredListener);
  // Zeroed ids let Listen register again at the next enable.
  _deliveredListener = _expiredListener = 0;
}

// Only the presence of these keys is tested later, not their value; notifications with other ids
// leave no trace.
void NotificationController::Remember(const sdk::Notification& n) {
  engine::KeyValueStore& store = engine::KeyValueStore::Current();
  if (n.id == idReward1) store.SetInt(kKeyDeliveredReward1, 1);
  if (n.id == idReward2) store.SetInt(kKeyDeliveredReward2, 1);
}

void NotificationController::OnDelivered(const sdk::Notification& pending) { Remember(pending); }
void NotificationController::OnExpired(const sdk::Notification& pending) { Remember(pending); }

void NotificationController::OnApplicationFocus(bool focused) {
  if (focused || isPushedNotify) return;
  // The flag is never cleared here, so further focus losses schedule nothing. The daily push must
  // come last, because it reads the days that the other two have recorded.
  isPushedNotify = true;
  PushNorificationOffline();
  PushNotificationReward();
  PushNotificationDaily();
}

int NotificationController::RandomIndex(int count) {
  // An empty list gives index 0, which TextOf then turns into an empty text.
  if (count <= 0) return 0;
  engine::World* w = world();
  return w ? w->random().Range(0, count) : 0;
}

std::string NotificationController::GetRandomIcon() { return RandomIndex(2) == 0 ? "icon_0" : "icon_1"; }

void NotificationController::SendNotification(const std::string& title, const std::string& body,
                                              engine::DateTime deliveryTime, std::optional<int> customId,
                                              bool reschedule, const std::string& channelId,
                                              const std::string& smallIcon, const std::string& largeIcon) {
  if (!_manager) return;
  sdk::Notification n;
  if (customId) n.id = *customId;
  // Noted for every channel and hour, as a day of the year without the year.
  listDayOfYearShowed12pm.push_back(deliveryTime.DayOfYear());
  n.title = title;
  n.body = body;
  n.group = channelId.empty() ? kOfflineChannel : channelId;
  n.deliveryTime = deliveryTime;
  n.smallIcon = smallIcon;
  n.largeIcon = largeIcon;
  _manager->Schedule(n, reschedule);
}

void NotificationController::PushNorificationOffline() {
  const engine::DateTime now = engine::Clock::Current().LocalNow();
  const size_t count = _contentDatasOffline.size();
  for (size_t i = 0; i < offlineDays.size(); ++i) {
    // Texts repeat when there are fewer than days: with 3 texts, the five default days use 0, 1,
    // 2, 0, 1. The count test also avoids a modulo by zero.
    const std::string body = count ? TextOf(_contentDatasOffline, i % count) : "";
    SendNotification("We need you!", body, At(now.AddDays(offlineDays[i]), noonHour), std::nullopt, false,
                     kOfflineChannel, "", GetRandomIcon());
  }
}

void NotificationController::PushNotificationReward() {
  DataManager* root = DataManager::Instance();
  UserProfileController* profile = root ? root->userProfile.Get() : nullptr;
  const bool own1 = profile && profile->IsOwnedThisItem(1);
  const bool own2 = profile && profile->IsOwnedThisItem(2);
  if (own1 && own2) return;
  engine::KeyValueStore& store = engine::KeyValueStore::Current();
  int id = idReward1;
  std::string text = TextOf(_contentDatasReward, 0);
  // The second reminder takes over once item 1 is owned or its reminder is on record. If the
  // second is on record too, no reward reminder is scheduled.
  if (own1 || store.HasKey(kKeyDeliveredReward1)) {
    if (store.HasKey(kKeyDeliveredReward2)) return;
    id = idReward2;
    text = TextOf(_contentDatasReward, 1);
  }
  const engine::DateTime tomorrow = engine::Clock::Current().LocalNow().AddDays(1);
  SendNotification("Hey!", text, At(tomorrow, noonHour), id, false, kRewardChannel, "", GetRandomIcon());
}

void NotificationController::PushNotificationDaily() {
  const engine::DateTime now = engine::Clock::Current().LocalNow();
  for (int day = 1; day <= dailyDays; ++day) {
    const engine::DateTime date = now.AddDays(day);
    // With the default days and a reward reminder for tomorrow, days 1, 5 and 7 are taken and get
    // the evening hour, while 2, 3, 4 and 6 get noon. Entries added by this loop do not disturb
    // it, since each pass looks at a different date.
    const bool taken = std::find(listDayOfYearShowed12pm.begin(), listDayOfYearShowed12pm.end(),
                                 date.DayOfYear()) != listDayOfYearShowed12pm.end();
    const std::string body = TextOf(
        _contentDatasDaily, static_cast<size_t>(RandomIndex(static_cast<int>(_contentDatasDaily.size()))));
    SendNotification("Hey!", body, At(date, taken ? eveningHour : noonHour), std::nullopt, false,
                     kDailyChannel, "", GetRandomIcon());
  }
}

}  // namespace game
