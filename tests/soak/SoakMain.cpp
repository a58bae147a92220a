// lv_soak LOOPS EVERY: plays LOOPS loops of the shipped story with the terminal player (the real
// loading, saves and game flow; choices drawn from a seeded random source) and prints, every
// EVERY loops, the resident memory and the counts of what the game keeps alive: timers and
// routines waiting on the frame clock and the subscribers of the game's callbacks.
//
// Exits 1 when an error line was logged, or when after the first report the memory moved more
// than 1 MiB from it or any count changed: a game that runs for hours must not grow.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "PlaySession.h"
#include "core/log/Log.h"
#include "data/DataManager.h"
#include "flow/GameManager.h"

namespace {

constexpr long kMaxMemoryGrowth = 1024 * 1024;
// Commands without a loop ending: a story that leaves the player stuck.
constexpr int kMaxCommandsPerLoop = 5000;

// Counts the error lines and keeps the first.
class ErrorCount : public lv::core::LogSink {
 public:
  void Write(lv::core::LogLevel level, std::string_view message) override {
    if (level == lv::core::LogLevel::Error) {
      const std::lock_guard<std::mutex> lock(mutex_);
      if (count_++ == 0) {
        first_ = message;
      }
    }
  }
  long Count() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return count_;
  }
  std::string First() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return first_;
  }

 private:
  mutable std::mutex mutex_;
  long count_ = 0;
  std::string first_;
};

long ResidentBytes() {
  long pages = 0;
  long resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
      resident = 0;
    }
    std::fclose(statm);
  }
  return resident * ::sysconf(_SC_PAGESIZE);
}

struct Sample {
  long Loop = 0;
  long Memory = 0;
  std::size_t Waiting = 0;        // timers and routines on the frame clock
  std::size_t Subscriptions = 0;  // subscribers of the game's and the data's callbacks
};

Sample Measure(long loop, const lv::story::PlaySession& session) {
  Sample sample;
  sample.Loop = loop;
  sample.Memory = ResidentBytes();
  sample.Waiting = session.Clock().PendingCount();
  sample.Subscriptions = session.Game().ChangeCharacterAlive.SubscriberCount() +
                         session.Data().OnReady.SubscriberCount() +
                         session.Data().OnSaveFailed.SubscriberCount();
  return sample;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: lv_soak LOOPS EVERY\n");
    return 2;
  }
  const long loops = std::strtol(argv[1], nullptr, 10);
  const long every = std::strtol(argv[2], nullptr, 10);
  char folder[] = "/tmp/lv-soak.XXXXXX";
  if (loops <= 0 || every <= 0 || ::mkdtemp(folder) == nullptr) {
    std::fprintf(stderr, "lv_soak: bad arguments or no temporary folder\n");
    return 2;
  }
  auto errors = std::make_shared<ErrorCount>();
  lv::core::Log::AddSink(errors);
  int status = 0;
  {
    lv::story::PlayOptions options;
    options.Content = std::string(LV_ASSETS_DIR) + "/story";
    options.Saves = folder;
    options.Seed = 1;
    lv::story::PlaySession session(options);
    std::mt19937 random(1);
    std::vector<Sample> samples;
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
          samples.push_back(Measure(loop, session));
          const Sample& s = samples.back();
          std::printf(
              "loop %6ld  commands %8ld  memory %8.2f MiB  waiting %3zu  subscriptions %3zu  "
              "errors %ld\n",
              s.Loop, commandsRun, static_cast<double>(s.Memory) / (1024.0 * 1024.0), s.Waiting,
              s.Subscriptions, errors->Count());
          std::fflush(stdout);
        }
      } else if (++commandsThisLoop > kMaxCommandsPerLoop) {
        std::fprintf(stderr, "lv_soak: loop %ld does not end\n", loop + 1);
        status = 1;
      }
    }
    session.Finish();
    for (const Sample& s : samples) {
      const Sample& first = samples.front();
      if (std::labs(s.Memory - first.Memory) > kMaxMemoryGrowth || s.Waiting != first.Waiting ||
          s.Subscriptions != first.Subscriptions) {
        std::fprintf(stderr, "lv_soak: not flat at loop %ld (since loop %ld)\n", s.Loop,
                     first.Loop);
        status = 1;
        break;
      }
    }
  }
  if (errors->Count() > 0) {
    std::fprintf(stderr, "lv_soak: %ld error lines, the first: %s\n", errors->Count(),
                 errors->First().c_str());
    status = 1;
  }
  lv::core::Log::RemoveSink(errors);
  std::filesystem::remove_all(folder);
  return status;
}
