#pragma once

#include <optional>
#include <string>

#include "ExploreRun.h"

namespace lv::story {

// Runs one explorer run in a child process, so that a run that crashes or hangs is a finding
// rather than the end of the exploration. The child reports each command before it executes it
// and its result at the end, over a pipe; a child that dies, exits without a result or stays
// silent longer than options.WatchdogSeconds gives nullopt, the reason in `failure` and the
// commands it had reported in `script`. Where no child can be made, the run happens in this
// process.
class IsolatedRun {
 public:
  static std::optional<RunResult> Play(const ExploreOptions& options,
                                       const ExploreKnowledge& knowledge, Script& script,
                                       std::string& failure);
};

}  // namespace lv::story
