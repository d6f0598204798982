/*
 * Loads named sprites from a JSON file, checks them and looks them up by name. LoadFile reads the
 * text and hands it to Parse, which builds a whole atlas or returns null with a message at the
 * first fault. Default() keeps one shared atlas in a slot, loads it on demand and replaces it when
 * the data folder changes. A generation counter goes up with each load and each reset, so code
 * that cached a lookup can tell that it is stale.
 */
#include "engine/ui/SpriteAtlas.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/data/Assets.h"

namespace engine {

namespace {

uint64_t gGeneration = 1;

std::unique_ptr<SpriteAtlas>& DefaultSlot() {
  static std::unique_ptr<SpriteAtlas> atlas;
  return atlas;
}

// Accepts only an array of exactly count finite numbers from 0 to 1e6. On failure, out may already
// hold the first few numbers, so callers must not use it then.
bool ReadNumbers(const nlohmann::json& value, size_t count, float* out) {
  if (!value.is_array() || value.size() != count) return false;
  for (size_t i = 0; i < count; ++i) {
    if (!value[i].is_number()) return false;
    double d = value[i].get<double>();
    if (!std::isfinite(d) || d < 0.0 || d > 1.0e6) return false;
    out[i] = static_cast<float>(d);
  }
  return true;
}

}  // namespace

const SpriteAtlas& SpriteAtlas::Default() {
  auto& slot = DefaultSlot();
  static std::filesystem::path loadedFrom;
  // Destroys the old atlas, and with it every reference and Sprite pointer taken from it; holders
  // must compare generation() before using them again.
  if (slot && loadedFrom != Assets::DataRoot()) slot.reset();
  if (!slot) {
    ++gGeneration;
    // Recorded before the load, so a failed load also counts as done for this folder.
    loadedFrom = Assets::DataRoot();
    std::string error;
    slot = LoadFile(Assets::FullPath("ui/atlas.json").string(), error);
    if (!slot) {
      Log::Error("UI sprite atlas not loaded: " + error);
      // The empty atlas fills the slot, so later calls neither read the file again nor log again
      // until a reset or a folder change.
      slot = std::make_unique<SpriteAtlas>();
    } else {
      // The JSON names the image relative to itself; the prefix makes the path relative to the
      // data folder. Atlases from LoadFile or Parse keep the bare name.
      slot->_imagePath = "ui/" + slot->_imagePath;
    }
  }
  return *slot;
}

void SpriteAtlas::ResetDefault() {
  DefaultSlot().reset();
  ++gGeneration;
}

uint64_t SpriteAtlas::generation() { return gGeneration; }

std::unique_ptr<SpriteAtlas> SpriteAtlas::LoadFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return nullptr;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  // The false argument turns off exceptions, so bad JSON comes back as a discarded value.
  nlohmann::json doc = nlohmann::json::parse(buffer.str(), nullptr, false);
  if (doc.is_discarded()) {
    error = "Bad data file " + path + ": not valid JSON";
    return nullptr;
  }
  return Parse(doc, path, error);
}

std::unique_ptr<SpriteAtlas> SpriteAtlas::Parse(const nlohmann::json& doc, std::string_view file,
                                                std::string& error) {
  const std::string where = "Bad sprite atlas " + std::string(file) + ": ";
  if (!doc.is_object()) {
    error = where + "expected an object {\"image\", \"width\", \"height\", \"sprites\"}";
    return nullptr;
  }
  auto atlas = std::make_unique<SpriteAtlas>();
  if (!doc.contains("image") || !doc["image"].is_string() || doc["image"].get<std::string>().empty()) {
    error = where + "\"image\" must name the atlas picture";
    return nullptr;
  }
  atlas->_imagePath = doc["image"].get<std::string>();
  for (const char* key : {"width", "height"}) {
    // Tested as 64-bit before the reads as int below, so a number too large for int is refused and
    // not narrowed. A value written as 1024.0 is refused too, as it is not an integer in JSON.
    if (!doc.contains(key) || !doc[key].is_number_integer() || doc[key].get<int64_t>() <= 0 ||
        doc[key].get<int64_t>() > 16384) {
      error = where + "\"" + key + "\" must be a whole number from 1 to 16384";
      return nullptr;
    }
  }
  atlas->_width = doc["width"].get<int>();
  atlas->_height = doc["height"].get<int>();
  if (!doc.contains("sprites") || !doc["sprites"].is_object()) {
    error = where + "\"sprites\" must be an object of named sprites";
    return nullptr;
  }
  for (auto it = doc["sprites"].begin(); it != doc["sprites"].end(); ++it) {
    const std::string& name = it.key();
    const nlohmann::json& s = it.value();
    const std::string at = where + "sprite \"" + name + "\": ";
    if (!s.is_object()) {
      error = at + "expected an object {\"rect\": [x, y, w, h]}";
      return nullptr;
    }
    // Unknown keys are errors, so a misspelt optional key is reported and not silently replaced by
    // its default.
    for (auto k = s.begin(); k != s.end(); ++k)
      if (k.key() != "rect" && k.key() != "size" && k.key() != "border") {
        error = at + "unknown key \"" + k.key() + "\" (expected rect, size, border)";
        return nullptr;
      }
    Sprite sprite;
    sprite.name = name;
    float r[4];
    if (!s.contains("rect") || !ReadNumbers(s["rect"], 4, r)) {
      error = at + "\"rect\" must be [x, y, w, h] of non-negative numbers";
      return nullptr;
    }
    // Touching the edge is allowed: in an atlas 1024 wide, x = 1000 with w = 24 passes and w = 25
    // fails.
    if (r[2] <= 0 || r[3] <= 0 || r[0] + r[2] > static_cast<float>(atlas->_width) ||
        r[1] + r[3] > static_cast<float>(atlas->_height)) {
      error = at + "\"rect\" must have a size and lie inside the atlas";
      return nullptr;
    }
    sprite.rect = Rect(r[0], r[1], r[2], r[3]);
    sprite.nativeSize = glm::vec2(r[2], r[3]);
    if (s.contains("size")) {
      float size[2];
      if (!ReadNumbers(s["size"], 2, size) || size[0] <= 0 || size[1] <= 0) {
        error = at + "\"size\" must be [w, h] above zero";
        return nullptr;
      }
      sprite.nativeSize = glm::vec2(size[0], size[1]);
    }
    if (s.contains("border")) {
      float b[4];
      // The order is left, bottom, right, top, so 0 and 2 share the width and 1 and 3 the height.
      // The limit is the pixel rect, not "size".
      if (!ReadNumbers(s["border"], 4, b) || b[0] + b[2] > r[2] || b[1] + b[3] > r[3]) {
        error = at + "\"border\" must be [left, bottom, right, top] within the sprite";
        return nullptr;
      }
      sprite.border = glm::vec4(b[0], b[1], b[2], b[3]);
    }
    // Stores a position, not a pointer, because push_back may move the sprites. It must be taken
    // before the push to name the new element.
    atlas->_index[name] = atlas->_sprites.size();
    atlas->_sprites.push_back(std::move(sprite));
  }
  return atlas;
}

const Sprite* SpriteAtlas::Find(std::string_view name) const {
  auto it = _index.find(std::string(name));
  return it == _index.end() ? nullptr : &_sprites[it->second];
}

}  // namespace engine
