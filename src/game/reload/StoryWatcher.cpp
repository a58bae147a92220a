/*
 * Polls the content folder and turns a change into a reload attempt. OnFrame asks the ContentWatch
 * at intervals of lookSeconds and passes the changed files to Reload, which reads the story
 * afresh, gathers the findings, applies the story only when it is whole, and reports to the log
 * and the overlay either way. OnCreate must have run first, because it makes the overlay that
 * Reload uses.
 */
#include "game/reload/StoryWatcher.h"

#include "core/log/Log.h"
#include "engine/Engine.h"
#include "flow/reload/StandaloneStory.h"
#include "game/reload/ReloadOverlay.h"

namespace lv::game {
namespace {

constexpr const char* kLogPrefix = "[StoryReload] ";

std::string Joined(const std::vector<std::string>& files) {
  std::string text;
  for (const auto& file : files) {
    text += (text.empty() ? "" : ", ") + file;
  }
  return text;
}

bool HasError(const std::vector<std::string>& lines) {
  for (const auto& line : lines) {
    if (line.rfind("error", 0) == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

StoryWatcher::StoryWatcher(Settings settings) : settings_(std::move(settings)) {}

void StoryWatcher::OnCreate() {
  watch_ = std::make_unique<flow::ContentWatch>(settings_.ContentDir);
  overlay_ = ReloadOverlay::Create(GetEngine());
  nextLook_ = GetEngine().Time() + lookSeconds;
}

void StoryWatcher::OnFrame() {
  if (GetEngine().Time() < nextLook_) {
    return;
  }
  // Counted from now rather than from the time that was due, so a long frame is followed by one
  // look, not several to catch up.
  nextLook_ = GetEngine().Time() + lookSeconds;
  const std::vector<std::string> changed = watch_->Changed();
  if (!changed.empty()) {
    Reload(changed);
  }
}

void StoryWatcher::Reload(const std::vector<std::string>& changed) {
  core::Log::Info(kLogPrefix + std::string("changed: ") + Joined(changed));
  flow::StandaloneStory story(settings_.ContentDir);
  std::vector<std::string> lines =
      settings_.Check ? settings_.Check(settings_.ContentDir, changed) : std::vector<std::string>{};
  if (!story.Whole()) {
    // What the loader could not read comes first; check says where, when it can.
    std::vector<std::string> problems;
    for (const auto& entry : story.Problems()) {
      if (entry.Level == core::LogLevel::Error) {
        problems.push_back("error: the game reports: " + entry.Message);
      }
    }
    // The loader's errors go in only when the check found none, so that one fault is not listed
    // twice.
    if (lines.empty() || !HasError(lines)) {
      lines.insert(lines.begin(), problems.begin(), problems.end());
    }
  }
  for (const auto& line : lines) {
    if (line.rfind("error", 0) == 0) {
      core::Log::Error(kLogPrefix + line);
    } else {
      core::Log::Warning(kLogPrefix + line);
    }
  }
  // Null when there is no Data function or no data manager yet; the story read above is then
  // dropped at the end of this call.
  data::DataManager* data = settings_.Data ? settings_.Data() : nullptr;
  std::string headline;
  if (!story.Whole()) {
    headline =
        "The story was not reloaded: a changed file cannot be read. The game goes on with "
        "the story it had.";
    core::Log::Error(kLogPrefix + headline);
  } else if (data == nullptr) {
    headline = "The story was read again; the game has not loaded it yet.";
  } else {
    const auto result =
        flow::StoryReload::Apply(story, *data, settings_.Screen ? settings_.Screen() : nullptr);
    headline = "Reloaded (" + Joined(changed) + "): " + result.notice;
    core::Log::Info(kLogPrefix + headline);
  }
  // A story that is not whole keeps the panel up even if no line starts with "error".
  overlay_->Show(headline, lines, HasError(lines) || !story.Whole());
}

}  // namespace lv::game
