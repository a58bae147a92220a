/*
 * Forks a child that plays one run and turns its pipe output and exit status into a result or a
 * reason for failure. The child writes one line per message, marked by its first character: "Cpick
 * 1" is a command about to be executed, and an R line holds the result as JSON. ReadChild collects
 * these until the pipe ends or falls silent, and only then does Play wait for the child and judge
 * how it ended.
 */
#include "IsolatedRun.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <exception>

namespace lv::story {
namespace {

constexpr char kCommandLine = 'C';
constexpr char kResultLine = 'R';

void WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  // write may accept only part of the text, so the rest is sent again from done onwards.
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return;
    }
    done += static_cast<std::size_t>(n);
  }
}

[[noreturn]] void RunChild(int fd, const ExploreOptions& options,
                           const ExploreKnowledge& knowledge) {
  int status = 0;
  try {
    const RunResult result = ExploreRun::Play(options, knowledge, [fd](const std::string& c) {
      WriteAll(fd, std::string(1, kCommandLine) + c + "\n");
    });
    WriteAll(fd, std::string(1, kResultLine) + result.ToJson().dump() + "\n");
  } catch (...) {
    // No result line has been sent at this point, so the parent reports a missing result with exit
    // status 2.
    status = 2;
  }
  close(fd);
  // No destructors of the parent's objects and no exit handlers run in the child.
  _exit(status);
}

// Reads the child's lines until it closes the pipe or stays silent too long.
bool ReadChild(int fd, pid_t child, int watchdogSeconds, Script& script, std::string& resultText) {
  // Holds an unfinished line between reads: after "Cpick 1", a line break and "Cpi", the script
  // gains "pick 1" and "Cpi" waits for the rest.
  std::string pending;
  char buffer[4096];
  for (;;) {
    pollfd waiting{fd, POLLIN, 0};
    // The timeout starts afresh with each wait, so it limits silence and not the length of the
    // run.
    const int ready = poll(&waiting, 1, watchdogSeconds * 1000);
    if (ready == 0) {
      kill(child, SIGKILL);
      return false;
    }
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    const ssize_t n = ready < 0 ? -1 : read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return true;
    }
    pending.append(buffer, static_cast<std::size_t>(n));
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
      const std::string line = pending.substr(0, end);
      pending.erase(0, end + 1);
      if (!line.empty() && line[0] == kCommandLine) {
        script.push_back(line.substr(1));
      } else if (!line.empty() && line[0] == kResultLine) {
        resultText = line.substr(1);
      }
    }
  }
}

}  // namespace

std::optional<RunResult> IsolatedRun::Play(const ExploreOptions& options,
                                           const ExploreKnowledge& knowledge, Script& script,
                                           std::string& failure) {
  int fds[2];
  if (pipe(fds) != 0) {
    return ExploreRun::Play(options, knowledge, [&](const std::string& c) { script.push_back(c); });
  }
  const pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    return ExploreRun::Play(options, knowledge, [&](const std::string& c) { script.push_back(c); });
  }
  if (child == 0) {
    close(fds[0]);
    RunChild(fds[1], options, knowledge);
  }
  // While the parent kept its own copy of the write end open, the pipe would not end when the
  // child dies.
  close(fds[1]);
  std::string resultText;
  const bool answered = ReadChild(fds[0], child, options.WatchdogSeconds, script, resultText);
  close(fds[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // Tested before the signal, because a silent child was killed with SIGKILL and would otherwise
  // be reported as a crash.
  if (!answered) {
    failure =
        "the run stopped responding for " + std::to_string(options.WatchdogSeconds) + " seconds";
  } else if (WIFSIGNALED(status)) {
    failure = std::string("the run crashed: ") + strsignal(WTERMSIG(status));
  } else if (resultText.empty()) {
    failure = "the run ended without a result (exit status " +
              std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")";
  } else {
    try {
      return RunResult::FromJson(core::ParseJson(resultText));
    } catch (const std::exception& e) {
      failure = std::string("the run's result cannot be read: ") + e.what();
    }
  }
  return std::nullopt;
}

}  // namespace lv::story
