#pragma once

#include <cstdint>
#include <string>

#include "data/preferences/UserJsonFile.h"

namespace lv::data {

// The player's settings that outlast a run: volumes, text size, skip speed, and on the desktop
// the window's size and full-screen state. Kept in "settings.json" in the per-user folder.
// A missing or broken file, or a member of the wrong type or out of range, gives the defaults
// (for the members concerned) and one warning; nothing here ever stops the game from starting.
class GameSettings {
 public:
  static constexpr const char* kFileName = "settings.json";

  // Three steps of text size, applied to every label.
  enum class TextSize : std::int32_t { Small = 0, Normal = 1, Large = 2 };

  struct Values {
    float MusicVolume = 1.0f;    // 0…1
    float EffectsVolume = 1.0f;  // 0…1
    TextSize Text = TextSize::Normal;
    std::int32_t SkipSpeed = 4;    // lines per second while skipping, kMinSkipSpeed…kMaxSkipSpeed
    std::int32_t WindowWidth = 0;  // 0: the platform's default window
    std::int32_t WindowHeight = 0;
    bool Fullscreen = false;

    bool operator==(const Values&) const = default;
  };

  static constexpr std::int32_t kMinSkipSpeed = 1;
  static constexpr std::int32_t kMaxSkipSpeed = 10;
  static constexpr std::int32_t kMaxWindowSide = 16384;

  explicit GameSettings(const std::string& userFolder,
                        core::FileOps& ops = core::FileOps::System());

  // Reads the file into Current; see the class comment for what a broken file gives.
  void Load();
  // Writes Current. False when the write failed (the file keeps what it held).
  bool Save();

  // The factor every label's font size is multiplied by.
  static float TextScale(TextSize size);
  float TextScale() const { return TextScale(Current.Text); }

  Values Current;

 private:
  UserJsonFile file_;
};

}  // namespace lv::data
