#pragma once

#include <sys/types.h>

#include <string>

namespace lv::testing {

// One run of lv_save_loop (see SaveLoopMain.cpp) on a saves folder, driven through its standard
// input and output: started, waited for until it has loaded, let go, killed, and its reports
// read afterwards.
class SaveLoopProcess {
 public:
  // What the process reported before it was killed (-1: nothing of that kind).
  struct Reports {
    long Loaded = -1;       // the player's loop number at its start
    long PlayerBegun = -1;  // the newest save of the player file started
    long PlayerDone = -1;   // the newest save of the player file written
    long BothBegun = -1;    // the same for the saves of both files
    long BothDone = -1;
    long Written = 0;  // the saves written (a save of both files counts once)
  };

  SaveLoopProcess(const std::string& program, const std::string& saves);
  // Kills the process if it still runs.
  ~SaveLoopProcess();
  SaveLoopProcess(const SaveLoopProcess&) = delete;
  SaveLoopProcess& operator=(const SaveLoopProcess&) = delete;

  // Waits (up to a minute) until the process has loaded; false when it ended or said something
  // else first.
  bool WaitUntilReady();
  // Lets it start saving.
  void Go();
  // SIGKILL, then reaps it and reads everything it printed.
  void Kill();

  const Reports& Reported() const { return reports_; }

 private:
  void ReadAvailable(int timeoutMs);
  void TakeLines();

  pid_t pid_ = -1;
  int toChild_ = -1;
  int fromChild_ = -1;
  std::string pending_;
  Reports reports_;
};

}  // namespace lv::testing
