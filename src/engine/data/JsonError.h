#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// How data-file errors are worded, and reading JSON text and files without exceptions.
// Every message has the form
//   Bad data file <file> at <where>: <what>
// where <where> is a JSON pointer (/objects/2/components/0/fields/speed), "line L, column C" for
// syntax errors, or "the top level".
class JsonError {
 public:
  // "Bad data file <file> at <where>: <what>" (an empty pointer reads "at the top level").
  static std::string Format(std::string_view file, std::string_view pointer, std::string_view what);

  // The kind of a JSON value, for "found ..." in messages: "a string", "a number", "null", ...
  static const char* Describe(const nlohmann::json& value);

  // Escapes one token of a JSON pointer ("~" -> "~0", "/" -> "~1").
  static std::string PointerToken(std::string_view key);

  // Parses JSON text ("//" and "/* */" comments allowed). On a syntax error returns false and sets
  // `error` to a message naming the file, the line and column, and what was expected.
  static bool Parse(std::string_view text, std::string_view file, nlohmann::json& out, std::string& error);

  // Reads a whole file and parses it. A missing or unreadable file is an error naming the path.
  static bool ParseFile(const std::filesystem::path& path, nlohmann::json& out, std::string& error);
};

}  // namespace engine
