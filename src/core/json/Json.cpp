#include "core/json/Json.h"

#include <vector>

#include "core/json/JsonTreeBuilder.h"

namespace lv::core {

namespace {

// Measures the nesting of arrays and objects, and the members of each object, without building
// anything. Brackets, colons inside strings do not count; escapes inside strings are skipped.
// Objects keep their members in file order, and adding a member looks at the ones before it, so
// an object with a huge number of members is refused here rather than parsed for minutes.
void CheckShape(std::string_view text) {
  struct Open {
    bool isObject;
    std::size_t members;
  };
  std::vector<Open> open;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        if (open.size() >= kMaxJsonDepth) {
          throw JsonError("JSON nesting deeper than " + std::to_string(kMaxJsonDepth) +
                          " levels at byte " + std::to_string(i));
        }
        open.push_back(Open{c == '{', 0});
        break;
      case ']':
      case '}':
        if (!open.empty()) {
          open.pop_back();
        }
        break;
      case ':':
        if (!open.empty() && open.back().isObject && ++open.back().members > kMaxJsonMembers) {
          throw JsonError("JSON object with more than " + std::to_string(kMaxJsonMembers) +
                          " members at byte " + std::to_string(i));
        }
        break;
      default:
        break;
    }
  }
}

bool IsBlank(std::string_view text) {
  // A UTF-8 byte order mark before nothing else still holds no value.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") {
    text.remove_prefix(3);
  }
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

Json ParseJson(std::string_view text) {
  if (IsBlank(text)) {
    return Json();
  }
  CheckShape(text);
  try {
    JsonTreeBuilder builder;
    Json::sax_parse(text.begin(), text.end(), &builder);
    return builder.Take();
  } catch (const nlohmann::json::exception& e) {
    throw JsonError(std::string("invalid JSON: ") + e.what());
  }
}

std::string WriteJson(const Json& value) {
  // Texts are validated when read; should one still hold invalid UTF-8, write a replacement
  // character rather than fail half-way through a save.
  return value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace lv::core
