/*
 * Plays the game unattended by reading the world and queueing the taps, back presses and stick
 * moves a player would make. BeforeFrame drives it on a think timer: Observe records figures for
 * the report, AnswerScreens deals with an open popup or board, and when nothing needs an answer
 * Choose picks a goal and Steer pushes the stick towards it. The steps talk through shared state,
 * mainly the current goal, the building to walk out of and the buildings barred for a while, so
 * their order matters. Finish is for the end of the run and adds a last sample to the report.
 */
#include "app/autoplay/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestDriver.h"
#include "game/boosters/UIBoosterItem.h"
#include "game/boosters/UI_WatchAdsForBooster.h"
#include "game/characters/CharacterCollectPack.h"
#include "game/characters/CharacterMovementController.h"
#include "game/characters/Health.h"
#include "game/characters/ItemDrop.h"
#include "game/characters/Player.h"
#include "game/characters/ZombieResource.h"
#include "game/features/challenges/UI_Challenge.h"
#include "game/features/tutorial/UI_TutorialPopUp.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/UserProfileController.h"
#include "game/screens/ButtonChallenge.h"
#include "game/screens/UI_InGame.h"
#include "game/screens/UI_Revive.h"
#include "game/screens/UI_TermOfUse.h"
#include "game/screens/boards/UI_MainBuildingUpgrade.h"
#include "game/screens/boards/UI_SurvivorHut.h"
#include "game/screens/boards/UI_Trader.h"
#include "game/screens/boards/UI_UpgradeShop.h"
#include "game/ui/UICanvasController.h"
#include "game/ui/UICanvasKey.h"
#include "game/world/BaseBuilding.h"
#include "game/world/ExchangeBuilding.h"
#include "game/world/GameManager.h"
#include "game/world/IslandManager.h"
#include "game/world/MainBuilding.h"
#include "game/world/RegionData.h"
#include "game/world/RegionManager.h"
#include "game/world/ShelterBuilding.h"
#include "game/world/StatueBuilding.h"
#include "game/world/UpgradeShopBuilding.h"

namespace app {
namespace {

using game::CURRENCY_TYPE;
using Board = game::UI_InGame::BoardIndex;

// How the bot moves and waits; tuning of the player, not of the game.
constexpr float kZombieReach = 1.0f;     // stop this close to a zombie: the pan does the rest
constexpr float kDropReach = 5.0f;       // drops nearer than this are walked over
constexpr float kWaypointReach = 1.2f;   // a waypoint counts as reached this close
constexpr float kIslandHop = 40.0f;      // what one bridge adds to a zombie's distance
constexpr float kBridgeEntry = 10.5f;    // from an island's centre to the foot of its bridge
constexpr double kStuckCheck = 0.5;      // seconds between stuck checks
constexpr float kStuckDistance = 0.15f;  // moved less than this while pushing: stuck
constexpr double kSidestepSeconds = 0.6;
constexpr double kLeaveSeconds = 4.0;     // a building just answered is left alone this long
constexpr double kBoosterTapGap = 3.0;    // seconds between taps on booster slots
constexpr double kChallengeTapGap = 5.0;  // seconds between taps on the trophy button
constexpr float kHealBelow = 0.35f;       // share of the hearts below which the bot heals
// Steer also uses a quarter of this, 2.5 s, as the limit for a visit where nothing is filling or
// in flight.
constexpr double kFillWait = 10.0;        // longest wait inside a site for a fill
constexpr double kHealStall = 4.0;        // inside the home base without healing this long: give up
constexpr double kHealPause = 30.0;       // ... and do not try to heal again for this long
constexpr double kGoalPatience = 120.0;   // a building goal held this long is dropped ...
constexpr double kGoalPause = 30.0;       // ... and its building left alone this long
constexpr double kTradePacks = 2.0;       // a big coin price is traded for in parts: two packs ...
constexpr int kTradeParts = 4;            // ... or a quarter of the price, whichever is more
constexpr int kLoopLeaves = 4;            // walking out of one building this often ...
constexpr double kLoopWindow = 30.0;      // ... within this many seconds is a loop
constexpr double kLoopPause = 60.0;       // its buildings are left alone this long

// Walks up the parents and puts each name in front, so the result reads from the root down, with
// slashes between. Siblings that share a name get the same path.
std::string PathOf(const engine::GameObject* go) {
  std::string path = go->name();
  for (const engine::Transform* t = go->transform()->parent(); t; t = t->parent())
    path = t->gameObject()->name() + "/" + path;
  return path;
}

// Distance on the ground plane: height is dropped, so a target above or below the player does not
// look farther away.
float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// A null object counts as not shown, so callers can pass an optional reference's object straight
// in.
bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }

// The first whole number in a text ("1 234" reads 1234; none reads -1).
int NumberIn(const std::string& text) {
  int value = -1;
  for (char c : text) {
    // Spaces and commas after the first digit are skipped as digit grouping; another character
    // ends the number. "Cost 1,250/3" goes 1, 12, 125, 1250 and stops at the slash. While value is
    // still -1, leading text is passed over.
    if (c >= '0' && c <= '9') {
      value = (value < 0 ? 0 : value * 10) + (c - '0');
    } else if (value >= 0 && c != ' ' && c != ',') {
      break;
    }
  }
  return value;
}

// Gives null unless the HUD has a board at that index, it is a T, and it is both flagged as
// showing and active in the scene. Callers need no further check before reading the board.
template <class T>
T* ShownBoard(game::UI_InGame* hud, Board index) {
  if (!hud) return nullptr;
  auto* board = dynamic_cast<T*>(hud->GetBoard(index));
  return board && board->isShowing && Shown(board->gameObject()) ? board : nullptr;
}

}  // namespace

AutoplayBot::AutoplayBot(Options options) : _options(std::move(options)) {
  _report.seed = _options.seed;
  _report.minutes = _options.minutes;
  _report.sampleSeconds = _options.sampleSeconds;
  // The first checkpoint is due one full interval into the run, not at time zero.
  _nextCheckpoint = _options.checkpointSeconds;
}

bool AutoplayBot::Tappable(const engine::Button* b) const {
  return b && Shown(b->gameObject()) && b->IsInteractable();
}

// Queues a tap by path and holds back further answers and moves for one think interval, so the
// screen can react before it is read again. A caller that wants another cooldown must set it after
// this call, which overwrites it. With ad set, the request is counted, whether or not an ad then
// plays.
void AutoplayBot::Tap(const engine::GameObject* go, std::vector<PlayerInputEvent>& inputs, bool ad) {
  inputs.push_back(PlayerInputEvent::Tap(PathOf(go)));
  if (ad) ++_report.adsAsked;
  _screenCooldown = _now + _options.thinkSeconds;
}

// Picks the island whose centre is nearest on the ground, so a point on a bridge belongs to the
// closer end. Gives -1 without a region manager or without islands; on a tie the lower index
// stays.
int AutoplayBot::IslandOf(engine::World& world, const glm::vec3& p) const {
  (void)world;
  const game::RegionManager* region = game::RegionManager::Instance();
  if (!region) return -1;
  int best = -1;
  float bestDistance = std::numeric_limits<float>::max();
  for (size_t i = 0; i < region->listIslandManager.size(); ++i) {
    const game::IslandManager* island = region->listIslandManager[i].Get();
    // Empty entries are skipped but still use up an index, so the result can be used directly on
    // listIslandManager.
    if (!island) continue;
    const float d = Flat(island->transform()->position(), p);
    if (d < bestDistance) best = static_cast<int>(i), bestDistance = d;
  }
  return best;
}

// Islands are joined in a chain (island N is reached over islands 0 ... N-1): over each bridge on
// the way, the foot of the bridge on this side, then on the far side; then the point itself.
std::vector<glm::vec3> AutoplayBot::Route(engine::World& world, const glm::vec3& from,
                                          const glm::vec3& to) const {
  std::vector<glm::vec3> points;
  const game::RegionManager* region = game::RegionManager::Instance();
  const int a = IslandOf(world, from);
  const int b = IslandOf(world, to);
  if (region && a >= 0 && b >= 0 && a != b) {
    // Walks the chain one island at a time in either direction. From island 0 to island 2 it
    // handles 0 to 1 and then 1 to 2, adding four bridge points.
    const int step = b > a ? 1 : -1;
    for (int i = a; i != b; i += step) {
      const glm::vec3 ci = region->listIslandManager[i]->transform()->position();
      const glm::vec3 cj = region->listIslandManager[i + step]->transform()->position();
      glm::vec3 dir = cj - ci;
      dir.y = 0.0f;
      dir = glm::normalize(dir);
      // With centres at x = 0 and x = 40, the two feet lie at x = 10.5 and x = 29.5: each is
      // kBridgeEntry from its own centre, on the line between them.
      points.push_back(ci + dir * kBridgeEntry);
      points.push_back(cj - dir * kBridgeEntry);
    }
  }
  points.push_back(to);
  // Skip the bridge feet already behind: the first point nearer to the next one than we are.
  while (points.size() > 1 &&
         (Flat(points[0], from) < kWaypointReach || Flat(points[1], from) < Flat(points[1], points[0])))
    points.erase(points.begin());
  // The trimming loop stops at one point, so the destination is still there even when every bridge
  // is behind. Steer relies on this when it takes the front of the list.
  return points;
}

// Called for each frame, but it thinks at most once per thinkSeconds and queues nothing in
// between. Once the run's minutes are used up it only sets _done.
void AutoplayBot::BeforeFrame(engine::World& world, int64_t frame, std::vector<PlayerInputEvent>& inputs) {
  (void)frame;
  // The bot's timers are all compared with this value, so it is refreshed before anything else is
  // decided.
  _now = world.time().unscaledTime;
  if (_now >= _options.minutes * 60.0) {
    _done = true;
    return;
  }
  if (_now < _nextThink) return;
  _nextThink = _now + _options.thinkSeconds;
  // Runs before the cooldown check, so deaths are still counted and samples still taken while a
  // tap is settling.
  Observe(world);
  if (_now < _screenCooldown) return;
  if (AnswerScreens(world, inputs)) {
    // Answering a screen skips Steer, so the stick has to be released here; otherwise the last
    // push would stay in force while the board is handled.
    if (_stick != glm::vec2(0.0f)) {
      _stick = glm::vec2(0.0f);
      inputs.push_back(PlayerInputEvent::Stick(_stick));
    }
    return;
  }
  Goal next = Choose(world);
  // Only kind and building are compared. Hunting one zombie after another is therefore the same
  // goal, although its point changes.
  const bool same = next.kind == _goal.kind && next.building == _goal.building;
  if (!same) _goalSince = _now;
  // A building goal that has lasted over 120 s is barred through _leaving, and Choose runs again
  // with the bar in place. Heal is exempt because Choose has its own give-up timer for it.
  if (same && next.building && next.kind != Goal::Kind::Heal && _now - _goalSince > kGoalPatience) {
    _leaving = next.building;
    _leaveUntil = _now + kGoalPause;
    next = Choose(world);
    _goalSince = _now;
  }
  if (_options.trace && (!same || next.why != _goal.why))
    std::fprintf(stderr, "autoplay %.1f: %s (building %d; %s)\n", _now, next.why.c_str(), next.building,
                 _plan.c_str());
  _goal = next;
  Steer(world, _goal, inputs);
}

void AutoplayBot::AfterFrame(engine::World& world, int64_t frame, const std::vector<PlayerInputEvent>& inputs,
                             const std::vector<bool>& applied) {
  (void)world;
  (void)frame;
  (void)inputs;
  (void)applied;
}

void AutoplayBot::Finish(engine::World& world) {
  _now = world.time().unscaledTime;
  // Makes a sample due at once, so the report ends with the final state instead of one up to
  // sampleSeconds old. Observe still takes none if there is no player or the region is not loaded.
  _nextSample = 0.0;
  Observe(world);
  _report.endTime = _now;
}

// Works at two rates: deaths are checked on each call, while the full sample waits for
// sampleSeconds. Returning early for a missing player or an unloaded region leaves the sample time
// alone, so the first sample comes as soon as both are there.
void AutoplayBot::Observe(engine::World& world) {
  game::GameManager* gm = game::GameManager::Instance();
  game::Player* player = gm ? gm->character.Get() : nullptr;
  if (!player || !gm->isRegionLoaded()) return;
  const bool dead = !player->gameObject()->activeSelf();
  // Counts the change from up to down, so a player who lies dead for many think steps adds one
  // death.
  if (dead && !_wasDead) ++_report.deaths;
  _wasDead = dead;
  if (_now < _nextSample) return;
  _nextSample = _now + _options.sampleSeconds;

  AutoplayReport::Sample s;
  s.t = _now;
  game::UserProfileController* profile = game::DataManager::Instance()->userProfile.Get();
  const game::CharacterCollectPack* pack = player->backPack();
  for (CURRENCY_TYPE c : game::kAllCurrencyTypes) {
    if (profile) s.wallet[game::ToString(c)] = profile->GetCurrency(c);
    if (pack) s.backpack[game::ToString(c)] = pack->CarriedAmount(c);
  }
  if (pack) s.backpackSlots = pack->CounterMaxSlot, s.backpackMax = pack->maxSlot;
  for (game::BaseBuilding* b : world.FindObjectsOfType<game::BaseBuilding>(true)) {
    if (!b->IsShowing) continue;
    s.buildings[b->id] = b->level;
    if (dynamic_cast<game::StatueBuilding*>(b)) _report.statueId = b->id;
  }
  if (const game::RegionManager* region = game::RegionManager::Instance()) {
    _report.islandCount = static_cast<int>(region->listIslandManager.size());
    for (const auto& island : region->listIslandManager)
      if (island && island->gameObject()->activeSelf()) ++s.islandsOpen;
    // The names are copied once, on the first sample for which the region data is available.
    if (_report.buildingNames.empty() && region->GetRegionData())
      for (const auto& data : region->GetRegionData()->BuildingDatas)
        _report.buildingNames[data.id] = data.nameBuilding;
  }
  s.deaths = _report.deaths;
  s.boosters = _report.boosters;
  s.adsAsked = _report.adsAsked;
  _report.Add(s);
  // Reached only when a sample is taken, so checkpoints cannot come more often than samples. The
  // end time is set first so that the partial report covers the run so far; a failed write is
  // printed and the run goes on.
  if (!_options.checkpointDir.empty() && _now >= _nextCheckpoint) {
    _nextCheckpoint = _now + _options.checkpointSeconds;
    _report.endTime = _now;
    std::string error;
    if (!WriteReport(_report, _options.checkpointDir, error))
      std::fprintf(stderr, "autoplay: %s\n", error.c_str());
  }
}

// Returns true when this think step is used up, either by an answer or by waiting, and BeforeFrame
// then skips Choose and Steer. The order of the checks is their priority: popups that cover the
// game, then the boards of buildings, then the trophy and the booster slots. One screen is dealt
// with per call.
bool AutoplayBot::AnswerScreens(engine::World& world, std::vector<PlayerInputEvent>& inputs) {
  game::UICanvasController* layers = game::UICanvasController::Instance();
  if (layers) {
    // A tutorial highlight holds the game until its spot is tapped: tap where it points.
    if (auto* tutorial = dynamic_cast<game::UI_TutorialPopUp*>(layers->GetLayer(game::UICanvasKey::TUTORIAL));
        tutorial && Shown(tutorial->gameObject()) && tutorial->contentPanel &&
        Shown(tutorial->contentPanel.Get()) && tutorial->btnClickTut) {
      glm::vec2 spot;
      // The spot is pressed as a pointer position on the screen, not tapped by path. If its centre
      // cannot be found, the checks below get their turn.
      if (engine::ui::ScreenCenterOf(world, PathOf(tutorial->btnClickTut->gameObject()), spot)) {
        inputs.push_back(PlayerInputEvent::Pointer(PlayerInputEvent::Kind::PointerDown, spot));
        inputs.push_back(PlayerInputEvent::Pointer(PlayerInputEvent::Kind::PointerUp, spot));
        _screenCooldown = _now + 0.3;
        return true;
      }
    }
    if (auto* terms = layers->GetLayer<game::UI_TermOfUse>(); terms && Shown(terms->gameObject())) {
      inputs.push_back(PlayerInputEvent::Tap(PathOf(terms->gameObject()) + "/Window/ButtonAgree"));
      _screenCooldown = _now + 0.5;
      return true;
    }
    // Asks for the ad first and declines only when that button is not usable. With neither usable
    // it still returns true, so the bot waits on this screen.
    if (auto* revive = layers->GetLayer<game::UI_Revive>(); revive && Shown(revive->gameObject())) {
      if (Tappable(revive->btnWatchAds.Get()))
        Tap(revive->btnWatchAds->gameObject(), inputs, true);
      else if (Tappable(revive->btnNoThanks.Get()))
        Tap(revive->btnNoThanks->gameObject(), inputs);
      return true;
    }
    // The challenge screen: claim a reward that is ready, else close it.
    if (auto* challenges = layers->GetLayer<game::UI_Challenge>();
        challenges && Shown(challenges->gameObject())) {
      if (Tappable(challenges->btnClaim.Get())) {
        Tap(challenges->btnClaim->gameObject(), inputs);
        ++_report.challenges;
      } else {
        inputs.push_back(PlayerInputEvent::Back());
      }
      // Set after Tap on purpose, since Tap writes its own cooldown; the Back branch has set none.
      _screenCooldown = _now + 0.5;
      return true;
    }
    // The not-enough popup, and the message popup ("Oops!" when no ad is ready): close them.
    for (game::UICanvasKey key : {game::UICanvasKey::NOT_ENOUGH_CURRENCY, game::UICanvasKey::POPUP}) {
      auto* popup = layers->GetLayer(key);
      if (!popup || !Shown(popup->gameObject())) continue;
      inputs.push_back(PlayerInputEvent::Back());
      _screenCooldown = _now + 0.3;
      return true;
    }
  }
  game::GameManager* gm = game::GameManager::Instance();
  game::Player* player = gm ? gm->character.Get() : nullptr;
  if (!player || !player->gameObject()->activeSelf()) return true;  // down: wait for the revive screen

  auto* hud = world.FindObjectOfType<game::UI_InGame>();
  // A board belongs to the building the player stands in (which need not be the goal's).
  int inside = 0;
  // Stays 0 when no building reports the player as its current character.
  for (const game::BaseBuilding* b : world.FindObjectsOfType<game::BaseBuilding>())
    if (b->currentCharacter.Get() == player->gameObject()) inside = b->id;
  // Passing through another building's box on the way: the board is closed and the walk goes on
  // (turning back out of it would walk into it again).
  const auto leave = [&](int fallback) {
    // With the goal at building 5 and the board of building 3 opening on the way, inside is 3 and
    // nothing is marked, so the walk to 5 continues. The fallback id serves when no building
    // reports the player inside.
    if (inside && inside != _goal.building) return;
    _leaving = inside ? inside : fallback;
    _leaveUntil = _now + kLeaveSeconds;
  };
  if (auto* board = ShownBoard<game::UI_MainBuildingUpgrade>(hud, Board::MAIN_UPGRADE)) {
    if (_options.trace)
      std::fprintf(stderr, "autoplay %.1f: home board, upgrade %s\n", _now,
                   !board->btnUpgrade                        ? "missing"
                   : !Shown(board->btnUpgrade->gameObject()) ? "hidden"
                   : board->btnUpgrade->IsInteractable()     ? "usable"
                                                             : "not usable");
    // The board stays open after an upgrade tap, as far as the bot is concerned: if it is still
    // shown and usable at the next think step, it taps again, and closes it only when the button
    // is no longer usable.
    if (Tappable(board->btnUpgrade.Get())) {
      Tap(board->btnUpgrade->gameObject(), inputs);
    } else {
      Tap(board->btnClose->gameObject(), inputs);
      if (_goal.kind != Goal::Kind::Heal) leave(1);  // staying in to heal otherwise
    }
    return true;
  }
  if (auto* board = ShownBoard<game::UI_SurvivorHut>(hud, Board::SHELTER_UPGRADE)) {
    if (Tappable(board->btnUpgrade.Get())) {
      Tap(board->btnUpgrade->gameObject(), inputs);
    } else if (Tappable(board->btnWatchAds.Get())) {
      Tap(board->btnWatchAds->gameObject(), inputs, true);
    } else {
      Tap(board->btnClose->gameObject(), inputs);
      leave(_goal.building);
    }
    return true;
  }
  if (auto* board = ShownBoard<game::UI_UpgradeShop>(hud, Board::UPGRADE_SHOP)) {
    for (const game::UpgradeShopRow* row : {&board->rowLoot, &board->rowSpeed}) {
      if (row->txtCost) {
        const int cost = NumberIn(row->txtCost->text);
        // Keeps the lowest price seen since the last purchase, which Choose compares with the
        // wallet. Prices of 300 and 200 leave 200; a text without digits reads -1 and is ignored.
        if (cost > 0) _shopCost = _shopCost < 0 ? cost : std::min(_shopCost, cost);
      }
      if (Tappable(row->button.Get())) {
        // A row showing its free marker is counted as an ad request. The return means one purchase
        // per think step, so the next row is judged on a fresh reading.
        Tap(row->button->gameObject(), inputs, Shown(row->objFree.Get()));
        _shopCost = -1;  // read again after the purchase
        return true;
      }
    }
    Tap(board->btnClose->gameObject(), inputs);
    leave(_goal.building);
    return true;
  }
  if (auto* board = ShownBoard<game::UI_Trader>(hud, Board::TRADER)) {
    const int held = board->txtHeld ? NumberIn(board->txtHeld->text) : -1;
    const int got = board->txtGet ? NumberIn(board->txtGet->text) : -1;
    // Coins per unit of the currency handed in: 200 held for 50 coins stores 0.25. Requiring held
    // above zero prevents a division by zero, and the rate is kept per building because Choose
    // compares traders by it.
    if (held > 0 && got >= 0 && inside) _rate[inside] = static_cast<double>(got) / held;
    // Trades only on the board the goal was after. A trader merely passed through gets its board
    // closed, so its currency is not spent by accident.
    const bool trading = _goal.kind == Goal::Kind::Trade && (!inside || inside == _goal.building);
    if (trading && Tappable(board->btnWatchVideo.Get())) {
      Tap(board->btnWatchVideo->gameObject(), inputs, true);
      // Dropping the goal's kind makes one visit one trade. If the board is still open at the next
      // think step, trading is false, so it is closed; the building id is kept, so leave() still
      // marks this trader.
      _goal.kind = Goal::Kind::None;
    } else if (trading && Tappable(board->btnTrade.Get())) {
      Tap(board->btnTrade->gameObject(), inputs);
      _goal.kind = Goal::Kind::None;
    } else {
      Tap(board->btnClose->gameObject(), inputs);
      leave(_goal.building);
    }
    return true;
  }
  if (auto* board = ShownBoard<game::UI_WatchAdsForBooster>(hud, Board::WATCH_ADS_FOR_BOOSTER)) {
    if (Tappable(board->btnOnclick.Get())) {
      Tap(board->btnOnclick->gameObject(), inputs, true);
      ++_report.boosters;
    } else {
      inputs.push_back(PlayerInputEvent::Back());
    }
    return true;
  }
  // The trophy's dot: a challenge is complete, open its screen.
  if (hud && _now >= _nextChallengeTap) {
    const game::ButtonChallenge* trophy = hud->btnChallengeNotify.Get();
    if (trophy && trophy->IsNotifyShown() && Tappable(trophy->btnOnClick.Get())) {
      _nextChallengeTap = _now + kChallengeTapGap;
      Tap(trophy->btnOnClick->gameObject(), inputs);
      return true;
    }
  }
  if (hud && _now >= _nextBoosterTap) {
    for (const auto& ref : hud->listAllBoosterOnIsland) {
      const game::UIBoosterItem* slot = ref.Get();
      if (!slot || !Shown(slot->gameObject())) continue;
      // Each tap ends the think step with the stick released, so the gap leaves time for walking
      // between booster taps.
      _nextBoosterTap = _now + kBoosterTapGap;
      Tap(slot->gameObject(), inputs);
      return true;
    }
  }
  return false;
}

// Tries goals in a fixed order and returns the first that applies: heal, leave, shop, pay for a
// target, empty a full pack, trade, pick up drops, hunt. It is not a plain query, since it also
// updates the heal, leave, loop and shop state. A goal of kind None comes back when the player,
// profile or pack is missing or there is no prey.
AutoplayBot::Goal AutoplayBot::Choose(engine::World& world) {
  Goal goal;
  game::GameManager* gm = game::GameManager::Instance();
  game::Player* player = gm ? gm->character.Get() : nullptr;
  game::UserProfileController* profile = game::DataManager::Instance()->userProfile.Get();
  if (!player || !profile || !player->backPack()) return goal;
  const game::CharacterCollectPack* pack = player->backPack();
  const glm::vec3 pos = player->transform()->position();
  const engine::GameObject* me = player->gameObject();

  std::vector<game::BaseBuilding*> buildings;
  for (game::BaseBuilding* b : world.FindObjectsOfType<game::BaseBuilding>())
    if (b->IsShowing) buildings.push_back(b);
  const auto byId = [&](int id) -> game::BaseBuilding* {
    for (game::BaseBuilding* b : buildings)
      if (b->id == id) return b;
    return nullptr;
  };
  const auto at = [&](Goal::Kind kind, const game::BaseBuilding* b, const char* why) {
    Goal g;
    g.kind = kind;
    g.building = b->id;
    g.point = b->transform()->position();
    g.why = why;
    return g;
  };

  // Hurt: heal at the home base until the hearts are full.
  const game::Health* health = player->GetHealth();
  game::BaseBuilding* home = nullptr;
  for (game::BaseBuilding* b : buildings)
    if (dynamic_cast<game::MainBuilding*>(b)) home = b;
  // Level 0 is a home base not yet built, which cannot heal. The check on the maximum keeps the
  // share below from dividing by zero.
  if (health && home && home->level > 0 && health->MaxHealth() > 0) {
    const float share = static_cast<float>(health->CurrentHealth()) / static_cast<float>(health->MaxHealth());
    const bool healing = _goal.kind == Goal::Kind::Heal;
    // The stall clock restarts while not healing, whenever health rises, and while still on the
    // way. Only time spent inside without a gain adds up to kHealStall.
    if (!healing || health->CurrentHealth() > _lastHealth || home->currentCharacter.Get() != me) {
      _lastHealth = health->CurrentHealth();
      _healProgressAt = _now;
    }
    // Healing starts below 0.35 but runs on to 1. At 3 of 10 hearts the bot sets off; at 5 of 10
    // it stays only because it is already healing. Without the two limits it would walk off after
    // the first heart.
    if (healing && _now - _healProgressAt > kHealStall) _noHealUntil = _now + kHealPause;
    if (_now >= _noHealUntil && (share < kHealBelow || (healing && share < 1.0f)))
      return at(Goal::Kind::Heal, home, "heal");
  }

  // Just answered a building: walk out of it before anything else.
  if (_leaving && _now < _leaveUntil) {
    // The walk out is needed only while the player is still inside. Once outside, _leaving remains
    // set until its time runs out, and excluded() below uses it to keep the bot from turning
    // straight back.
    if (game::BaseBuilding* b = byId(_leaving); b && b->currentCharacter.Get() == me) {
      // _goal is still the previous goal here, because BeforeFrame stores the new one after Choose
      // returns. Each walk out is thus counted once, on its first think step.
      if (_goal.kind != Goal::Kind::Leave) {
        if (_leaving == _loopBuilding && _now - _loopSince < kLoopWindow) {
          // The first walk out sets the count to 1, so the fourth from the same building within 30
          // s of the first reaches kLoopLeaves. Both that building and the goal's are then barred
          // for 60 s, which makes Choose turn to something else.
          if (++_loopCount >= kLoopLeaves) {
            _blockedUntil[_leaving] = _now + kLoopPause;
            if (_goal.building) _blockedUntil[_goal.building] = _now + kLoopPause;
            _loopCount = 0;
          }
        } else {
          _loopBuilding = _leaving;
          _loopSince = _now;
          _loopCount = 1;
        }
      }
      glm::vec3 away = pos - b->transform()->position();
      away.y = 0.0f;
      // At the very centre there is no direction to normalize, so a fixed one is used.
      if (glm::length(away) < 0.01f) away = glm::vec3(0.0f, 0.0f, -1.0f);
      goal.kind = Goal::Kind::Leave;
      goal.point = b->transform()->position() + glm::normalize(away) * 7.0f;
      goal.why = "leave";
      return goal;
    }
  } else {
    _leaving = 0;
  }

  std::map<CURRENCY_TYPE, int> wallet, carried;
  for (CURRENCY_TYPE c : game::kAllCurrencyTypes) {
    wallet[c] = profile->GetCurrency(c);
    carried[c] = pack->CarriedAmount(c);
  }
  // Currencies the open islands' living zombies carry.
  std::vector<game::ZombieResource*> zombies;
  for (game::ZombieResource* z : world.FindObjectsOfType<game::ZombieResource>()) {
    const game::Health* h = z->GetHealth();
    if (h && !h->isDeath()) zombies.push_back(z);
  }
  const auto hunted = [&](CURRENCY_TYPE c) {
    for (const game::ZombieResource* z : zombies)
      if (z->CurrencyHold == c) return true;
    return false;
  };
  std::vector<game::ExchangeBuilding*> traders;
  std::vector<game::ShelterBuilding*> shelters;
  game::BaseBuilding* shop = nullptr;
  for (game::BaseBuilding* b : buildings) {
    // Level 0 is a construction site, which cannot trade, bank or sell yet.
    if (b->level == 0) continue;
    if (auto* t = dynamic_cast<game::ExchangeBuilding*>(b); t && t->typeTo == CURRENCY_TYPE::COIN)
      traders.push_back(t);
    if (auto* s = dynamic_cast<game::ShelterBuilding*>(b)) shelters.push_back(s);
    if (dynamic_cast<game::UpgradeShopBuilding*>(b)) shop = b;
  }
  const bool leftAlone = [&] { return _leaving != 0; }();
  // Two separate bars: the short one on the building just left, and the longer ones set when a
  // loop was found. Goals that spend or bank at a building check this first.
  const auto excluded = [&](const game::BaseBuilding* b) {
    const auto blocked = _blockedUntil.find(b->id);
    return (leftAlone && b->id == _leaving) || (blocked != _blockedUntil.end() && _now < blocked->second);
  };

  // The cheapest next thing: a construction site (paid from the pack, then the wallet) or the next
  // level of a built home base or shelter (paid from the wallet on its board).
  struct Target {
    game::BaseBuilding* b = nullptr;
    bool site = false;
    std::map<CURRENCY_TYPE, int> missing;
    int total = 0;
  };
  std::optional<Target> best;
  for (game::BaseBuilding* b : buildings) {
    if (!b->costToUpgrade || excluded(b)) continue;
    const bool site = b->level == 0;
    if (!site && !dynamic_cast<game::MainBuilding*>(b) && !dynamic_cast<game::ShelterBuilding*>(b)) continue;
    Target t;
    t.b = b;
    t.site = site;
    bool feasible = true;
    for (const auto& cost : b->costToUpgrade->allCostToUpgrade) {
      // For a site, what is already stored and what is pending count as paid. A cost of 50 with 20
      // stored and 5 pending leaves 25 missing; an upgrade has no such part payment and misses the
      // full 50.
      const int poured =
          site ? profile->GetCurrentStoreResourceAmount(b->id, cost.type) + b->PendingAmount(cost.type) : 0;
      const int missing = cost.quantity - poured;
      if (missing <= 0) continue;
      t.missing[cost.type] = missing;
      t.total += missing;
      // Carried items count for a site only, because a board is paid from the wallet.
      const int have = wallet[cost.type] + (site ? carried[cost.type] : 0);
      if (have >= missing) continue;
      // A shortage is acceptable only if it can be closed: coins need a usable trader, another
      // currency needs a living zombie that carries it. Otherwise the bot would chase a target it
      // cannot finish.
      if (cost.type == CURRENCY_TYPE::COIN ? traders.empty() : !hunted(cost.type)) feasible = false;
    }
    // Cheapest means the fewest missing units over all currencies added together, so 30 of one and
    // 20 of another rank as 50. On a tie the building found first stays.
    if (feasible && (!best || t.total < best->total)) best = t;
  }

  // The shop's rows once their price is in the wallet (and the first look after it is built).
  if (shop && !excluded(shop) &&
      (!_shopSeen || (_shopCost > 0 && wallet[CURRENCY_TYPE::COIN] >= _shopCost))) {
    const int keep = best ? best->missing[CURRENCY_TYPE::COIN] : 0;
    // Coins the target still needs are held back. With 500 in the wallet and 350 needed, a row at
    // 200 waits but one at 100 is bought. The first visit ignores money, since it is how the
    // prices become known.
    if (!_shopSeen || wallet[CURRENCY_TYPE::COIN] - keep >= _shopCost || !best) {
      _shopSeen = true;
      return at(Goal::Kind::Board, shop, "shop");
    }
  }

  const auto nearestShelter = [&]() -> game::BaseBuilding* {
    game::BaseBuilding* found = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (game::ShelterBuilding* s : shelters) {
      if (excluded(s)) continue;
      // Each island in between weighs as much as 40 units of walking, so a shelter 10 away on the
      // next island counts as 50 and loses to one 45 away on this island.
      const float d = Flat(s->transform()->position(), pos) +
                      kIslandHop * static_cast<float>(std::abs(IslandOf(world, s->transform()->position()) -
                                                               IslandOf(world, pos)));
      if (d < bestDistance) found = s, bestDistance = d;
    }
    return found;
  };
  // What still has to be gathered; zero or less means covered. With 30 missing, 10 in the wallet
  // and 5 carried, it is 15 for a site and 20 for an upgrade.
  const auto shortOf = [&](CURRENCY_TYPE c) {
    if (!best) return 0;
    const auto it = best->missing.find(c);
    if (it == best->missing.end()) return 0;
    return it->second - wallet[c] - (best->site ? carried[c] : 0);
  };

  if (best && _options.trace) {
    _plan = "target " + std::to_string(best->b->id) + " short";
    for (const auto& [c, m] : best->missing)
      _plan += " " + game::ToString(c) + " " + std::to_string(shortOf(c));
  }
  if (best) {
    bool covered = true;
    for (const auto& [c, m] : best->missing)
      if (shortOf(c) > 0) covered = false;
    if (covered) return at(best->site ? Goal::Kind::Pour : Goal::Kind::Board, best->b, "build");
  }

  bool anyCarried = false;
  for (const auto& [c, n] : carried) anyCarried = anyCarried || n > 0;
  // Drops are not looked for while the pack is full, so it is emptied first: into the target site,
  // else at a shelter, else into another site that still needs something carried.
  if (pack->IsFull() && anyCarried) {
    if (best && best->site)
      for (const auto& [c, m] : best->missing)
        if (carried[c] > 0) return at(Goal::Kind::Pour, best->b, "pour full pack");
    if (game::BaseBuilding* s = nearestShelter()) return at(Goal::Kind::Bank, s, "bank full pack");
    for (game::BaseBuilding* b : buildings) {
      if (b->level != 0 || !b->costToUpgrade || excluded(b)) continue;
      for (const auto& cost : b->costToUpgrade->allCostToUpgrade)
        if (carried[cost.type] > 0 &&
            cost.quantity >
                profile->GetCurrentStoreResourceAmount(b->id, cost.type) + b->PendingAmount(cost.type))
          return at(Goal::Kind::Pour, b, "pour full pack elsewhere");
    }
  }

  // A site gets its other currencies first (a trade takes all of a currency held, and the site
  // would take the wallet's share anyway): once they are held, pour them in.
  bool othersShort = false, othersHeld = false;
  if (best && best->site)
    for (const auto& [c, m] : best->missing) {
      if (c == CURRENCY_TYPE::COIN) continue;
      othersShort = othersShort || shortOf(c) > 0;
      othersHeld = othersHeld || wallet[c] + carried[c] > 0;
    }
  // Once the poured currencies are no longer missing, othersHeld turns false and the coin branch
  // below takes over. Without that check the bot would go to a site with nothing to give it.
  if (best && best->site && !othersShort && othersHeld) return at(Goal::Kind::Pour, best->b, "pour the rest");

  // What to hunt: coins come from trading a currency banked in the wallet.
  CURRENCY_TYPE want = CURRENCY_TYPE::BRICK;
  if (best && shortOf(CURRENCY_TYPE::COIN) > 0 && !traders.empty() && !othersShort) {
    game::ExchangeBuilding* trader = nullptr;
    double bestGain = -1.0;
    for (game::ExchangeBuilding* t : traders) {
      const auto it = _rate.find(t->id);
      const double rate = it == _rate.end() ? 1.0 : it->second;
      // An unknown rate counts as 1. The extra 1.0 lets a trader whose currency can still be
      // hunted win when nothing is held for any of them.
      const double gain =
          rate * (wallet[t->typeFrom] + carried[t->typeFrom]) + (hunted(t->typeFrom) ? 1.0 : 0.0);
      if (!excluded(t) && gain > bestGain) trader = t, bestGain = gain;
    }
    if (trader) {
      const auto it = _rate.find(trader->id);
      const double rate = it == _rate.end() ? 1.0 : it->second;
      // A big price is traded for in parts (a quarter of it, or two packs, at a time).
      const int coinShort = shortOf(CURRENCY_TYPE::COIN);
      // Short by 1000 at rate 0.5 with 20 slots: a quarter is 250, two packs bring 20, so 250 is
      // the aim. Short by 100 at rate 2: a quarter is 25, two packs bring 80, so 80. The outer
      // minimum stops the aim from passing the shortage itself.
      const int coins =
          std::min(coinShort, std::max(coinShort / kTradeParts,
                                       static_cast<int>(kTradePacks * rate * std::max(1, pack->maxSlot))));
      if (wallet[trader->typeFrom] * rate >= coins) return at(Goal::Kind::Trade, trader, "trade");
      // A trade is judged by the wallet alone, so carried items are banked first, but only when
      // they bring the total up to the aim. Until then the trader's currency is what to hunt.
      if (carried[trader->typeFrom] > 0 &&
          (wallet[trader->typeFrom] + carried[trader->typeFrom]) * rate >= coins)
        if (game::BaseBuilding* s = nearestShelter()) return at(Goal::Kind::Bank, s, "bank to trade");
      want = trader->typeFrom;
    }
  } else if (best) {
    for (const auto& [c, m] : best->missing) {
      if (c == CURRENCY_TYPE::COIN || shortOf(c) <= 0) continue;
      want = c;
      // An upgrade is paid from the wallet, so the bot goes to bank as soon as the pack covers the
      // whole shortage: 15 carried for a shortage of 12, for example.
      if (!best->site && carried[c] > 0 && carried[c] >= shortOf(c))
        if (game::BaseBuilding* s = nearestShelter()) return at(Goal::Kind::Bank, s, "bank for upgrade");
      break;
    }
  }

  // Drops on the ground nearby first, then the nearest zombie of the currency wanted.
  if (!pack->IsFull()) {
    const game::ItemDrop* drop = nullptr;
    // Starting at the reach instead of the maximum makes farther drops lose without a separate
    // check.
    float dropDistance = kDropReach;
    for (const auto& ref : game::ItemDrop::listAllLivingItemDrop) {
      const game::ItemDrop* d = ref.Get();
      if (!d || !d->isEnable || !Shown(d->gameObject())) continue;
      const float dist = Flat(d->transform()->position(), pos);
      if (dist < dropDistance) drop = d, dropDistance = dist;
    }
    if (drop) {
      goal.kind = Goal::Kind::Drops;
      goal.point = drop->transform()->position();
      goal.stopWithin = 0.3f;
      goal.why = "drops";
      return goal;
    }
  }
  const game::ZombieResource* prey = nullptr;
  float preyDistance = std::numeric_limits<float>::max();
  const int here = IslandOf(world, pos);
  // The first pass takes only zombies with the wanted currency; the second accepts whatever is
  // alive and runs only if the first found none.
  for (int pass = 0; pass < 2 && !prey; ++pass) {
    for (const game::ZombieResource* z : zombies) {
      if (pass == 0 && z->CurrencyHold != want) continue;
      const glm::vec3 zp = z->transform()->position();
      const float d = Flat(zp, pos) + kIslandHop * static_cast<float>(std::abs(IslandOf(world, zp) - here));
      if (d < preyDistance) prey = z, preyDistance = d;
    }
  }
  if (prey) {
    goal.kind = Goal::Kind::Hunt;
    goal.point = prey->transform()->position();
    goal.stopWithin = kZombieReach;
    goal.why = "hunt " + game::ToString(prey->CurrencyHold);
  }
  return goal;
}

// Turns the goal into a stick direction and sends it only when it changes. With no player or a
// goal of kind None the direction stays zero, which releases the stick.
void AutoplayBot::Steer(engine::World& world, const Goal& goal, std::vector<PlayerInputEvent>& inputs) {
  game::GameManager* gm = game::GameManager::Instance();
  game::Player* player = gm ? gm->character.Get() : nullptr;
  glm::vec2 stick(0.0f);
  if (player && goal.kind != Goal::Kind::None) {
    const glm::vec3 pos = player->transform()->position();
    bool arrived = false;
    if (goal.building && goal.kind != Goal::Kind::Leave) {
      game::BaseBuilding* b = nullptr;
      for (game::BaseBuilding* c : world.FindObjectsOfType<game::BaseBuilding>())
        if (c->id == goal.building) b = c;
      // Arrival at a building is decided by the building reporting the player inside, not by
      // distance. Leave goals skip this, or the bot would stop in the building it should walk out
      // of.
      arrived = b && b->currentCharacter.Get() == player->gameObject();
      if (arrived) {
        // Inside: wait for the fill (or the heal); give up on a visit where nothing happens.
        if (_insideSince < 0.0) _insideSince = _now;
        const bool busy = b->IsFilling() || b->ItemsInFlight() > 0 || goal.kind == Goal::Kind::Heal;
        // An idle visit ends after 2.5 s, and the check below ends even a busy one after 10 s.
        // Both only mark the building; Choose makes the walk out of it at a later think step.
        // Healing is left to its own stall timer.
        if (!busy && _now - _insideSince > kFillWait / 4) {
          _leaving = goal.building;
          _leaveUntil = _now + kLeaveSeconds;
        }
        if (_now - _insideSince > kFillWait && goal.kind != Goal::Kind::Heal) {
          _leaving = goal.building;
          _leaveUntil = _now + kLeaveSeconds;
        }
      } else {
        _insideSince = -1.0;
      }
    } else {
      _insideSince = -1.0;
    }
    const std::vector<glm::vec3> route = Route(world, pos, goal.point);
    // The route is worked out afresh at each think step and only its first point is used.
    // stopWithin applies to the final point alone, so the player does not halt at a bridge foot.
    const glm::vec3 next = route.front();
    const bool last = route.size() == 1;
    if (!arrived && (!last || Flat(next, pos) > goal.stopWithin)) {
      glm::vec3 d = next - pos;
      // Ground x and z become stick x and y at full push: a target 3 along x and 4 along z gives
      // (0.6, 0.8).
      stick = glm::normalize(glm::vec2(d.x, d.z));
      // Pushing without moving: a rock or a corner. Step aside for a moment.
      if (_now >= _lastMoveCheck + kStuckCheck) {
        // Compares with the position at least half a second ago. A released stick does not count
        // as stuck, so _stick must hold what was last sent.
        if (Flat(pos, _lastPos) < kStuckDistance && _stick != glm::vec2(0.0f)) {
          ++_stuckCount;
          const float side = (_stuckCount % 2) ? 1.0f : -1.0f;
          // Turns the push by a quarter circle and swaps the side on each new attempt, so a corner
          // that blocks one side is tried from the other.
          _sidestep = glm::vec2(-stick.y, stick.x) * side;
          _sidestepUntil = _now + kSidestepSeconds;
        }
        _lastPos = pos;
        _lastMoveCheck = _now;
      }
      // A little of the forward push is kept to slide past the obstacle: aside (-1, 0) and ahead
      // (0, 1) blend to about (-0.96, 0.29).
      if (_now < _sidestepUntil) stick = glm::normalize(_sidestep + stick * 0.3f);
    }
  }
  // Changes of 0.02 or less are not sent, except a full release, which must get through however
  // small the last push was.
  if (glm::length(stick - _stick) > 0.02f || (stick == glm::vec2(0.0f) && _stick != glm::vec2(0.0f))) {
    _stick = stick;
    inputs.push_back(PlayerInputEvent::Stick(stick));
  }
}

}  // namespace app
