/*
 * Runs the whole content load for the fuzz harnesses, on files they supply. A harness tries its
 * input on one reader through ReadsWithoutError, then puts accepted text into the content or the
 * save folder and calls Run. Clock, content and save folder last from one Run to the next, while
 * each Run builds a new DataManager.
 */
#include "support/LoadRun.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>

#include "core/json/JsonError.h"
#include "data/DataManager.h"

namespace lv::fuzz {

namespace {

// At 1/60 second a tick, this is about 28 minutes of game time.
constexpr int kMaxTicks = 100000;

// The real system calls but fsync, which only makes a write durable against a power cut and
// costs a disk flush: without it a harness runs hundreds of times faster.
class UnsyncedFileOps : public core::FileOps {
 public:
  int Fsync(int) override { return 0; }
};

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string MakeSaveFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern =
      std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/lv-fuzz-saves.XXXXXX";
  // mkdtemp overwrites the six X's in place, so it needs the string's own writable buffer.
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  return pattern;
}

}  // namespace

LoadRun* LoadRun::WithFixtureStory() {
  auto* run = new LoadRun;
  const std::filesystem::path story = std::filesystem::path(LV_TESTS_DIR) / "fixtures/data/story";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(story)) {
    if (entry.is_regular_file()) {
      // Keys are relative with forward slashes, as in the harnesses' own "Characters/fuzzed.json".
      run->content_.Put(entry.path().lexically_relative(story).generic_string(),
                        ReadFile(entry.path()));
    }
  }
  return run;
}

LoadRun::LoadRun() : saves_(MakeSaveFolder()) {}

LoadRun::~LoadRun() {
  // With an error code, a failed removal cannot throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(saves_, ignored);
}

void LoadRun::PutSave(const std::string& name, std::string_view text) {
  // The temporary stream closes at the end of this statement, so the text is written out before a
  // later Run.
  std::ofstream(std::filesystem::path(saves_) / name, std::ios::binary | std::ios::trunc)
      .write(text.data(), static_cast<std::streamsize>(text.size()));
}

void LoadRun::ClearSaves() {
  // Empties the folder but keeps it, since it is created only once, in the constructor.
  for (const auto& entry : std::filesystem::directory_iterator(saves_)) {
    std::filesystem::remove_all(entry.path());
  }
}

void LoadRun::Run(bool useRequests, bool save) {
  static UnsyncedFileOps fileOps;
  data::DataManager manager(clock_, content_, saves_, useRequests, fileOps);
  const core::Task<> load = manager.LoadAllJsonAsync();
  for (int tick = 0; !load.IsDone(); ++tick) {
    if (tick == kMaxTicks) {
      std::fprintf(stderr, "the load did not end within %d frames\n", kMaxTicks);
      std::abort();
    }
    clock_.Tick(1.0 / 60.0);
  }
  // A load may end without being ready; then there is nothing to write back.
  if (save && manager.IsReady()) {
    manager.SaveAllData();
  }
}

// JsonError is the proper way to refuse input and gives false; another standard exception aborts,
// so the fuzzer reports that input.
bool ReadsWithoutError(const char* reader, void (*read)(std::string_view), std::string_view text) {
  try {
    read(text);
    return true;
  } catch (const core::JsonError&) {
    return false;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s let a %s escape: %s\n", reader, typeid(e).name(), e.what());
    std::abort();
  }
}

}  // namespace lv::fuzz
