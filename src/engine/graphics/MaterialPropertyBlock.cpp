/*
 * Keeps colour and float overrides in two separate lists of id and value, searched from the front.
 * Setters go through Put and getters through Lookup; the overloads taking a name turn it into an
 * id first.
 */
#include "engine/graphics/MaterialPropertyBlock.h"

#include "engine/graphics/Shader.h"

namespace engine {

namespace {
// Keeps at most one entry per id: setting id 5 twice leaves one pair with the second value.
template <class T>
void Put(std::vector<std::pair<int, T>>& list, int id, const T& value) {
  for (auto& entry : list) {
    if (entry.first == id) {
      entry.second = value;
      return;
    }
  }
  list.emplace_back(id, value);
}

// The result points into the vector, so it holds only until the list is next changed; the getters
// copy the value out at once.
template <class T>
const T* Lookup(const std::vector<std::pair<int, T>>& list, int id) {
  for (const auto& entry : list)
    if (entry.first == id) return &entry.second;
  return nullptr;
}
}  // namespace

void MaterialPropertyBlock::SetColor(int propertyId, const Color& value) { Put(_colors, propertyId, value); }
void MaterialPropertyBlock::SetColor(const std::string& name, const Color& value) {
  SetColor(Shader::PropertyToID(name), value);
}
Color MaterialPropertyBlock::GetColor(int propertyId) const {
  const Color* c = Lookup(_colors, propertyId);
  // A colour set to (0, 0, 0, 0) looks the same as an unset one here; HasColor tells them apart.
  return c ? *c : Color::Clear();
}
Color MaterialPropertyBlock::GetColor(const std::string& name) const {
  return GetColor(Shader::PropertyToID(name));
}
bool MaterialPropertyBlock::HasColor(int propertyId) const { return Lookup(_colors, propertyId) != nullptr; }

void MaterialPropertyBlock::SetFloat(int propertyId, float value) { Put(_floats, propertyId, value); }
float MaterialPropertyBlock::GetFloat(int propertyId) const {
  const float* f = Lookup(_floats, propertyId);
  return f ? *f : 0.0f;
}
bool MaterialPropertyBlock::HasFloat(int propertyId) const { return Lookup(_floats, propertyId) != nullptr; }

void MaterialPropertyBlock::Clear() {
  _colors.clear();
  _floats.clear();
}

}  // namespace engine
