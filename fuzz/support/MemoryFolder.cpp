/*
 * Serves reads, listings and requests from one sorted map keyed by full path, so Put of "a.json"
 * is found only as "/content/a.json". Folders are not stored: DirectoryExists and ListFiles rely
 * on the key order, in which paths with a common prefix are neighbours.
 */
#include "support/MemoryFolder.h"

#include "core/files/FileError.h"

namespace lv::fuzz {

void MemoryFolder::Put(const std::string& name, std::string text) {
  files_[std::string(kRoot) + "/" + name] = std::move(text);
}

bool MemoryFolder::FileExists(const std::string& path) const {
  return files_.count(path) != 0;
}

bool MemoryFolder::DirectoryExists(const std::string& path) const {
  const std::string prefix = path + "/";
  // If a file lies in the folder, this is the first one. The trailing slash of the prefix keeps
  // "/content/ab/x" from proving a folder "/content/a".
  const auto next = files_.lower_bound(prefix);
  return next != files_.end() && next->first.compare(0, prefix.size(), prefix) == 0;
}

std::string MemoryFolder::ReadAllText(const std::string& path) const {
  const auto file = files_.find(path);
  if (file == files_.end()) {
    throw core::FileError("No such file or directory", "open", path);
  }
  return file->second;
}

// Only the one pattern the loader uses, "*.json", is understood: the names that end in its
// extension, directly in the folder.
std::vector<std::string> MemoryFolder::ListFiles(const std::string& folder,
                                                 std::string_view pattern) const {
  const std::string prefix = folder + "/";
  // "*.json" leaves ".json". The pattern must contain a dot, or substr throws std::out_of_range.
  const std::string_view extension = pattern.substr(pattern.find('.'));
  std::vector<std::string> paths;
  for (auto file = files_.lower_bound(prefix);
       file != files_.end() && file->first.compare(0, prefix.size(), prefix) == 0; ++file) {
    const std::string_view name = std::string_view(file->first).substr(prefix.size());
    if (name.find('/') == std::string_view::npos && name.size() >= extension.size() &&
        name.substr(name.size() - extension.size()) == extension) {
      paths.push_back(file->first);
    }
  }
  // Map order makes the result sorted by path, the same on each run.
  return paths;
}

std::unique_ptr<core::FileRequest> MemoryFolder::Request(const std::string& path) const {
  const auto file = files_.find(path);
  if (file == files_.end()) {
    // A missing file comes back as a failed request here, whereas ReadAllText throws.
    return core::FileRequest::Failing("HTTP/1.1 404 Not Found");
  }
  return core::FileRequest::Succeeding(file->second);
}

}  // namespace lv::fuzz
