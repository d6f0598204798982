// The brain's stepping and transitions, on brains built in code from recording actions and
// scripted decisions; and the game's actions and decisions on real characters.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/data/Instantiate.h"
#include "game/characters/BasePoolCharacter.h"
#include "game/characters/CharacterFixture.h"
#include "game/characters/ResourceSpawner.h"
#include "game/characters/ZombieResource.h"
#include "game/characters/ai/AIActions.h"
#include "game/characters/ai/AIBrain.h"
#include "game/characters/ai/AIDecisions.h"

namespace gametest {
namespace {

using game::AIBrain;
using game::AIState;
using game::AITransition;
using game::BrainStateData;

// What the brains of one test did, in order ("enter A", "act A", "exit A", "ask yes", ...).
struct Journal {
  // Lines stand in the order they were written, so one comparison of the whole vector checks both
  // what happened and the order it happened in.
  std::vector<std::string> lines;
  // Counts lines equal to the whole text: "act A" does not match "act AB", and a line that never
  // came gives 0.
  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : lines) n += l == line ? 1 : 0;
    return n;
  }
};

// An action that does nothing but write each call down. The brain calls it through const methods,
// so it writes through a pointer to the test's journal, which must outlive the action. Several
// actions may share one journal; the name tells their lines apart.
class RecordingAction : public game::AIAction {
 public:
  RecordingAction(Journal* j, std::string n) : journal(j), name(std::move(n)) {}
  void PerformAction(AIBrain&) const override { journal->lines.push_back("act " + name); }
  void OnEnterState(AIBrain&) const override { journal->lines.push_back("enter " + name); }
  void OnExitState(AIBrain&) const override { journal->lines.push_back("exit " + name); }
  Journal* journal;
  std::string name;
};

// A decision whose answer the test dictates. It writes down that it was asked before it answers,
// so the journal also shows which decisions were not asked at all.
class ScriptedDecision : public game::AIDecision {
 public:
  // Keeps the address of the answer and reads it anew at each ask. The bool must therefore outlive
  // the decision, so a temporary must not be passed here.
  ScriptedDecision(Journal* j, std::string n, const bool* a) : journal(j), name(std::move(n)), answer(a) {}
  bool Decide(AIBrain&) const override {
    journal->lines.push_back("ask " + name);
    return *answer;
  }
  Journal* journal;
  std::string name;
  const bool* answer;
};

// Wraps an object built in code as the kind of reference that loaded data holds. Callers name T
// themselves, as in Asset<game::AIAction>(...), because the argument points to a derived class and
// deduction would give a reference to that class instead of the base the state stores.
template <class T>
engine::AssetRef<T> Asset(std::shared_ptr<T> asset) {
  return engine::AssetRef<T>("", std::shared_ptr<const T>(std::move(asset)));
}

// Builds brains from small parts on top of the character fixture. The helpers hand the journal's
// address to the actions and decisions they make, so all brains of one test write into the same
// list.
class AIBrainTest : public CharacterFixture {
 public:
  // Gives the state a single action that bears the state's own name. In the journal "enter B" can
  // thus be read as the brain entering state B, and "act B" as a frame spent acting in it.
  AIState State(const std::string& name) {
    AIState s;
    s.StateName = name;
    s.Actions.push_back(Asset<game::AIAction>(std::make_shared<RecordingAction>(&journal, name)));
    return s;
  }
  engine::AssetRef<game::AIDecision> Decision(const std::string& name, const bool* answer) {
    return Asset<game::AIDecision>(std::make_shared<ScriptedDecision>(&journal, name, answer));
  }
  // With only a true state given, a "no" leaves the brain where it is, and with no type given the
  // decisions are joined with AND.
  static AITransition Transition(std::vector<engine::AssetRef<game::AIDecision>> decisions,
                                 std::string trueState, std::string falseState = "",
                                 AITransition::TransitionType type = AITransition::TransitionType::AND) {
    AITransition t;
    t.transitionType = type;
    t.Decisions = std::move(decisions);
    t.TrueState = std::move(trueState);
    t.FalseState = std::move(falseState);
    return t;
  }

  // A brain on a fresh character, activated in `start`.
  AIBrain* MakeBrain(std::vector<AIState> states, const std::string& start) {
    // The brain data has to be complete and assigned to the character before Initialization, and
    // Initialization has to come before ActiveBrain, which looks up the start state by name.
    auto data = std::make_shared<BrainStateData>();
    data->States = std::move(states);
    engine::GameObject* go = world.CreateGameObject("Walker");
    go->AddComponent<game::Health>();
    auto* brain = go->AddComponent<AIBrain>();
    auto* character = go->AddComponent<game::BasePoolCharacter>();
    character->dataBrain = Asset(data);
    character->Initialization();
    brain->ActiveBrain(start);
    // Activation has already written "enter" for the start state. Clearing here lets tests list
    // only what happens after the brain is running.
    journal.lines.clear();
    return brain;
  }

  Journal journal;
  // Members and not literals, because the scripted decisions keep the addresses of their answers.
  const bool yes = true;
  const bool no = false;
};

// Six frames give three rounds of "act A" and "ask q", while the time in the state still counts
// all six frames. The answer is always no and there is no false state to go to, so the brain stays
// in A and the rhythm is not disturbed by a move.
TEST_F(AIBrainTest, ActionsThenDecisionsRunEverySecondFrameAndNotAtAllWithTimeStopped) {
  std::vector<AIState> states{State("A")};
  states[0].Transitions.push_back(Transition({Decision("q", &no)}, "B"));
  AIBrain* brain = MakeBrain(std::move(states), "A");
  Step(6);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"act A", "ask q", "act A", "ask q", "act A", "ask q"}));
  EXPECT_NEAR(brain->TimeInThisState, 6 * kFrame, 1e-4);

  journal.lines.clear();
  // At time scale 0 ten more frames would otherwise have given five rounds. The scale is global to
  // the process, so it is put back before the checks, or whatever runs next would stand still too.
  engine::Time::SetTimeScale(0.0);
  Step(10);
  engine::Time::SetTimeScale(1.0);
  EXPECT_TRUE(journal.lines.empty());
}

// The walk goes on over A's transitions even after one of them has moved the brain to B. The
// second "yes" therefore still counts and the brain passes through B to C, entering and leaving B
// on the way without acting in it.
TEST_F(AIBrainTest, EveryTransitionOfTheStateIsWalkedAndTheLastOneThatFiresWins) {
  std::vector<AIState> states{State("A"), State("B"), State("C")};
  // The middle transition has no decisions and must not fire. If it did, the journal would show
  // "exit B" and "enter A" between the two questions.
  states[0].Transitions = {Transition({Decision("first", &yes)}, "B"), Transition({}, "A"),
                           Transition({Decision("second", &yes)}, "C")};
  AIBrain* brain = MakeBrain(std::move(states), "A");
  // Two frames hold exactly one round of the brain, so "act A" appears once and C does not act
  // yet.
  Step(2);
  ASSERT_NE(brain->CurrentState, nullptr);
  EXPECT_EQ(brain->CurrentState->StateName, "C");
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"act A", "ask first", "exit A", "enter B", "ask second",
                                                     "exit B", "enter C"}));
  EXPECT_FLOAT_EQ(brain->TimeInThisState, static_cast<float>(kFrame)) << "reset by the move, then this frame";
}

// AND is settled by the first no and OR by the first yes, and later decisions are then not asked.
// With AND and the answers false and true, only d1 is asked and the brain goes to F; with OR and
// false and false, both are asked before it goes to F.
TEST_F(AIBrainTest, AndAndOrStopAskingAtTheDecidingAnswer) {
  struct Case {
    AITransition::TransitionType type;
    bool first, second;
    std::vector<std::string> asked;
    std::string endState;
  };
  const std::vector<Case> cases{
      {AITransition::TransitionType::AND, false, true, {"ask d1"}, "F"},
      {AITransition::TransitionType::AND, true, true, {"ask d1", "ask d2"}, "T"},
      {AITransition::TransitionType::OR, true, false, {"ask d1"}, "T"},
      {AITransition::TransitionType::OR, false, false, {"ask d1", "ask d2"}, "F"},
  };
  // The loop variable is a reference on purpose: the decisions keep pointers to c.first and
  // c.second, which live in the vector for the whole test.
  for (const Case& c : cases) {
    std::vector<AIState> states{State("S"), State("T"), State("F")};
    states[0].Transitions = {
        Transition({Decision("d1", &c.first), Decision("d2", &c.second)}, "T", "F", c.type)};
    AIBrain* brain = MakeBrain(std::move(states), "S");
    // Evaluated directly and not by stepping, so the brains left over from earlier cases do not
    // run and cannot add lines to the shared journal.
    brain->CurrentState->EvaluateTransitions(*brain);
    std::vector<std::string> asked;
    // The move also writes exit and enter lines. Searching backwards from position 0 matches only
    // at the start of the line, so this keeps the questions alone.
    for (const auto& l : journal.lines)
      if (l.rfind("ask", 0) == 0) asked.push_back(l);
    EXPECT_EQ(asked, c.asked) << static_cast<int>(c.type) << c.first << c.second;
    EXPECT_EQ(brain->CurrentState->StateName, c.endState);
  }
}

// Two cases in which the time in the state must survive: a request to go to the state the brain is
// already in, and a stop followed by a start in the same state. Only a move to a different state
// resets it, as the test of the last firing transition shows.
TEST_F(AIBrainTest, MovingToTheCurrentStateDoesNothingAndComingBackKeepsTheTimeInState) {
  AIBrain* brain = MakeBrain({State("A"), State("B")}, "A");
  Step(30);
  const float before = brain->TimeInThisState;
  journal.lines.clear();
  // A real move would have written "exit A" and "enter A" and set the time back to zero.
  brain->TransitionToState("A");
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_FLOAT_EQ(brain->TimeInThisState, before);

  brain->DeActiveBrain();  // the character dies
  Step(30);
  EXPECT_FLOAT_EQ(brain->TimeInThisState, before) << "a stopped brain does not count";
  // Forgets whatever stopping the brain may have written, so that the next check sees the restart
  // alone.
  journal.lines.clear();
  brain->ActiveBrain("A");
  EXPECT_EQ(journal.lines, std::vector<std::string>{"enter A"}) << "entered again without an exit";
  EXPECT_FLOAT_EQ(brain->TimeInThisState, before);
}

TEST_F(AIBrainTest, AnUnknownStateIsLoggedAndStopsTheBrainAndANullActionIsSkipped) {
  std::vector<AIState> states{State("A")};
  // The null goes in front of the working action, so "act A" can only appear if the loop carries
  // on past it.
  states[0].Actions.insert(states[0].Actions.begin(), engine::AssetRef<game::AIAction>());
  states[0].Transitions = {Transition({Decision("q", &yes)}, "Nowhere")};
  AIBrain* brain = MakeBrain(std::move(states), "A");
  // Created after the brain is set up, so the messages checked below come from the two frames that
  // follow.
  engine::LogCapture log;
  Step(2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "An action is null."));
  EXPECT_EQ(journal.Count("act A"), 1) << "the other actions still run";
  EXPECT_TRUE(log.Contains(
      engine::LogLevel::Error,
      "You're trying to transition to state 'Nowhere' in Walker's AI Brain, but no state of this "
      "name exists. Make sure your states are named properly, and that your transitions states "
      "match existing states."));
  // The failed lookup leaves no current state, and the frames after it must cope with that: the
  // next four would hold two rounds but write nothing.
  EXPECT_EQ(brain->CurrentState, nullptr);
  journal.lines.clear();
  Step(4);
  EXPECT_TRUE(journal.lines.empty());
  // The message about 'Nowhere' is still in the capture and would make the last check fail.
  log.Clear();
  EXPECT_EQ(brain->FindState(""), nullptr);
  EXPECT_FALSE(log.Contains("You're trying")) << "the empty name is not logged";
}

// Runs the same wait several times, since the move may come anywhere between the two bounds and a
// single run could land inside them by luck.
TEST_F(AIBrainTest, TimeInStateFiresBetweenItsBounds) {
  // One decision object serves all five runs, each with its own brain, so a run must not inherit
  // the waiting time of the one before.
  auto wait = std::make_shared<game::AIDecisionTimeInState>();
  wait->minTime = 2.0f;
  wait->maxTime = 4.0f;
  for (int run = 0; run < 5; ++run) {
    std::vector<AIState> states{State("A"), State("B")};
    states[0].Transitions = {Transition({Asset<game::AIDecision>(wait)}, "B")};
    AIBrain* brain = MakeBrain(std::move(states), "A");
    int frames = 0;
    // The frame limit ends the loop if the decision never fires; the upper bound below then fails
    // instead of the test hanging.
    while (brain->CurrentState->StateName == "A" && frames < 400) {
      Step();
      ++frames;
    }
    EXPECT_GE(frames * kFrame, 2.0 - 1e-6);
    // A few frames of slack, because the brain asks only every second frame and can notice the end
    // of the wait late.
    EXPECT_LE(frames * kFrame, 4.0 + 3 * kFrame);
  }
}

// Calls the decisions and the move directly, first without a target and then with a player as the
// target. Each answer without a target has to be one that does not let the character act on
// something that is not there.
TEST_F(AIBrainTest, TargetQuestionsAndMovesWithoutATargetTreatItAsOutOfReach) {
  AIBrain* brain = MakeBrain({State("A")}, "A");
  auto* character = brain->Character();
  engine::GameObject* agentHolder = brain->gameObject();
  agentHolder->AddComponent<engine::NavMeshAgent>();
  agentHolder->AddComponent<game::CharacterMovement>();
  // The helper has already initialized the character, but before the agent and the movement were
  // added, so it is done again now that they are present.
  character->Initialization();

  game::AIDecisionIsTargetOutOfRange outOfRange;
  outOfRange.range = 3.0f;
  game::AIDecisionIsTargetNotAttackable notAttackable;
  game::AIDecisionIsTargetDie dead;
  game::AIDecisionIsFoundResource found;
  game::AIDecisionIsFullPack packFull;
  packFull.isfull = true;
  game::AIActionMoveToTarget move;

  EXPECT_TRUE(outOfRange.Decide(*brain));
  EXPECT_TRUE(notAttackable.Decide(*brain));
  EXPECT_FALSE(dead.Decide(*brain));
  EXPECT_FALSE(found.Decide(*brain));
  EXPECT_TRUE(packFull.Decide(*brain)) << "no backpack answers the asked value";
  move.PerformAction(*brain);  // nothing to walk to, nothing happens

  // The walker stands at the origin and the player 3 units away, equal to the range. This pins the
  // comparison as strict: a distance of 3 with a range of 3 is not out of range.
  game::Player* player = MakePlayer(glm::vec3(3.0f, 0, 0));
  character->SetTarget(player->transform());
  EXPECT_FALSE(outOfRange.Decide(*brain)) << "exactly at the range is in reach";
  EXPECT_FALSE(notAttackable.Decide(*brain));
  player->GetComponent<game::CharacterUseWeapon>()->SetActive(false);
  EXPECT_TRUE(notAttackable.Decide(*brain)) << "a player whose weapon is off (dead, zoom)";
  EXPECT_TRUE(found.Decide(*brain));
  // Full health of 100 and damage of exactly 100 leave nothing. Damage has to be allowed first, or
  // the hit would not be certain to count.
  player->GetHealth()->SetMaxHealth(100, true, false);
  player->GetHealth()->IsAllowDamage = true;
  player->GetHealth()->Damage(100, nullptr);
  EXPECT_TRUE(dead.Decide(*brain));

  character->minCloseToTarget = 1.0f;
  // A single call sets the destination, and the walk then carries on by itself over the next 30
  // frames, from x = 0 toward the player at x = 3.
  move.PerformAction(*brain);
  Step(30);
  EXPECT_GT(brain->transform()->position().x, 1.0f) << "walks toward the target";
}

// The authored brains load, start in the states the code activates, and name only their own states.
TEST(AuthoredBrainTest, ZombieAndSurvivorBrainsAreComplete) {
  // The game's types are registered and the data folder set before the first load, because the
  // files name types and are found by relative path.
  game::RegisterGameTypes();
  engine::Assets::SetDataRoot(SALVAGE_DATA_DIR);
  const std::vector<std::pair<std::string, std::string>> brains{{"brains/Zombie.json", "Idling"},
                                                                {"brains/Survivor.json", "FindingResource"}};
  for (const auto& [path, start] : brains) {
    auto data = engine::Assets::Load<BrainStateData>(path);
    ASSERT_TRUE(data) << path;
    std::vector<std::string> names;
    // All names are gathered before any transition is checked, since a transition may lead to a
    // state that stands further down in the file.
    for (const AIState& s : data->States) names.push_back(s.StateName);
    EXPECT_NE(std::find(names.begin(), names.end(), start), names.end()) << path;
    for (const AIState& s : data->States) {
      for (const auto& a : s.Actions) EXPECT_TRUE(a) << path << " " << s.StateName;
      for (const AITransition& t : s.Transitions) {
        EXPECT_FALSE(t.Decisions.empty()) << path << " " << s.StateName;
        for (const std::string* to : {&t.TrueState, &t.FalseState}) {
          // An unset side means no move for that answer, so only names that are filled in have to
          // match a state.
          if (!to->empty()) {
            EXPECT_NE(std::find(names.begin(), names.end(), *to), names.end()) << *to;
          }
        }
      }
    }
  }
  // The loaded assets are held globally, so they are dropped here and not carried into the next
  // test.
  engine::Assets::Clear();
}

// The authored island folk load with the parts the code looks for, and a spawner of each currency
// raises a zombie of that currency that wakes up in its brain's start state.
TEST(AuthoredBrainTest, EveryCurrencySpawnerRaisesItsOwnZombie) {
  game::RegisterGameTypes();
  engine::World world;
  // Instantiate takes no world as an argument, so the new one has to be made current before the
  // first prefab is raised.
  engine::World::SetCurrent(&world);
  engine::NavigationWorld nav(world);
  engine::Assets::SetDataRoot(SALVAGE_DATA_DIR);
  const std::vector<std::pair<std::string, game::CURRENCY_TYPE>> spawners{
      {"prefabs/characters/SpawnerBrick.json", game::CURRENCY_TYPE::BRICK},
      {"prefabs/characters/SpawnerSilver.json", game::CURRENCY_TYPE::SILVER},
      {"prefabs/characters/SpawnerGold.json", game::CURRENCY_TYPE::GOLD}};
  for (const auto& [path, currency] : spawners) {
    engine::GameObject* go = engine::Instantiate(path);
    ASSERT_NE(go, nullptr) << path;
    auto* spawner = go->GetComponent<game::ResourceSpawner>();
    spawner->Initialization(nullptr);
    spawner->CheckForSpawnZombie(0.1f);
    // 90 frames of 1/60 s make 1.5 seconds, which leaves half a second to spare after the rise.
    // Damage is allowed only once the zombie is up, so a shorter wait would fail the check below.
    for (int i = 0; i < 90; ++i) world.Step(1.0 / 60.0);  // the rise takes a second
    game::ZombieResource* z = spawner->_instaceZombieResource.Get();
    ASSERT_NE(z, nullptr) << path;
    // All three spawners run in the same world, so the currency shows that each one holds its own
    // zombie and not a neighbour's.
    EXPECT_EQ(z->CurrencyHold, currency) << path;
    EXPECT_TRUE(z->GetHealth()->IsAllowDamage) << "risen: " << path;
    ASSERT_NE(z->Brain()->CurrentState, nullptr) << path;
  }
  // For these the test asks only that they can be built; their parts are not looked at here.
  for (const char* path : {"prefabs/characters/BigBoss.json", "prefabs/characters/Survivor.json",
                           "prefabs/characters/Treasure.json", "prefabs/characters/HealingMachine.json"})
    EXPECT_NE(engine::Instantiate(path), nullptr) << path;
  engine::Assets::Clear();
}

}  // namespace
}  // namespace gametest
