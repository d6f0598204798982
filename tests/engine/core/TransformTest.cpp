/*
 * Checks how a Transform combines its local values with those of its parents, and how reparenting,
 * sibling moves and the active state act on the hierarchy. Each test builds its own World and
 * works on Transform pointers taken from the objects it creates there. Vectors are compared with a
 * tolerance, because rotations computed in floats rarely land on exact values.
 */
#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace engine;

namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, WorldPoseComposesThroughParents) {
  World world;
  Transform* p = world.CreateGameObject("P")->transform();
  Transform* c = world.CreateGameObject("C", p)->transform();
  p->SetPosition({10, 0, 0});
  p->SetEulerAngles({0, 90, 0});
  p->SetLocalScale({2, 2, 2});
  c->SetLocalPosition({0, 0, 1});
  // Yaw 90 turns +Z into +X; scale 2 doubles the offset.
  ExpectNear(c->position(), {12, 0, 0});
  ExpectNear(c->forward(), {1, 0, 0});
  ExpectNear(p->InverseTransformPoint(c->position()), {0, 0, 1});
  // Setting a world position has to undo the parent's pose: the offset (0, 0, 4) turned back by
  // yaw 90 is (-4, 0, 0), and halving it for scale 2 gives local x = -2.
  c->SetPosition({10, 0, 4});
  ExpectNear(c->localPosition(), {-2, 0, 0});
}

TEST(Transform, SetParentKeepsWorldPoseOrLocalValues) {
  World world;
  Transform* p = world.CreateGameObject("P")->transform();
  p->SetPosition({5, 0, 0});
  p->SetEulerAngles({0, 180, 0});
  Transform* a = world.CreateGameObject("A")->transform();
  a->SetPosition({6, 1, 0});
  // The world offset from p is (1, 1, 0), and the half turn about Y negates x, so keeping the
  // world pose needs local (-1, 1, 0).
  a->SetParent(p, true);
  ExpectNear(a->position(), {6, 1, 0});
  ExpectNear(a->localPosition(), {-1, 1, 0});
  a->SetParent(nullptr, true);
  ExpectNear(a->position(), {6, 1, 0});
  EXPECT_EQ(a->parent(), nullptr);

  Transform* b = world.CreateGameObject("B")->transform();
  b->SetLocalPosition({1, 0, 0});
  // With false the local (1, 0, 0) stays and the world position moves instead: p's half turn makes
  // it -1, and 5 - 1 = 4.
  b->SetParent(p, false);
  ExpectNear(b->localPosition(), {1, 0, 0});
  ExpectNear(b->position(), {4, 0, 0});
  // Cycles are refused.
  p->SetParent(b);
  EXPECT_EQ(p->parent(), nullptr);
}

TEST(Transform, SiblingOrderAndChildAccess) {
  World world;
  Transform* p = world.CreateGameObject("P")->transform();
  Transform* a = world.CreateGameObject("A", p)->transform();
  Transform* b = world.CreateGameObject("B", p)->transform();
  Transform* c = world.CreateGameObject("C", p)->transform();
  EXPECT_EQ(p->childCount(), 3);
  EXPECT_EQ(p->GetChild(0), a);
  // The order goes from a, b, c to c, a, b, which puts b at index 2.
  c->SetAsFirstSibling();
  EXPECT_EQ(p->GetChild(0), c);
  EXPECT_EQ(b->GetSiblingIndex(), 2);
  a->SetAsLastSibling();
  EXPECT_EQ(p->GetChild(2), a);
  EXPECT_EQ(p->GetChild(7), nullptr);
}

TEST(Transform, EulerAnglesRoundTripAndLookAt) {
  struct Case {
    glm::vec3 euler;
  };
  for (Case k : {Case{{0, 0, 0}}, Case{{30, 45, 10}}, Case{{0, 270, 0}}, Case{{350, 10, 200}}}) {
    glm::quat q = Transform::EulerToQuat(k.euler);
    glm::quat back = Transform::EulerToQuat(Transform::QuatToEuler(q));
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f);
  }
  World world;
  Transform* t = world.CreateGameObject("T")->transform();
  t->SetPosition({1, 0, 1});
  t->LookAt({1, 0, 5});
  ExpectNear(t->forward(), {0, 0, 1});
  t->LookAt({-3, 0, 1});
  ExpectNear(t->forward(), {-1, 0, 0});
  // Facing -X is reported as 270, not as -90.
  EXPECT_NEAR(t->eulerAngles().y, 270.0f, 1e-3f);
  ExpectNear(t->up(), {0, 1, 0});
}

TEST(Transform, ParentingUnderAnInactiveObjectDeactivates) {
  World world;
  GameObject* off = world.CreateGameObject("Off");
  off->SetActive(false);
  GameObject* go = world.CreateGameObject("Go");
  go->transform()->SetParent(off->transform());
  EXPECT_FALSE(go->activeInHierarchy());
  // Deactivation came through the parent and go's own flag was not cleared, so leaving the parent
  // is enough to make it active again.
  go->transform()->SetParent(nullptr);
  EXPECT_TRUE(go->activeInHierarchy());
}

}  // namespace
