#pragma once

#include <memory>
#include <string>

namespace lv::core {

// One request-style read of a packaged file (how the phone reaches files inside the app
// package). The reader creates it; its user checks it once a frame with Poll until it has
// finished, then reads the outcome. Destroying it releases it, finished or not.
class FileRequest {
 public:
  // A request that reports finished at its (pollsUntilDone + 1)-th Poll, with this outcome.
  static std::unique_ptr<FileRequest> Succeeding(std::string text, int pollsUntilDone = 0);
  static std::unique_ptr<FileRequest> Failing(std::string errorText, int pollsUntilDone = 0);

  virtual ~FileRequest() = default;

  // Checks the request once; true when it has finished (and from then on).
  virtual bool Poll();

  bool IsDone() const { return done_; }
  bool Succeeded() const { return done_ && succeeded_; }
  // The response text of a successful request.
  const std::string& Text() const { return text_; }
  // Why a finished request failed.
  const std::string& ErrorText() const { return errorText_; }

 protected:
  FileRequest(bool succeeded, std::string text, std::string errorText, int pollsUntilDone);

 private:
  bool done_ = false;
  bool succeeded_;
  std::string text_;
  std::string errorText_;
  int pollsLeft_;
};

}  // namespace lv::core
