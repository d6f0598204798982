#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace enginetest {

// Journals "<label>.Enter(<other object>)" / "<label>.Exit(<other object>)" and runs optional hooks.
class TriggerProbe : public engine::Behaviour {
 public:
  std::vector<std::string>* journal = nullptr;
  std::string label = "p";
  std::function<void(engine::Collider*)> onEnter;
  std::function<void(engine::Collider*)> onExit;
  engine::Collider* lastOther = nullptr;  // only read within the test step that set it

  void OnTriggerEnter(engine::Collider* other) override {
    lastOther = other;
    Note("Enter", other);
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit(engine::Collider* other) override {
    lastOther = other;
    Note("Exit", other);
    if (onExit) onExit(other);
  }

 private:
  void Note(const char* what, engine::Collider* other) {
    if (journal) journal->push_back(label + "." + what + "(" + other->gameObject()->name() + ")");
  }
};

inline TriggerProbe* AddProbe(engine::GameObject* go, std::vector<std::string>* journal, std::string label) {
  auto* p = go->AddComponent<TriggerProbe>();
  p->journal = journal;
  p->label = std::move(label);
  return p;
}

// Moves its object by `step` in every FixedUpdate, the way the game moves bullets.
class FixedMover : public engine::Behaviour {
 public:
  glm::vec3 step{0.0f};
  void FixedUpdate() override { transform()->Translate(step); }
};

// A world with physics whose fixed step equals the 1/60 s frame, so that Frame() is one step.
class PhysicsFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  std::vector<std::string> journal;  // outlives the world, whose teardown may still journal
  engine::World world;
  engine::PhysicsWorld physics{world};

  void SetUp() override { world.time().fixedDeltaTime = kFrame; }

  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }
  std::vector<std::string> Take() {
    std::vector<std::string> out = std::move(journal);
    journal.clear();
    return out;
  }

  engine::GameObject* Object(const std::string& name, const glm::vec3& position,
                             engine::Transform* parent = nullptr) {
    engine::GameObject* go = world.CreateGameObject(name, parent);
    go->transform()->SetPosition(position);
    return go;
  }
  engine::SphereCollider* Sphere(engine::GameObject* go, float radius, bool trigger) {
    auto* c = go->AddComponent<engine::SphereCollider>();
    c->radius = radius;
    c->isTrigger = trigger;
    return c;
  }
  engine::BoxCollider* Box(engine::GameObject* go, const glm::vec3& size, bool trigger) {
    auto* c = go->AddComponent<engine::BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    return c;
  }
  engine::Rigidbody* Kinematic(engine::GameObject* go) {
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->isKinematic = true;
    return rb;
  }
  // A static trigger sphere "Zone" (radius 1) at the origin and a kinematic "Bullet" sphere
  // (radius 0.25) at `bulletAt`, each with a probe.
  void ZoneAndBullet(const glm::vec3& bulletAt) {
    zone = Object("Zone", glm::vec3(0.0f));
    zoneCollider = Sphere(zone, 1.0f, true);
    AddProbe(zone, &journal, "zone");
    bullet = Object("Bullet", bulletAt);
    bulletCollider = Sphere(bullet, 0.25f, false);
    Kinematic(bullet);
    AddProbe(bullet, &journal, "bullet");
  }

  engine::GameObject* zone = nullptr;
  engine::GameObject* bullet = nullptr;
  engine::SphereCollider* zoneCollider = nullptr;
  engine::SphereCollider* bulletCollider = nullptr;
};

}  // namespace enginetest
