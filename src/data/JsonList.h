#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/json/Json.h"
#include "core/json/JsonObjectReader.h"

namespace lv::data {

// A list member of a content or save root: absent (member absent or null) is told apart from
// empty, and every element is read by convert(element, path), null elements included, so that
// the caller decides what a null element means.
class JsonList {
 public:
  template <typename Convert>
  static auto ReadMember(const core::JsonObjectReader& reader, std::string_view member,
                         Convert convert)
      -> std::optional<std::vector<decltype(convert(core::Json(), std::string()))>> {
    using Element = decltype(convert(core::Json(), std::string()));
    const core::Json* list = reader.Find(member);
    if (list == nullptr) {
      return std::nullopt;
    }
    const std::string path = reader.PathOf(member);
    core::JsonObjectReader::RequireArray(*list, path);
    std::vector<Element> elements;
    elements.reserve(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
      elements.push_back(convert((*list)[i], core::JsonObjectReader::Join(path, i)));
    }
    return elements;
  }
};

}  // namespace lv::data
