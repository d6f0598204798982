#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Object;
class JsonReader;

// Turns the local ids of a scene or prefab file ({"ref": 3}) into live objects.
class RefResolver {
 public:
  virtual ~RefResolver() = default;
  // The object or component with that id, or nullptr after reporting the error on `reader`.
  virtual Object* ResolveRef(const nlohmann::json& id, JsonReader& reader) = 0;
};

// What a field reads JSON with: the file it comes from, where in the file it is (a JSON
// pointer), the first error, and the resolver of {"ref": id} references when the file has ids.
// Reading stops at the first error; `error()` then holds the whole message, e.g.
//   Bad data file scenes/Demo.json at /objects/0/components/1/fields/speed: expected a number, found a string
class JsonReader {
 public:
  // `basePointer`: where the values read sit in the file ("/objects/0/components/1/fields");
  // error pointers start with it.
  explicit JsonReader(std::string file, RefResolver* refs = nullptr, std::string basePointer = {});

  const std::string& file() const { return _file; }
  RefResolver* refs() const { return _refs; }

  // Where the value being read is, as a JSON pointer.
  std::string Pointer() const;
  void Push(std::string_view key);
  void Push(size_t index);
  void Pop();

  // Enters a key or an index for the lifetime of the guard.
  class [[nodiscard]] Scope {
   public:
    Scope(JsonReader& reader, std::string_view key) : _r(reader) { _r.Push(key); }
    Scope(JsonReader& reader, size_t index) : _r(reader) { _r.Push(index); }
    ~Scope() { _r.Pop(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    JsonReader& _r;
  };

  // Records the error at the current place (the first error wins) and returns false, so a
  // reader can `return r.Fail("...")`.
  bool Fail(std::string_view what);
  // "expected <what>, found <kind of value>".
  bool Expected(std::string_view what, const nlohmann::json& found);

  bool ok() const { return _error.empty(); }
  const std::string& error() const { return _error; }

 private:
  std::string _file;
  RefResolver* _refs = nullptr;
  std::string _base;
  std::vector<std::string> _path;
  std::string _error;
};

}  // namespace engine
