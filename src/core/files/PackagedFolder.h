#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/FileRequest.h"

namespace lv::core {

// The application's packaged read-only data folder (the story content). Paths handed to it are
// Path() joined with a name by plain concatenation ("/loop_events.json").
//
// Two ways in: file-system reads (the desktop, where the folder is a directory) and
// request-style reads (the phone, where the files live inside the app package and are fetched
// one request at a time). Every reader offers both; which one the loader uses is decided by the
// platform, not by the reader. File-system operations throw FileError where they must succeed;
// requests report failure through the request.
class PackagedFolder {
 public:
  virtual ~PackagedFolder() = default;

  virtual std::string Path() const = 0;

  virtual bool FileExists(const std::string& path) const = 0;
  virtual bool DirectoryExists(const std::string& path) const = 0;
  virtual std::string ReadAllText(const std::string& path) const = 0;
  // Paths of the files directly in folder whose names match pattern, in listing order.
  virtual std::vector<std::string> ListFiles(const std::string& folder,
                                             std::string_view pattern) const = 0;

  // Starts a request for path (used as a URL); never null.
  virtual std::unique_ptr<FileRequest> Request(const std::string& path) const = 0;
};

}  // namespace lv::core
