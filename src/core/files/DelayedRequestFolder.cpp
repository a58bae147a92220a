/*
 * Ends requests either with a preset failure or with the outcome of a real read, both held back by
 * the same number of polls.
 */
#include "core/files/DelayedRequestFolder.h"

namespace lv::core {

// A count below 1 is raised to 1, so even 0 gives one unfinished poll before the second poll
// finishes.
DelayedRequestFolder::DelayedRequestFolder(std::string path, int framesUntilDone)
    : FileSystemFolder(std::move(path)),
      framesUntilDone_(framesUntilDone < 1 ? 1 : framesUntilDone) {}

void DelayedRequestFolder::FailRequestsFor(const std::string& path, std::string errorText) {
  failures_[path] = std::move(errorText);
}

std::unique_ptr<FileRequest> DelayedRequestFolder::Request(const std::string& path) const {
  auto failure = failures_.find(path);
  if (failure != failures_.end()) {
    return FileRequest::Failing(failure->second, framesUntilDone_);
  }
  return ReadForRequest(path, framesUntilDone_);
}

}  // namespace lv::core
