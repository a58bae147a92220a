/*
 * Holds an outcome fixed at creation and counts polls down before reporting it as finished.
 */
#include "core/files/FileRequest.h"

namespace lv::core {

FileRequest::FileRequest(bool succeeded, std::string text, std::string errorText,
                         int pollsUntilDone)
    : succeeded_(succeeded),
      text_(std::move(text)),
      errorText_(std::move(errorText)),
      pollsLeft_(pollsUntilDone < 0 ? 0 : pollsUntilDone) {}

std::unique_ptr<FileRequest> FileRequest::Succeeding(std::string text, int pollsUntilDone) {
  return std::unique_ptr<FileRequest>(
      new FileRequest(true, std::move(text), std::string(), pollsUntilDone));
}

std::unique_ptr<FileRequest> FileRequest::Failing(std::string errorText, int pollsUntilDone) {
  return std::unique_ptr<FileRequest>(
      new FileRequest(false, std::string(), std::move(errorText), pollsUntilDone));
}

bool FileRequest::Poll() {
  if (!done_) {
    // With pollsLeft_ at 2, two polls count down to 0 and return false, then the third sets done_
    // and returns true; further polls change nothing.
    if (pollsLeft_ > 0) {
      --pollsLeft_;
    } else {
      done_ = true;
    }
  }
  return done_;
}

}  // namespace lv::core
