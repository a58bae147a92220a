#pragma once

#include <string>

namespace lv::story {

// A fresh, empty folder under the system's temporary folder, removed with everything in it when
// the object goes (the save folder of one check or one explored run).
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Empty when no folder could be made.
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace lv::story
