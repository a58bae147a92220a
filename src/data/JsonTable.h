#pragma once

#include <string>
#include <string_view>

#include "core/json/Json.h"
#include "core/json/JsonObjectReader.h"
#include "core/json/OrderedMap.h"

namespace lv::data {

// String-keyed tables in the file form: an object whose member names are the keys, in
// insertion order. A null value is left out on reading, as a null member is.
class JsonTable {
 public:
  // convert(value, path) reads one value; JSON null gives an empty table.
  template <typename Value, typename Convert>
  static core::OrderedMap<std::string, Value> Read(const core::Json& json, std::string_view path,
                                                   Convert convert) {
    core::OrderedMap<std::string, Value> table;
    if (json.is_null()) {
      return table;
    }
    core::JsonObjectReader::RequireObject(json, path);
    for (auto it = json.begin(); it != json.end(); ++it) {
      if (!it.value().is_null()) {
        table.Set(it.key(), convert(it.value(), core::JsonObjectReader::Join(path, it.key())));
      }
    }
    return table;
  }

  template <typename Value>
  static core::Json Write(const core::OrderedMap<std::string, Value>& table) {
    core::Json json = core::Json::object();
    for (const auto& [key, value] : table) {
      json[key] = value;
    }
    return json;
  }
};

}  // namespace lv::data
