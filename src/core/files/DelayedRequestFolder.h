#pragma once

#include <map>
#include <string>

#include "core/files/FileSystemFolder.h"

namespace lv::core {

// A packaged folder that behaves like the phone's app package: requests finish only after a
// number of frames, and chosen paths can be made to fail with a given error text. Reads from a
// directory underneath, so the phone's loading path can be run and tested on any machine.
class DelayedRequestFolder : public FileSystemFolder {
 public:
  // Requests finish at the (framesUntilDone + 1)-th poll; at least one frame later.
  DelayedRequestFolder(std::string path, int framesUntilDone = 1);

  // Every later request for exactly this path fails with errorText.
  void FailRequestsFor(const std::string& path, std::string errorText);

  std::unique_ptr<FileRequest> Request(const std::string& path) const override;

 private:
  int framesUntilDone_;
  std::map<std::string, std::string> failures_;
};

}  // namespace lv::core
