#pragma once

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
class World;
}  // namespace engine

namespace sdk {

struct DebugOption;
struct DebugOptionContainer;

// The on-screen debug options panel: every registered option container with its options, drawn
// with the engine's UI on an overlay canvas above the game. A number has - and + buttons (its
// step, within its range), a choice < and >, an action a button, information its lines. The panel
// is built when it opens, from the registry as it is then, and its values are refreshed every frame
// while it is open.
class DebugPanelView {
 public:
  explicit DebugPanelView(engine::World& world);
  ~DebugPanelView();
  DebugPanelView(const DebugPanelView&) = delete;
  DebugPanelView& operator=(const DebugPanelView&) = delete;

  void Toggle();
  void Open();
  void Close();
  bool IsOpen() const { return _root.Get() != nullptr; }
  void Refresh();
  engine::GameObject* root() const { return _root.Get(); }

 private:
  struct Row {
    const DebugOption* option;
    engine::Ref<engine::Text> value;
  };
  engine::World& _world;
  engine::Ref<engine::GameObject> _root;
  std::vector<Row> _rows;
  std::vector<std::shared_ptr<DebugOptionContainer>> _containers;  // what the rows point into
  int _system = 0;
};

}  // namespace sdk
