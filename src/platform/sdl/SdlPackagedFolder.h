#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/PackagedFolder.h"

namespace lv::platform {

// The packaged read-only data folder read through SDL's file functions: on the desktop a
// directory, on the phone a folder inside the app package (SDL opens package assets by a
// relative path, so Path() is that folder's name inside the package, for example "story"; never
// "", since the content paths are Path() followed by "/loop_events.json" and the like, and SDL
// reads an absolute path from the device's file system). Requests read the file at their first
// poll. Listing and folder checks need a
// real directory; inside a package they find nothing, which is why the phone reads the
// character list file instead of listing the characters' folder.
class SdlPackagedFolder : public core::PackagedFolder {
 public:
  explicit SdlPackagedFolder(std::string path) : path_(std::move(path)) {}

  std::string Path() const override { return path_; }
  bool FileExists(const std::string& path) const override;
  bool DirectoryExists(const std::string& path) const override;
  // Throws core::FileError when the file cannot be read.
  std::string ReadAllText(const std::string& path) const override;
  std::vector<std::string> ListFiles(const std::string& folder,
                                     std::string_view pattern) const override;
  std::unique_ptr<core::FileRequest> Request(const std::string& path) const override;

 private:
  std::string path_;
};

}  // namespace lv::platform
