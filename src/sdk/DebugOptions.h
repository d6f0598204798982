#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

// One member of an option container as the debug options panel shows it: a whole number, a
// choice among names, an action, or read-only information. The metadata (display name, step, range, sort
// priority) is what the panel understands.
struct DebugOption {
  enum class Kind { Number, Choice, Action, Info };
  Kind kind = Kind::Action;
  std::string name;
  std::string displayName;  // empty: the name
  double step = 1.0;
  double minimum = -1e9, maximum = 1e9;
  int priority = 0;                   // lower first
  std::function<int()> get;           // Number, Choice (the index)
  std::function<void(int)> set;       // Number, Choice
  std::vector<std::string> choices;   // Choice
  std::function<void()> run;          // Action
  std::function<std::string()> text;  // Info: read-only lines

  const std::string& label() const { return displayName.empty() ? name : displayName; }

  // An action button.
  static DebugOption MakeAction(std::string name, int priority, std::function<void()> run) {
    DebugOption o;
    o.kind = Kind::Action;
    o.name = std::move(name);
    o.priority = priority;
    o.run = std::move(run);
    return o;
  }
};

// An option container: a named list of options.
struct DebugOptionContainer {
  std::string name;
  std::vector<DebugOption> options;
};

// The panel's registry of option containers (process-wide). The panel lists them in the order
// added and each container's options by priority.
class DebugOptionsRegistry {
 public:
  static void AddOptionContainer(std::shared_ptr<DebugOptionContainer> container);
  static void RemoveOptionContainer(const DebugOptionContainer* container);
  static std::vector<std::shared_ptr<DebugOptionContainer>> Containers();
  static void Clear();
};

}  // namespace sdk
