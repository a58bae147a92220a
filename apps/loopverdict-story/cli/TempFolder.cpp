/*
 * Makes a uniquely named folder on construction and deletes it with its contents on destruction,
 * an empty path marking failure.
 */
#include "TempFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

namespace lv::story {

TempFolder::TempFolder() {
  std::error_code ec;
  std::string pattern =
      (std::filesystem::temp_directory_path(ec) / "loopverdict-story-XXXXXX").string();
  if (ec) {
    pattern = "/tmp/loopverdict-story-XXXXXX";
  }
  // mkdtemp replaces the X's in place, so pattern then holds the real name.
  if (mkdtemp(pattern.data()) != nullptr) {
    path_ = pattern;
  }
}

TempFolder::~TempFolder() {
  if (!path_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
}

}  // namespace lv::story
