#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/json/JsonError.h"

namespace lv::core {

// Every content and save file is read and written as this: objects keep their members in the
// order they were written or read.
using Json = nlohmann::ordered_json;

// Deepest nesting of arrays and objects that a file may have.
inline constexpr std::size_t kMaxJsonDepth = 128;
// Most members one object may have (far beyond any event's nodes or any status table).
inline constexpr std::size_t kMaxJsonMembers = 10000;

// Parses UTF-8 JSON text. Text that holds no value at all (empty or only white space) gives
// null, like the JSON text null. Throws JsonError for invalid JSON, invalid UTF-8, nesting
// deeper than kMaxJsonDepth and objects with more than kMaxJsonMembers members (both checked
// before parsing, so deep input never recurses and huge objects never crawl).
Json ParseJson(std::string_view text);

// The file form: UTF-8, indented by two spaces, one member per line.
std::string WriteJson(const Json& value);

}  // namespace lv::core
