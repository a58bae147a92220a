#pragma once

#include <string>
#include <vector>

namespace lv::story {

// What check says about the files a writer has just changed, for the live reload's overlay and
// log: one line per finding in those files ("error: FILE: EVENT/NODE: message [code]"), errors
// first, then the findings about the story as a whole.
class ReloadFindings {
 public:
  static std::vector<std::string> For(const std::string& contentDir,
                                      const std::vector<std::string>& changedFiles);
};

}  // namespace lv::story
