/*
 * Keeps a character's hit points and a static registry of characters by layer key, which attackers
 * search for targets. Awake enters the character and OnDestroy removes it; a deactivated one stays
 * listed, so searches have to test activeInHierarchy themselves. Damage lowers the points, informs
 * its listeners, starts the red flash, updates the bar and reports a death last.
 */
#include "game/characters/Health.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "game/characters/BaseHealthBar.h"
#include "game/characters/Player.h"
#include "game/foundation/ShaderPropertyCached.h"
#include "game/world/GameManager.h"

namespace game {

namespace {

// How far above the character a floating bar appears.
constexpr float kBarHeight = 2.0f;
// Best distance a target search starts from.
constexpr float kNoTargetDistance = 999.0f;

// Registered returns a reference, so the answer for an unknown layer needs an empty list that
// outlives the call.
const std::vector<engine::Ref<Health>> kNoHealth;

int ColorId() {
  // A property id of 0 counts as not yet looked up.
  if (ShaderPropertyCached::colorProperty == 0) ShaderPropertyCached::GetHashIdProperty();
  return ShaderPropertyCached::colorProperty;
}

}  // namespace

std::map<int, std::vector<engine::Ref<Health>>>& Health::dicAllHealthLiving() {
  // The map is never deleted, so characters destroyed while the program's static objects are being
  // torn down can still unregister.
  static auto* registry = new std::map<int, std::vector<engine::Ref<Health>>>();
  return *registry;
}

const std::vector<engine::Ref<Health>>& Health::Registered(int layerKey) {
  auto& registry = dicAllHealthLiving();
  // Searching with find keeps a mere query from adding an empty list, as operator[] would.
  auto it = registry.find(layerKey);
  return it == registry.end() ? kNoHealth : it->second;
}

void Health::Awake() {
  // A second run would list the character twice.
  if (isInit) return;
  isInit = true;
  baseMaxHeath = maxHealth;
  // The key is stored because the object's layer may change later, and Unregister must look in the
  // list that was used here.
  _registeredKey = LayerKey(gameObject()->layer());
  auto& list = dicAllHealthLiving()[_registeredKey];
  // Entries of destroyed characters are dropped as new ones come in.
  std::erase_if(list, [](const engine::Ref<Health>& h) { return !h; });
  list.emplace_back(this);
}

// Every activation refills the points, so a character that is switched off and on again starts at
// full health.
void Health::OnEnable() { currentHealth = maxHealth; }

void Health::OnDisable() {
  // A flash cut short by deactivation must not stay stuck: its task ended with the object.
  if (_isRunning) {
    _isRunning = false;
    RestoreAuthoredColor();
  }
}

void Health::OnDestroy() { Unregister(); }

void Health::Unregister() {
  // A key of 0 means not registered, which makes a repeated call harmless.
  if (_registeredKey == 0) return;
  auto& registry = dicAllHealthLiving();
  if (auto it = registry.find(_registeredKey); it != registry.end())
    std::erase_if(it->second, [this](const engine::Ref<Health>& h) { return !h || h.Raw() == this; });
  _registeredKey = 0;
}

void Health::Damage(int damage, engine::GameObject* attacker) {
  // Capping keeps the points from going below 0 and gives listeners the real loss: 30 damage
  // against 20 left is reported as 20.
  if (damage > currentHealth) damage = currentHealth;
  currentHealth -= damage;
  acOnDamaged.Invoke(damage);
  if (attacker && attacker->GetComponent<Player>() && OnAPlayerHitMe) OnAPlayerHitMe(attacker);
  // Tested only now, as a listener called above may have deactivated the object.
  if (gameObject()->activeInHierarchy()) StartCoroutine(HitFlash());
  UpdateHealthBar(true);
  if (currentHealth <= 0) acOnDie.Invoke(attacker);
}

void Health::Healing(int amount) {
  currentHealth = std::min(currentHealth + amount, maxHealth);
  UpdateHealthBar(false);
}

void Health::SetMaxHealth(int value, bool isRefill, bool isUpdate) {
  maxHealth = value;
  if (isRefill) currentHealth = maxHealth;
  if (isUpdate) UpdateHealthBar(false);
}

void Health::SetHealthBar(BaseHealthBar* bar) { _healthBar = bar; }

void Health::UpdateHealthBar(bool isDamage) {
  if (BaseHealthBar* bar = _healthBar.Get()) {
    bar->SetActive(currentHealth, maxHealth, isDamage);
    return;
  }
  // Without a bar of its own, the character borrows a shared one from the GameManager, and only if
  // it is set to show it.
  if (!showGeneralHealthBar) return;
  GameManager* manager = GameManager::Instance();
  if (!manager) return;
  BaseHealthBar* bar =
      manager->GetGeneralHealthBar(transform()->position() + glm::vec3(0.0f, kBarHeight, 0.0f));
  if (!bar) return;
  bar->SetTarget(transform());
  bar->SetActive(currentHealth, maxHealth, isDamage);
}

engine::Task Health::HitFlash() {
  // A hit during a running flash neither restarts nor lengthens it.
  if (_isRunning) co_return;
  _isRunning = true;
  if (meshRenderer.empty()) co_return;
  float t = 1.0f;
  while (t > 0.0f) {
    // At 2 per second t falls from 1 to 0 in half a second; the blend starts at red and ends at
    // white.
    t -= engine::Time::deltaTime() * 2.0f;
    ApplyColor(engine::Color::Lerp(engine::Color::White(), engine::Color::Red(), std::clamp(t, 0.0f, 1.0f)));
    co_await engine::NextFrame();
  }
  // White is "no tint": the renderers show their authored colours again.
  RestoreAuthoredColor();
  _isRunning = false;
}

void Health::ApplyColor(const engine::Color& color) {
  _block.SetColor(ColorId(), color);
  for (const auto& r : meshRenderer)
    if (engine::MeshRenderer* renderer = r.Get()) renderer->SetPropertyBlock(_block);
}

void Health::RestoreAuthoredColor() {
  _block.Clear();
  for (const auto& r : meshRenderer)
    if (engine::MeshRenderer* renderer = r.Get()) renderer->SetPropertyBlock(_block);
}

engine::Transform* Health::GetClosetTarget(const engine::Transform* sender, float realRange, int layerFind) {
  if (!sender) return nullptr;
  const auto& list = Registered(layerFind);
  const glm::vec3 from = sender->position();
  float best = kNoTargetDistance;
  engine::Transform* found = nullptr;
  for (const auto& entry : list) {
    Health* h = entry.Get();
    if (!h || !h->IsAllowDamage || !h->gameObject()->activeInHierarchy()) continue;
    const float d = glm::distance(from, h->transform()->position());
    // Comparing with > lets an equally distant later entry replace the earlier one. As best starts
    // at 999, nothing farther than that is found, however large realRange is.
    if (d > realRange || d > best) continue;
    best = d;
    found = h->transform();
  }
  return found;
}

}  // namespace game
