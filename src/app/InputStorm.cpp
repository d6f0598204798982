/*
 * Feeds a headless game seeded random input and counts the broken rules it notices. BeforeFrame
 * turns the fixed step into due events and appends them to the frame's inputs; AfterFrame inspects
 * the wallet and periodically runs Check, which compares the profile with the store and walks the
 * layer stacks. Log warnings arrive through a sink and wait in a queue until the next Check.
 * Finish has to follow the last frame, or anything since the last periodic check goes unreported.
 */
#include "app/InputStorm.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <set>
#include <string_view>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/PlayerPrefManager.h"
#include "game/ui/UICanvasController.h"

namespace app {

namespace {

using Kind = PlayerInputEvent::Kind;

constexpr int kFingers = 2;
constexpr double kAimedPresses = 1.0 / 3.0;
// Log lines the storm does not count, matched by their start, each with the reason.
struct KnownLine {
  std::string_view start;
  std::string_view reason;
};
// None today: every warning and error the storm has met is a fault. (The challenge button's missing
// layer template was one, until the challenge screen was made.)
constexpr std::array<KnownLine, 0> kNotCounted{};

// Compares only the beginning of the line. A line shorter than a known start cannot match, and an
// entry with an empty start would match every line.
bool NotCounted(std::string_view line) {
  for (const KnownLine& known : kNotCounted)
    if (line.substr(0, known.start.size()) == known.start) return true;
  return false;
}

// One sum over all regions lets AfterFrame notice an upgrade by comparing it with the last frame's
// sum.
int SumOfBuildingLevels(const game::DataPlayer& record) {
  int sum = 0;
  for (const game::RegionInventory& region : record.listRegion)
    for (const game::BuildingInventory& building : region.listBuildingData) sum += building.levelBuilding;
  return sum;
}

}  // namespace

// A step of 1/60 gives 60 frames per check. A step of 4 seconds rounds 0.25 to 0, which the max
// lifts to 1, because AfterFrame divides by this value. frameTime must be above zero.
InputStorm::InputStorm(Options options)
    : _options(options),
      _random(options.seed),
      _framesPerCheck(std::max<int64_t>(1, std::llround(1.0 / options.frameTime))) {
  // The sink only queues text, since reporting a break needs a world for its time. It captures
  // this, so the destructor has to remove it before the object goes away.
  _logSink = engine::Log::AddSink([this](const engine::LogRecord& record) {
    if (record.level < engine::LogLevel::Warning || NotCounted(record.message)) return;
    _logLines.push_back(std::string(engine::LogLevelName(record.level)) + ": " + record.message);
  });
}

InputStorm::~InputStorm() { engine::Log::RemoveSink(_logSink); }

// Keeps the top 53 of 64 random bits, as many as a double holds exactly, and scales by 2^-53. The
// largest result is 1 - 2^-53, so an index made from it stays below the count.
double InputStorm::Uniform() { return static_cast<double>(_random() >> 11) * (1.0 / 9007199254740992.0); }

// Random events and the timed resume and focus events all pass through here, so the timed ones
// count towards maxEvents too.
void InputStorm::Emit(std::vector<PlayerInputEvent>& inputs, PlayerInputEvent event) {
  ++_byKind[std::string(ToString(event.kind))];
  ++_events;
  inputs.push_back(std::move(event));
}

// Interactable buttons share the same chance. With none, or when the chosen one has no
// RectTransform or canvas, `at` keeps the random point the caller put there.
void InputStorm::AimAtButton(engine::World& world, glm::vec2& at) {
  std::vector<const engine::Button*> buttons;
  for (const engine::Button* button : world.FindObjectsOfType<engine::Button>())
    if (button->IsInteractable()) buttons.push_back(button);
  if (buttons.empty()) return;
  const engine::Button* target =
      buttons[static_cast<size_t>(Uniform() * static_cast<double>(buttons.size()))];
  const engine::RectTransform* rect = target->gameObject()->GetComponent<engine::RectTransform>();
  const engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
  if (!canvas) return;
  const glm::vec2 centre(rect->localToCanvasMatrix() * glm::vec3(rect->rect().center(), 1.0f));
  at = canvas->CanvasToScreenPoint(centre);
}

void InputStorm::AddRandomEvent(engine::World& world, std::vector<PlayerInputEvent>& inputs) {
  const auto width = static_cast<float>(world.screenWidth());
  const auto height = static_cast<float>(world.screenHeight());
  const auto onScreen = [&] {
    return glm::vec2(static_cast<float>(Uniform()) * width, static_cast<float>(Uniform()) * height);
  };
  // One roll picks the kind: 55% finger, 30% joystick, 12% back key, 1.5% pause, 1.5% focus. A
  // roll of 0.90 passes 0.55 and 0.85 and lands on the back key.
  const double roll = Uniform();
  const int finger = static_cast<int>(Uniform() * kFingers);
  auto pressed = _down.find(finger);
  if (roll < 0.55) {
    // A finger: pressed if it is up; else it moves (a drag may leave the screen a little) or lifts.
    if (pressed == _down.end()) {
      glm::vec2 at = onScreen();
      // A third of the presses land on a button the player can see, to get past the first screen.
      if (Uniform() < kAimedPresses) AimAtButton(world, at);
      _down[finger] = at;
      Emit(inputs, PlayerInputEvent::Pointer(Kind::PointerDown, at, finger));
    } else if (Uniform() < 0.5) {
      // Each axis moves by up to 15% of the screen. At a width of 1000, a finger at 1050 moved by
      // 120 would reach 1170 and is held at 1100.
      const glm::vec2 step(static_cast<float>(Uniform() - 0.5) * width * 0.3f,
                           static_cast<float>(Uniform() - 0.5) * height * 0.3f);
      pressed->second = glm::clamp(pressed->second + step, glm::vec2(-0.1f * width, -0.1f * height),
                                   glm::vec2(1.1f * width, 1.1f * height));
      Emit(inputs, PlayerInputEvent::Pointer(Kind::PointerMove, pressed->second, finger));
    } else {
      // Copied first, because erase invalidates the iterator.
      const glm::vec2 at = pressed->second;
      _down.erase(pressed);
      Emit(inputs, PlayerInputEvent::Pointer(Kind::PointerUp, at, finger));
    }
  } else if (roll < 0.85) {
    // The joystick: anywhere in its square, now and then let go.
    const glm::vec2 value = Uniform() < 0.15 ? glm::vec2(0.0f)
                                             : glm::vec2(static_cast<float>(Uniform() * 2.0 - 1.0),
                                                         static_cast<float>(Uniform() * 2.0 - 1.0));
    Emit(inputs, PlayerInputEvent::Stick(value));
  } else if (roll < 0.97) {
    Emit(inputs, PlayerInputEvent::Back());
  } else if (roll < 0.985) {
    // While already paused, this roll uses up a due event without sending or counting one, and the
    // running countdown is left alone.
    if (_pausedFrames == 0) {
      // Truncation gives 0 to 29, so the pause lasts 1 to 30 frames; 0 is kept to mean "not
      // paused".
      _pausedFrames = 1 + static_cast<int>(Uniform() * 30);
      Emit(inputs, PlayerInputEvent::Pause(true));
    }
  } else if (_unfocusedFrames == 0) {
    _unfocusedFrames = 1 + static_cast<int>(Uniform() * 30);
    Emit(inputs, PlayerInputEvent::Focus(false));
  }
}

// Countdowns run first, so an absence of 1 frame ends at the start of the next frame's inputs,
// ahead of new random events. They ignore Done(), so the application still comes back if frames
// continue past the limit.
void InputStorm::BeforeFrame(engine::World& world, int64_t frame, std::vector<PlayerInputEvent>& inputs) {
  (void)frame;
  // The application comes back after a short absence, as a player switching apps would.
  if (_pausedFrames > 0 && --_pausedFrames == 0) Emit(inputs, PlayerInputEvent::Pause(false));
  if (_unfocusedFrames > 0 && --_unfocusedFrames == 0) Emit(inputs, PlayerInputEvent::Focus(true));
  // At 140 events a second and a step of 1/60 this adds about 2.33. Whole events are sent and the
  // fraction carries over, so three frames give about 7.
  _owed += _options.eventsPerSecond * _options.frameTime;
  while (_owed >= 1.0 && !Done()) {
    _owed -= 1.0;
    AddRandomEvent(world, inputs);
  }
}

void InputStorm::AfterFrame(engine::World& world, int64_t frame, const std::vector<PlayerInputEvent>& inputs,
                            const std::vector<bool>& applied) {
  (void)inputs;
  (void)applied;
  const game::DataManager* data = game::DataManager::Instance();
  const game::UserProfileController* profile = data ? data->userProfile.Get() : nullptr;
  if (profile) {
    // Purchases are looked at every frame: one that left the wallet short was not affordable.
    const game::DataPlayer& record = profile->dataPlayer;
    const size_t owned = record.listAllItemContain.size();
    const int levels = SumOfBuildingLevels(record);
    // Growth since the last frame counts as a purchase. Without _haveLast, everything a loaded
    // profile already owns would look newly bought.
    const bool bought = _haveLast && (owned > _lastOwned || levels > _lastBuildingLevels);
    // Each entry is reported when it goes below zero, not again while it stays there.
    _negative.resize(record.listCurrency.size() + 1, false);
    for (size_t i = 0; i <= record.listCurrency.size(); ++i) {
      // The index one past the currencies stands for the diamonds, hence the extra slot in
      // _negative.
      const bool diamonds = i == record.listCurrency.size();
      const int amount = diamonds ? record.diamond : record.listCurrency[i];
      const bool negative = amount < 0;
      // If currency 0 drops from 50 to -10 in a frame that adds an item, one "bought without
      // affording it" break is made. At -20 in the next frame nothing is added; after a return to
      // 0 it can report again.
      if (negative && !_negative[i]) {
        const std::string what = diamonds ? std::string("diamonds") : "currency " + std::to_string(i);
        Broke(world, std::string(bought ? "bought without affording it: " : "wallet below zero: ") + what +
                         " at " + std::to_string(amount));
      }
      _negative[i] = negative;
    }
    _lastOwned = owned;
    _lastBuildingLevels = levels;
    _haveLast = true;
  }
  // Every second of the run's own clock (game time may be slowed or stopped by the game).
  if ((frame + 1) % _framesPerCheck == 0) Check(world);
}

// A negative limit leaves the run open-ended; a limit of 0 is reached before the first event.
bool InputStorm::Done() const { return _options.maxEvents >= 0 && _events >= _options.maxEvents; }

void InputStorm::Finish(engine::World& world) { Check(world); }

void InputStorm::Broke(const engine::World& world, std::string what) {
  ++_breakCount;
  if (_firstBreaks.size() < kKeptBreaks) _firstBreaks.push_back({std::move(what), world.time().time});
}

// A mismatch is reported again at each check while it lasts, unlike the wallet test, so one
// lasting fault can add many breaks.
void InputStorm::Check(engine::World& world) {
  ++_checks;
  std::vector<std::string> lines;
  // Swapping empties the queue, so each line is reported once and the vector being walked cannot
  // grow.
  lines.swap(_logLines);
  for (std::string& line : lines) Broke(world, "log: " + line);

  const game::DataManager* data = game::DataManager::Instance();
  const game::UserProfileController* profile = data ? data->userProfile.Get() : nullptr;
  if (profile && profile->isInit) {
    // What a reload would read (a missing key reads as 0, as the profile loads it).
    using game::PlayerPrefManager;
    const game::DataPlayer& record = profile->dataPlayer;
    for (size_t i = 0; i < record.listCurrency.size(); ++i) {
      const int stored = PlayerPrefManager::GetQuantityCurrency(static_cast<int>(i), 0);
      if (stored != record.listCurrency[i])
        Broke(world, "store and record differ: currency " + std::to_string(i) + " stored " +
                         std::to_string(stored) + ", held " + std::to_string(record.listCurrency[i]));
    }
    const int diamonds = PlayerPrefManager::GetDataUserSimple(game::USER_DATA_BASIC::DIAMOND, 0);
    if (diamonds != record.diamond)
      Broke(world, "store and record differ: diamonds stored " + std::to_string(diamonds) + ", held " +
                       std::to_string(record.diamond));
    // Goes one way only: items held but not stored are reported, while items stored but not held
    // are not looked for.
    for (int id : record.listAllItemContain)
      if (!PlayerPrefManager::GetStateOwnedItem(id))
        Broke(world, "store and record differ: item " + std::to_string(id) + " owned but not stored");
    if (const game::RegionInventory* region = record.GetCurrentRegion()) {
      for (const game::BuildingInventory& building : region->listBuildingData) {
        const int stored = PlayerPrefManager::GetLevelBuildingOfRegion(region->id, building.idBuilding);
        if (stored != building.levelBuilding)
          Broke(world, "store and record differ: building " + std::to_string(building.idBuilding) +
                           " stored " + std::to_string(stored) + ", held " +
                           std::to_string(building.levelBuilding));
      }
    }
  }

  if (const game::UICanvasController* layers = game::UICanvasController::Instance()) {
    // Shared by all bands, so a layer listed in two different bands is caught as well.
    std::set<const game::AbsUICanvas*> shown;
    for (const auto& [band, stack] : layers->layersDict) {
      const std::string name = "band " + std::to_string(static_cast<int>(band));
      // `below` is the sorting order of the last layer that had a canvas, and `first` keeps the
      // lowest one from being compared with the initial 0. Orders 10, 12, 12 give one break, at
      // the third, since equal orders count.
      int below = 0;
      bool first = true;
      for (size_t i = 0; i < stack.size(); ++i) {
        const game::AbsUICanvas* layer = stack[i].Get();
        const std::string where = name + " entry " + std::to_string(i);
        // Skips the insert below, so null stays out of `shown` and an empty cached reference
        // cannot match it later.
        if (!layer) {
          Broke(world, "layer stack: " + where + " is a destroyed layer");
          continue;
        }
        if (!shown.insert(layer).second) Broke(world, "layer stack: " + where + " is shown twice");
        if (layer->position != band) Broke(world, "layer stack: " + where + " belongs to another band");
        // A layer may hide the one below it while it is shown; the top one must be active.
        if (i + 1 == stack.size() && !layer->gameObject()->activeSelf())
          Broke(world, "layer stack: " + where + " is the top of its band but inactive");
        if (const engine::Canvas* canvas = layer->canvas.Get()) {
          if (!first && canvas->sortingOrder <= below)
            Broke(world, "layer stack: " + where + " is not drawn above the layer below it");
          below = canvas->sortingOrder;
          first = false;
        }
      }
    }
    for (const auto& [key, cached] : layers->layerCachesDict) {
      for (const auto& ref : cached) {
        if (shown.count(ref.Get()) > 0)
          Broke(world, "layer stack: a layer of key " + std::to_string(static_cast<int>(key)) +
                           " is shown and cached at once");
      }
    }
  }
}

std::string InputStorm::Summary() const {
  // The fixed text takes 48 characters and three 64-bit numbers at most 20 each, 108 in all, so
  // the line fits with its terminator.
  char line[160];
  std::snprintf(line, sizeof line, "input storm: %lld events, %lld checks, %lld invariant breaks",
                static_cast<long long>(_events), static_cast<long long>(_checks),
                static_cast<long long>(_breakCount));
  return line;
}

}  // namespace app
