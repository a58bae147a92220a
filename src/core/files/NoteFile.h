#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lv::core {

// A note the program keeps for its next runs (in the per-user cache folder): a few short lines of
// text, read whole up to a bound and replaced whole. Losing one only costs the work it spared, so
// nothing here reports why it failed.
class NoteFile {
 public:
  // The file's text, or nothing when it cannot be opened or is longer than maxBytes (then it is
  // no note of the caller's).
  static std::optional<std::string> Read(const std::string& path, std::size_t maxBytes);
  // Replaces the file with text through a temporary renamed into place (AtomicFile), making its
  // folder first; false when it could not be written.
  static bool Write(const std::string& path, std::string_view text);
  // The next line of text from `at` on (without its line break), moving `at` past it.
  static std::string_view NextLine(std::string_view text, std::size_t& at);
};

}  // namespace lv::core
