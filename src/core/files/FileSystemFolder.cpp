/*
 * Passes file queries and reads to LocalFiles with the path exactly as given; the folder's own
 * path_ is not put in front, so callers must join it themselves.
 */
#include "core/files/FileSystemFolder.h"

#include "core/files/FileError.h"
#include "core/files/LocalFiles.h"

namespace lv::core {

bool FileSystemFolder::FileExists(const std::string& path) const {
  return LocalFiles::FileExists(path);
}

bool FileSystemFolder::DirectoryExists(const std::string& path) const {
  return LocalFiles::DirectoryExists(path);
}

std::string FileSystemFolder::ReadAllText(const std::string& path) const {
  return LocalFiles::ReadAllText(path);
}

std::vector<std::string> FileSystemFolder::ListFiles(const std::string& folder,
                                                     std::string_view pattern) const {
  return LocalFiles::ListFiles(folder, pattern);
}

std::unique_ptr<FileRequest> FileSystemFolder::Request(const std::string& path) const {
  return ReadForRequest(path, 0);
}

std::unique_ptr<FileRequest> FileSystemFolder::ReadForRequest(const std::string& path,
                                                              int pollsUntilDone) const {
  // The whole read happens before the request is returned, so polls only delay the outcome; a
  // FileError becomes a failed request, other exceptions pass through.
  try {
    return FileRequest::Succeeding(LocalFiles::ReadAllText(path), pollsUntilDone);
  } catch (const FileError& e) {
    // what() holds only the system's reason, so the path is added here.
    return FileRequest::Failing(std::string(e.what()) + ": " + path, pollsUntilDone);
  }
}

}  // namespace lv::core
