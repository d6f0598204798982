#include "engine/core/Object.h"

namespace engine {

// The tables are never destroyed: objects held by other statics (cached prefabs, for one) may
// unregister during static destruction, after a function-local static table would be gone.
std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
  static auto* slots = new std::vector<Slot>(1);  // slot 0 is the null id
  return *slots;
}

std::vector<uint32_t>& ObjectRegistry::FreeList() {
  static auto* freeList = new std::vector<uint32_t>();
  return *freeList;
}

ObjectId ObjectRegistry::Register(Object* object) {
  auto& slots = Slots();
  auto& freeList = FreeList();
  uint32_t index;
  if (!freeList.empty()) {
    index = freeList.back();
    freeList.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  }
  Slot& s = slots[index];
  s.object = object;
  s.alive = true;
  s.used = true;
  return ObjectId{index, s.generation};
}

void ObjectRegistry::MarkDead(ObjectId id) {
  auto& slots = Slots();
  if (id.index == 0 || id.index >= slots.size()) return;
  Slot& s = slots[id.index];
  if (s.generation == id.generation) s.alive = false;
}

void ObjectRegistry::Unregister(ObjectId id) {
  auto& slots = Slots();
  if (id.index == 0 || id.index >= slots.size()) return;
  Slot& s = slots[id.index];
  if (s.generation != id.generation || !s.used) return;
  s.object = nullptr;
  s.alive = false;
  s.used = false;
  ++s.generation;
  if (s.generation == 0) s.generation = 1;
  FreeList().push_back(id.index);
}

size_t ObjectRegistry::LiveCount() {
  size_t n = 0;
  for (const Slot& s : Slots())
    if (s.alive) ++n;
  return n;
}

Object::Object() : _id(ObjectRegistry::Register(this)) {}

Object::~Object() { ObjectRegistry::Unregister(_id); }

bool Object::IsDestroyed() const { return !ObjectRegistry::IsAlive(_id); }

void Object::MarkDestroyed() { ObjectRegistry::MarkDead(_id); }

}  // namespace engine
