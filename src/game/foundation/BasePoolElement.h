#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"

namespace game {

class MiniPool;

// Base of pooled objects that return themselves to their pool. A derived Init calls the base first.
// Neither field is authored or copied: a copy made by a pool starts uninitialised and is given its
// pool by Init.
class BasePoolElement : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(BasePoolElement, engine::Behaviour)

  bool isInit() const { return _isInit; }
  // The pool this object belongs to; nullptr for an object no pool made (or whose pool is gone).
  MiniPool* miniPool() const { return _miniPool.Get(); }

  virtual void Init(MiniPool* pool);
  // Back to the pool (deactivated and parked); an object without a pool destroys itself instead.
  virtual void Despawn();

 private:
  bool _isInit = false;
  engine::Ref<MiniPool> _miniPool;
};

}  // namespace game
