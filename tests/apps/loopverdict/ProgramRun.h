#pragma once

// Runs of the game program (or another of the project's programs) as a child process, as a
// player's shell would start it: its exit status, its standard error and, for --json, its
// standard output as JSON Lines.

#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "core/json/Json.h"
#include "support/ScratchFolder.h"

namespace lv::app::testing {

struct ProgramRun {
  int Status = -1;
  std::string Err;
  std::vector<core::Json> Lines;  // standard output, one JSON object a line (when --json)
};

inline std::string Quote(const std::string& text) {
  return "'" + text + "'";
}

// Runs a command line (its standard error to a file of the scratch folder) and collects it.
inline ProgramRun RunCommand(const std::string& command, const lv::testing::ScratchFolder& scratch,
                             bool json) {
  const std::string err = scratch.PathOf("err.txt");
  FILE* pipe = popen((command + " 2>" + Quote(err) + " </dev/null").c_str(), "r");
  std::string out;
  char buffer[4096];
  std::size_t read = 0;
  while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
    out.append(buffer, read);
  }
  const int status = pclose(pipe);
  ProgramRun run;
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.Err = lv::testing::ScratchFolder::Read(err);
  std::istringstream lines(out);
  for (std::string line; json && std::getline(lines, line);) {
    run.Lines.push_back(core::ParseJson(line));
  }
  return run;
}

// The lines of a JSON Lines run whose member `key` is a string starting with `prefix`.
inline std::vector<core::Json> Matching(const std::vector<core::Json>& lines,
                                        const std::string& key, const std::string& prefix = "") {
  std::vector<core::Json> found;
  for (const core::Json& line : lines) {
    if (line.contains(key) && line[key].is_string() &&
        line[key].get<std::string>().rfind(prefix, 0) == 0) {
      found.push_back(line);
    }
  }
  return found;
}

}  // namespace lv::app::testing
