/*
 * Keeps a notification schedule in memory and mirrors it to a JSON file. The constructor loads the
 * file, and later changes to channels or pending entries rewrite it whole through Save. Nothing
 * fires while the game runs: due entries are found only in Initialize, which moves them from
 * pending to delivered and posts a report for each. Listeners are called from the queue.
 */
#include "sdk/LocalNotifications.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/store/AtomicFile.h"
#include "engine/time/Clock.h"

namespace sdk {

namespace {

constexpr size_t kDeliveredKept = 32;

nlohmann::json ToJson(const Notification& n) {
  return {{"id", n.id},
          {"title", n.title},
          {"body", n.body},
          {"group", n.group},
          {"smallIcon", n.smallIcon},
          {"largeIcon", n.largeIcon},
          {"delivery", n.deliveryTime.ToString()},
          {"deliveryTicks", n.deliveryTime.Ticks()}};
}

Notification FromJson(const nlohmann::json& j) {
  Notification n;
  n.id = j.value("id", 0);
  n.title = j.value("title", "");
  n.body = j.value("body", "");
  n.group = j.value("group", "");
  n.smallIcon = j.value("smallIcon", "");
  n.largeIcon = j.value("largeIcon", "");
  // Only the ticks are read back; the "delivery" text is there for a person, so editing it changes
  // nothing. Missing ticks give 0, which makes the entry due at the next Initialize.
  n.deliveryTime =
      engine::DateTime::FromTicks(j.value("deliveryTicks", std::int64_t{0}), engine::DateTimeKind::Local);
  return n;
}

}  // namespace

LocalNotifications::LocalNotifications(std::filesystem::path file, MainThreadQueue& queue, double expireHours)
    : _file(std::move(file)), _queue(queue), _expireHours(expireHours) {
  if (_file.empty()) return;
  std::string bytes, error;
  const auto status = engine::AtomicFile::Read(_file, bytes, error);
  if (status == engine::AtomicFile::ReadStatus::Missing) return;
  try {
    // Throwing sends a failed read down the same path as malformed JSON, so both end in an empty
    // schedule with a warning.
    if (status != engine::AtomicFile::ReadStatus::Ok) throw std::runtime_error(error);
    nlohmann::json document = nlohmann::json::parse(bytes);
    for (const auto& c : document.at("channels"))
      _channels.push_back({c.value("id", ""), c.value("name", ""), c.value("description", "")});
    for (const auto& p : document.at("pending")) _pending.push_back(FromJson(p));
    for (const auto& d : document.value("delivered", nlohmann::json::array()))
      _delivered.push_back(FromJson(d));
    // The counter is restored so that new ids carry on from the previous run. It is kept at 1 or
    // more because Schedule takes id 0 as a request to choose one.
    _nextId = std::max(1, document.value("nextId", 1));
  } catch (const std::exception& e) {
    _problem = std::string("The notification schedule is unreadable and starts empty: ") + _file.string() +
               ": " + e.what();
    engine::Log::Warning(_problem);
    // Entries read before the failure are dropped too, so a half-read schedule is never used.
    _channels.clear();
    _pending.clear();
    _delivered.clear();
  }
}

void LocalNotifications::SetLaunchNotification(int id) {
  // Pending is searched before delivered, so an entry is found whether or not Initialize has
  // already moved it. One trimmed from the delivered list yields the bare notification.
  for (const auto* list : {&_pending, &_delivered})
    for (const Notification& n : *list)
      if (n.id == id) {
        _launch = n;
        return;
      }
  Notification bare;
  bare.id = id;
  _launch = bare;
}

void LocalNotifications::Initialize(const std::vector<NotificationChannel>& channels) {
  for (const NotificationChannel& c : channels) RegisterChannel(c);
  const engine::DateTime now = engine::Clock::Current().LocalNow();
  std::vector<Notification> due;
  // Due entries are taken out first and reported afterwards, and erase returns the next position,
  // so the loop advances only past entries that stay.
  for (auto it = _pending.begin(); it != _pending.end();) {
    if (it->deliveryTime.Ticks() <= now.Ticks()) {
      due.push_back(*it);
      it = _pending.erase(it);
    } else {
      ++it;
    }
  }
  for (const Notification& n : due) {
    // With a limit of 24 hours, an entry 30 hours late is expired, while one exactly 24 hours late
    // still counts as delivered.
    const double hoursLate = static_cast<double>(now.Ticks() - n.deliveryTime.Ticks()) /
                             static_cast<double>(engine::DateTime::TicksPerHour);
    Report(n, hoursLate > _expireHours);
    _delivered.push_back(n);
  }
  // The oldest entries are at the front: with 35 in the list, the first 3 go.
  if (_delivered.size() > kDeliveredKept)
    _delivered.erase(_delivered.begin(), _delivered.end() - static_cast<std::ptrdiff_t>(kDeliveredKept));
  Save();
}

void LocalNotifications::Report(const Notification& n, bool expired) {
  _queue.Post([this, n, expired] {
    // The listeners are looked up when the task runs, so one added after Initialize but before
    // then is still called. Looping over a copy lets a listener add or remove listeners without
    // breaking the loop.
    const auto listeners = expired ? _expiredListeners : _deliveredListeners;
    for (const auto& [id, listener] : listeners)
      if (listener) listener(n);
  });
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
  for (NotificationChannel& c : _channels)
    if (c.id == channel.id) {
      c = channel;
      Save();
      return;
    }
  _channels.push_back(channel);
  Save();
}

int LocalNotifications::Schedule(Notification notification, bool reschedule) {
  (void)reschedule;
  if (notification.id == 0) {
    // Generated ids skip 1000 and 2000: with _nextId at 1000, the loop rejects 1000, returns 1001
    // and leaves 1002 for the next call. A caller's own nonzero id is kept and does not move the
    // counter.
    do {
      notification.id = _nextId++;
    } while (notification.id == 1000 || notification.id == 2000);
  }
  // A notification with an id already pending replaces it, as the service does.
  _pending.erase(std::remove_if(_pending.begin(), _pending.end(),
                                [&](const Notification& n) { return n.id == notification.id; }),
                 _pending.end());
  _pending.push_back(notification);
  Save();
  return notification.id;
}

void LocalNotifications::Dismiss(int id) { _dismissed.push_back(id); }

void LocalNotifications::CancelAllScheduled() {
  _pending.clear();
  Save();
}

int LocalNotifications::AddDeliveredListener(Listener listener) {
  // Both kinds of listener draw from one counter, so an id belongs to a single map and
  // RemoveListener can erase it from both.
  const int id = _nextListener++;
  _deliveredListeners[id] = std::move(listener);
  return id;
}

int LocalNotifications::AddExpiredListener(Listener listener) {
  const int id = _nextListener++;
  _expiredListeners[id] = std::move(listener);
  return id;
}

void LocalNotifications::RemoveListener(int id) {
  _deliveredListeners.erase(id);
  _expiredListeners.erase(id);
}

void LocalNotifications::Save() const {
  // An empty path means the schedule lives in memory only.
  if (_file.empty()) return;
  nlohmann::json channels = nlohmann::json::array(), pending = nlohmann::json::array(),
                 delivered = nlohmann::json::array();
  for (const NotificationChannel& c : _channels)
    channels.push_back({{"id", c.id}, {"name", c.name}, {"description", c.description}});
  for (const Notification& n : _pending) pending.push_back(ToJson(n));
  for (const Notification& n : _delivered) delivered.push_back(ToJson(n));
  nlohmann::json document = {
      {"channels", channels}, {"pending", pending}, {"delivered", delivered}, {"nextId", _nextId}};
  std::string error, warning;
  // A failed write is only logged. The lists in memory stay as they are, and the next Save writes
  // them in full again.
  if (!engine::AtomicFile::Write(_file, document.dump(2), engine::AtomicFile::Backup::None, error, warning))
    engine::Log::Warning("The notification schedule was not written: " + _file.string() + ": " + error);
}

}  // namespace sdk
