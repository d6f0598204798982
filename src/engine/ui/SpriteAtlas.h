#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/Sprite.h"

namespace engine {

// The named sprites of one atlas image. The game's atlas is data/ui/atlas.json (made by
// tools/make-sprites.py, next to data/ui/atlas.png); its format is in docs/ui.md:
//   {"image": "atlas.png", "width": 1024, "height": 1024,
//    "sprites": {"icon_coin": {"rect": [x, y, w, h], "size": [w, h], "border": [l, b, r, t]}, ...}}
// "size" defaults to the rect's size and "border" to none.
class SpriteAtlas {
 public:
  // The game's atlas (ui/atlas.json under the data folder), loaded on first use. A missing or bad
  // file is logged once and gives an empty atlas.
  static const SpriteAtlas& Default();
  // Forgets the loaded default atlas (tests, a changed data folder).
  static void ResetDefault();
  // Goes up each time the default atlas is loaded again (lookups cached by name check it).
  static uint64_t generation();

  // Reads an atlas from parsed JSON; `file` names it in messages. Null with `error` set when bad.
  static std::unique_ptr<SpriteAtlas> Parse(const nlohmann::json& document, std::string_view file,
                                            std::string& error);
  static std::unique_ptr<SpriteAtlas> LoadFile(const std::string& path, std::string& error);

  // The sprite of that name, or null.
  const Sprite* Find(std::string_view name) const;
  // The image next to the JSON file, relative to the data folder ("ui/atlas.png").
  const std::string& imagePath() const { return _imagePath; }
  int width() const { return _width; }
  int height() const { return _height; }
  const std::vector<Sprite>& sprites() const { return _sprites; }

 private:
  std::string _imagePath;
  int _width = 0;
  int _height = 0;
  std::vector<Sprite> _sprites;
  std::unordered_map<std::string, size_t> _index;
};

}  // namespace engine
