/*
 * Keeps one process-wide list of shared option containers, sorting each container's options as it
 * is added.
 */
#include "sdk/DebugOptions.h"

#include <algorithm>
#include <utility>

namespace sdk {

namespace {
// Built on first use, so it is ready even for calls made during static initialisation.
std::vector<std::shared_ptr<DebugOptionContainer>>& Registry() {
  static std::vector<std::shared_ptr<DebugOptionContainer>> registry;
  return registry;
}
}  // namespace

// Sorts the caller's own container in place, once; options appended later stay where they are put.
// Null and already registered containers are ignored.
void DebugOptionsRegistry::AddOptionContainer(std::shared_ptr<DebugOptionContainer> container) {
  if (!container) return;
  auto& registry = Registry();
  if (std::find(registry.begin(), registry.end(), container) != registry.end()) return;
  std::stable_sort(container->options.begin(), container->options.end(),
                   [](const DebugOption& a, const DebugOption& b) { return a.priority < b.priority; });
  registry.push_back(std::move(container));
}

void DebugOptionsRegistry::RemoveOptionContainer(const DebugOptionContainer* container) {
  auto& registry = Registry();
  registry.erase(
      std::remove_if(registry.begin(), registry.end(),
                     [&](const std::shared_ptr<DebugOptionContainer>& c) { return c.get() == container; }),
      registry.end());
}

// Returns a copy whose pointers keep the containers alive after removal.
std::vector<std::shared_ptr<DebugOptionContainer>> DebugOptionsRegistry::Containers() { return Registry(); }

void DebugOptionsRegistry::Clear() { Registry().clear(); }

}  // namespace sdk
