#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace lv::flow {

// Notices changes to the files of a content folder by looking at them: each Changed() lists the
// files (relative to the folder, "Characters/cat0.json") that were added, removed, or whose last
// change time or size changed, once they have stayed the same for one look: an editor still
// writing a file is not caught halfway. Polling keeps it the same on every desktop system and
// lets the game decide when to look (a few times a second of its own time).
class ContentWatch {
 public:
  // Takes the first look at once.
  explicit ContentWatch(std::string folder);

  const std::string& Folder() const { return folder_; }
  // The files whose change has settled since they were last reported, sorted; empty when none.
  std::vector<std::string> Changed();

 private:
  struct Stamp {
    std::int64_t time = 0;
    std::uintmax_t size = 0;
    bool operator==(const Stamp&) const = default;
  };
  std::map<std::string, Stamp> Look() const;

  std::string folder_;
  // The files as last reported, and as at the last look.
  std::map<std::string, Stamp> reported_;
  std::map<std::string, Stamp> lastLook_;
};

}  // namespace lv::flow
