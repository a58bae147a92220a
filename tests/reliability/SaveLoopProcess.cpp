/*
 * Starts a program with pipes on its standard input and output, and turns the lines it prints into
 * the newest save numbers begun and done. Bytes pass from the pipe through pending_, where
 * complete lines are cut off and parsed into reports_. Callers wait for readiness, let the child
 * go, then kill it, and the reports are final only after the kill.
 */
#include "SaveLoopProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace lv::testing {

SaveLoopProcess::SaveLoopProcess(const std::string& program, const std::string& saves) {
  int in[2];
  int out[2];
  // The copies dup2 makes do not inherit close-on-exec, so the child keeps just its standard
  // streams and the pipes can reach end of file.
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) {
    std::perror("pipe2");
    std::abort();
  }
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(in[0], STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    ::execl(program.c_str(), program.c_str(), saves.c_str(), static_cast<char*>(nullptr));
    std::perror("execl");
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  toChild_ = in[1];
  fromChild_ = out[0];
}

SaveLoopProcess::~SaveLoopProcess() {
  if (pid_ > 0) {
    Kill();
  }
  ::close(toChild_);
  ::close(fromChild_);
}

bool SaveLoopProcess::WaitUntilReady() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (reports_.Loaded < 0 && std::chrono::steady_clock::now() < deadline) {
    const std::size_t before = pending_.size();
    ReadAvailable(100);
    TakeLines();
    if (pending_.size() == before && ::waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;
      return false;
    }
  }
  return reports_.Loaded >= 0;
}

void SaveLoopProcess::Go() {
  const char line[] = "go\n";
  if (::write(toChild_, line, sizeof line - 1) != static_cast<ssize_t>(sizeof line - 1)) {
    std::perror("write");
  }
}

void SaveLoopProcess::Kill() {
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  // Marks the child as reaped, so the destructor does not call kill with -1, which would signal
  // every process it may.
  pid_ = -1;
  // The write end is closed now: read to its end.
  ReadAvailable(-1);
  TakeLines();
}

void SaveLoopProcess::ReadAvailable(int timeoutMs) {
  char buffer[4096];
  pollfd ready{fromChild_, POLLIN, 0};
  while (::poll(&ready, 1, timeoutMs) > 0) {
    const ssize_t count = ::read(fromChild_, buffer, sizeof buffer);
    if (count <= 0) {
      return;
    }
    pending_.append(buffer, static_cast<std::size_t>(count));
    // After the first piece, a timeout of 100 drops to 0 to drain what is there; -1 stays and
    // blocks until end of file.
    if (timeoutMs >= 0) {
      timeoutMs = 0;
    }
  }
}

// Reads the complete lines received; a line cut off by the kill stays pending and is ignored.
void SaveLoopProcess::TakeLines() {
  std::size_t end;
  while ((end = pending_.find('\n')) != std::string::npos) {
    std::istringstream line(pending_.substr(0, end));
    pending_.erase(0, end + 1);
    std::string what;
    std::string kind;
    long save = -1;
    line >> what;
    if (what == "ready") {
      line >> reports_.Loaded;
      continue;
    }
    line >> kind >> save;
    const bool both = kind == "both";
    // Later lines overwrite earlier ones, so the child must print rising numbers: "done player 3"
    // comes before "done player 4".
    long& begun = both ? reports_.BothBegun : reports_.PlayerBegun;
    long& done = both ? reports_.BothDone : reports_.PlayerDone;
    (what == "begin" ? begun : done) = save;
    reports_.Written += what == "done" ? 1 : 0;
    if (both) {
      // A save of both files is a save of the player file too.
      (what == "begin" ? reports_.PlayerBegun : reports_.PlayerDone) = save;
    }
  }
}

}  // namespace lv::testing
