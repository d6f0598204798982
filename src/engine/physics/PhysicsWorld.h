#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SpatialHash.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class World;

// The trigger service of one World: no dynamics, only overlaps. Made by the app (or a test)
// after its World and destroyed before it:
//
//   engine::World world;
//   engine::PhysicsWorld physics(world);   // world.Service<engine::PhysicsWorld>() finds it
//
// It runs as a FramePhase::FixedStep system, so every fixed step, after the behaviours'
// FixedUpdate: rigidbodies are moved (MovePosition, velocity), every enabled collider's world
// shape is computed, a spatial hash proposes pairs and the exact shape test decides; then the
// contacts that ended get OnTriggerExit and the new ones OnTriggerEnter, exits first, each in
// the order the contacts were made (new contacts of one step by the colliders' registration
// numbers). A collider that disappears by disabling, deactivation or destruction ends its
// contacts at once, with OnTriggerExit to every party still alive and active. Full rules:
// docs/physics.md.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  World& world() const { return *_world; }
  // False for a second physics world made for a world that already had one: it does nothing.
  bool IsAttached() const { return _attached; }

  // Applied to non-kinematic bodies with useGravity.
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};

  // Broad-phase cell edge (default 4 world units). Refused with an error unless positive and finite.
  bool SetCellSize(float size);
  float cellSize() const { return _hash.cellSize(); }

  // Colliders on these two layers never make contacts (both orders; a == b for one layer with
  // itself). Contacts already made end at the next step. Layers outside 0..31 are refused.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  // Enabled colliders on a layer of the mask that overlap the probe, in registration order, from
  // the Transforms as they are now (not as of the last step). Triggers only with includeTriggers.
  // Non-finite probes find nothing (with an error); negative sizes count as their magnitude.
  std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                       LayerMask layerMask = LayerMask::Everything(),
                                       bool includeTriggers = true) const;
  std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                    const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                    LayerMask layerMask = LayerMask::Everything(),
                                    bool includeTriggers = true) const;
  std::vector<Collider*> OverlapShape(const ColliderShape& probe,
                                      LayerMask layerMask = LayerMask::Everything(),
                                      bool includeTriggers = true) const;

  // One physics step of `deltaTime` seconds. The fixed-step system calls it with fixedDeltaTime;
  // call it directly only outside World::Step. Refused from inside a trigger callback.
  void Simulate(float deltaTime);

  size_t ColliderCount() const { return _colliderCount; }
  size_t RigidbodyCount() const { return _bodyCount; }
  // Contacts currently open (entered and not yet exited).
  size_t ContactCount() const { return _contactIndex.size(); }
  bool IsTouching(const Collider* a, const Collider* b) const;

 private:
  friend class Collider;
  friend class Rigidbody;

  struct Proxy {
    Collider* collider;
    Rigidbody* body;
    const ColliderShape* shape;  // the collider's cached shape, unchanged while pairs are found
    Bounds bounds;
    uint32_t serial;
    int layer;
    bool trigger;
  };
  // Objects told about a contact: each collider's object, and its rigidbody's object when that
  // is another one (a parent). Fixed when the contact is made; Exit goes to the same ones.
  struct Contact {
    uint64_t key = 0;
    uint64_t id = 0;
    Collider* a = nullptr;  // the lower registration number; valid while the contact is open
    Collider* b = nullptr;
    Ref<GameObject> objects[4];  // a, a's body, b, b's body
    uint32_t seen = 0;
    bool entered = false;
    bool alive = true;
  };
  struct Event {
    bool enter;
    Contact contact;
    bool dropped = false;
  };
  struct NewPair {
    uint64_t key;
    uint32_t a;
    uint32_t b;
  };

  void Register(Collider* c);
  void Unregister(Collider* c);
  void Forget(Collider* c);
  void Register(Rigidbody* body);
  void Unregister(Rigidbody* body);
  void Forget(Rigidbody* body) { Unregister(body); }

  static uint64_t PairKey(uint32_t a, uint32_t b);
  Rigidbody* BodyOf(const Collider* c) const;
  // BodyOf, kept on the collider until its transform or the set of bodies changes.
  Rigidbody* CachedBodyOf(Collider* c) const;
  bool Qualifies(const Proxy& a, const Proxy& b) const;
  void Compact();
  void MoveBodies(float deltaTime);
  void BuildProxies();
  void KillContact(size_t index, bool queueExit);
  void BreakContactsOf(const Collider* c, bool queueExits);
  void Flush();
  void Dispatch(const Event& e);
  void Deliver(const Ref<GameObject>& target, bool enter, Collider* other);

  World* _world;
  bool _attached = false;
  int _systemId = 0;

  std::vector<Collider*> _colliders;  // registration order; nullptr holes until the next step
  size_t _colliderCount = 0;
  uint32_t _nextSerial = 1;
  std::vector<Rigidbody*> _bodies;
  size_t _bodyCount = 0;
  std::unordered_map<const GameObject*, Rigidbody*> _bodyOf;
  uint64_t _bodyEpoch = 1;  // changes whenever a body joins or leaves

  uint32_t _ignore[32] = {};

  // The broad phase holds only proxies with a body: a pair needs one, so each body-less proxy
  // (scenery, drops, building triggers: most of them) is a probe into it and never meets another.
  SpatialHash _hash;
  std::vector<Proxy> _proxies;
  std::vector<uint32_t> _bodiless;  // indices into _proxies
  std::vector<NewPair> _newPairs;
  std::vector<Contact> _contacts;  // creation order; dead ones removed at the next step
  std::unordered_map<uint64_t, size_t> _contactIndex;
  size_t _deadContacts = 0;
  uint64_t _nextContactId = 1;
  uint32_t _stamp = 0;

  std::vector<Event> _events;
  bool _dispatching = false;
};

}  // namespace engine
