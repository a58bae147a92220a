#include "loopverdict/GameProgram.h"

#include <iostream>
#include <memory>

#include "ReloadFindings.h"
#include "core/files/FileSystemFolder.h"
#include "core/log/Log.h"
#include "core/log/StderrLogSink.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "game/AudioManager.h"
#include "game/Game.h"
#include "game/boot/GameFlowHost.h"
#include "game/comforts/PlayerComforts.h"
#include "game/presentation/PlotManager.h"
#include "game/reload/StoryWatcher.h"
#include "loopverdict/JsonLinesOutput.h"
#include "loopverdict/ProcessExit.h"
#include "loopverdict/StartChecks.h"
#include "loopverdict/StoryCheckNote.h"
#include "loopverdict/WindowKeys.h"
#include "loopverdict/WindowMemory.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlFiles.h"
#include "platform/sdl/TtfFont.h"

namespace lv::app {
namespace {

// Keeps a log sink attached for the length of a scope.
class SinkScope {
 public:
  // A null sink is accepted and makes the scope do nothing, so callers can pass an optional sink
  // without branching.
  explicit SinkScope(std::shared_ptr<core::LogSink> sink) : sink_(std::move(sink)) {
    if (sink_) {
      core::Log::AddSink(sink_);
    }
  }
  ~SinkScope() {
    if (sink_) {
      core::Log::RemoveSink(sink_);
    }
  }
  // A copy would remove the same sink a second time when it is destroyed.
  SinkScope(const SinkScope&) = delete;
  SinkScope& operator=(const SinkScope&) = delete;

 private:
  std::shared_ptr<core::LogSink> sink_;
};

void FinishPendingSaves(engine::Engine& engine) {
  if (game::PlayerComforts* comforts = game::PlayerComforts::Instance()) {
    comforts->SaveAll();
  }
  if (auto* host = engine.FindComponent<game::GameFlowHost>(true)) {
    if (data::DataManager* data = host->Data()) {
      data->WaitForPendingSaves();
    }
  }
}

// The handlers hold shared ownership of the output, so it exists as long as they do. Without an
// audio manager, music and effects give no lines, but screenshots still do.
void WireJson(platform::SdlBackend& backend, const std::shared_ptr<JsonLinesOutput>& json) {
  if (game::AudioManager* audio = game::AudioManager::Instance()) {
    audio->MusicRequested.Subscribe(
        [json](const std::optional<std::string>& name) { json->Music(name); });
    audio->EffectRequested.Subscribe([json](const std::string& name) { json->Effect(name); });
  }
  backend.SetShotHandler([json](const std::string& path, bool) { json->Shot(path); });
}

// The writers' live reload: the story is read again whenever one of its files changes.
void WatchStory(engine::Engine& engine, const std::string& content) {
  engine::SceneObject* object = engine.CreateObject("StoryWatcher");
  // The data and the screen are looked up at each call, not captured once, so the watcher gets the
  // current ones, or null when there are none.
  object->AddComponent<game::StoryWatcher>(
      game::StoryWatcher::Settings{content,
                                   [&engine]() -> data::DataManager* {
                                     auto* host = engine.FindComponent<game::GameFlowHost>(true);
                                     return host != nullptr ? host->Data() : nullptr;
                                   },
                                   [&engine]() -> flow::PlotScreen* {
                                     auto* plot = engine.FindComponent<game::PlotManager>();
                                     return plot != nullptr ? plot->Screen() : nullptr;
                                   },
                                   &story::ReloadFindings::For});
  engine.KeepAlive(object);
}

// Prints a problem found before the run as the program's one line; gives whether there was one.
bool Refuse(const std::optional<std::string>& problem) {
  if (problem) {
    std::cerr << "loopverdict: " << *problem << "\n";
  }
  return problem.has_value();
}

// The story check, unless the note says that these very files passed it when this program last
// read them; a story that passes is noted for the next start. Gives the problem, if any.
std::optional<std::string> CheckStory(const std::string& content, const StoryCheckNote& note,
                                      std::string* faults) {
  if (!note.Enabled()) {
    return StartChecks::Story(content, faults);
  }
  const std::uint64_t fingerprint =
      StoryCheckNote::Fingerprint(content, StoryCheckNote::ProgramFile()).value_or(0);
  // 0: no fingerprint (a file that cannot be read, a folder too large): checked every time.
  if (fingerprint != 0 && note.SaysPassed(fingerprint, faults)) {
    return std::nullopt;
  }
  std::optional<std::string> problem = StartChecks::Story(content, faults);
  if (!problem && fingerprint != 0) {
    note.RememberPassed(fingerprint, *faults);
  }
  return problem;
}

}  // namespace

int GameProgram::Run(const ProgramOptions& options) {
  // Everything that the player could not mend from inside the game is checked before a window
  // opens: the story, the script, the save folder and the font.
  // Headless runs (tests, screenshots) leave the player's cache alone.
  const std::string cache =
      options.Run.Backend.Headless ? "" : platform::SdlFiles::CacheFolder("loopverdict");
  std::string storyFaults;
  if (Refuse(CheckStory(options.Content,
                        StoryCheckNote(cache.empty() ? cache : cache + "story-check"),
                        &storyFaults))) {
    return 1;
  }
  if (!storyFaults.empty()) {
    std::cerr << "loopverdict: warning: " << storyFaults << "\n";
  }
  std::optional<platform::InputScript> script;
  if (!options.Run.Script.empty()) {
    std::string error;
    script = options.Run.LoadScript(error);
    if (!script) {
      std::cerr << "loopverdict: " << error << "\n";
      return 1;
    }
  }
  SinkScope logSink(options.Log ? std::make_shared<core::StderrLogSink>() : nullptr);

  std::string saves = options.Saves;
  if (saves.empty()) {
    saves = platform::SdlFiles::UserFolder("", "loopverdict");
  }
  if (saves.empty()) {
    std::cerr << "loopverdict: no per-user folder for the saves; give one with --saves DIR\n";
    return 1;
  }
  // The font that the check opened is the one the text is drawn with.
  std::unique_ptr<platform::TtfFont> font;
  if (Refuse(StartChecks::Saves(saves)) ||
      Refuse(StartChecks::Font(options.Run.Backend.AssetsFolder, &font))) {
    return 1;
  }
  platform::RunArguments run = options.Run;
  WindowMemory::Recall(saves, run);
  if (!cache.empty()) {
    run.Backend.RasterCacheFolder = cache + "rasters";
    run.Backend.RendererNoteFile = cache + "renderer";
  }
  platform::SdlBackend backend(run.Backend, std::move(font));
  if (!backend.Ok()) {
    std::cerr << "loopverdict: " << backend.Error() << "; " << kNoDisplayHint << "\n";
    return 2;
  }
  if (script) {
    backend.SetScript(std::move(*script));
  }
  {
    engine::Engine engine(backend);
    std::shared_ptr<JsonLinesOutput> json =
        options.Json ? std::make_shared<JsonLinesOutput>(std::cout, engine) : nullptr;
    SinkScope jsonSink(json);

    engine::SceneObject* window = engine.CreateObject("WindowKeys");
    window->AddComponent<WindowKeys>(backend);
    engine.KeepAlive(window);
    backend.SetBackgroundHandler([&engine] { FinishPendingSaves(engine); });

    game::GameSetup setup;
    setup.Content = std::make_shared<core::FileSystemFolder>(options.Content);
    setup.Saves = saves;
    setup.Seed = options.Seed;
    game::Game::Start(engine, std::move(setup));
    if (options.Watch) {
      WatchStory(engine, options.Content);
    }
    if (json) {
      WireJson(backend, json);
    }
    engine.Run();
    FinishPendingSaves(engine);
    WindowMemory::Remember(saves, backend.CurrentWindowState());
    backend.SetBackgroundHandler(nullptr);
    backend.SetShotHandler(nullptr);
  }
  // The engine is gone, and with it the data manager once its saves had finished; the settings
  // were written above. Only the backend's teardown is left, which the process's end does too.
  const int status = platform::RunArguments::ExitStatus(backend);
  ProcessExit::WithoutTeardown(status);
  return status;
}

}  // namespace lv::app
