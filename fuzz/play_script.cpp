// The `loopverdict-story play` script (its commands, one a line): every line goes to a play
// session of the shipped story, and what it prints is rendered both ways (JSON Lines and the
// readable form). The session lives across inputs, as the story is too long to load for each.
// After a script has ended it ("quit") the following inputs go to the ended session, which
// refuses every command, until kNewSessionAfter inputs have passed since it was started; then a
// new session starts on the same saves. Starting one for every "quit" would spend nearly all the
// time loading the story.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "HumanFormat.h"
#include "PlaySession.h"
#include "support/TempFolder.h"

namespace {

constexpr int kNewSessionAfter = 200;

// Never destroyed while the program ends: the log it is attached to may be gone by then.
lv::story::PlaySession* NewSession() {
  static const std::string saves = lv::fuzz::TempFolder::Make("lv-fuzz-play");
  lv::story::PlayOptions options;
  options.Content = std::string(LV_ASSETS_DIR) + "/story";
  options.Saves = saves;
  options.Seed = 1;
  return new lv::story::PlaySession(options);
}

void Render(lv::story::PlaySession& session) {
  static const lv::story::HumanFormat human(true);
  for (const lv::core::Json& event : session.TakeEvents()) {
    (void)event.dump(-1, ' ', false, lv::core::Json::error_handler_t::replace);
    (void)human.Render(event);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static lv::story::PlaySession* session = nullptr;
  static int inputsSinceStart = 0;
  if (session == nullptr || (session->Finished() && inputsSinceStart >= kNewSessionAfter)) {
    delete session;
    session = NewSession();
    inputsSinceStart = 0;
  }
  ++inputsSinceStart;
  Render(*session);
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  std::size_t start = 0;
  while (start < script.size() && !session->Finished()) {
    const std::size_t end = std::min(script.find('\n', start), script.size());
    session->Execute(std::string(script.substr(start, end - start)));
    Render(*session);
    start = end + 1;
  }
  return 0;
}
