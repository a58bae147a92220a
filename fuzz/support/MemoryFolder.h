#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/PackagedFolder.h"

namespace lv::fuzz {

// A packaged content folder held in memory, so a harness can hand the loader a new file on
// every run without touching the disk. Paths are Path() + "/" + name; a folder exists when a
// file lies in it. Requests answer at their first poll, like the desktop's.
class MemoryFolder : public core::PackagedFolder {
 public:
  static constexpr const char* kRoot = "/content";

  // Adds or replaces the file of that name ("loop_events.json", "Characters/cat0.json").
  void Put(const std::string& name, std::string text);
  void Clear() { files_.clear(); }

  std::string Path() const override { return kRoot; }
  bool FileExists(const std::string& path) const override;
  bool DirectoryExists(const std::string& path) const override;
  std::string ReadAllText(const std::string& path) const override;
  std::vector<std::string> ListFiles(const std::string& folder,
                                     std::string_view pattern) const override;
  std::unique_ptr<core::FileRequest> Request(const std::string& path) const override;

 private:
  std::map<std::string, std::string> files_;
};

}  // namespace lv::fuzz
