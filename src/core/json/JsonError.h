#pragma once

#include <stdexcept>
#include <string>

namespace lv::core {

// A read error of one JSON text: invalid JSON or UTF-8, too deep, or a member of the wrong type.
// It stays inside the layer that reads the file; the loaders catch it and log the file's message.
class JsonError : public std::runtime_error {
 public:
  explicit JsonError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace lv::core
