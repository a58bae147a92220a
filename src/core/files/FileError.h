#pragma once

#include <stdexcept>
#include <string>

namespace lv::core {

// A failed file operation: what went wrong (the system's reason), which operation failed and on
// which path. It stays inside the layer that touches files; loaders and savers catch it and log
// their message, with Where() standing for the place of the failure.
class FileError : public std::runtime_error {
 public:
  FileError(const std::string& message, std::string operation, std::string path)
      : std::runtime_error(message), operation_(std::move(operation)), path_(std::move(path)) {}

  const std::string& Operation() const { return operation_; }
  const std::string& Path() const { return path_; }
  // "at <operation> <path>": where the failure happened, for the log line after the message.
  std::string Where() const { return "at " + operation_ + " " + path_; }

 private:
  std::string operation_;
  std::string path_;
};

}  // namespace lv::core
