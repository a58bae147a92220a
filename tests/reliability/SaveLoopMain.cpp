// lv_save_loop SAVES: the game's saving, again and again, for the crash-safety test to kill.
//
// Loads the fixture story and the saves in SAVES with the real data manager (whose start
// removes the temporaries an earlier killed run left), prints "ready N" with the loop number of
// the player it loaded, waits for a line on standard input, and then saves without end: save i
// (from N + 1 on) gives the player loop number i, the name "第i轮" and the status "Saved" = i,
// and every character the status "Saved" = i. Saves cycle through three kinds, so immediate and
// asynchronous saves follow each other and overlap: an asynchronous player save left running,
// an asynchronous one awaited, and an immediate save of both files. Before each it prints
// "begin KIND i" and once written "done KIND i" (KIND: player or both); the asynchronous save
// left running is reported done when the next save has waited for it.
#include <cstdio>
#include <iostream>
#include <string>

#include "core/clock/FrameClock.h"
#include "core/files/FileSystemFolder.h"
#include "data/DataManager.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

void RunToEnd(lv::core::FrameClock& clock, const lv::core::Task<>& task) {
  while (!task.IsDone()) {
    clock.Tick(kFrame);
  }
}

void Report(const char* what, const char* kind, long save) {
  std::printf("%s %s %ld\n", what, kind, save);
  std::fflush(stdout);
}

// The save's content: every value a torn or mixed file would get wrong.
void Mark(lv::data::DataManager& data, long save) {
  data.Player->LoopNumber = static_cast<std::int32_t>(save);
  data.Player->Name = "第" + std::to_string(save) + "轮";
  data.Player->Statue.Set("Saved", static_cast<std::int32_t>(save));
  for (auto& [id, character] : data.AllCharacters) {
    character->Statue.Set("Saved", static_cast<std::int32_t>(save));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: lv_save_loop SAVES\n");
    return 1;
  }
  lv::core::FrameClock clock;
  const lv::core::FileSystemFolder content(std::string(LV_TESTS_DIR) + "/fixtures/data/story");
  lv::data::DataManager data(clock, content, argv[1], false);
  RunToEnd(clock, data.LoadAllJsonAsync());
  if (!data.IsReady()) {
    std::fprintf(stderr, "lv_save_loop: the load failed\n");
    return 1;
  }
  std::printf("ready %d\n", data.Player->LoopNumber);
  std::fflush(stdout);
  std::string go;
  std::getline(std::cin, go);

  long running = -1;  // the asynchronous save left running, if any
  for (long save = data.Player->LoopNumber + 1;; ++save) {
    Mark(data, save);
    switch (save % 3) {
      case 0:
        Report("begin", "player", save);
        running = save;
        data.SavePlayerDataAsync();
        clock.Tick(kFrame);
        break;
      case 1:
        Report("begin", "player", save);
        RunToEnd(clock, data.SavePlayerDataAsync());
        if (running >= 0) {
          Report("done", "player", running);
          running = -1;
        }
        Report("done", "player", save);
        break;
      default:
        Report("begin", "both", save);
        data.SaveAllData();
        Report("done", "both", save);
        break;
    }
  }
}
