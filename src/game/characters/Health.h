#pragma once

#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/tasks/Task.h"

namespace game {

class BaseHealthBar;

// Health points of a character (100 points are half a heart of the HUD), its damage and death
// notifications, the red hit flash, and the game-wide registry through which weapons and the
// player find targets without physics queries.
//
// Registry: every Health is listed under its object's layer key (1 << layer) when it is created,
// in creation order, and taken out when it is destroyed. Searches skip entries that may not be
// damaged (IsAllowDamage false: not yet spawned, dying) and entries whose object is not active,
// so a parked pool copy or a destroyed boss is never handed out.
class Health : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(Health, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<Health>& t) {
    t.Field("currentHealth", &Health::currentHealth)
        .Field("maxHealth", &Health::maxHealth)
        .Field("meshRenderer", &Health::meshRenderer)
        .Field("showGeneralHealthBar", &Health::showGeneralHealthBar)
        .Field("IsAllowDamage", &Health::IsAllowDamage);
  }

  // ---- authored fields
  int currentHealth = 100;
  int maxHealth = 100;
  std::vector<engine::Ref<engine::MeshRenderer>> meshRenderer;
  bool showGeneralHealthBar = false;
  bool IsAllowDamage = false;

  // Called with the attacker when the attacker carries the Player component (single listener).
  std::function<void(engine::GameObject* attacker)> OnAPlayerHitMe;
  // Health reached 0 (with the attacker; may be null).
  engine::MulticastDelegate<engine::GameObject*> acOnDie;
  // Health actually lost by one hit (never more than what was left).
  engine::MulticastDelegate<int> acOnDamaged;

  int CurrentHealth() const { return currentHealth; }
  int MaxHealth() const { return maxHealth; }
  int BaseMaxHeath() const { return baseMaxHeath; }
  bool IsFullHealth() const { return currentHealth == maxHealth; }
  bool isDeath() const { return currentHealth == 0; }
  bool isRunning() const { return _isRunning; }
  BaseHealthBar* healthBar() const { return _healthBar.Get(); }

  void Damage(int damage, engine::GameObject* attacker);
  void Healing(int amount);
  void Refill() { currentHealth = maxHealth; }
  void SetMaxHealth(int value, bool isRefill, bool isUpdate);
  void SetHealthBar(BaseHealthBar* bar);
  void UpdateHealthBar(bool isDamage);

  // The damageable character under `layerFind` (a single layer bit) nearest to `sender` within
  // `realRange` (inclusive); among equal distances the later-registered one. Null when none.
  static engine::Transform* GetClosetTarget(const engine::Transform* sender, float realRange, int layerFind);
  // The list a layer key holds (registration order); empty for an unknown key.
  static const std::vector<engine::Ref<Health>>& Registered(int layerKey);
  static int LayerKey(int layer) { return 1 << layer; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Task HitFlash();
  void ApplyColor(const engine::Color& color);
  void RestoreAuthoredColor();
  void Unregister();

  static std::map<int, std::vector<engine::Ref<Health>>>& dicAllHealthLiving();

  int baseMaxHeath = 100;
  bool isInit = false;
  bool _isRunning = false;
  int _registeredKey = 0;
  engine::MaterialPropertyBlock _block;
  engine::Ref<BaseHealthBar> _healthBar;
};

}  // namespace game
