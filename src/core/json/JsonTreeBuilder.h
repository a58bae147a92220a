#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "core/json/Json.h"

namespace lv::core {

// Builds a Json tree from the parser's events, as the parser's own tree builder would, but
// without its cost on objects: members keep their file order in a vector, and each time that
// vector grows its members are copied, subtrees and all (a member whose key is const cannot be
// moved). Here an object's members are gathered first and moved into it once, with room made
// for all of them. A repeated key keeps its first place and its last value, as in the parser's
// own tree.
class JsonTreeBuilder {
 public:
  // The value of the whole text, once the parser has finished.
  Json Take() { return std::move(root_); }

  // The parser's events (nlohmann's SAX interface).
  bool null() { return Add(Json(nullptr)); }
  bool boolean(bool value) { return Add(Json(value)); }
  bool number_integer(Json::number_integer_t value) { return Add(Json(value)); }
  bool number_unsigned(Json::number_unsigned_t value) { return Add(Json(value)); }
  bool number_float(Json::number_float_t value, const std::string& /*text*/) {
    return Add(Json(value));
  }
  bool string(std::string& value) { return Add(Json(std::move(value))); }
  bool binary(Json::binary_t& value) {
    Json bytes(Json::value_t::binary);
    bytes.get_binary() = std::move(value);
    return Add(std::move(bytes));
  }
  bool start_object(std::size_t /*elements*/);
  bool key(std::string& name);
  bool end_object();
  bool start_array(std::size_t /*elements*/);
  bool end_array();
  // The parser's own exception, as its tree builder throws it.
  template <typename Exception>
  bool parse_error(std::size_t /*position*/, const std::string& /*lastToken*/,
                   const Exception& error) {
    throw error;
  }

 private:
  // An object or array being read: its members (with the key of the next one) or its items.
  struct Open {
    bool isObject = false;
    std::vector<std::pair<std::string, Json>> members;
    std::string key;
    std::vector<Json> items;
  };

  bool Add(Json value);

  std::vector<Open> open_;
  Json root_;
};

}  // namespace lv::core
