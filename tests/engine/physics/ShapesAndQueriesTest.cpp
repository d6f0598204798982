/*
 * Checks collision geometry from the bottom up: exact overlap of two shapes, the spatial hash that
 * finds candidate pairs by their bounds, the overlap queries of the physics world, and the layer
 * masks that filter those queries. Shape cases use distances worked out by hand, while hash probes
 * are compared with a brute-force scan over the same items. The query tests never step the world,
 * so their results must come from the state of the objects at the moment of the call.
 */
#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/physics/SpatialHash.h"

using namespace engine;

namespace {

// Reach of a box with half extents 1 along an axis once it is turned by 45 degrees: its edge, not
// its face, points that way.
const float kRoot2 = std::sqrt(2.0f);

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }
glm::quat Around(const glm::vec3& axis, float degrees) { return glm::angleAxis(glm::radians(degrees), axis); }

// The vector is half extents, so this box spans -1 to 1 on each axis and has sides of length 2.
ColliderShape UnitBox() {
  return ColliderShape::Box(glm::vec3(0.0f), glm::vec3(1.0f), glm::quat(1, 0, 0, 0));
}

// One pair of shapes with the expected answer; `name` is printed when the check fails.
struct OverlapCase {
  const char* name;
  ColliderShape a;
  ColliderShape b;
  bool overlap;
};

// Each case sits just inside or just outside the touching distance.
TEST(ShapeOverlap, ExactForEveryPairOfKinds) {
  const glm::vec3 zAxis(0, 0, 1), xAxis(1, 0, 0);
  // Two cubes whose only separating axis is the cross product of an edge of each: A turned about
  // Z has a top edge along Z at height sqrt(2), B turned about X has a bottom edge along X.
  auto edgeCubes = [&](float gap) {
    // A's top edge is at sqrt(2) and B's bottom edge at 2 * sqrt(2) + gap - sqrt(2), so the edges
    // are exactly `gap` apart. A negative gap makes the cubes cross.
    return std::pair{ColliderShape::Box(glm::vec3(0.0f), glm::vec3(1.0f), Around(zAxis, 45.0f)),
                     ColliderShape::Box(glm::vec3(0.0f, 2.0f * kRoot2 + gap, 0.0f), glm::vec3(1.0f),
                                        Around(xAxis, 45.0f))};
  };
  // Distances behind the radii: the box corner (1, 1, 1) is 0.866 from (1.5, 1.5, 1.5), between
  // 0.85 and 0.88. The turned box reaches x = 1.414, which leaves 0.486 to a sphere at 1.9. The
  // sphere at (0.5, 1.7, 0) is 0.86 from the capsule's end point, over the radius sum of 0.8; at y
  // = 1.5 it is 0.707. The box edge is 1.414 from the capsule along (2, 2), and the skew segment
  // passes 0.5 from the corner, at (1, 1, 1.5).
  const OverlapCase cases[] = {
      {"spheres apart", ColliderShape::Sphere({0, 0, 0}, 1.0f), ColliderShape::Sphere({2.01f, 0, 0}, 1.0f),
       false},
      {"spheres touching", ColliderShape::Sphere({0, 0, 0}, 1.0f), ColliderShape::Sphere({2.0f, 0, 0}, 1.0f),
       true},
      {"sphere off a box corner", UnitBox(), ColliderShape::Sphere({1.5f, 1.5f, 1.5f}, 0.85f), false},
      {"sphere on a box corner", UnitBox(), ColliderShape::Sphere({1.5f, 1.5f, 1.5f}, 0.88f), true},
      {"sphere beside a turned box", ColliderShape::Box({0, 0, 0}, glm::vec3(1.0f), Yaw(45.0f)),
       ColliderShape::Sphere({1.9f, 0, 0}, 0.47f), false},
      {"sphere on a turned box's edge", ColliderShape::Box({0, 0, 0}, glm::vec3(1.0f), Yaw(45.0f)),
       ColliderShape::Sphere({1.9f, 0, 0}, 0.5f), true},
      {"sphere beside a capsule", ColliderShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f),
       ColliderShape::Sphere({0.5f, 1.7f, 0}, 0.3f), false},
      {"sphere on a capsule cap", ColliderShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f),
       ColliderShape::Sphere({0.5f, 1.5f, 0}, 0.3f), true},
      {"parallel capsules apart", ColliderShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f),
       ColliderShape::Capsule({1.01f, -1, 0}, {1.01f, 1, 0}, 0.5f), false},
      {"parallel capsules touching", ColliderShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f),
       ColliderShape::Capsule({1.0f, -3, 0}, {1.0f, -0.5f, 0}, 0.5f), true},
      {"crossed capsules apart", ColliderShape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.5f),
       ColliderShape::Capsule({0, 1.05f, -2}, {0, 1.05f, 2}, 0.5f), false},
      {"crossed capsules touching", ColliderShape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.5f),
       ColliderShape::Capsule({0, 0.95f, -2}, {0, 0.95f, 2}, 0.5f), true},
      {"capsule along a box edge", UnitBox(), ColliderShape::Capsule({2, 2, -3}, {2, 2, 3}, 1.40f), false},
      {"capsule touching a box edge", UnitBox(), ColliderShape::Capsule({2, 2, -3}, {2, 2, 3}, 1.43f), true},
      // Nearest to the box in the middle of the segment, over the box's top corner.
      {"capsule skew above a box", UnitBox(), ColliderShape::Capsule({3, -1, 1.5f}, {-1, 3, 1.5f}, 0.49f),
       false},
      {"capsule skew over a box corner", UnitBox(),
       ColliderShape::Capsule({3, -1, 1.5f}, {-1, 3, 1.5f}, 0.51f), true},
      {"capsule through a box", UnitBox(), ColliderShape::Capsule({-5, 0.2f, 0.3f}, {5, -0.2f, 0}, 0.01f),
       true},
      {"box beside a turned box", ColliderShape::Box({0, 0, 0}, glm::vec3(0.5f), Yaw(0.0f)),
       ColliderShape::Box({0.5f + 0.5f * kRoot2 + 0.02f, 0, 0}, glm::vec3(0.5f), Yaw(45.0f)), false},
      {"box on a turned box's edge", ColliderShape::Box({0, 0, 0}, glm::vec3(0.5f), Yaw(0.0f)),
       ColliderShape::Box({0.5f + 0.5f * kRoot2 - 0.02f, 0, 0}, glm::vec3(0.5f), Yaw(45.0f)), true},
      {"cubes apart on an edge-edge axis", edgeCubes(0.01f).first, edgeCubes(0.01f).second, false},
      {"cubes crossing edge on edge", edgeCubes(-0.01f).first, edgeCubes(-0.01f).second, true},
  };
  for (const OverlapCase& c : cases) {
    EXPECT_EQ(ColliderShape::Overlap(c.a, c.b), c.overlap) << c.name;
    // The answer must not depend on argument order, which matters most for pairs of different
    // kinds.
    EXPECT_EQ(ColliderShape::Overlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
    // Bounds must never rule out a real overlap. The reverse is allowed: the sphere off the box
    // corner starts at 1.5 - 0.85 = 0.65 on each axis, so the bounds meet though the shapes don't.
    if (c.overlap) {
      EXPECT_TRUE(c.a.bounds().Intersects(c.b.bounds())) << c.name;
    }
  }
}

TEST(ShapeOverlap, NonFiniteShapesAreInvalidAndTouchNothing) {
  ColliderShape bad = ColliderShape::Sphere(glm::vec3(NAN, 0, 0), 1.0f);
  EXPECT_FALSE(bad.IsValid());
  // A default-constructed shape counts as invalid too, so it has to be given a kind before it can
  // touch anything.
  EXPECT_FALSE(ColliderShape().IsValid());
  EXPECT_FALSE(ColliderShape::Overlap(ColliderShape(), ColliderShape::Sphere({0, 0, 0}, 1.0f)));
  EXPECT_FALSE(ColliderShape::Capsule({0, 0, 0}, {0, INFINITY, 0}, 1.0f).IsValid());
}

TEST(SpatialHash, ReportsEachIntersectingPairOnceAcrossCellsAndForOversizeItems) {
  SpatialHash hash(1.0f);
  // 0 and 1 share many cells; 2 is far; 3 covers everything (more cells than an item may take).
  hash.Insert(10, Bounds{{0.1f, 0.1f, 0.1f}, {2.9f, 2.9f, 0.9f}});
  // With unit cells, items 10 and 11 both cover cells 1 and 2 in x and in y. They meet in four
  // cells, yet the pair may be reported only once.
  hash.Insert(11, Bounds{{1.5f, 1.5f, 0.2f}, {3.5f, 3.5f, 0.8f}});
  hash.Insert(12, Bounds{{50, 50, 50}, {51, 51, 51}});
  // 200 units a side would mean about eight million unit cells, so it can't be filed cell by cell.
  hash.Insert(13, Bounds{{-100, -100, -100}, {100, 100, 100}});
  // Clamping can put distant items into the same cell, so the bounds themselves must decide. This
  // one ends at x = -1e29, far from item 13's edge at -100, and belongs to no pair.
  hash.Insert(14, Bounds{{-1e30f, 0, 0}, {-1e29f, 1, 1}});  // far out: clamped cells, still exact
  std::vector<std::pair<uint32_t, uint32_t>> pairs;
  hash.ForEachPair([&](uint32_t a, uint32_t b) { pairs.emplace_back(a, b); });
  // Sorting frees the check from the order of reporting, but within a pair the smaller id is still
  // expected first. Duplicates would remain and fail the comparison.
  std::sort(pairs.begin(), pairs.end());
  EXPECT_EQ(pairs, (std::vector<std::pair<uint32_t, uint32_t>>{{10, 11}, {10, 13}, {11, 13}, {12, 13}}));
  EXPECT_FALSE(hash.SetCellSize(0.0f));
  EXPECT_FALSE(hash.SetCellSize(INFINITY));
  // A refused size leaves the old one in force.
  EXPECT_EQ(hash.cellSize(), 1.0f);
}

TEST(SpatialHash, AProbeFindsEveryItemItTouchesOnceAsABruteForceTestDoes) {
  SpatialHash hash(1.0f);
  std::vector<Bounds> items;
  // Small boxes over many cells, a few spanning several, one oversize, one far out.
  for (int i = 0; i < 200; ++i) {
    // 23 and 19 are primes that don't divide the multipliers, so an (x, z) pair repeats only after
    // 23 * 19 = 437 items and the 200 here all start at different places. The layout is the same
    // on every run.
    const float x = static_cast<float>((i * 37) % 23) * 0.7f, z = static_cast<float>((i * 53) % 19) * 0.9f;
    // Widths run from 0.2 to 0.2 + 6 * 0.45 = 2.9, so an item may fit one cell or reach over
    // several.
    const float w = 0.2f + static_cast<float>(i % 7) * 0.45f;
    items.push_back(Bounds{{x, 0.0f, z}, {x + w, 0.5f + static_cast<float>(i % 3), z + w * 0.5f}});
  }
  items.push_back(Bounds{{-100, -100, -100}, {100, 100, 100}});
  items.push_back(Bounds{{-1e30f, 0, 0}, {-1e29f, 1, 1}});
  // Ids start at 100, so a hash that handed back its own indices instead of the given ids would be
  // caught.
  for (uint32_t i = 0; i < items.size(); ++i) hash.Insert(100 + i, items[i]);
  const Bounds probes[] = {
      {{3.0f, 0.1f, 3.0f}, {3.1f, 0.2f, 3.1f}},       // inside one cell
      {{1.5f, 0.0f, 2.5f}, {6.5f, 2.0f, 7.5f}},       // many cells
      {{-2.0f, -1.0f, -2.0f}, {30.0f, 5.0f, 30.0f}},  // more cells than a probe may walk
      {{500, 500, 500}, {501, 501, 501}},             // nothing there but the oversize item
      {{-1e30f, 0.5f, 0.5f}, {-1e30f, 0.5f, 0.5f}},   // a point far out
  };
  for (const Bounds& probe : probes) {
    std::vector<uint32_t> found, expected;
    hash.ForEachOverlap(probe, [&](uint32_t id) { found.push_back(id); });
    for (uint32_t i = 0; i < items.size(); ++i)
      if (items[i].Intersects(probe)) expected.push_back(100 + i);
    // Only `found` needs sorting, as `expected` is filled in ascending order. An item reported
    // twice stays in twice and fails the check.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected) << "probe at " << probe.min.x << ", " << probe.min.z;
  }
  // Inserting after a query builds the cells anew.
  hash.Insert(999, Bounds{{3.0f, 0.1f, 3.0f}, {3.05f, 0.15f, 3.05f}});
  // Item 999 lies inside probes[0], so it can only be missed if the query still uses the cells
  // built earlier.
  bool seen = false;
  hash.ForEachOverlap(probes[0], [&](uint32_t id) { seen = seen || id == 999; });
  EXPECT_TRUE(seen);
}

class Queries : public enginetest::PhysicsFixture {};

// Keeps the order of the query result, so the comparisons below also fix that order; it matches
// the order in which the objects were created.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
  std::vector<std::string> out;
  for (Collider* c : colliders) out.push_back(c->gameObject()->name());
  return out;
}

TEST_F(Queries, OverlapSphereAndBoxFilterByMaskAndTriggersAndFollowScaleAndDirection) {
  GameObject* enemy = Object("Enemy", glm::vec3(2.0f, 0.0f, 0.0f));
  Sphere(enemy, 0.5f, false);
  enemy->SetLayer(8);
  GameObject* wall = Object("Wall", glm::vec3(0.0f, 0.0f, 3.0f));
  Box(wall, glm::vec3(1.0f), false);
  GameObject* zoneObj = Object("Zone", glm::vec3(-2.0f, 0.0f, 0.0f));
  Sphere(zoneObj, 0.5f, true);
  zoneObj->SetLayer(9);
  GameObject* pole = Object("Pole", glm::vec3(0.0f, 0.0f, -6.0f));
  auto* capsule = pole->AddComponent<CapsuleCollider>();
  capsule->direction = 0;  // along X: reaches x = +-2
  // The height includes both caps: the inner segment ends at 2 - 0.25 = 1.75.
  capsule->height = 4.0f;
  capsule->radius = 0.25f;
  GameObject* big = Object("Big", glm::vec3(0.0f, 0.0f, 10.0f));
  Sphere(big, 0.5f, false);
  big->transform()->SetLocalScale(glm::vec3(1.0f, 4.0f, 1.0f));  // radius 2: reaches z = 8

  // Enemy and Zone begin 1.5 from the origin, within the radius of 2. The wall's near face is at z
  // = 2.5, out of reach.
  EXPECT_EQ(Names(physics.OverlapSphere(glm::vec3(0.0f), 2.0f)), (std::vector<std::string>{"Enemy", "Zone"}));
  // The last argument leaves out triggers, which drops the zone.
  EXPECT_EQ(Names(physics.OverlapSphere(glm::vec3(0.0f), 2.0f, LayerMask::Everything(), false)),
            (std::vector<std::string>{"Enemy"}));
  // 2.6 now reaches the wall at 2.5. The mask admits layer 9 (Zone) and the default layer 0
  // (Wall), but not the enemy's layer 8.
  EXPECT_EQ(Names(physics.OverlapSphere(glm::vec3(0.0f), 2.6f, LayerMask::Of(9) | LayerMask::Of(0))),
            (std::vector<std::string>{"Wall", "Zone"}));
  EXPECT_TRUE(physics.OverlapSphere(glm::vec3(0.0f), 10.0f, LayerMask::Nothing()).empty());
  // Only a capsule lying along X comes this far out: upright, it would end at x = 0.25.
  EXPECT_EQ(Names(physics.OverlapSphere(glm::vec3(1.9f, 0.0f, -6.0f), 0.1f)),
            (std::vector<std::string>{"Pole"}));
  // The sphere takes the largest scale component, 0.5 * 4 = 2. Unscaled it would begin at z = 9.5,
  // beyond the query's 8.1.
  EXPECT_EQ(Names(physics.OverlapSphere(glm::vec3(0.0f, 0.0f, 7.9f), 0.2f)),
            (std::vector<std::string>{"Big"}));

  // A thin box along X finds the enemy and the zone; turned a quarter about Y it finds the wall.
  EXPECT_EQ(Names(physics.OverlapBox(glm::vec3(0.0f), glm::vec3(2.0f, 0.1f, 0.1f))),
            (std::vector<std::string>{"Enemy", "Zone"}));
  // Half extents again: the 2.6 now points along Z and passes the wall's face at 2.5, while the
  // box is only 0.1 wide towards the enemy and the zone.
  EXPECT_EQ(Names(physics.OverlapBox(glm::vec3(0.0f), glm::vec3(2.6f, 0.1f, 0.1f), Yaw(90.0f))),
            (std::vector<std::string>{"Wall"}));

  // Disabled colliders and inactive objects are not found; queries see moves at once.
  enemy->GetComponent<Collider>()->SetEnabled(false);
  zoneObj->SetActive(false);
  wall->transform()->SetPosition(glm::vec3(0.0f, 0.0f, 1.0f));
  EXPECT_EQ(Names(physics.OverlapSphere(glm::vec3(0.0f), 2.0f)), (std::vector<std::string>{"Wall"}));

  LogCapture log;
  // A NaN centre gives an empty result and a logged error.
  EXPECT_TRUE(physics.OverlapSphere(glm::vec3(NAN), 1.0f).empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Overlap query with a non-finite"));
}

TEST_F(Queries, ColliderBoundsAndAttachedRigidbodyFollowTheHierarchy) {
  GameObject* root = Object("Root", glm::vec3(1.0f, 0.0f, 0.0f));
  // The position is in world space, so the child's offset from the root is (0, 0, 2); the quarter
  // turn below makes that (2, 0, 0).
  GameObject* child = Object("Child", glm::vec3(1.0f, 0.0f, 2.0f), root->transform());
  BoxCollider* box = Box(child, glm::vec3(2.0f, 2.0f, 4.0f), true);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  Rigidbody* body = Kinematic(root);
  // The body is found on the parent, and adding it after the collider is enough.
  EXPECT_EQ(box->attachedRigidbody(), body);
  root->transform()->SetEulerAngles(glm::vec3(0.0f, 90.0f, 0.0f));  // the child swings to (3, 0, 0)
  Bounds b = box->bounds();
  EXPECT_NEAR(b.center().x, 3.0f, 1e-5f);
  EXPECT_NEAR(b.center().z, 0.0f, 1e-5f);
  EXPECT_NEAR(b.extents().x, 2.0f, 1e-5f);  // the long side now lies along X
  EXPECT_NEAR(b.extents().z, 1.0f, 1e-5f);
  EXPECT_EQ(box->physicsWorld(), &physics);
  EXPECT_EQ(world.Service<PhysicsWorld>(), &physics);
}

TEST(LayerNames, NameTableMasksAndContains) {
  // The name table is static and shared by the whole test process, so it is reset before use and
  // again at the end.
  Layers::ResetNames();
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(Layers::LayerToName(0), "Default");
  EXPECT_TRUE(Layers::SetLayerName(8, "Player"));
  EXPECT_TRUE(Layers::SetLayerName(9, "Enemy"));
  EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 9);
  EXPECT_EQ(LayerMask::LayerToName(8), "Player");
  // A mask holds one bit per layer, 1 << layer: 256 | 512 = 768 here.
  EXPECT_EQ(LayerMask::GetMask({"Player", "Enemy"}).value, (1u << 8) | (1u << 9));
  EXPECT_EQ(LayerMask::GetMask(std::vector<std::string>{"Default"}).value, 1u);

  LayerMask mask = LayerMask::GetMask({"Enemy"});
  EXPECT_TRUE(LayerMask::Contains(mask, 9));
  EXPECT_FALSE(LayerMask::Contains(mask, 8));
  // Only layers 0 to 31 have a bit. Others must be answered before shifting, since shifting a
  // 32-bit value by 32 or by -1 is undefined in C++.
  EXPECT_FALSE(LayerMask::Contains(LayerMask::Everything(), 32));
  EXPECT_FALSE(LayerMask::Contains(LayerMask::Everything(), -1));

  {
    LogCapture log;
    // An unknown name is skipped with a warning and the known ones still count.
    EXPECT_EQ(LayerMask::GetMask({"Player", "Ghost"}).value, 1u << 8);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unknown layer name in a layer mask: Ghost"));
    // Three refusals, one error each: layer 0 keeps its name, 32 is out of range, and a name can
    // belong to one layer only.
    EXPECT_FALSE(Layers::SetLayerName(0, "Ground"));
    EXPECT_FALSE(Layers::SetLayerName(32, "Far"));
    EXPECT_FALSE(Layers::SetLayerName(10, "Player"));  // taken by 8
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
  }
  // An empty name clears the entry. Looking up the empty string must then find nothing, rather
  // than the first unnamed layer.
  EXPECT_TRUE(Layers::SetLayerName(8, ""));
  EXPECT_EQ(Layers::NameToLayer("Player"), -1);
  EXPECT_EQ(Layers::NameToLayer(""), -1);
  Layers::ResetNames();
  EXPECT_EQ(Layers::NameToLayer("Enemy"), -1);
}

}  // namespace
