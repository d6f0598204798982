/*
 * Turns collider overlaps into trigger callbacks. A step tidies the lists, moves the bodies,
 * builds one proxy per usable collider and compares the overlapping pairs with the open contacts:
 * a contact not seen again is killed, an unknown pair becomes a new one. Both only queue events,
 * which Flush delivers once the step's own loops are over. Callbacks may enable, disable or
 * destroy components, so removal leaves null holes and dead contacts behind, and only Compact at
 * the start of the next step takes them out.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }

// The null test comes first because the collider list has holes where a collider has left since
// the last step.
bool Usable(const Collider* c) {
  return c && !c->IsDestroyed() && c->isActiveAndEnabled() && c->gameObject()->activeInHierarchy();
}

}  // namespace

// ---------------------------------------------------------------- lifetime

PhysicsWorld::PhysicsWorld(World& world) : _world(&world) {
  // When the service slot is taken, _attached stays false, and Register, Simulate and the
  // destructor all return early on it.
  if (!world.AddService(*this)) {
    Log::Error("A physics world already exists for this world; the new one does nothing");
    return;
  }
  // Must be set before the loop below, since Register ignores every component while it is false.
  _attached = true;
  _systemId = world.AddSystem(
      FramePhase::FixedStep, [this] { Simulate(static_cast<float>(_world->time().fixedDeltaTime)); }, 0);
  // Components enabled before the physics world existed join now, in the world's object order.
  for (const auto& object : world.objects()) {
    for (const auto& component : object->components()) {
      if (!component->isActiveAndEnabled()) continue;
      if (auto* body = dynamic_cast<Rigidbody*>(component.get()))
        Register(body);
      else if (auto* collider = dynamic_cast<Collider*>(component.get()))
        Register(collider);
    }
  }
}

PhysicsWorld::~PhysicsWorld() {
  if (!_attached) return;
  // Open contacts end silently: the service goes away, the objects did not leave.
  _world->RemoveSystem(_systemId);
  // The components can outlive this service. A back pointer left set would make their later
  // unregistering call into a destroyed object.
  for (Collider* c : _colliders)
    if (c) c->_physics = nullptr;
  for (Rigidbody* b : _bodies)
    if (b) b->_physics = nullptr;
  _world->RemoveService(*this);
}

// ---------------------------------------------------------------- settings

bool PhysicsWorld::SetCellSize(float size) {
  if (!_hash.SetCellSize(size)) {
    Log::Error("Physics cell size must be positive and finite: " + std::to_string(size));
    return false;
  }
  return true;
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
    Log::Error("Layer out of range 0..31 in IgnoreLayerCollision: " + std::to_string(layerA) + ", " +
               std::to_string(layerB));
    return;
  }
  const uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
  if (ignore) {
    // Both rows are written so that the table stays symmetric and Qualifies needs to look up one
    // side only. For layers 3 and 5, row 3 gets bit 5 (value 32) and row 5 gets bit 3 (value 8).
    _ignore[layerA] |= bitB;
    _ignore[layerB] |= bitA;
  } else {
    _ignore[layerA] &= ~bitB;
    _ignore[layerB] &= ~bitA;
  }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
  return (_ignore[layerA] >> layerB) & 1u;
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Register(Collider* c) {
  if (!_attached || c->_physics == this) return;
  c->_physics = this;
  // The serial identifies this registration and is the basis of contact keys, while the slot is
  // just the current list position, which Compact may change. A collider that leaves and comes
  // back gets a new serial, so it sorts after those that stayed.
  c->_serial = _nextSerial++;
  c->_slot = static_cast<uint32_t>(_colliders.size());
  _colliders.push_back(c);
  ++_colliderCount;
}

void PhysicsWorld::Unregister(Collider* c) {
  if (c->_physics != this) return;
  // A hole instead of an erase keeps the slots of the other colliders right and does not disturb a
  // loop over the list that a callback has interrupted.
  _colliders[c->_slot] = nullptr;
  // Cleared before Flush, so a callback that unregisters the same collider again returns at the
  // first line.
  c->_physics = nullptr;
  --_colliderCount;
  BreakContactsOf(c, true);
  Flush();
}

void PhysicsWorld::Forget(Collider* c) {
  if (c->_physics != this) return;
  _colliders[c->_slot] = nullptr;
  c->_physics = nullptr;
  --_colliderCount;
  // Unlike Unregister, this queues no exits: they would hand the receivers a pointer to a collider
  // that is about to vanish.
  BreakContactsOf(c, false);
  // Queued events must not reach a collider that is going away.
  for (Event& e : _events)
    if (e.contact.a == c || e.contact.b == c) e.dropped = true;
}

void PhysicsWorld::Register(Rigidbody* body) {
  if (!_attached || body->_physics == this) return;
  body->_physics = this;
  body->_slot = static_cast<uint32_t>(_bodies.size());
  _bodies.push_back(body);
  ++_bodyCount;
  // Makes every body cached on a collider stale, because the new body may now be the nearest one
  // above it.
  ++_bodyEpoch;
  if (!_bodyOf.emplace(body->gameObject(), body).second)
    Log::Warning("A game object has more than one Rigidbody; the first one counts: " +
                 body->gameObject()->name());
}

void PhysicsWorld::Unregister(Rigidbody* body) {
  if (body->_physics != this) return;
  _bodies[body->_slot] = nullptr;
  body->_physics = nullptr;
  --_bodyCount;
  ++_bodyEpoch;
  // Contacts that needed this body end at the next step.
  auto it = _bodyOf.find(body->gameObject());
  // Only the body that counts for its object needs a successor; removing a surplus one leaves the
  // map as it is.
  if (it == _bodyOf.end() || it->second != body) return;
  _bodyOf.erase(it);
  // The earliest registered of the remaining bodies on the object takes over. The leaving body
  // cannot be picked, as its slot is already null.
  for (Rigidbody* other : _bodies)
    if (other && other->gameObject() == body->gameObject()) {
      _bodyOf.emplace(other->gameObject(), other);
      break;
    }
}

// ---------------------------------------------------------------- the step

uint64_t PhysicsWorld::PairKey(uint32_t a, uint32_t b) {
  // Ordering the two serials gives one key per pair: 7 and 3 become (3 << 32) | 7 whichever comes
  // first. Sorting by key therefore sorts by the lower serial, then by the higher.
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(a) << 32) | b;
}

Rigidbody* PhysicsWorld::BodyOf(const Collider* c) const {
  if (_bodyOf.empty()) return nullptr;
  // Climbs from the collider's own object to the root, so the nearest body wins over one further
  // up.
  for (const Transform* t = c->transform(); t; t = t->parent()) {
    auto it = _bodyOf.find(t->gameObject());
    if (it != _bodyOf.end()) return it->second;
  }
  return nullptr;
}

Rigidbody* PhysicsWorld::CachedBodyOf(Collider* c) const {
  const uint64_t stamp = c->transform()->changeStamp();
  // Both marks are needed. A body that joins or leaves alters no transform, so with the stamp
  // alone the collider could keep a pointer to a body that is gone.
  if (c->_bodyStamp != stamp || c->_bodyEpoch != _bodyEpoch) {
    c->_body = BodyOf(c);
    c->_bodyStamp = stamp;
    c->_bodyEpoch = _bodyEpoch;
  }
  return c->_body;
}

bool PhysicsWorld::Qualifies(const Proxy& a, const Proxy& b) const {
  if (!a.trigger && !b.trigger) return false;
  if (!a.body && !b.body) return false;
  // Two missing bodies were ruled out above, so equal pointers here mean one real body.
  if (a.body == b.body) return false;  // two colliders of one body
  return ((_ignore[a.layer] >> b.layer) & 1u) == 0;
}

// Runs only at the start of a step, which Simulate refuses during dispatch, so no loop over
// contacts or events is holding an index that this would shift.
void PhysicsWorld::Compact() {
  if (_colliders.size() != _colliderCount) {
    size_t n = 0;
    for (Collider* c : _colliders) {
      if (!c) continue;
      c->_slot = static_cast<uint32_t>(n);
      // Filling in place works because n never gets ahead of the element being read. The order is
      // kept, and with it the registration order that queries promise.
      _colliders[n++] = c;
    }
    _colliders.resize(n);
  }
  if (_bodies.size() != _bodyCount) {
    size_t n = 0;
    for (Rigidbody* b : _bodies) {
      if (!b) continue;
      b->_slot = static_cast<uint32_t>(n);
      _bodies[n++] = b;
    }
    _bodies.resize(n);
  }
  if (_deadContacts > 0) {
    _contacts.erase(
        std::remove_if(_contacts.begin(), _contacts.end(), [](const Contact& c) { return !c.alive; }),
        _contacts.end());
    // Erasing shifts the positions of later contacts, so the map from key to position is rebuilt.
    // Dead contacts had already left the map when they were killed.
    _contactIndex.clear();
    for (size_t i = 0; i < _contacts.size(); ++i) _contactIndex.emplace(_contacts[i].key, i);
    _deadContacts = 0;
  }
}

void PhysicsWorld::MoveBodies(float deltaTime) {
  for (Rigidbody* body : _bodies) {
    if (!body || body->IsDestroyed()) continue;
    Transform* t = body->transform();
    if (body->_hasMoveRotation) t->SetRotation(body->_moveRotation);
    if (body->_hasMovePosition) t->SetPosition(body->_movePosition);
    // A request is used up by one step, for kinematic bodies too, which is why this comes before
    // the kinematic test.
    body->_hasMoveRotation = body->_hasMovePosition = false;
    if (body->isKinematic) continue;
    // Velocity changes first and the new value moves the body. From rest, with gravity -9.81 and a
    // step of 0.02 s, velocity becomes -0.1962 and the body drops 0.003924 units in that same
    // step.
    if (body->useGravity) body->velocity += gravity * deltaTime;
    if (body->velocity != glm::vec3(0.0f)) t->SetPosition(t->position() + body->velocity * deltaTime);
  }
}

void PhysicsWorld::BuildProxies() {
  _proxies.clear();
  _bodiless.clear();
  _hash.Clear();
  for (Collider* c : _colliders) {
    // A collider destroyed this frame is gone for the step although its OnDisable comes later.
    if (!Usable(c)) continue;
    const ColliderShape& shape = c->CachedWorldShape();
    if (!shape.IsValid()) continue;
    const int layer = c->gameObject()->layer();
    const auto index = static_cast<uint32_t>(_proxies.size());
    Rigidbody* body = CachedBodyOf(c);
    // The number taken above is this proxy's position in _proxies, and the hash and _bodiless
    // refer to it by that number. An out-of-range layer counts as 0 because Qualifies uses it as
    // an index into _ignore.
    _proxies.push_back(
        Proxy{c, body, &shape, shape.bounds(), c->_serial, ValidLayer(layer) ? layer : 0, c->isTrigger});
    if (body)
      _hash.Insert(index, _proxies.back().bounds);
    else
      _bodiless.push_back(index);
  }
}

void PhysicsWorld::Simulate(float deltaTime) {
  if (!_attached) return;
  if (_dispatching) {
    Log::Error("Physics step asked for inside a trigger callback; ignored");
    return;
  }
  Compact();
  // Each step has its own stamp, so open contacts found again can be told from those that ended
  // without resetting a flag on each.
  ++_stamp;
  // Bodies move before the proxies are built, so overlaps are judged at the new poses.
  MoveBodies(deltaTime);
  BuildProxies();

  _newPairs.clear();
  // Which pair is found first does not matter: new contacts are sorted by their key below.
  const auto consider = [&](uint32_t i, uint32_t j) {
    const Proxy& a = _proxies[i];
    const Proxy& b = _proxies[j];
    // The cheap rules go first, so the exact shape test runs only for pairs that may make a
    // contact.
    if (!Qualifies(a, b) || !ColliderShape::Overlap(*a.shape, *b.shape)) return;
    uint64_t key = PairKey(a.serial, b.serial);
    auto it = _contactIndex.find(key);
    if (it != _contactIndex.end())
      _contacts[it->second].seen = _stamp;
    else
      _newPairs.push_back(NewPair{key, i, j});
  };
  _hash.ForEachPair(consider);
  for (uint32_t i : _bodiless) _hash.ForEachOverlap(_proxies[i].bounds, [&](uint32_t j) { consider(i, j); });

  // Exits first, in contact order, then enters in registration order of the pairs.
  for (size_t i = 0; i < _contacts.size(); ++i)
    if (_contacts[i].alive && _contacts[i].seen != _stamp) KillContact(i, true);
  std::sort(_newPairs.begin(), _newPairs.end(),
            [](const NewPair& x, const NewPair& y) { return x.key < y.key; });
  for (const NewPair& p : _newPairs) {
    const Proxy* a = &_proxies[p.a];
    const Proxy* b = &_proxies[p.b];
    // The broad phase may report a pair either way round; a contact's first collider must be the
    // one with the lower serial.
    if (a->serial > b->serial) std::swap(a, b);
    Contact c;
    c.key = p.key;
    c.id = _nextContactId++;
    c.a = a->collider;
    c.b = b->collider;
    GameObject* aObject = a->collider->gameObject();
    GameObject* bObject = b->collider->gameObject();
    c.objects[0] = aObject;
    // Filled only when the body sits on another object. Otherwise the same object would get each
    // callback twice.
    if (a->body && a->body->gameObject() != aObject) c.objects[1] = a->body->gameObject();
    c.objects[2] = bObject;
    if (b->body && b->body->gameObject() != bObject) c.objects[3] = b->body->gameObject();
    c.seen = _stamp;
    // The size before the push is the position the new contact is about to take.
    _contactIndex.emplace(c.key, _contacts.size());
    _contacts.push_back(c);
    _events.push_back(Event{true, c, false});
  }
  // Delivered only now, as callbacks may kill contacts or register colliders, which would disturb
  // the loops above.
  Flush();
}

// ---------------------------------------------------------------- contacts and events

void PhysicsWorld::KillContact(size_t index, bool queueExit) {
  Contact& c = _contacts[index];
  if (!c.alive) return;
  // The contact is only marked, not erased, so positions held by the map and by running index
  // loops stay right until Compact.
  c.alive = false;
  ++_deadContacts;
  _contactIndex.erase(c.key);
  // A contact whose Enter was never delivered ends without an Exit.
  if (queueExit && c.entered) _events.push_back(Event{false, c, false});
}

void PhysicsWorld::BreakContactsOf(const Collider* c, bool queueExits) {
  for (size_t i = 0; i < _contacts.size(); ++i)
    if (_contacts[i].alive && (_contacts[i].a == c || _contacts[i].b == c)) KillContact(i, queueExits);
}

void PhysicsWorld::Flush() {
  if (_dispatching) return;  // the outer loop picks the new events up
  _dispatching = true;
  // The size is read again on each pass, so events queued by a callback go out in this same run,
  // after those already waiting.
  for (size_t i = 0; i < _events.size(); ++i) {
    Event e = _events[i];  // a copy: callbacks may queue more events
    Dispatch(e);
  }
  _events.clear();
  _dispatching = false;
}

void PhysicsWorld::Dispatch(const Event& e) {
  if (e.dropped) return;
  const Contact& c = e.contact;
  if (e.enter) {
    // The contact may have been killed by an earlier callback in this run. The id is compared as
    // well as the key, so that an event can only match the very contact it was queued for.
    auto it = _contactIndex.find(c.key);
    if (it == _contactIndex.end() || _contacts[it->second].id != c.id) return;  // ended before its Enter
    if (c.a->IsDestroyed() || c.b->IsDestroyed()) {
      // Nobody has heard of this contact yet, so it ends without an Exit.
      KillContact(it->second, false);
      return;
    }
    // Set before the callbacks run: if one of them disables a collider, KillContact then sees a
    // delivered Enter and queues the matching Exit, which follows the remaining Enters below.
    _contacts[it->second].entered = true;
  }
  // Each side is told about the other side's collider. Unused entries hold no object, and Deliver
  // skips them.
  Deliver(c.objects[0], e.enter, c.b);
  Deliver(c.objects[1], e.enter, c.b);
  Deliver(c.objects[2], e.enter, c.a);
  Deliver(c.objects[3], e.enter, c.a);
}

void PhysicsWorld::Deliver(const Ref<GameObject>& target, bool enter, Collider* other) {
  GameObject* go = target.Get();
  if (!go) return;
  // Index loop: a callback may add components. Disabled behaviours are told too, so that they
  // can enable themselves in response.
  for (size_t i = 0; i < go->components().size(); ++i) {
    // Checked again for each component, because the callback before may have destroyed or
    // deactivated the object.
    if (go->IsDestroyed() || !go->activeInHierarchy()) return;
    Component* comp = go->components()[i].get();
    if (comp->IsDestroyed() || !comp->HasAwoken()) continue;
    const char* what = enter ? "OnTriggerEnter" : "OnTriggerExit";
    GuardedCall(what, go, [&] {
      if (enter)
        comp->OnTriggerEnter(other);
      else
        comp->OnTriggerExit(other);
    });
  }
}

bool PhysicsWorld::IsTouching(const Collider* a, const Collider* b) const {
  if (!a || !b || a->_physics != this || b->_physics != this) return false;
  // A new contact is in the map before its Enter is delivered, so callbacks of the same step
  // already see the pair as touching.
  return _contactIndex.count(PairKey(a->_serial, b->_serial)) > 0;
}

// ---------------------------------------------------------------- queries

std::vector<Collider*> PhysicsWorld::OverlapShape(const ColliderShape& probe, LayerMask layerMask,
                                                  bool includeTriggers) const {
  std::vector<Collider*> out;
  if (!probe.IsValid()) {
    Log::Error("Overlap query with a non-finite or empty shape; nothing found");
    return out;
  }
  const Bounds probeBounds = probe.bounds();
  // Goes through all colliders rather than the hash, which holds only those with a body and their
  // bounds as of the last step.
  for (Collider* c : _colliders) {
    if (!Usable(c)) continue;
    if (!includeTriggers && c->isTrigger) continue;
    // A collider with a layer outside 0..31 matches no mask here, although the step treats it as
    // layer 0.
    if (!LayerMask::Contains(layerMask, c->gameObject()->layer())) continue;
    const ColliderShape& shape = c->CachedWorldShape();
    if (!shape.IsValid() || !shape.bounds().Intersects(probeBounds)) continue;
    if (ColliderShape::Overlap(probe, shape)) out.push_back(c);
  }
  return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, LayerMask layerMask,
                                                   bool includeTriggers) const {
  return OverlapShape(ColliderShape::Sphere(center, radius), layerMask, includeTriggers);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                                const glm::quat& rotation, LayerMask layerMask,
                                                bool includeTriggers) const {
  return OverlapShape(ColliderShape::Box(center, halfExtents, rotation), layerMask, includeTriggers);
}

}  // namespace engine
