#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/json/Json.h"

namespace lv::core {

// One JSON object read by the file conventions: members are found without regard to (ASCII)
// case, an exact match first; a member whose value is null counts as absent; members nobody asks
// for are ignored. Every read names the member's path in its error ("Nodes.n1.Value: …").
class JsonObjectReader {
 public:
  // A name and integer value of an enumeration, for reading enumerations by name.
  using EnumName = std::pair<std::string_view, std::int32_t>;

  // Throws JsonError when value is not an object.
  JsonObjectReader(const Json& value, std::string path);

  const Json& Value() const { return *value_; }
  const std::string& Path() const { return path_; }
  std::string PathOf(std::string_view member) const;

  // The member's value; nullptr when it is absent or null.
  const Json* Find(std::string_view member) const;
  bool Has(std::string_view member) const { return Find(member) != nullptr; }

  // Typed reads of a member: nullopt when absent or null, JsonError when of the wrong type.
  std::optional<std::string> String(std::string_view member) const;
  std::optional<std::int32_t> Int32(std::string_view member) const;
  std::optional<bool> Bool(std::string_view member) const;
  std::optional<std::int32_t> Enum(std::string_view member,
                                   std::initializer_list<EnumName> names) const;

  // The same conversions for a value found elsewhere (array elements, table values).
  static std::string ToString(const Json& value, std::string_view path);
  static std::int32_t ToInt32(const Json& value, std::string_view path);
  static bool ToBool(const Json& value, std::string_view path);
  // An enumeration from its integer value or from one of its names (any case).
  static std::int32_t ToEnum(const Json& value, std::string_view path,
                             std::initializer_list<EnumName> names);
  // Throws JsonError unless value is an array / an object.
  static void RequireArray(const Json& value, std::string_view path);
  static void RequireObject(const Json& value, std::string_view path);

  // Joins a path and a member or index for messages.
  static std::string Join(std::string_view path, std::string_view member);
  static std::string Join(std::string_view path, std::size_t index);

 private:
  const Json* value_;
  std::string path_;
  std::vector<std::pair<std::string, const Json*>> lowered_;
};

}  // namespace lv::core
