// The save folder runs out of room in the middle of a game: the terminal player, on the real
// story, keeps playing. The old save must stay whole, the error be logged, the player be told,
// no temporary file be left, and once there is room again the next save must work.
//
// The folder is a small tmpfs mounted in a mount namespace of a child process where the machine
// allows it (root with CAP_SYS_ADMIN); otherwise the child's file-size limit (RLIMIT_FSIZE)
// stands in for the full disk.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HumanFormat.h"
#include "PlaySession.h"
#include "data/DataManager.h"
#include "support/ScratchFolder.h"

namespace lv::testing {
namespace {

constexpr int kMaxCommands = 2000;

// Makes the folder a file system of 64 KiB; false when the machine does not allow it.
bool MountSmallFileSystem(const std::string& folder) {
  if (::unshare(CLONE_NEWNS) != 0) {
    return false;
  }
  return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") == 0;
}

// Fills the file system that holds the folder until a write fails.
void FillUp(const std::string& folder) {
  std::ofstream filler(folder + "/filler", std::ios::binary);
  const std::string block(4096, 'x');
  while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
  }
}

// The game run of the child; gives what went wrong, one line each (empty: all well).
class FullDiskRun {
 public:
  explicit FullDiskRun(const std::string& saves) : saves_(saves) {}

  std::string Run() {
    const bool mounted = MountSmallFileSystem(saves_);
    story::PlayOptions options;
    options.Content = std::string(LV_ASSETS_DIR) + "/story";
    options.Saves = saves_;
    options.Seed = 7;
    options.Log = true;
    story::PlaySession session(options);
    Take(session);

    // Play until the game has saved once.
    if (!PlayUntil(session, [&] { return std::filesystem::exists(PlayerFile()); })) {
      return "the game never saved\n";
    }
    session.Finish();
    Take(session);
    const std::string saved = ScratchFolder::Read(PlayerFile());

    // The disk is full: play on until the game has tried to save and failed.
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    if (mounted) {
      FillUp(saves_);
    } else {
      ::signal(SIGXFSZ, SIG_IGN);
      rlimit small = limit;
      small.rlim_cur = 64;
      ::setrlimit(RLIMIT_FSIZE, &small);
    }
    notices_ = 0;
    if (!PlayUntil(session, [&] { return notices_ > 0; })) {
      return "no notice after a failed save\n";
    }
    session.Finish();
    Take(session);
    std::string problems;
    if (ScratchFolder::Read(PlayerFile()) != saved) {
      problems += "the old save changed\n";
    }
    if (!failureLogged_) {
      problems += "no error line for the failed save\n";
    }
    if (!noticePrinted_) {
      problems += "the terminal player did not print the notice\n";
    }
    for (const auto& entry : std::filesystem::directory_iterator(saves_)) {
      if (entry.path().filename().string().find(".tmp.") != std::string::npos) {
        problems += "a temporary file was left: " + entry.path().filename().string() + "\n";
      }
    }

    // Room again: the game goes on, and its next save is written.
    if (mounted) {
      std::filesystem::remove(saves_ + "/filler");
    } else {
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (!PlayUntil(session, [&] { return ScratchFolder::Read(PlayerFile()) != saved; })) {
      problems += "no save was written once there was room again\n";
    }
    return problems + (mounted ? "" : "(RLIMIT_FSIZE)\n");
  }

 private:
  std::string PlayerFile() const { return saves_ + "/player_data.json"; }

  // Runs the first command that moves the story on (starting over from the menu when the story
  // has none), until done() or kMaxCommands.
  template <typename Done>
  bool PlayUntil(story::PlaySession& session, Done done) {
    for (int i = 0; i < kMaxCommands; ++i) {
      if (done()) {
        return true;
      }
      std::vector<std::string> commands = session.ProgressCommands();
      session.Execute(commands.empty() ? "stop" : commands.front());
      session.Finish();  // the asynchronous saves are written and reported
      Take(session);
    }
    return done();
  }

  void Take(story::PlaySession& session) {
    const story::HumanFormat human(false);
    for (const core::Json& event : session.TakeEvents()) {
      if (event.contains("notice")) {
        ++notices_;
        noticePrinted_ =
            noticePrinted_ ||
            human.Render(event) == std::string("！") + data::DataManager::kSaveFailedNotice + "\n";
      }
      if (event.contains("message") &&
          event["message"].get<std::string>().rfind("保存玩家数据时出错: ", 0) == 0) {
        failureLogged_ = true;
      }
    }
  }

  std::string saves_;
  int notices_ = 0;
  bool noticePrinted_ = false;
  bool failureLogged_ = false;
};

TEST(DiskFull, TheOldSaveStaysWholeThePlayerIsToldAndTheGameGoesOn) {
  ScratchFolder saves;
  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(report[0]);
    const std::string problems = FullDiskRun(saves.Path()).Run();
    const ssize_t written = ::write(report[1], problems.data(), problems.size());
    ::_exit(written == static_cast<ssize_t>(problems.size()) ? 0 : 1);
  }
  ::close(report[1]);
  std::string problems;
  char buffer[512];
  ssize_t count;
  while ((count = ::read(report[0], buffer, sizeof buffer)) > 0) {
    problems.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(report[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game run crashed";
  if (problems == "(RLIMIT_FSIZE)\n") {
    std::printf("no tmpfs could be mounted: the file-size limit stood in for the full disk\n");
    problems.clear();
  }
  EXPECT_EQ(problems, "");
}

}  // namespace
}  // namespace lv::testing
