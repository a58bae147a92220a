#include "platform/sdl/RendererNote.h"

#include <SDL.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "core/files/NoteFile.h"

namespace lv::platform {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFirstLine = "loopverdict-renderer 1";
constexpr std::string_view kDisplayKey = "display ";
constexpr std::string_view kLearnedKey = "learned ";
constexpr std::string_view kGlKey = "gl ";
// A note is a few short lines; anything longer is not one.
constexpr std::size_t kMaxNoteBytes = 4096;
constexpr std::size_t kMaxFieldBytes = 200;

// A value as one line of the note: control characters (a line break above all) would change what
// the note says, and a GL string or display name has no use for them.
std::string OneLine(std::string_view value) {
  std::string line(value.substr(0, kMaxFieldBytes));
  for (char& c : line) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      c = '?';
    }
  }
  return line;
}

}  // namespace

RendererNote::RendererNote(std::string path, std::string_view display)
    : path_(std::move(path)), display_(OneLine(display)) {}

std::string RendererNote::Display() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string name = driver != nullptr ? driver : "";
  const char* variable = name == "x11" ? "DISPLAY" : name == "wayland" ? "WAYLAND_DISPLAY" : "";
  const char* value = variable[0] != '\0' ? std::getenv(variable) : nullptr;
  return OneLine(name + " " + (value != nullptr ? value : ""));
}

std::string RendererNote::Text(std::string_view glRenderer, std::int64_t learned) const {
  return std::string(kFirstLine) + "\n" + std::string(kDisplayKey) + display_ + "\n" +
         std::string(kLearnedKey) + std::to_string(learned) + "\n" + std::string(kGlKey) +
         OneLine(glRenderer) + "\n";
}

bool RendererNote::TextSaysSoftwareGl(std::string_view text, std::int64_t now) const {
  std::size_t at = 0;
  if (text.size() > kMaxNoteBytes || core::NoteFile::NextLine(text, at) != kFirstLine) {
    return false;
  }
  bool sameDisplay = false;
  std::optional<std::int64_t> learned;
  while (at < text.size()) {
    const std::string_view line = core::NoteFile::NextLine(text, at);
    if (line.starts_with(kDisplayKey)) {
      sameDisplay = line.substr(kDisplayKey.size()) == display_;
    } else if (line.starts_with(kLearnedKey)) {
      const std::string_view digits = line.substr(kLearnedKey.size());
      std::int64_t value = 0;
      const auto [end, error] =
          std::from_chars(digits.data(), digits.data() + digits.size(), value);
      if (error == std::errc() && end == digits.data() + digits.size()) {
        learned = value;
      }
    }
  }
  // A note from the future (a clock set back) is as untrusted as an old one.
  return sameDisplay && learned && *learned <= now && now - *learned < kTrustedSeconds;
}

bool RendererNote::SaysSoftwareGl(std::int64_t now) const {
  if (path_.empty()) {
    return false;
  }
  const std::optional<std::string> text = core::NoteFile::Read(path_, kMaxNoteBytes);
  return text && TextSaysSoftwareGl(*text, now);
}

bool RendererNote::RememberSoftwareGl(std::string_view glRenderer, std::int64_t now) const {
  return !path_.empty() && core::NoteFile::Write(path_, Text(glRenderer, now));
}

void RendererNote::Forget() const {
  if (!path_.empty()) {
    std::error_code error;
    fs::remove(path_, error);
  }
}

}  // namespace lv::platform
