#pragma once

#include "core/files/PackagedFolder.h"

namespace lv::core {

// The packaged folder as a directory of the device's file system (the desktop). Its requests
// read the file at once and finish at their first poll.
class FileSystemFolder : public PackagedFolder {
 public:
  explicit FileSystemFolder(std::string path) : path_(std::move(path)) {}

  std::string Path() const override { return path_; }
  bool FileExists(const std::string& path) const override;
  bool DirectoryExists(const std::string& path) const override;
  std::string ReadAllText(const std::string& path) const override;
  std::vector<std::string> ListFiles(const std::string& folder,
                                     std::string_view pattern) const override;
  std::unique_ptr<FileRequest> Request(const std::string& path) const override;

 protected:
  // The outcome of a request for path: the file's text, or why it cannot be read.
  std::unique_ptr<FileRequest> ReadForRequest(const std::string& path, int pollsUntilDone) const;

 private:
  std::string path_;
};

}  // namespace lv::core
