/*
 * Loads and saves the player's settings as one flat JSON object. Load starts from the defaults and
 * lets a small member reader overwrite only those values that pass their type and range checks,
 * collecting the names of the others for a single warning. Save writes the current values under
 * the same member names, so a name changed in one must be changed in the other.
 */
#include "data/preferences/GameSettings.h"

#include <filesystem>
#include <string_view>
#include <vector>

#include "core/log/Log.h"

namespace lv::data {

namespace {

constexpr int kVersion = 1;

// Reads the members of a settings object one by one; a member that is missing keeps its
// default, one of the wrong type or out of range keeps it too and is named in the warning.
class MemberReader {
 public:
  // Keeps a reference only, so root must outlive the reader.
  explicit MemberReader(const core::Json& root) : root_(root) {}

  void Volume(std::string_view name, float& value) {
    if (const core::Json* member = Find(name)) {
      // The type test comes first, because get would throw on a string or an object.
      if (member->is_number() && member->get<double>() >= 0.0 && member->get<double>() <= 1.0) {
        value = member->get<float>();
      } else {
        bad_.emplace_back(name);
      }
    }
  }

  void Integer(std::string_view name, std::int32_t low, std::int32_t high, std::int32_t& value) {
    if (const core::Json* member = Find(name)) {
      // The range is checked in 64 bits before narrowing: 4294967297 would become 1 as a 32-bit
      // value and pass as a valid skip speed.
      if (member->is_number_integer() && member->get<std::int64_t>() >= low &&
          member->get<std::int64_t>() <= high) {
        value = static_cast<std::int32_t>(member->get<std::int64_t>());
      } else {
        bad_.emplace_back(name);
      }
    }
  }

  void Flag(std::string_view name, bool& value) {
    if (const core::Json* member = Find(name)) {
      if (member->is_boolean()) {
        value = member->get<bool>();
      } else {
        bad_.emplace_back(name);
      }
    }
  }

  const std::vector<std::string>& Bad() const { return bad_; }

 private:
  // A member that is present but null is still returned, so it counts as a wrong type and not as
  // missing.
  const core::Json* Find(std::string_view name) const {
    const auto it = root_.find(name);
    return it == root_.end() ? nullptr : &*it;
  }

  const core::Json& root_;
  std::vector<std::string> bad_;
};

}  // namespace

GameSettings::GameSettings(const std::string& userFolder, core::FileOps& ops)
    : file_((std::filesystem::path(userFolder) / kFileName).string(), "设置", true, ops) {}

void GameSettings::Load() {
  // Resetting first keeps values from an earlier load or change from surviving when the file or a
  // member is missing.
  Current = Values{};
  const std::optional<core::Json> root = file_.Read();
  if (!root) {
    return;
  }
  if (!root->is_object()) {
    core::Log::Warning("设置文件格式错误，使用默认值: " + file_.Path());
    return;
  }
  MemberReader reader(*root);
  reader.Volume("musicVolume", Current.MusicVolume);
  reader.Volume("effectsVolume", Current.EffectsVolume);
  // Integer works on a plain 32-bit value, so the enum goes through a local; the range 0 to 2
  // ensures that the cast back gives a named size.
  std::int32_t text = static_cast<std::int32_t>(Current.Text);
  reader.Integer("textSize", 0, 2, text);
  Current.Text = static_cast<TextSize>(text);
  reader.Integer("skipSpeed", kMinSkipSpeed, kMaxSkipSpeed, Current.SkipSpeed);
  reader.Integer("windowWidth", 0, kMaxWindowSide, Current.WindowWidth);
  reader.Integer("windowHeight", 0, kMaxWindowSide, Current.WindowHeight);
  reader.Flag("fullscreen", Current.Fullscreen);
  if (!reader.Bad().empty()) {
    std::string names;
    for (const std::string& name : reader.Bad()) {
      // Gives "musicVolume, skipSpeed" for two bad members, with no leading comma.
      names += (names.empty() ? "" : ", ") + name;
    }
    core::Log::Warning("设置项无效，使用默认值: " + names + " (" + file_.Path() + ")");
  }
}

bool GameSettings::Save() {
  return file_.Write(core::Json{{"version", kVersion},
                                {"musicVolume", Current.MusicVolume},
                                {"effectsVolume", Current.EffectsVolume},
                                {"textSize", static_cast<std::int32_t>(Current.Text)},
                                {"skipSpeed", Current.SkipSpeed},
                                {"windowWidth", Current.WindowWidth},
                                {"windowHeight", Current.WindowHeight},
                                {"fullscreen", Current.Fullscreen}});
}

float GameSettings::TextScale(TextSize size) {
  switch (size) {
    case TextSize::Small:
      return 0.85f;
    case TextSize::Large:
      return 1.2f;
    case TextSize::Normal:
      break;
  }
  // Reached by Normal and by any value outside the enum.
  return 1.0f;
}

}  // namespace lv::data
