/*
 * Drives the game flow from text commands and gathers what it shows as JSON events. The
 * constructor joins log sink, presentation, saves and game and enters the first loop. Execute
 * checks a line against AvailableCommands, calls the matching control of the screen and then ticks
 * the frame clock until nothing is pending, so TakeEvents finds the command's results already
 * there. Presentation, log sink and session all add events through Emit, whose lock lets other
 * threads log. Reload and the scene changes run the clock down in the same way.
 */
#include "PlaySession.h"

#include <algorithm>
#include <charconv>
#include <random>
#include <sstream>

#include "TerminalPresentation.h"
#include "core/log/Log.h"
#include "core/log/LogSink.h"
#include "data/Character.h"
#include "data/DataManager.h"
#include "flow/GameManager.h"
#include "flow/presentation/PlotScreen.h"
#include "flow/presentation/SkipControl.h"
#include "flow/reload/StandaloneStory.h"
#include "flow/reload/StoryReload.h"

namespace lv::story {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// Enough frames for every timed step of the game (the judgement line's one-second reveal, the
// load's per-file yields); a flow that keeps scheduling longer than this is not waiting for the
// player but stuck in a loop of its own.
constexpr int kMaxIdleFrames = 100000;
// Must match the runner's log line to the letter: VisitedNodes is filled from nothing else.
constexpr const char* kStepPrefix = "Current Node ID: ";

// "pick 3" → ("pick", 3); a bare word → (word, 0); anything else → ("", 0).
std::pair<std::string, int> ParseCommand(const std::string& line) {
  // Words are split at blanks, so "pick   3" works too. A missing word leaves its string empty,
  // which is how the cases below are told apart.
  std::istringstream words(line);
  std::string verb;
  std::string number;
  std::string extra;
  words >> verb >> number >> extra;
  if (!extra.empty()) {
    return {"", 0};
  }
  if (number.empty()) {
    return {verb, 0};
  }
  int value = 0;
  // The whole word must be a number of at least 1: "3x" leaves end short of the last character,
  // "+3" does not parse, 99999999999 overflows int and "0" is below 1. Each gives the empty verb,
  // which Execute refuses as unknown.
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc() || end != number.data() + number.size() || value < 1) {
    return {"", 0};
  }
  return {verb, value};
}

// The names are part of the JSON output. None leaves the switch for the shared return, so every
// path returns a string.
const char* SkipStopName(flow::SkipControl::Stop stop) {
  switch (stop) {
    case flow::SkipControl::Stop::None:
      break;
    case flow::SkipControl::Stop::NotRead:
      return "unread";
    case flow::SkipControl::Stop::Question:
      return "question";
    case flow::SkipControl::Stop::Banner:
      return "banner";
    case flow::SkipControl::Stop::EndCard:
      return "endcard";
    case flow::SkipControl::Stop::Settings:
      return "settings";
    case flow::SkipControl::Stop::Waiting:
      return "waiting";
  }
  return "none";
}

const char* HistoryKindName(flow::LoopHistory::Kind kind) {
  switch (kind) {
    case flow::LoopHistory::Kind::Line:
      break;
    case flow::LoopHistory::Kind::Observe:
      return "observe";
    case flow::LoopHistory::Kind::Judge:
      return "judge";
    case flow::LoopHistory::Kind::EndCard:
      return "endcard";
  }
  return "line";
}

// The "\r" matters for scripts with Windows line ends, where getline leaves it on the line: " pick
// 2\r" becomes "pick 2", and a lone "\r" counts as blank.
std::string Trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) {
    return "";
  }
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

// Collects the debug log into the session's events (from any thread: the save writer logs too),
// and notes each node the runner steps on.
class PlaySession::EventSink : public core::LogSink {
 public:
  explicit EventSink(PlaySession& session) : session_(session) {}
  void Write(core::LogLevel level, std::string_view message) override {
    // Steps are noted whether or not the debug log was asked for. "Current Node ID: 12" passes on
    // "12".
    if (message.starts_with(kStepPrefix)) {
      session_.NoteStep(std::string(message.substr(std::string_view(kStepPrefix).size())));
    }
    if (session_.options_.Log) {
      session_.Emit(core::Json{{"log", core::LogLevelName(level)}, {"message", message}});
    }
  }

 private:
  // Not owned. The session's destructor takes the sink out of the log before the session goes
  // away.
  PlaySession& session_;
};

PlaySession::PlaySession(PlayOptions options)
    : options_(std::move(options)),
      content_(options_.Content),
      random_(options_.Seed),
      readLines_(options_.Saves) {
  sink_ = std::make_shared<EventSink>(*this);
  // Added before the data and the game are built, so that what they log while loading is collected
  // as well.
  core::Log::AddSink(sink_);
  // The character order has a generator of its own, seeded apart from random_. Only the low 32
  // bits of the seed reach it: 4294967297 seeds it like 1.
  data::Character::SeedRandom(options_.Seed ? static_cast<std::uint32_t>(*options_.Seed)
                                            : std::random_device{}());
  presentation_ = std::make_unique<TerminalPresentation>([this](core::Json e) { Emit(e); });
  readLines_.Load();
  data_ = std::make_unique<data::DataManager>(clock_, content_, options_.Saves, false);
  // The game scene shows a notice when a save fails; the terminal player prints it.
  data_->OnSaveFailed.Subscribe([this] {
    Emit(core::Json{{"notice", data::DataManager::kSaveFailedNotice}});
  });
  // One object serves as presentation, sprite source and music player. The game gets bare pointers
  // to it and to random_, so both must outlive game_.
  flow::GameServices services;
  services.PresentationLocator = presentation_.get();
  services.Sprites = presentation_.get();
  services.Music = presentation_.get();
  services.Random = &random_;
  game_ = std::make_unique<flow::GameManager>(*data_, clock_, services);
  // With finished_ set and no scene entered, AvailableCommands is empty and Execute refuses every
  // command.
  if (!game_->IsInstance()) {
    core::Log::Error("another play session is running in this process");
    finished_ = true;
    return;
  }
  EnterGameScene();
}

// Takes things down from user to used: the presentation lets go of the skip control before it is
// destroyed, the screen goes before the game it was built on, and the game before its data. The
// sink leaves last, so log lines of the teardown still reach a living session.
PlaySession::~PlaySession() {
  Finish();
  presentation_->SetSkip(nullptr);
  skip_.reset();
  presentation_->SetScreen(nullptr);
  game_.reset();
  data_.reset();
  core::Log::RemoveSink(sink_);
}

// May be called repeatedly, as after "quit" and again by the destructor. A failed save shows up as
// a notice event while the frames run, so take the events after this call.
void PlaySession::Finish() {
  if (data_) {
    data_->WaitForPendingSaves();
    // The writes' completions come back on the frame thread.
    RunUntilIdle();
  }
  readLines_.Save();
}

const flow::PlotScreen* PlaySession::Screen() const {
  return presentation_->Screen().get();
}

// The lock is not recursive, so nothing called under it may log: with the debug log on, the
// message could come back here through the sink.
void PlaySession::Emit(core::Json event) {
  std::lock_guard lock(eventsMutex_);
  // Only the frame thread may look at the game's state; events from other threads go in without
  // one. States are sampled here, so one that comes and goes between two events is not reported.
  // lastState_ starts at -1 to get the first state reported.
  if (!event.contains("state") && game_ && std::this_thread::get_id() == frameThread_) {
    // The game flow's state, as it is when something is shown, comes first.
    const auto state = static_cast<std::int32_t>(game_->CurrentGameState);
    if (state != lastState_) {
      lastState_ = state;
      events_.push_back(core::Json{{"state", flow::GameStateName(game_->CurrentGameState)}});
    }
  }
  events_.push_back(std::move(event));
}

// Steps taken while no screen is set are dropped. An event without an id is kept under the empty
// string, and the set holds a repeated step once.
void PlaySession::NoteStep(const std::string& nodeId) {
  const flow::PlotScreen* screen = Screen();
  if (screen == nullptr) {
    return;
  }
  const auto& event = screen->Runner().CurrentEvent();
  visited_.emplace(event && event->ID ? *event->ID : std::string(), nodeId);
}

std::vector<core::Json> PlaySession::TakeEvents() {
  std::lock_guard lock(eventsMutex_);
  return std::exchange(events_, {});
}

void PlaySession::Reload(const std::vector<std::string>& changed) {
  flow::StandaloneStory story(options_.Content);
  core::Json findings = core::Json::array();
  if (options_.CheckReloaded) {
    for (const std::string& line : options_.CheckReloaded(options_.Content, changed)) {
      findings.push_back(line);
    }
  }
  std::string notice;
  if (!story.Whole()) {
    for (const auto& entry : story.Problems()) {
      // Used only when the check gave no findings, and only for the first error, since adding it
      // makes findings non-empty.
      if (entry.Level == core::LogLevel::Error && findings.empty()) {
        findings.push_back("error: the game reports: " + entry.Message);
      }
    }
    notice =
        "the story was not reloaded: a changed file cannot be read; the run goes on with the "
        "story it had";
  }
  if (story.Whole()) {
    presentation_->BeginCommand();
    notice = flow::StoryReload::Apply(story, *data_, presentation_->Screen().get()).notice;
    RunUntilIdle();
  }
  // Sent last, after the events of the story shown again, and also when nothing was applied.
  Emit(core::Json{{"reload",
                   {{"files", changed},
                    {"applied", story.Whole()},
                    {"notice", notice},
                    {"findings", findings}}}});
}

// Game time passes here without waiting in real time. The bound of 100000 frames is about 1667
// seconds of play; on reaching it the method returns with steps still pending.
void PlaySession::RunUntilIdle() {
  for (int frame = 0; frame < kMaxIdleFrames && clock_.PendingCount() > 0; ++frame) {
    clock_.Tick(kFrameSeconds);
  }
}

void PlaySession::EnterGameScene() {
  core::Log::Info("开始加载场景: GameScene");
  auto screen = std::make_shared<flow::PlotScreen>(*game_, clock_, presentation_.get());
  // The old control is destroyed by the next assignment, so the presentation must drop its pointer
  // first. The new one needs *screen, hence it is made before the screen is moved away. The loop
  // starts last, when there is a screen to show it.
  presentation_->SetSkip(nullptr);
  skip_ = std::make_unique<flow::SkipControl>(*screen, readLines_);
  presentation_->SetScreen(std::move(screen));
  presentation_->SetSkip(skip_.get());
  core::Log::Info("场景加载完成");
  game_->StartNewLoop();
  RunUntilIdle();
}

void PlaySession::ReturnToMenu() {
  core::Log::Info("返回主菜单...");
  presentation_->SetSkip(nullptr);
  skip_.reset();
  presentation_->SetScreen(nullptr);
  // A step scheduled by the old scene would find no screen; let it run now.
  RunUntilIdle();
  core::Log::Info("已返回主菜单");
}

std::vector<std::string> PlaySession::AvailableCommands() const {
  std::vector<std::string> commands;
  if (finished_) {
    return commands;
  }
  const flow::PlotScreen* screen = Screen();
  if (screen == nullptr) {
    return {"start", "quit"};
  }
  if (screen->CanAdvance()) {
    commands.push_back("next");
  }
  if (screen->CanOk()) {
    commands.push_back("ok");
  }
  // Numbers start at 1. Two options on a screen that can advance give next, pick 1, pick 2, hover
  // 1, hover 2, skip, history and so on.
  const std::size_t options = screen->DraggableOptionCount();
  for (std::size_t i = 1; i <= options; ++i) {
    commands.push_back("pick " + std::to_string(i));
  }
  for (std::size_t i = 1; i <= options; ++i) {
    commands.push_back("hover " + std::to_string(i));
  }
  if (screen->CanAdvance()) {
    commands.push_back("skip");
  }
  commands.push_back("history");
  if (screen->CanEndCard()) {
    commands.push_back("card");
  }
  if (screen->CanLeaveResult()) {
    commands.push_back("new");
    commands.push_back("menu");
  }
  if (screen->CanStop()) {
    commands.push_back("stop");
  }
  commands.push_back("quit");
  return commands;
}

// Filters by what is left out, so a command added to AvailableCommands counts as progress until it
// is named here. hover and start stay in.
std::vector<std::string> PlaySession::ProgressCommands() const {
  std::vector<std::string> commands;
  for (std::string& command : AvailableCommands()) {
    if (command != "skip" && command != "history" && command != "stop" && command != "menu" &&
        command != "quit") {
      commands.push_back(std::move(command));
    }
  }
  return commands;
}

bool PlaySession::Refuse(const std::string& line, const std::string& why) {
  Emit(core::Json{{"refused", line + ": " + why}});
  return false;
}

bool PlaySession::Execute(const std::string& rawLine) {
  const std::string line = Trim(rawLine);
  // Tested before finished_, so blank lines and remarks after "quit" are not refused.
  if (line.empty() || line.front() == '#') {
    return true;
  }
  if (finished_) {
    return Refuse(line, "the run has ended");
  }
  const auto [verb, number] = ParseCommand(line);
  static const std::set<std::string> kKnown = {"next", "ok",  "pick", "hover", "skip", "history",
                                               "card", "new", "menu", "start", "stop", "quit"};
  const bool numbered = verb == "pick" || verb == "hover";
  // Catches a number that is missing or out of place: "pick" and "next 2" are both unknown
  // commands.
  if (kKnown.count(verb) == 0 || numbered != (number > 0)) {
    return Refuse(line, "unknown command");
  }
  // The command as AvailableCommands spells it ("pick 01" is "pick 1").
  const std::string command = numbered ? verb + " " + std::to_string(number) : verb;
  const std::vector<std::string> fitting = AvailableCommands();
  // The branches below rely on this test: those that use screen are reached only when one is set,
  // and a pick or hover number is within the options shown.
  if (std::find(fitting.begin(), fitting.end(), command) == fitting.end()) {
    return Refuse(line, "does not fit what is on screen");
  }
  // Holds the screen until the command is done, even when "menu" takes it from the presentation.
  auto screen = presentation_->Screen();
  presentation_->BeginCommand();
  if (verb == "next") {
    screen->OnAdvanceClicked();
  } else if (verb == "ok") {
    screen->OnOkClicked();
  } else if (verb == "pick") {
    screen->PickOption(static_cast<std::size_t>(number - 1));
  } else if (verb == "hover") {
    screen->HoverOption(static_cast<std::size_t>(number - 1));
  } else if (verb == "skip") {
    Skip();
  } else if (verb == "history") {
    EmitHistory();
  } else if (verb == "card") {
    core::Log::Info("EndCard clicked, starting new loop.");
    screen->EndLoop();
  } else if (verb == "new") {
    screen->NewLoop();
  } else if (verb == "menu") {
    ReturnToMenu();
  } else if (verb == "start") {
    // The menu has no screen of its own here, so the button's sound and the change of music are
    // sent directly.
    Emit(core::Json{{"sfx", "StartGame"}});
    presentation_->CrossFadeBGM("DailyBgm", 2.0f);
    EnterGameScene();
  } else if (verb == "stop") {
    screen->StartStopEvent();
  } else if (verb == "quit") {
    // Finish has already run the frames, so this branch returns before the call below.
    Finish();
    finished_ = true;
    return true;
  }
  RunUntilIdle();
  return true;
}

void PlaySession::Skip() {
  // Far beyond any run of read lines; a story that loops through read lines for ever stops here.
  constexpr int kMaxSkippedLines = 10000;
  // Each step is given a line's time at the default speed, so that every line is "shown".
  constexpr float kLineSeconds = 1.0f;
  int skipped = 0;
  skip_->Start();
  // Update says whether the skip went on; the frames must then run so that the next line is in
  // place before the next call. Three lines followed by a question give skipped 3 and stop
  // "question".
  while (skipped < kMaxSkippedLines && skip_->Update(kLineSeconds)) {
    RunUntilIdle();
    ++skipped;
  }
  skip_->Cancel();
  Emit(core::Json{{"skipped", skipped}, {"stop", SkipStopName(skip_->LastStop())}});
}

void PlaySession::EmitHistory() {
  core::Json entries = core::Json::array();
  for (const flow::LoopHistory::Entry& entry : presentation_->Screen()->History.Entries()) {
    core::Json item = {
        {"kind", HistoryKindName(entry.kind)}, {"speaker", entry.speaker}, {"text", entry.text}};
    // The key is left out, not null, for an entry without an answer.
    if (entry.answer) {
      item["answer"] = *entry.answer;
    }
    entries.push_back(std::move(item));
  }
  Emit(core::Json{{"history", std::move(entries)}});
}

}  // namespace lv::story
