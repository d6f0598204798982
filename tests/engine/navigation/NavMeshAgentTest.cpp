/*
 * Walks navigation agents over small flat grounds and checks placement, path requests, steering,
 * turning, warping, rebuilds after the ground or obstacles change, and repeatability. A test sets
 * up a World with a NavigationWorld on it, creates an agent, gives it a destination and steps the
 * world in frames of 1/60 s. SetDestination queues a request; the path is computed and the walk
 * begins inside the next World::Step, so a test has to step before it can look at the path. Longer
 * walks go through StepUntil, whose predicate also carries the checks made in every frame, and end
 * once Arrived is true.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/navigation/NavGround.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/navigation/NavTestUtil.h"
#include "engine/navigation/NavigationWorld.h"

using namespace engine;
using navtest::DistanceToBox;
using navtest::Frames;
using navtest::kFrame;
using navtest::StepUntil;

namespace {

// The position is set before the component is added, because the agent is put on the surface as
// soon as it is added, without waiting for a step. The other way round it would be placed from
// where a new object starts. The pointer is good only until the agent's object is destroyed.
NavMeshAgent* MakeAgent(World& world, const glm::vec3& at, const char* name = "Agent") {
  GameObject* go = world.CreateGameObject(name);
  go->transform()->SetPosition(at);
  return go->AddComponent<NavMeshAgent>();
}

// hasPath is still false between SetDestination and the next step, so without the pathPending test
// a walk would count as finished before it began. An agent that was never sent anywhere counts as
// arrived too.
bool Arrived(const NavMeshAgent* a) { return !a->pathPending() && !a->hasPath(); }

// Compares x and z only, so a difference in height does not count.
float Distance2D(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// One flat island of 20 x 20 at the origin, for the simple cases.
struct NavIsland : ::testing::Test {
  World world;
  // Declared after world because it is built from it; members are destroyed in reverse order, so
  // the service goes while its world still exists.
  NavigationWorld nav{world};
  void SetUp() override { nav.AddGround(NavGroundShape::Box({0, 0, 0}, {20, 20})); }
};

TEST_F(NavIsland, AgentIsPlacedOnTheSurfaceAndPathPendingUntilTheNavigationStep) {
  NavMeshAgent* a = MakeAgent(world, {-5, 0.4f, 0});
  EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_EQ(a->transform()->position(), glm::vec3(-5, 0, 0));  // put down on the ground
  EXPECT_FALSE(a->hasPath());
  EXPECT_EQ(a->remainingDistance(), 0.0f);

  ASSERT_TRUE(a->SetDestination({5, 0, 0}));
  EXPECT_TRUE(a->pathPending());
  EXPECT_FALSE(a->hasPath());
  // Infinity stands for a distance not known yet. A caller that waits for a small remaining
  // distance therefore cannot mistake a pending path for an arrival.
  EXPECT_EQ(a->remainingDistance(), std::numeric_limits<float>::infinity());
  EXPECT_EQ(a->destination(), glm::vec3(5, 0, 0));
  world.Step(kFrame);
  EXPECT_FALSE(a->pathPending());
  EXPECT_TRUE(a->hasPath());
  EXPECT_EQ(a->pathStatus(), NavPathStatus::Complete);
  // One step both computed the path and made the first move: the agent already has speed, but the
  // distance left is still within 0.01 of the full 10 units.
  EXPECT_GT(a->velocity().x, 0.0f);
  EXPECT_NEAR(a->remainingDistance(), 10.0f, 0.01f);

  // Far from any ground: not placed, and destinations are refused.
  LogCapture log;
  NavMeshAgent* lost = MakeAgent(world, {50, 0, 0}, "Lost");
  EXPECT_FALSE(lost->isOnNavMesh());
  EXPECT_FALSE(lost->SetDestination({0, 0, 0}));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "not on the navigation surface: Lost"));
  EXPECT_FALSE(a->SetDestination({std::nanf(""), 0, 0}));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "not a finite point"));
  world.Step(kFrame);
  // Stepping must leave an agent without a place on the surface where it is, not pull it to the
  // nearest ground.
  EXPECT_EQ(lost->transform()->position(), glm::vec3(50, 0, 0));
}

TEST_F(NavIsland, StoppingDistanceAndRemainingDistance) {
  for (float stop : {0.0f, 0.5f, 2.0f}) {
    SCOPED_TRACE(stop);
    NavMeshAgent* a = MakeAgent(world, {-8, 0, 3});
    a->stoppingDistance = stop;
    ASSERT_TRUE(a->SetDestination({8, 0, 3}));
    world.Step(kFrame);
    float last = a->remainingDistance();
    float topSpeed = 0.0f;
    // The predicate runs before each step and once more after the last, so its checks see every
    // frame of the walk. StepUntil returns -1 when the 600 frames (10 s) run out, which the
    // assertion below turns into a failure.
    const int frames = StepUntil(
        world,
        [&] {
          const float r = a->remainingDistance();
          EXPECT_LE(r, last + 1e-5f);  // never grows on a straight walk
          last = r;
          topSpeed = std::max(topSpeed, glm::length(a->velocity()));
          return Arrived(a);
        },
        600);
    ASSERT_GE(frames, 0);
    EXPECT_NEAR(topSpeed, a->speed, 1e-4f);
    EXPECT_EQ(a->velocity(), glm::vec3(0.0f));
    EXPECT_LE(a->remainingDistance(), stop + 1e-4f);
    // The distance left can still be read after arrival has dropped the path. With a stopping
    // distance of 0.5 it must end between 0.35 and 0.5. With 0 the lower bound is negative and
    // proves nothing, so the exact position is checked instead.
    EXPECT_GT(a->remainingDistance(), stop - 0.15f);  // brakes near the stopping distance, not before
    EXPECT_NEAR(Distance2D(a->transform()->position(), {8, 0, 3}), a->remainingDistance(), 1e-4f);
    if (stop == 0.0f) {
      EXPECT_EQ(a->transform()->position(), glm::vec3(8, 0, 3));
    }
    // The next pass starts from the same spot, so this agent is destroyed and a step is run before
    // another is made there.
    Destroy(a->gameObject());
    world.Step(kFrame);
  }
}

TEST_F(NavIsland, AccelerationAndSpeedLimitTheVelocity) {
  NavMeshAgent* a = MakeAgent(world, {-8, 0, 0});
  a->speed = 2.0f;
  a->acceleration = 4.0f;
  a->SetDestination({8, 0, 0});
  float previous = 0.0f;
  for (int i = 0; i < 60; ++i) {
    world.Step(kFrame);
    const float v = glm::length(a->velocity());
    // 4 units/s² allows a gain of 4 / 60, about 0.067, per frame. The limit of 2 is reached after
    // about 30 frames, and the other half of the loop checks that it holds.
    EXPECT_LE(v - previous, 4.0f * kFrame + 1e-5f);
    EXPECT_LE(v, 2.0f + 1e-5f);
    previous = v;
  }
  EXPECT_NEAR(previous, 2.0f, 1e-5f);
  EXPECT_NEAR(glm::length(a->desiredVelocity()), 2.0f, 1e-5f);

  // isStopped brakes to rest and keeps the path; clearing it walks on.
  a->isStopped = true;
  // Losing a speed of 2 at 4 units/s² takes 0.5 s, or 30 frames, so after 40 the agent must be at
  // rest.
  Frames(world, 40);
  EXPECT_EQ(a->velocity(), glm::vec3(0.0f));
  EXPECT_TRUE(a->hasPath());
  const glm::vec3 held = a->transform()->position();
  Frames(world, 10);
  EXPECT_EQ(a->transform()->position(), held);
  a->isStopped = false;
  ASSERT_GE(StepUntil(
                world, [&] { return Arrived(a); }, 600),
            0);
  EXPECT_EQ(a->transform()->position(), glm::vec3(8, 0, 0));

  // ResetPath drops the path; the agent brakes to a halt.
  a->SetDestination({-8, 0, 0});
  Frames(world, 30);
  a->ResetPath();
  EXPECT_FALSE(a->hasPath());
  EXPECT_FALSE(a->pathPending());
  EXPECT_EQ(a->remainingDistance(), 0.0f);
  Frames(world, 60);
  EXPECT_EQ(a->velocity(), glm::vec3(0.0f));
}

TEST_F(NavIsland, AngularSpeedTurnsTowardTheVelocityOrLeavesTheRotationAlone) {
  struct Case {
    float angularSpeed;
    bool updateRotation;
  };
  // The first two cases must not touch the rotation, one because of a zero turning rate and the
  // other because of the flag. The last two must turn, by at most 120 / 60 = 2 and 1200 / 60 = 20
  // degrees in a frame.
  for (const Case c : {Case{0.0f, true}, Case{1200.0f, false}, Case{120.0f, true}, Case{1200.0f, true}}) {
    SCOPED_TRACE(c.angularSpeed);
    NavMeshAgent* a = MakeAgent(world, {0, 0, -5});
    const glm::quat start = Transform::EulerToQuat({0, 180, 0});  // facing -Z, away from the goal
    a->transform()->SetRotation(start);
    a->angularSpeed = c.angularSpeed;
    a->updateRotation = c.updateRotation;
    a->SetDestination({5, 0, 5});
    float prevYaw = 180.0f;
    for (int i = 0; i < 60; ++i) {
      world.Step(kFrame);
      if (c.angularSpeed == 0.0f || !c.updateRotation) {
        const glm::quat now = a->transform()->rotation();
        // Compared as bytes, so even writing back a rotation that differs by rounding alone would
        // fail.
        ASSERT_EQ(std::memcmp(&start, &now, sizeof start), 0);
        continue;
      }
      const glm::vec3 f = a->transform()->forward();
      const float yaw = glm::degrees(std::atan2(f.x, f.z));
      float turned = std::fabs(yaw - prevYaw);
      // atan2 gives a yaw from -180 to 180, so a small turn across that seam looks huge. From 179
      // to -179 the difference is 358, which becomes 2.
      if (turned > 180.0f) turned = 360.0f - turned;
      EXPECT_LE(turned, c.angularSpeed * kFrame + 0.01f);
      prevYaw = yaw;
    }
    // The goal lies at a yaw of atan2(5, 10), about 27 degrees, so there are about 153 to turn. At
    // 20 degrees a frame that takes 8 frames, but at 120 degrees a second the loop's one second is
    // too short, so only the fast case checks the facing. A dot product above 0.999 means within
    // about 2.6 degrees.
    if (c.angularSpeed == 1200.0f && c.updateRotation) {
      const glm::vec3 v = glm::normalize(a->velocity());
      EXPECT_GT(glm::dot(a->transform()->forward(), v), 0.999f);
      EXPECT_NEAR(a->transform()->eulerAngles().x, 0.0f, 1e-3f);  // only the yaw turns
    }
    Destroy(a->gameObject());
    world.Step(kFrame);
  }
}

TEST_F(NavIsland, WarpTeleportsOntoTheSurfaceOrReportsFalse) {
  NavMeshAgent* a = MakeAgent(world, {0, 0, 0});
  a->SetDestination({-8, 0, -8});
  Frames(world, 20);
  ASSERT_TRUE(a->hasPath());

  ASSERT_TRUE(a->Warp({6, 0, 6}));
  EXPECT_EQ(a->transform()->position(), glm::vec3(6, 0, 6));
  EXPECT_EQ(a->velocity(), glm::vec3(0.0f));
  EXPECT_TRUE(a->pathPending());  // a new path from the new place
  world.Step(kFrame);
  // The destination outlives the warp. From (6, 6) to (-8, -8) is 14 on each axis, about 19.8 in
  // all, and the tolerance covers the bit walked in this step.
  EXPECT_NEAR(a->remainingDistance(), glm::length(glm::vec2(14, 14)), 0.05f);

  // Just off the edge: put on the nearest surface point.
  ASSERT_TRUE(a->Warp({10.4f, 0, 0}));
  // The island ends at x = 10, so the agent is moved 0.4 back onto it.
  EXPECT_NEAR(a->transform()->position().x, 10.0f, 0.01f);
  EXPECT_TRUE(a->isOnNavMesh());

  LogCapture log;
  const glm::vec3 before = a->transform()->position();
  // The first target is 20 units from the edge and the second is not finite. A refused warp must
  // leave the agent's position and its place on the surface as they were.
  EXPECT_FALSE(a->Warp({30, 0, 0}));
  EXPECT_FALSE(a->Warp({0, std::numeric_limits<float>::infinity(), 0}));
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_EQ(a->transform()->position(), before);
  EXPECT_TRUE(a->isOnNavMesh());
}

TEST_F(NavIsland, UpdatePositionFalseMovesOnlyTheAgentAndTransformMovesCarryItAlong) {
  NavMeshAgent* a = MakeAgent(world, {-5, 0, 0});
  a->updatePosition = false;
  a->SetDestination({5, 0, 0});
  Frames(world, 30);
  EXPECT_EQ(a->transform()->position(), glm::vec3(-5, 0, 0));
  // nextPosition is the agent's own place, which moves on while the Transform stays behind.
  EXPECT_GT(a->nextPosition().x, -5.0f);
  // Moves of the Transform meanwhile are ignored; turned back on, the Transform follows the agent.
  a->transform()->SetPosition({-6, 0, 6});
  world.Step(kFrame);
  a->updatePosition = true;
  world.Step(kFrame);
  EXPECT_EQ(a->transform()->position(), a->nextPosition());
  EXPECT_GT(a->nextPosition().x, -5.0f);
  // A z near 0 instead of 6 shows that the Transform's move did not drag the agent along.
  EXPECT_NEAR(a->nextPosition().z, 0.0f, 1e-4f);

  // Moving the Transform of an agent that updates its position puts the agent there.
  NavMeshAgent* b = MakeAgent(world, {0, 0, -5}, "B");
  Frames(world, 2);
  b->transform()->SetPosition({3, 0, -3});
  world.Step(kFrame);
  EXPECT_EQ(b->nextPosition(), glm::vec3(3, 0, -3));
}

TEST_F(NavIsland, DisablingOrDestroyingAnAgentLeavesTheServiceClean) {
  NavMeshAgent* a = MakeAgent(world, {0, 0, 0});
  NavMeshAgent* b = MakeAgent(world, {1, 0, 0}, "B");
  a->SetDestination({5, 0, 0});
  b->SetDestination({5, 0, 5});
  EXPECT_EQ(nav.agentCount(), 2u);
  // No step has run since the destinations were set, so both requests are still waiting. Disabling
  // one agent and destroying the other must each take the request out of the queue.
  a->SetEnabled(false);
  EXPECT_FALSE(a->hasPath());
  EXPECT_FALSE(a->pathPending());
  EXPECT_FALSE(a->isOnNavMesh());
  Destroy(b->gameObject());
  Frames(world, 3);
  EXPECT_EQ(nav.agentCount(), 0u);
  EXPECT_EQ(nav.pendingPathCount(), 0);
  a->SetEnabled(true);
  EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_TRUE(a->SetDestination({5, 0, 0}));
}

TEST(NavMeshAgent, DestinationOffTheSurfaceWalksToTheNearestReachablePoint) {
  World world;
  NavigationWorld nav(world);
  nav.AddGround(NavGroundShape::Disc({0, 0, 0}, 6.0f));
  NavMeshAgent* a = MakeAgent(world, {0, 0, 0});
  ASSERT_TRUE(a->SetDestination({12, 0, 0}));  // in the water
  ASSERT_GE(StepUntil(
                world, [&] { return Arrived(a); }, 600),
            0);
  EXPECT_EQ(a->pathStatus(), NavPathStatus::Partial);
  const glm::vec3 p = a->transform()->position();
  // The walk ends at the rim of the disc, x = 6, and counts as an arrival, while destination()
  // below still returns the point that was asked for.
  EXPECT_NEAR(p.x, 6.0f, 0.15f);
  EXPECT_NEAR(p.z, 0.0f, 0.01f);
  EXPECT_EQ(a->destination(), glm::vec3(12, 0, 0));
}

// Two islands and a bridge between them on an object that starts inactive.
struct NavTwoIslands : ::testing::Test {
  World world;
  NavigationWorld nav{world};
  GameObject* bridge = nullptr;
  void SetUp() override {
    // The islands cover x from -15 to 15 and from 25 to 55, which leaves a gap of 10 units.
    for (float x : {0.0f, 40.0f}) {
      GameObject* island = world.CreateGameObject("Island");
      island->transform()->SetPosition({x, 0, 0});
      island->AddComponent<NavGround>()->size = {30, 30};
    }
    bridge = world.CreateGameObject("Bridge");
    // Switched off before the ground is added, so the bridge is no part of the surface until a
    // test activates it.
    bridge->SetActive(false);
    bridge->transform()->SetPosition({20, 0, 4});
    NavGround* g = bridge->AddComponent<NavGround>();
    g->shape = NavGroundKind::Bridge;
    // The ends are offsets from the object at x = 20, so the bridge runs from 13 to 27 and
    // overlaps each island by 2. At width 3 it covers z from 2.5 to 5.5.
    g->start = {-7, 0, 0};
    g->end = {7, 0, 0};
    g->width = 3;
  }
};

TEST_F(NavTwoIslands, OpeningTheBridgeMakesTheOtherIslandReachable) {
  NavMeshAgent* a = MakeAgent(world, {-5, 0, -5});
  ASSERT_TRUE(a->SetDestination({45, 0, -6}));
  world.Step(kFrame);
  EXPECT_EQ(a->pathStatus(), NavPathStatus::Partial);
  // A partial path leads as far as the surface allows, here to the shore of the first island at x
  // = 15.
  EXPECT_NEAR(a->path().corners.back().x, 15.0f, 0.01f);
  const int version = nav.surfaceVersion();

  bridge->SetActive(true);
  EXPECT_TRUE(nav.dirty());
  world.Step(kFrame);  // rebuilt, and a new path asked for and computed in the same step
  EXPECT_EQ(nav.surfaceVersion(), version + 1);
  EXPECT_EQ(a->pathStatus(), NavPathStatus::Complete);
  EXPECT_FALSE(a->pathPending());
  // The path crosses on the bridge.
  bool onBridge = false;
  for (const glm::vec3& c : a->path().corners)
    onBridge |= c.x > 14.0f && c.x < 26.0f && std::fabs(c.z - 4) < 1.5f;
  EXPECT_TRUE(onBridge);
  ASSERT_GE(StepUntil(
                world, [&] { return Arrived(a); }, 1800),
            0);
  EXPECT_EQ(a->transform()->position(), glm::vec3(45, 0, -6));

  // Closing it again: the far island is out of reach.
  bridge->SetActive(false);
  NavPath path;
  // No step has run since the bridge was closed, so the query itself has to take the change into
  // account. It returns true for a partial path as well, so a caller must look at the status to
  // know whether the goal can be reached.
  EXPECT_TRUE(a->CalculatePath({0, 0, 0}, path));
  EXPECT_EQ(path.status, NavPathStatus::Partial);
}

TEST_F(NavTwoIslands, AgentsWalkAroundBuildingsAndRepathWhenOneIsPlaced) {
  bridge->SetActive(true);
  NavMeshAgent* a = MakeAgent(world, {-10, 0, 0});
  a->angularSpeed = 1200.0f;
  ASSERT_TRUE(a->SetDestination({10, 0, 0}));
  world.Step(kFrame);
  const float before = a->remainingDistance();

  GameObject* house = world.CreateGameObject("House");
  house->transform()->SetPosition({0, 0, 0});
  house->transform()->SetEulerAngles({0, 20, 0});
  NavObstacle* obstacle = house->AddComponent<NavObstacle>();
  obstacle->size = {4, 3, 8};
  world.Step(kFrame);
  // The house stands across the straight line of 20 units, so the distance grows although the
  // agent has walked on in the meantime.
  EXPECT_GT(a->remainingDistance(), before + 0.5f);  // the new path goes around
  const NavObstacleBox box = obstacle->WorldBox();
  const NavGrid& grid = nav.grid();
  const int frames = StepUntil(
      world,
      [&] {
        const glm::vec3 p = a->transform()->position();
        EXPECT_TRUE(grid.IsOnSurface(p));
        // DistanceToBox measures from the footprint itself and not from the grid, so an error in
        // marking cells cannot hide behind the IsOnSurface check.
        EXPECT_GT(DistanceToBox(p, box), nav.settings().agentRadius);
        return Arrived(a);
      },
      900);
  ASSERT_GE(frames, 0);
  EXPECT_EQ(a->transform()->position(), glm::vec3(10, 0, 0));

  // A building put down on an agent pushes it to the nearest free point.
  GameObject* shed = world.CreateGameObject("Shed");
  shed->transform()->SetPosition({10.2f, 0, 0.1f});
  shed->AddComponent<NavObstacle>()->size = {1, 1, 1};
  world.Step(kFrame);
  EXPECT_TRUE(a->isOnNavMesh());
  // The shed covers x from 9.7 to 10.7, so the agent at x = 10 stands inside it. The shortest way
  // out is 0.3 to the side plus 0.5 of clearance, about 0.8, which the limit of 1.3 below allows
  // with some room.
  EXPECT_GT(DistanceToBox(a->transform()->position(), shed->GetComponent<NavObstacle>()->WorldBox()), 0.5f);
  EXPECT_LT(Distance2D(a->transform()->position(), {10, 0, 0}), 1.3f);
}

TEST(NavMeshAgent, SluggishAndNimbleAgentsAllGetRoundSharpTurns) {
  // A corridor that doubles back on itself twice, 2 units wide, between walls.
  World world;
  NavigationWorld nav(world);
  nav.AddGround(NavGroundShape::Box({0, 0, 0}, {14, 14}));
  // The first wall leaves an opening at x from 4 to 7 and the second at -7 to -4, so the agent has
  // to round both wall ends. The walls are 3 units apart, which leaves 2 after 0.5 of clearance on
  // either side.
  nav.AddObstacle(NavObstacleBox::Make({-1.5f, 0, -2}, {11, 1}));
  nav.AddObstacle(NavObstacleBox::Make({1.5f, 0, 2}, {11, 1}));
  struct Case {
    float speed, acceleration;
  };
  // At speed 8 and acceleration 2, stopping takes 8² / (2 * 2) = 16 units, more than the 14 units
  // of ground, so an agent that slows down only at the corner would leave the surface. Infinite
  // acceleration is the other extreme, with any speed reached within one frame.
  for (const Case c : {Case{3.5f, 8.0f}, Case{8.0f, 2.0f}, Case{2.0f, 50.0f}, Case{6.0f, 1.0f},
                       Case{3.0f, std::numeric_limits<float>::infinity()}}) {
    SCOPED_TRACE(testing::Message() << c.speed << " " << c.acceleration);
    NavMeshAgent* a = MakeAgent(world, {5, 0, -5});
    a->speed = c.speed;
    a->acceleration = c.acceleration;
    ASSERT_TRUE(a->SetDestination({-5, 0, 5}));
    const int frames = StepUntil(
        world,
        [&] {
          EXPECT_TRUE(nav.grid().IsOnSurface(a->transform()->position()));
          return Arrived(a);
        },
        60 * 60);
    ASSERT_GE(frames, 0);
    EXPECT_EQ(a->transform()->position(), glm::vec3(-5, 0, 5));
    Destroy(a->gameObject());
    world.Step(kFrame);
  }
}

// The same scene twice from scratch: the same positions and rotations, bit for bit.
std::vector<float> RunScene() {
  World world;
  // Obstacles and destinations draw from this one sequence, so adding or moving a draw changes
  // everything that comes after it.
  world.random().Seed(7);
  NavigationWorld nav(world);
  nav.AddGround(NavGroundShape::Box({0, 0, 0}, {30, 30}, 5.0f));
  nav.AddGround(NavGroundShape::Disc({30, 0.5f, 5}, 10.0f));
  // Overlaps the box, which ends at x = 15, and the disc, which begins at x = 20, and climbs the
  // 0.5 between them.
  nav.AddGround(NavGroundShape::Bridge({14, 0, 2}, {22, 0.5f, 3}, 2.5f));
  for (int i = 0; i < 6; ++i)
    nav.AddObstacle(
        NavObstacleBox::Make({world.random().Range(-10.0f, 10.0f), 0, world.random().Range(-10.0f, 10.0f)},
                             {2, 3}, world.random().Range(0.0f, 90.0f)));
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 8; ++i) {
    NavMeshAgent* a = MakeAgent(world, {-12.0f + 3.0f * i, 0, -12});
    a->angularSpeed = 360.0f;
    a->stoppingDistance = 0.1f * i;
    agents.push_back(a);
  }
  for (int frame = 0; frame < 900; ++frame) {
    // New destinations every 2.5 s, six rounds in 15 s. Their x reaches up to 38, so some walks
    // can lead over the bridge.
    if (frame % 150 == 0)
      for (NavMeshAgent* a : agents)
        a->SetDestination({world.random().Range(-14.0f, 38.0f), 0, world.random().Range(-14.0f, 14.0f)});
    world.Step(kFrame);
  }
  std::vector<float> out;
  for (NavMeshAgent* a : agents) {
    const glm::vec3 p = a->transform()->position();
    const glm::quat r = a->transform()->rotation();
    // Nine floats per agent. The first float of all is the x of the agent that started at -12,
    // which the caller uses to see that something moved.
    out.insert(out.end(), {p.x, p.y, p.z, r.w, r.x, r.y, r.z, a->velocity().x, a->velocity().z});
  }
  return out;
}

TEST(NavMeshAgent, SameInputsGiveTheSameMovesBitForBit) {
  const std::vector<float> first = RunScene();
  const std::vector<float> second = RunScene();
  // Asserted before the memcmp, which reads first.size() floats from both buffers.
  ASSERT_EQ(first.size(), second.size());
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
  // The scene did something: the agents are spread out, not at their starts.
  EXPECT_NE(first[0], -12.0f);
}

TEST(NavMeshAgent, ComponentsEnabledBeforeTheServiceExistsAreTakenIn) {
  World world;
  GameObject* island = world.CreateGameObject("Island");
  island->AddComponent<NavGround>()->shape = NavGroundKind::Disc;
  NavMeshAgent* a = MakeAgent(world, {1, 0, 1});
  LogCapture log;
  EXPECT_FALSE(a->SetDestination({2, 0, 2}));  // no service yet
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "NavigationWorld"));
  {
    // The service has to find the ground and the agent that were enabled before it, and it places
    // the agent without a step. The inner scope then ends the service while the world and the
    // agent live on.
    NavigationWorld nav(world);
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_TRUE(a->SetDestination({2, 0, 2}));
    world.Step(kFrame);
    EXPECT_TRUE(a->hasPath());
  }
  // Gone with the service, and safe to use afterwards.
  EXPECT_FALSE(a->isOnNavMesh());
  EXPECT_FALSE(a->hasPath());
  world.Step(kFrame);
}

}  // namespace
