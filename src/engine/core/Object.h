#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Identity of an engine object: a slot index and the generation that slot had when the
// object was made. Index 0 is never used, so a default id is the null id.
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;

  bool IsNull() const { return index == 0; }
  friend bool operator==(ObjectId a, ObjectId b) {
    return a.index == b.index && a.generation == b.generation;
  }
  friend bool operator!=(ObjectId a, ObjectId b) { return !(a == b); }
};

// Base of everything the engine hands out handles to (game objects, components, data assets).
// Each object owns a registry slot; handles check the slot's generation and live flag, so a
// destroyed object reads as null from the moment Destroy is called, long before its memory goes.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId GetInstanceId() const { return _id; }
  // True from the moment the object is marked for destruction.
  bool IsDestroyed() const;

 protected:
  // Marks the object as destroyed: every handle to it reads as null from now on.
  void MarkDestroyed();

 private:
  ObjectId _id;
};

// The table behind ObjectId. Process-wide; the core is single-threaded.
class ObjectRegistry {
 public:
  static ObjectId Register(Object* object);
  static void Unregister(ObjectId id);
  static void MarkDead(ObjectId id);
  static bool IsAlive(ObjectId id) {
    const auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size()) return false;
    const Slot& s = slots[id.index];
    return s.generation == id.generation && s.alive;
  }
  static Object* Resolve(ObjectId id) { return IsAlive(id) ? Slots()[id.index].object : nullptr; }
  static size_t LiveCount();

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
    bool alive = false;
    bool used = false;
  };
  static std::vector<Slot>& Slots();
  static std::vector<uint32_t>& FreeList();
};

}  // namespace engine
