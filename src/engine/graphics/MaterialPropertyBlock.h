#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// Per-renderer values that override the material's, without touching the shared material.
// Keys are Shader::PropertyToID ids. Copied into a renderer by MeshRenderer::SetPropertyBlock.
class MaterialPropertyBlock {
 public:
  void SetColor(int propertyId, const Color& value);
  void SetColor(const std::string& name, const Color& value);
  // The colour set under the id, or Color::Clear() (0, 0, 0, 0) when there is none.
  Color GetColor(int propertyId) const;
  Color GetColor(const std::string& name) const;
  bool HasColor(int propertyId) const;

  void SetFloat(int propertyId, float value);
  float GetFloat(int propertyId) const;  // 0 when unset
  bool HasFloat(int propertyId) const;

  void Clear();
  bool isEmpty() const { return _colors.empty() && _floats.empty(); }

 private:
  std::vector<std::pair<int, Color>> _colors;
  std::vector<std::pair<int, float>> _floats;
};

}  // namespace engine
