// lv_soak LOOPS EVERY: plays LOOPS loops of the shipped story with the terminal player (the real
// loading, saves and game flow; choices drawn from a seeded random source) and prints, every
// EVERY loops, the resident memory and the counts of what the game keeps alive: timers and
// routines waiting on the frame clock and the subscribers of the game's callbacks.
//
// Exits 1 when an error line was logged, or when after the first report the memory moved more
// than 1 MiB from it or any count changed: a game that runs for hours must not grow.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "PlaySession.h"
#include "SoakReport.h"
#include "data/DataManager.h"
#include "flow/GameManager.h"

namespace {

// Commands without a loop ending: a story that leaves the player stuck.
constexpr int kMaxCommandsPerLoop = 5000;

lv::soak::SoakReport::Sample Measure(long loop, long commands,
                                     const lv::story::PlaySession& session) {
  lv::soak::SoakReport::Sample sample;
  sample.Loop = loop;
  char done[32];
  std::snprintf(done, sizeof done, "commands %8ld", commands);
  sample.Done = done;
  // Timers and routines on the frame clock; the subscribers of the game's and the data's
  // callbacks.
  sample.Counts = {{"waiting", session.Clock().PendingCount()},
                   {"subscriptions", session.Game().ChangeCharacterAlive.SubscriberCount() +
                                         session.Data().OnReady.SubscriberCount() +
                                         session.Data().OnSaveFailed.SubscriberCount()}};
  return sample;
}

}  // namespace

int main(int argc, char** argv) {
  const auto arguments = lv::soak::SoakReport::Parse(argc, argv, "lv_soak", false);
  if (!arguments) {
    return 2;
  }
  const long loops = arguments->Loops;
  const long every = arguments->Every;
  int status = 0;
  {
    lv::soak::SoakReport report;
    lv::story::PlayOptions options;
    options.Content = std::string(LV_ASSETS_DIR) + "/story";
    options.Saves = arguments->Saves;
    options.Seed = 1;
    lv::story::PlaySession session(options);
    std::mt19937 random(1);
    long loop = 0;
    long commandsRun = 0;
    int commandsThisLoop = 0;
    while (loop < loops && status == 0) {
      std::vector<std::string> commands = session.ProgressCommands();
      const std::string command = commands.empty() ? "stop" : commands[random() % commands.size()];
      session.Execute(command);
      session.TakeEvents();
      ++commandsRun;
      if (command == "card" || command == "new") {
        ++loop;
        commandsThisLoop = 0;
        if (loop % every == 0) {
          // A save still being written keeps its completion waiting on the clock: let it land.
          session.Finish();
          report.Add(Measure(loop, commandsRun, session));
        }
      } else if (++commandsThisLoop > kMaxCommandsPerLoop) {
        std::fprintf(stderr, "lv_soak: loop %ld does not end\n", loop + 1);
        status = 1;
      }
    }
    session.Finish();
    status = std::max(status, report.Verdict());
  }
  std::filesystem::remove_all(arguments->Saves);
  return status;
}
