/*
 * Looks up members of a parsed JSON object and converts them to C++ types, turning a mismatch into
 * a JsonError that names the path. The constructor requires an object and builds a list of
 * lowercased names pointing into the tree; Find falls back on that list when the exact lookup
 * misses. The typed reads go through Find, then hand the value and its joined path to the matching
 * static conversion. A reader holds only pointers to the JSON, so the tree must outlive it and
 * stay unmodified meanwhile.
 */
#include "core/json/JsonObjectReader.h"

#include <cmath>
#include <limits>

namespace lv::core {

namespace {

// Only A to Z change, so the bytes of multi-byte UTF-8 characters pass through intact and the
// locale plays no part.
std::string Lower(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return lowered;
}

const char* TypeName(const Json& value) {
  return value.type_name();
}

[[noreturn]] void Fail(std::string_view path, std::string_view expected, const Json& value) {
  std::string message(path);
  message += ": expected ";
  message += expected;
  message += ", got ";
  // Numbers, booleans and null are printed as written in JSON, as in "Value: expected a string,
  // got 2.5"; strings, arrays and objects give just their type name, which keeps the message
  // short.
  if (value.is_primitive() && !value.is_string()) {
    message += value.dump();
  } else {
    message += TypeName(value);
  }
  throw JsonError(message);
}

}  // namespace

JsonObjectReader::JsonObjectReader(const Json& value, std::string path)
    : value_(&value), path_(std::move(path)) {
  // Uses path_, since the path parameter has already been moved from. The check must precede the
  // loop, because key() works only on iterators of an object.
  RequireObject(value, path_.empty() ? "(root)" : path_);
  lowered_.reserve(value.size());
  for (auto it = value.begin(); it != value.end(); ++it) {
    lowered_.emplace_back(Lower(it.key()), &it.value());
  }
}

std::string JsonObjectReader::Join(std::string_view path, std::string_view member) {
  if (path.empty()) {
    return std::string(member);
  }
  std::string joined(path);
  joined += '.';
  joined += member;
  return joined;
}

std::string JsonObjectReader::Join(std::string_view path, std::size_t index) {
  // An index needs something to stand on, so an empty path becomes "(root)": index 2 gives
  // "(root)[2]", or "Items[2]" under the path "Items".
  std::string joined(path.empty() ? "(root)" : path);
  joined += '[';
  joined += std::to_string(index);
  joined += ']';
  return joined;
}

std::string JsonObjectReader::PathOf(std::string_view member) const {
  return Join(path_, member);
}

// An exact match settles the lookup even when it is null: with {"a":null,"A":5}, Find("a") returns
// nullptr and never tries "A". Otherwise the first lowercased match in iteration order wins.
const Json* JsonObjectReader::Find(std::string_view member) const {
  const Json* found = nullptr;
  auto exact = value_->find(std::string(member));
  if (exact != value_->end()) {
    found = &exact.value();
  } else {
    const std::string lowered = Lower(member);
    for (const auto& [name, value] : lowered_) {
      if (name == lowered) {
        found = value;
        break;
      }
    }
  }
  if (found == nullptr || found->is_null()) {
    return nullptr;
  }
  return found;
}

std::optional<std::string> JsonObjectReader::String(std::string_view member) const {
  const Json* value = Find(member);
  if (value == nullptr) {
    return std::nullopt;
  }
  return ToString(*value, PathOf(member));
}

std::optional<std::int32_t> JsonObjectReader::Int32(std::string_view member) const {
  const Json* value = Find(member);
  if (value == nullptr) {
    return std::nullopt;
  }
  return ToInt32(*value, PathOf(member));
}

std::optional<bool> JsonObjectReader::Bool(std::string_view member) const {
  const Json* value = Find(member);
  if (value == nullptr) {
    return std::nullopt;
  }
  return ToBool(*value, PathOf(member));
}

std::optional<std::int32_t> JsonObjectReader::Enum(std::string_view member,
                                                   std::initializer_list<EnumName> names) const {
  const Json* value = Find(member);
  if (value == nullptr) {
    return std::nullopt;
  }
  return ToEnum(*value, PathOf(member), names);
}

std::string JsonObjectReader::ToString(const Json& value, std::string_view path) {
  if (!value.is_string()) {
    Fail(path, "a string", value);
  }
  return value.get<std::string>();
}

std::int32_t JsonObjectReader::ToInt32(const Json& value, std::string_view path) {
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  // Must come before the signed branch, because is_number_integer is also true for unsigned
  // values. Read as int64, 18446744073709551615 would turn into -1 and pass the range check.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(kMax)) {
      Fail(path, "a 32-bit integer", value);
    }
    return static_cast<std::int32_t>(number);
  }
  if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (number < kMin || number > kMax) {
      Fail(path, "a 32-bit integer", value);
    }
    return static_cast<std::int32_t>(number);
  }
  if (value.is_number_float()) {
    // 3.0 is accepted as 3; 2.5 is not an integer.
    const double number = value.get<double>();
    // The range is tested before the cast because converting an out-of-range double to an integer
    // is undefined; 3000000000.0 therefore fails here although it is whole.
    if (!std::isfinite(number) || std::trunc(number) != number || number < kMin || number > kMax) {
      Fail(path, "a 32-bit integer", value);
    }
    return static_cast<std::int32_t>(number);
  }
  Fail(path, "a 32-bit integer", value);
}

bool JsonObjectReader::ToBool(const Json& value, std::string_view path) {
  if (!value.is_boolean()) {
    Fail(path, "true or false", value);
  }
  return value.get<bool>();
}

std::int32_t JsonObjectReader::ToEnum(const Json& value, std::string_view path,
                                      std::initializer_list<EnumName> names) {
  // A string must match a name; digits in quotes such as "2" are not parsed as a number. An
  // integer is returned without being compared with the listed values.
  if (value.is_string()) {
    const std::string text = Lower(value.get<std::string>());
    for (const auto& [name, number] : names) {
      if (Lower(name) == text) {
        return number;
      }
    }
    std::string expected = "one of";
    for (const auto& [name, number] : names) {
      expected += ' ';
      expected += name;
    }
    throw JsonError(std::string(path) + ": unknown value \"" + value.get<std::string>() +
                    "\", expected " + expected + " or an integer");
  }
  return ToInt32(value, path);
}

void JsonObjectReader::RequireArray(const Json& value, std::string_view path) {
  if (!value.is_array()) {
    Fail(path, "an array", value);
  }
}

void JsonObjectReader::RequireObject(const Json& value, std::string_view path) {
  if (!value.is_object()) {
    Fail(path, "an object", value);
  }
}

}  // namespace lv::core
