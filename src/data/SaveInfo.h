#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/files/LocalDateTime.h"

namespace lv::data {

// A summary of the player save file for display; never written anywhere.
struct SaveInfo {
  // Absent when the file held no player (the JSON text null).
  std::optional<std::string> PlayerName;
  std::int32_t PartNumber = 0;
  std::int32_t LoopNumber = 0;
  // The player file's last change, in local time.
  core::LocalDateTime SaveTime;

  bool operator==(const SaveInfo&) const = default;
};

}  // namespace lv::data
