#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/PlayerInput.h"
#include "app/autoplay/AutoplayReport.h"

namespace engine {
class Button;
class GameObject;
class World;
}  // namespace engine

namespace game {
class BaseBuilding;
}

namespace app {

// The autoplay bot: plays the game headless through the player's own inputs only (stick values,
// taps on buttons by their path, the back key). It looks at what a player sees — positions of the
// visible zombies, drops and buildings, the HUD's counters and hearts, the construction labels,
// the boards and which of their buttons are shown and usable — and never calls game logic.
//
// What it does, in order of urgency: agrees to the terms, revives (the ad first, else declines),
// answers an open board (upgrades what it can pay, trades when it wants coins, takes the booster
// offered), taps a booster slot on the HUD, heals at the home base when hurt; otherwise it picks
// the cheapest thing to build or upgrade, hunts zombies of the currency that still lacks, walks
// over the drops, banks a full pack at a shelter and pours into the construction site.
class AutoplayBot : public HeadlessDriver {
 public:
  struct Options {
    double minutes = 10.0;      // stop after this much game time
    double sampleSeconds = 10;  // the report's timeline step
    double thinkSeconds = 0.1;  // how often the bot looks again
    bool trace = false;         // print each new goal to stderr
    // Written every checkpointSeconds of game time as well as at the end, so that a long run cut
    // short still leaves its report (empty: none).
    std::filesystem::path checkpointDir;
    double checkpointSeconds = 600.0;
    uint64_t seed = 0;
  };
  explicit AutoplayBot(Options options);

  void BeforeFrame(engine::World& world, int64_t frame, std::vector<PlayerInputEvent>& inputs) override;
  void AfterFrame(engine::World& world, int64_t frame, const std::vector<PlayerInputEvent>& inputs,
                  const std::vector<bool>& applied) override;
  bool Done() const override { return _done; }
  void Finish(engine::World& world) override;

  const AutoplayReport& report() const { return _report; }

 private:
  // What the bot heads for.
  struct Goal {
    enum class Kind { None, Hunt, Pour, Bank, Board, Trade, Heal, Drops, Leave } kind = Kind::None;
    glm::vec3 point{0.0f};
    int building = 0;  // for Pour / Bank / Board / Trade / Heal / Leave
    float stopWithin = 0.3f;
    std::string why;
  };

  void Observe(engine::World& world);
  bool AnswerScreens(engine::World& world, std::vector<PlayerInputEvent>& inputs);
  Goal Choose(engine::World& world);
  void Steer(engine::World& world, const Goal& goal, std::vector<PlayerInputEvent>& inputs);
  void Tap(const engine::GameObject* go, std::vector<PlayerInputEvent>& inputs, bool ad = false);
  bool Tappable(const engine::Button* b) const;
  std::vector<glm::vec3> Route(engine::World& world, const glm::vec3& from, const glm::vec3& to) const;
  int IslandOf(engine::World& world, const glm::vec3& p) const;

  Options _options;
  AutoplayReport _report;
  bool _done = false;
  double _now = 0.0;  // the session's unscaled time: the revive screen stops game time
  double _nextThink = 0.0;
  double _nextSample = 0.0;
  double _nextCheckpoint = 0.0;
  glm::vec2 _stick{0.0f};
  Goal _goal;
  // Stuck detection: where the player was when last checked, and a side step in progress.
  glm::vec3 _lastPos{0.0f};
  double _lastMoveCheck = 0.0;
  double _sidestepUntil = 0.0;
  glm::vec2 _sidestep{0.0f};
  int _stuckCount = 0;
  // A building whose board was just answered: left alone until the player has walked out.
  int _leaving = 0;
  double _leaveUntil = 0.0;
  // Screens answered, to wait a moment for a tap to take effect.
  double _screenCooldown = 0.0;
  bool _wasDead = false;
  // Coins a trade gave per unit, learned from the trader's board (1 until seen).
  std::map<int, double> _rate;
  // The cheapest row of the upgrade shop's board when last seen (-1: not seen since built or bought).
  int _shopCost = -1;
  bool _shopSeen = false;
  double _nextBoosterTap = 0.0;
  double _nextChallengeTap = 0.0;
  // Since when the player stands in the goal's building without anything happening.
  double _insideSince = -1.0;
  // Healing that makes no progress inside the home base is given up for a while.
  int _lastHealth = -1;
  double _healProgressAt = 0.0;
  double _noHealUntil = 0.0;
  // Since when the current building goal is held: one held too long is left alone for a while.
  double _goalSince = 0.0;
  // Walking out of the same building again and again is a loop (a board on the way to the goal, a
  // site that takes nothing): both are left alone for a while.
  int _loopBuilding = 0;
  int _loopCount = 0;
  double _loopSince = 0.0;
  std::map<int, double> _blockedUntil;
  std::string _plan;  // the last target and what it lacks, for the trace
};

}  // namespace app
