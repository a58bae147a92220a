#include "platform/sdl/ClipPrefetch.h"

#include <utility>

namespace lv::platform {

ClipPrefetch::ClipPrefetch(SdlFiles files, std::string folder)
    : reading_(
          std::async(std::launch::async, [files = std::move(files), folder = std::move(folder)] {
            return ReadAll(files, folder);
          })) {}

ClipPrefetch::~ClipPrefetch() {
  if (reading_.valid()) {
    reading_.wait();
  }
}

std::map<std::string, ClipPrefetch::File> ClipPrefetch::ReadAll(const SdlFiles& files,
                                                                const std::string& folder) {
  std::map<std::string, File> read;
  for (const char* extension : {".ogg", ".wav"}) {
    for (const std::string& name : files.List(folder, extension)) {
      const std::string path = folder + "/" + name;
      std::optional<std::vector<std::uint8_t>> bytes = files.ReadBytes(path);
      if (!bytes) {
        continue;
      }
      File file;
      file.Info = AudioDecoder::Probe(*bytes, &file.Error);
      file.Bytes = std::move(*bytes);
      read.emplace(path, std::move(file));
    }
  }
  return read;
}

std::optional<ClipPrefetch::File> ClipPrefetch::Take(const std::string& relativePath) {
  if (reading_.valid()) {
    files_ = reading_.get();
  }
  const auto found = files_.find(relativePath);
  if (found == files_.end()) {
    return std::nullopt;
  }
  File file = std::move(found->second);
  files_.erase(found);
  return file;
}

}  // namespace lv::platform
