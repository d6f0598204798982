// Trigger contacts side by side: the game's frame of moving bodies and triggers (zombies,
// survivors, the player, drops, the region's building triggers and scenery, bullets) in our
// PhysicsWorld, as Box2D sensors (top-down: every shape stands upright and the heights overlap)
// and as Bullet ghost objects. The same seeded motion drives all three for the same steps; each
// step's enter and exit sets are compared, and the time per step is printed as ours ÷ peer.
//
//   peers_physics [scene] [steps]      (defaults: Region_1, 10000)
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <box2d/box2d.h>
#include <btBulletCollisionCommon.h>
#include <glm/gtc/quaternion.hpp>

#include "PeerRegion.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Instantiate.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::ColliderShape;
using peers::MillisecondsSince;
using peers::NowNanoseconds;

// The frame: counts from the game's fight (one island's zombies and survivors, a pile of drops
// and the bullets of the survivors' guns in flight).
constexpr int kZombies = 60, kSurvivors = 9, kDrops = 300, kBullets = 20;
constexpr float kStep = 0.02f;        // the fixed step
constexpr int kRounds = 3;            // best of, for the times
constexpr float kPlayerSpeed = 3.5f;  // units a second, touring the building triggers
constexpr float kBulletSpeed = 15.0f;
constexpr float kBulletLife = 1.2f;  // seconds, then the bullet is fired again
// Drops carry no collider in the game (they are picked up by distance); here they are small
// trigger spheres bobbing over the ground so that the broad phase holds the count it will hold
// once they do. Bullets fly at the drops' height: spheres only meet spheres exactly from above
// when their centres are level, and that height is inside every character's capsule segment.
constexpr float kDropRadius = 0.3f, kDropHeight = 0.5f;
constexpr float kBulletHeight = kDropHeight;

struct Shape {
  ColliderShape local;  // around the object's position (world shape for scene colliders)
  bool trigger = false;
  bool body = false;  // has a rigidbody: takes part in contacts with triggers
  bool moves = false;
};

// The root collider of a prefab, placed at the origin, and whether the prefab has a rigidbody.
bool PrefabShape(const std::string& path, Shape& out, std::string& error) {
  engine::World world;
  engine::World::SetCurrent(&world);
  engine::GameObject* go = engine::Instantiate(path);
  engine::Collider* collider = go ? go->GetComponent<engine::Collider>() : nullptr;
  if (collider) {
    out.local = collider->WorldShape();
    out.trigger = collider->isTrigger;
    out.body = collider->attachedRigidbody() != nullptr;
  }
  engine::World::SetCurrent(nullptr);
  if (!collider) error = "prefab '" + path + "' has no collider on its root";
  return collider != nullptr;
}

// Everything in the frame, with the position of every mover at every step.
struct Frame {
  std::vector<Shape> shapes;
  std::vector<std::string> kinds;
  std::vector<int> movers;           // indices into shapes
  std::vector<glm::vec3> positions;  // steps × movers
  int steps = 0;
  const glm::vec3& At(int step, size_t mover) const {
    return positions[static_cast<size_t>(step) * movers.size() + mover];
  }
};

bool BuildFrame(const peers::RegionSurface& region, int steps, Frame& frame, std::string& error) {
  Shape zombie, survivor, player, bullet;
  if (!PrefabShape("prefabs/characters/ZombieBrick.json", zombie, error) ||
      !PrefabShape("prefabs/characters/Survivor.json", survivor, error) ||
      !PrefabShape("prefabs/characters/Player.json", player, error) ||
      !PrefabShape("prefabs/weapons/Bullet.json", bullet, error))
    return false;
  zombie.moves = survivor.moves = player.moves = bullet.moves = true;
  for (const ColliderShape* s : {&zombie.local, &survivor.local, &player.local})
    if (s->kind == ColliderShape::Kind::Capsule && (s->p0.x != s->p1.x || s->p0.z != s->p1.z)) {
      error = "a character capsule does not stand upright";
      return false;
    }

  // Homes and drops on the region's walkable surface.
  engine::World scratch;
  engine::NavigationWorld nav(scratch);
  for (const engine::NavGroundShape& g : region.grounds) nav.AddGround(g);
  for (const engine::NavObstacleBox& o : region.obstacles) nav.AddObstacle(o);
  nav.Rebuild();
  const peers::SurfaceSampler sampler(nav.grid());
  engine::Random random(23);
  const glm::vec2 lo = region.boundsMin, hi = region.boundsMax;
  auto somewhere = [&](float y) {
    glm::vec3 p = sampler.Point(random);
    p.y = y;
    return p;
  };

  std::vector<glm::vec3> buildingCentres;
  for (const peers::StaticCollider& c : region.colliders) {
    frame.shapes.push_back({c.shape, c.isTrigger, false, false});
    frame.kinds.push_back(c.isTrigger ? "scene trigger " + c.name : "scenery " + c.name);
    if (c.isTrigger) buildingCentres.push_back(c.shape.center);
  }
  for (int i = 0; i < kDrops; ++i) {
    frame.shapes.push_back({ColliderShape::Sphere(somewhere(kDropHeight), kDropRadius), true, false, false});
    frame.kinds.push_back("drop");
  }
  auto addMovers = [&](const Shape& s, int count, const char* kind) {
    for (int i = 0; i < count; ++i) {
      frame.movers.push_back(static_cast<int>(frame.shapes.size()));
      frame.shapes.push_back(s);
      frame.kinds.push_back(kind);
    }
  };
  const size_t firstZombie = frame.movers.size();
  addMovers(zombie, kZombies, "zombie");
  const size_t firstSurvivor = frame.movers.size();
  addMovers(survivor, kSurvivors, "survivor");
  const size_t playerIndex = frame.movers.size();
  addMovers(player, 1, "player");
  const size_t firstBullet = frame.movers.size();
  addMovers(bullet, kBullets, "bullet");

  // Zombies and survivors walk circles round their homes; the player tours the building
  // triggers (or a circle round the region without any); bullets fly from a survivor toward a
  // zombie and are fired again when spent.
  struct Orbit {
    glm::vec3 home;
    float radius, speed, phase;
  };
  std::vector<Orbit> orbits;
  for (size_t i = firstZombie; i < playerIndex; ++i) {
    const bool isZombie = i < firstSurvivor;
    orbits.push_back({somewhere(0.0f), random.Range(1.0f, isZombie ? 4.0f : 6.0f),
                      random.Range(0.3f, isZombie ? 1.0f : 0.6f) * (random.value() < 0.5f ? -1.0f : 1.0f),
                      random.Range(0.0f, 6.2831853f)});
  }
  if (buildingCentres.empty()) {
    const glm::vec2 c = (lo + hi) * 0.5f;
    const float r = 0.3f * std::min(hi.x - lo.x, hi.y - lo.y);
    for (int k = 0; k < 12; ++k) {
      const float a = 6.2831853f * static_cast<float>(k) / 12.0f;
      buildingCentres.emplace_back(c.x + r * std::cos(a), 0.0f, c.y + r * std::sin(a));
    }
  }
  struct Shot {
    glm::vec3 from, direction;
    float age;
  };
  std::vector<Shot> shots(kBullets);
  glm::vec3 walker = buildingCentres.front();
  size_t target = 1 % buildingCentres.size();

  frame.steps = steps;
  frame.positions.resize(static_cast<size_t>(steps) * frame.movers.size());
  std::vector<glm::vec3> now(frame.movers.size());
  for (int step = 0; step < steps; ++step) {
    const float t = static_cast<float>(step) * kStep;
    for (size_t i = firstZombie; i < playerIndex; ++i) {
      const Orbit& o = orbits[i - firstZombie];
      const float a = o.phase + o.speed * t;
      now[i] = o.home + glm::vec3(o.radius * std::cos(a), 0.0f, o.radius * std::sin(a));
    }
    glm::vec3 to = buildingCentres[target];
    to.y = 0.0f;
    glm::vec3 d = to - walker;
    const float left = std::sqrt(d.x * d.x + d.z * d.z);
    if (left <= kPlayerSpeed * kStep) {
      walker = to;
      target = (target + 1) % buildingCentres.size();
    } else {
      walker += d * (kPlayerSpeed * kStep / left);
    }
    walker.y = 0.0f;
    now[playerIndex] = walker;
    for (int b = 0; b < kBullets; ++b) {
      Shot& s = shots[static_cast<size_t>(b)];
      // All fired at the first step, each already some way along, so that they are fired again
      // on different steps.
      const float startAge = kBulletLife * static_cast<float>(b) / static_cast<float>(kBullets);
      s.age += kStep;
      if (step == 0 || s.age >= kBulletLife) {
        const glm::vec3 from = now[firstSurvivor + static_cast<size_t>(random.Range(0, kSurvivors))];
        const glm::vec3 aim = now[firstZombie + static_cast<size_t>(random.Range(0, kZombies))];
        glm::vec3 dir = aim - from;
        dir.y = 0.0f;
        const float len = std::sqrt(dir.x * dir.x + dir.z * dir.z);
        s = {glm::vec3(from.x, kBulletHeight, from.z), len > 0.0f ? dir / len : glm::vec3(1, 0, 0),
             step == 0 ? startAge : 0.0f};
      }
      now[firstBullet + static_cast<size_t>(b)] = s.from + s.direction * (kBulletSpeed * s.age);
    }
    std::copy(now.begin(), now.end(),
              frame.positions.begin() + static_cast<std::ptrdiff_t>(step * frame.movers.size()));
  }
  return true;
}

// An event: the step, enter (0) or exit (1), and the pair of shape indices (lower first).
uint64_t Event(int step, bool exit, int a, int b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(step) << 33) | (static_cast<uint64_t>(exit) << 32) |
         (static_cast<uint64_t>(a) << 16) | static_cast<uint64_t>(b);
}

// ---- ours

class Recorder : public engine::Behaviour {
 public:
  int id = 0;
  int* step = nullptr;
  std::vector<uint64_t>* events = nullptr;
  void OnTriggerEnter(engine::Collider* other) override { Record(other, false); }
  void OnTriggerExit(engine::Collider* other) override { Record(other, true); }

 private:
  void Record(engine::Collider* other, bool exit) {
    const Recorder* r = other->gameObject()->GetComponent<Recorder>();
    if (r && id < r->id) events->push_back(Event(*step, exit, id, r->id));  // once per contact
  }
};

double RunOurs(const Frame& frame, std::vector<uint64_t>& events) {
  engine::World world;
  engine::PhysicsWorld physics(world);
  int step = 0;
  std::vector<engine::Transform*> moved;
  for (size_t i = 0; i < frame.shapes.size(); ++i) {
    const Shape& s = frame.shapes[i];
    engine::GameObject* go = world.CreateGameObject(frame.kinds[i]);
    engine::Collider* collider = nullptr;
    const glm::vec3 at = s.moves ? glm::vec3(0.0f) : s.local.center;
    switch (s.local.kind) {
      case ColliderShape::Kind::Sphere: {
        auto* c = go->AddComponent<engine::SphereCollider>();
        c->center = s.local.center - at;
        c->radius = s.local.radius;
        collider = c;
        break;
      }
      case ColliderShape::Kind::Capsule: {
        auto* c = go->AddComponent<engine::CapsuleCollider>();
        c->center = s.local.center - at;
        c->radius = s.local.radius;
        c->height = glm::length(s.local.p1 - s.local.p0) + 2.0f * s.local.radius;
        c->direction = 1;
        collider = c;
        break;
      }
      default: {
        go->transform()->SetRotation(glm::quat_cast(s.local.axes));
        auto* c = go->AddComponent<engine::BoxCollider>();
        c->size = 2.0f * s.local.halfExtents;
        collider = c;
        break;
      }
    }
    go->transform()->SetPosition(at);
    collider->isTrigger = s.trigger;
    if (s.body) go->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* r = go->AddComponent<Recorder>();
    r->id = static_cast<int>(i);
    r->step = &step;
    r->events = &events;
    if (s.moves) moved.push_back(go->transform());
  }
  const long long start = NowNanoseconds();
  for (step = 0; step < frame.steps; ++step) {
    for (size_t m = 0; m < moved.size(); ++m) moved[m]->SetPosition(frame.At(step, m));
    physics.Simulate(kStep);
  }
  return MillisecondsSince(start);
}

// ---- Box2D: x, z of ours are x, y of the plane.

class SensorFilter : public b2ContactFilter {
 public:
  // Contacts only where a sensor is involved; Box2D itself keeps pairs without a dynamic body
  // (a rigidbody) out.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return a->IsSensor() || b->IsSensor(); }
};

class SensorListener : public b2ContactListener {
 public:
  int step = 0;
  std::vector<uint64_t>* events = nullptr;
  void BeginContact(b2Contact* c) override { Record(c, false); }
  void EndContact(b2Contact* c) override { Record(c, true); }

 private:
  void Record(b2Contact* c, bool exit) {
    events->push_back(Event(step, exit, static_cast<int>(c->GetFixtureA()->GetUserData().pointer),
                            static_cast<int>(c->GetFixtureB()->GetUserData().pointer)));
  }
};

double RunBox2D(const Frame& frame, std::vector<uint64_t>& events) {
  b2World world(b2Vec2(0.0f, 0.0f));
  world.SetAllowSleeping(false);  // moved by SetTransform, which does not wake a body
  SensorFilter filter;
  SensorListener listener;
  listener.events = &events;
  world.SetContactFilter(&filter);
  world.SetContactListener(&listener);
  std::vector<b2Body*> moved;
  for (size_t i = 0; i < frame.shapes.size(); ++i) {
    const Shape& s = frame.shapes[i];
    b2BodyDef def;
    def.type = s.body ? b2_dynamicBody : b2_staticBody;
    const glm::vec3 at = s.moves ? glm::vec3(0.0f) : s.local.center;
    def.position.Set(at.x, at.z);
    b2Body* body = world.CreateBody(&def);
    b2FixtureDef fixture;
    fixture.isSensor = s.trigger;
    fixture.userData.pointer = i;
    b2CircleShape circle;
    b2PolygonShape box;
    if (s.local.kind == ColliderShape::Kind::Box) {
      const glm::vec3 x = s.local.axes[0];
      box.SetAsBox(s.local.halfExtents.x, s.local.halfExtents.z, b2Vec2(0.0f, 0.0f), std::atan2(x.z, x.x));
      box.m_radius = 0.0f;  // polygons carry a skin of 0.01 for the solver; a sensor test is exact without it
      fixture.shape = &box;
    } else {
      circle.m_p.Set(s.local.center.x - at.x, s.local.center.z - at.z);
      circle.m_radius = s.local.radius;
      fixture.shape = &circle;
    }
    body->CreateFixture(&fixture);
    if (s.moves) moved.push_back(body);
  }
  const long long start = NowNanoseconds();
  for (int step = 0; step < frame.steps; ++step) {
    listener.step = step;
    for (size_t m = 0; m < moved.size(); ++m) {
      const glm::vec3& p = frame.At(step, m);
      moved[m]->SetTransform(b2Vec2(p.x, p.z), 0.0f);
    }
    world.Step(kStep, 1, 1);
  }
  return MillisecondsSince(start);
}

// ---- Bullet: triggers are ghost objects; a pair counts when the narrow phase finds the shapes
// touching.

constexpr int kTriggerFlag = 1, kBodyFlag = 2;

struct PairRule : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const int a = static_cast<btCollisionObject*>(p0->m_clientObject)->getUserIndex2();
    const int b = static_cast<btCollisionObject*>(p1->m_clientObject)->getUserIndex2();
    return ((a | b) & kTriggerFlag) && ((a | b) & kBodyFlag);
  }
};

double RunBullet(const Frame& frame, std::vector<uint64_t>& events) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btGhostPairCallback ghostPairs;
  broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
  btCollisionWorld world(&dispatcher, &broadphase, &config);
  PairRule rule;
  world.getPairCache()->setOverlapFilterCallback(&rule);

  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<btPairCachingGhostObject*> ghosts;
  std::vector<btCollisionObject*> moved;
  std::vector<btVector3> offsets;  // of a mover's shape from its position
  for (size_t i = 0; i < frame.shapes.size(); ++i) {
    const Shape& s = frame.shapes[i];
    btTransform pose = btTransform::getIdentity();
    btVector3 offset(0, 0, 0);
    if (s.local.kind == ColliderShape::Kind::Sphere) {
      shapes.push_back(std::make_unique<btSphereShape>(s.local.radius));
      offset = btVector3(s.local.center.x, s.local.center.y, s.local.center.z);
    } else if (s.local.kind == ColliderShape::Kind::Capsule) {
      shapes.push_back(
          std::make_unique<btCapsuleShape>(s.local.radius, glm::length(s.local.p1 - s.local.p0)));
      offset = btVector3(s.local.center.x, s.local.center.y, s.local.center.z);
    } else {
      const glm::vec3 h = s.local.halfExtents;
      auto box = std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z));
      box->setMargin(0.0f);  // exact corners (the default margin rounds them by 0.04)
      shapes.push_back(std::move(box));
      const glm::mat3& m = s.local.axes;
      pose.setBasis(btMatrix3x3(m[0].x, m[1].x, m[2].x, m[0].y, m[1].y, m[2].y, m[0].z, m[1].z, m[2].z));
      offset = btVector3(s.local.center.x, s.local.center.y, s.local.center.z);
    }
    pose.setOrigin(offset);
    std::unique_ptr<btCollisionObject> object;
    if (s.trigger) {
      auto ghost = std::make_unique<btPairCachingGhostObject>();
      ghosts.push_back(ghost.get());
      object = std::move(ghost);
    } else {
      object = std::make_unique<btCollisionObject>();
    }
    object->setCollisionShape(shapes.back().get());
    object->setWorldTransform(pose);
    object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE |
                              (s.moves ? 0 : btCollisionObject::CF_STATIC_OBJECT));
    object->setUserIndex(static_cast<int>(i));
    object->setUserIndex2((s.trigger ? kTriggerFlag : 0) | (s.body ? kBodyFlag : 0));
    world.addCollisionObject(object.get());
    if (s.moves) {
      moved.push_back(object.get());
      offsets.push_back(offset);
    }
    objects.push_back(std::move(object));
  }

  std::vector<uint64_t> open, touching, diff;
  btManifoldArray manifolds;
  const long long start = NowNanoseconds();
  for (int step = 0; step < frame.steps; ++step) {
    for (size_t m = 0; m < moved.size(); ++m) {
      const glm::vec3& p = frame.At(step, m);
      moved[m]->getWorldTransform().setOrigin(btVector3(p.x, p.y, p.z) + offsets[m]);
    }
    world.performDiscreteCollisionDetection();
    touching.clear();
    for (btPairCachingGhostObject* ghost : ghosts) {
      btBroadphasePairArray& pairs = ghost->getOverlappingPairCache()->getOverlappingPairArray();
      for (int k = 0; k < pairs.size(); ++k) {
        btBroadphasePair* pair = world.getPairCache()->findPair(pairs[k].m_pProxy0, pairs[k].m_pProxy1);
        if (!pair || !pair->m_algorithm) continue;
        manifolds.resize(0);
        pair->m_algorithm->getAllContactManifolds(manifolds);
        bool touches = false;
        for (int j = 0; j < manifolds.size() && !touches; ++j)
          for (int c = 0; c < manifolds[j]->getNumContacts() && !touches; ++c)
            touches = manifolds[j]->getContactPoint(c).getDistance() <= 0.0f;
        if (!touches) continue;
        const int a = static_cast<btCollisionObject*>(pairs[k].m_pProxy0->m_clientObject)->getUserIndex();
        const int b = static_cast<btCollisionObject*>(pairs[k].m_pProxy1->m_clientObject)->getUserIndex();
        touching.push_back(Event(0, false, a, b));
      }
    }
    std::sort(touching.begin(), touching.end());
    touching.erase(std::unique(touching.begin(), touching.end()), touching.end());  // two ghosts: seen twice
    const uint64_t stepBits = static_cast<uint64_t>(step) << 33;
    diff.clear();
    std::set_difference(open.begin(), open.end(), touching.begin(), touching.end(), std::back_inserter(diff));
    for (uint64_t e : diff) events.push_back(e | stepBits | (uint64_t{1} << 32));
    diff.clear();
    std::set_difference(touching.begin(), touching.end(), open.begin(), open.end(), std::back_inserter(diff));
    for (uint64_t e : diff) events.push_back(e | stepBits);
    open.swap(touching);
  }
  const double ms = MillisecondsSince(start);
  for (auto& object : objects) world.removeCollisionObject(object.get());
  return ms;
}

// An independent referee for the events one side has and the other has not: the exact gap
// between the two shapes seen from above, in double precision (every shape stands upright,
// spheres are level and heights overlap, so this is the 3D answer). Boxes only ever meet circles here: boxes
// are static and a pair needs a rigidbody.
struct Referee {
  const Frame& frame;
  std::vector<int> moverOf;  // shape -> mover, or -1
  explicit Referee(const Frame& f) : frame(f), moverOf(f.shapes.size(), -1) {
    for (size_t m = 0; m < f.movers.size(); ++m)
      moverOf[static_cast<size_t>(f.movers[m])] = static_cast<int>(m);
  }
  glm::dvec2 Centre(int shape, int step) const {
    const ColliderShape& s = frame.shapes[static_cast<size_t>(shape)].local;
    glm::dvec2 c(s.center.x, s.center.z);
    const int m = moverOf[static_cast<size_t>(shape)];
    if (m >= 0) {
      const glm::vec3& p = frame.At(step, static_cast<size_t>(m));
      c += glm::dvec2(p.x, p.z);
    }
    return c;
  }
  double Gap(int a, int b, int step) const {
    const ColliderShape* sa = &frame.shapes[static_cast<size_t>(a)].local;
    const ColliderShape* sb = &frame.shapes[static_cast<size_t>(b)].local;
    if (sa->kind == ColliderShape::Kind::Box) {
      std::swap(sa, sb);
      std::swap(a, b);
    }
    const glm::dvec2 ca = Centre(a, step), cb = Centre(b, step);
    if (sb->kind != ColliderShape::Kind::Box) return glm::length(ca - cb) - sa->radius - sb->radius;
    const glm::dvec2 u = glm::normalize(glm::dvec2(sb->axes[0].x, sb->axes[0].z));
    const glm::dvec2 v = glm::normalize(glm::dvec2(sb->axes[2].x, sb->axes[2].z));
    const glm::dvec2 d = ca - cb;
    const glm::dvec2 q = glm::abs(glm::dvec2(glm::dot(d, u), glm::dot(d, v))) -
                         glm::dvec2(sb->halfExtents.x, sb->halfExtents.z);
    const double outside = glm::length(glm::max(q, glm::dvec2(0.0)));
    return (outside > 0.0 ? outside : std::max(q.x, q.y)) - sa->radius;
  }
  // Whether an event really happened at its step.
  bool Confirms(uint64_t e) const {
    const int step = static_cast<int>((e >> 33) & 0x3FFFFFFF);
    const int a = static_cast<int>((e >> 16) & 0xFFFF), b = static_cast<int>(e & 0xFFFF);
    const bool now = Gap(a, b, step) <= 0.0, before = step > 0 && Gap(a, b, step - 1) <= 0.0;
    return (e >> 32) & 1 ? before && !now : now && !before;
  }
};

struct Comparison {
  std::vector<uint64_t> onlyOurs, onlyPeer;
};

Comparison Compare(std::vector<uint64_t> ours, std::vector<uint64_t> peer) {
  std::sort(ours.begin(), ours.end());
  std::sort(peer.begin(), peer.end());
  Comparison c;
  std::set_difference(ours.begin(), ours.end(), peer.begin(), peer.end(), std::back_inserter(c.onlyOurs));
  std::set_difference(peer.begin(), peer.end(), ours.begin(), ours.end(), std::back_inserter(c.onlyPeer));
  return c;
}

void Explain(const char* peer, const std::vector<uint64_t>& events, const char* side,
             const Referee& referee) {
  if (events.empty()) return;
  size_t confirmed = 0;
  for (uint64_t e : events) confirmed += referee.Confirms(e);
  std::printf("%zu events only in %s (against %s); the exact gap confirms %zu of them\n", events.size(), side,
              peer, confirmed);
  for (size_t i = 0; i < events.size() && i < 5; ++i) {
    const uint64_t e = events[i];
    const int step = static_cast<int>((e >> 33) & 0x3FFFFFFF);
    const int a = static_cast<int>((e >> 16) & 0xFFFF), b = static_cast<int>(e & 0xFFFF);
    std::printf("  step %d %s %s #%d / %s #%d: gap %.3g before, %.3g at the step\n", step,
                (e >> 32) & 1 ? "exit" : "enter", referee.frame.kinds[static_cast<size_t>(a)].c_str(), a,
                referee.frame.kinds[static_cast<size_t>(b)].c_str(), b,
                step > 0 ? referee.Gap(a, b, step - 1) : 0.0, referee.Gap(a, b, step));
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string scene;
  int steps = 0;
  if (!peers::ParseArguments(argc, argv, "peers_physics", "step count", 10000, 100000, scene, steps))
    return 2;
  peers::RegionSurface region;
  std::string error;
  Frame frame;
  if (!peers::LoadRegion(scene, region, error) || !BuildFrame(region, steps, frame, error)) {
    std::fprintf(stderr, "peers_physics: %s\n", error.c_str());
    return 1;
  }
  engine::Assets::Clear();
  int triggers = 0, scenery = 0;
  for (const peers::StaticCollider& c : region.colliders) (c.isTrigger ? triggers : scenery)++;

  // Interleaved rounds, best of each (the build machine is shared); the events of every round
  // are the same, the last ones are kept.
  std::vector<uint64_t> ours, box2d, bullet;
  double oursMs = 1e30, box2dMs = 1e30, bulletMs = 1e30;
  for (int round = 0; round < kRounds; ++round) {
    for (std::vector<uint64_t>* events : {&ours, &box2d, &bullet}) {
      events->clear();
      events->reserve(1 << 20);
    }
    oursMs = std::min(oursMs, RunOurs(frame, ours));
    box2dMs = std::min(box2dMs, RunBox2D(frame, box2d));
    bulletMs = std::min(bulletMs, RunBullet(frame, bullet));
  }
  const Comparison withBox2d = Compare(ours, box2d), withBullet = Compare(ours, bullet);

  const double n = static_cast<double>(steps);
  std::printf(
      "scene %s: %d scene triggers, %d scenery colliders, %d drops, %d zombies, %d survivors, 1 player, "
      "%d bullets (%zu shapes, %zu moving); %d steps of %.2f s, best of %d rounds\n",
      scene.c_str(), triggers, scenery, kDrops, kZombies, kSurvivors, kBullets, frame.shapes.size(),
      frame.movers.size(), steps, static_cast<double>(kStep), kRounds);
  std::printf(
      "| engine | time per step | ours / peer | enter+exit events | only ours | only peer |\n"
      "|---|---|---|---|---|---|\n");
  std::printf("| ours (PhysicsWorld) | %.1f us | | %zu | | |\n", 1000.0 * oursMs / n, ours.size());
  std::printf("| Box2D 2.4 sensors | %.1f us | %.2f | %zu | %zu | %zu |\n", 1000.0 * box2dMs / n,
              oursMs / box2dMs, box2d.size(), withBox2d.onlyOurs.size(), withBox2d.onlyPeer.size());
  std::printf("| Bullet ghost objects | %.1f us | %.2f | %zu | %zu | %zu |\n", 1000.0 * bulletMs / n,
              oursMs / bulletMs, bullet.size(), withBullet.onlyOurs.size(), withBullet.onlyPeer.size());
  const Referee referee(frame);
  Explain("Box2D", withBox2d.onlyOurs, "ours", referee);
  Explain("Box2D", withBox2d.onlyPeer, "Box2D", referee);
  Explain("Bullet", withBullet.onlyOurs, "ours", referee);
  Explain("Bullet", withBullet.onlyPeer, "Bullet", referee);
  return 0;
}
