/*
 * Tracks the place in a document as a stack of pointer tokens above a fixed base, and keeps the
 * first failure as a finished message.
 */
#include "engine/data/JsonReader.h"

#include "engine/data/JsonError.h"

namespace engine {

JsonReader::JsonReader(std::string file, RefResolver* refs, std::string basePointer)
    : _file(std::move(file)), _refs(refs), _base(std::move(basePointer)) {}

std::string JsonReader::Pointer() const {
  std::string out = _base;
  for (const auto& token : _path) {
    out += '/';
    out += token;
  }
  return out;
}

// Tokens are stored escaped: Push("a/b") then Push(2) makes Pointer() end in "/a~1b/2".
void JsonReader::Push(std::string_view key) { _path.push_back(JsonError::PointerToken(key)); }

void JsonReader::Push(size_t index) { _path.push_back(std::to_string(index)); }

void JsonReader::Pop() {
  if (!_path.empty()) _path.pop_back();
}

bool JsonReader::Fail(std::string_view what) {
  // The pointer is rendered now, because the path shrinks again as the enclosing Scopes close.
  if (_error.empty()) _error = JsonError::Format(_file, Pointer(), what);
  return false;
}

bool JsonReader::Expected(std::string_view what, const nlohmann::json& found) {
  std::string text = "expected ";
  text += what;
  text += ", found ";
  text += JsonError::Describe(found);
  return Fail(text);
}

}  // namespace engine
