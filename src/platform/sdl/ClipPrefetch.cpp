/*
 * The constructor starts ReadAll on its own thread, which lists the folder and shares the files
 * out among ReadPart calls. The finished map travels through the future reading_, and the first
 * Take moves it into files_. After that only the caller's thread touches the map, so it needs no
 * lock.
 */
#include "platform/sdl/ClipPrefetch.h"

#include <utility>

namespace lv::platform {

ClipPrefetch::ClipPrefetch(SdlFiles files, std::string folder)
    : reading_(
          std::async(std::launch::async, [files = std::move(files), folder = std::move(folder)] {
            return ReadAll(files, folder);
          })) {}

ClipPrefetch::~ClipPrefetch() {
  // The future is no longer valid once Take has collected the result, and waiting on it then would
  // be undefined.
  if (reading_.valid()) {
    reading_.wait();
  }
}

std::map<std::string, ClipPrefetch::File> ClipPrefetch::ReadAll(const SdlFiles& files,
                                                                const std::string& folder) {
  std::vector<std::string> paths;
  for (const char* extension : {".ogg", ".wav"}) {
    for (const std::string& name : files.List(folder, extension)) {
      // This path is the key that Take looks up, so both must spell it alike.
      paths.push_back(folder + "/" + name);
    }
  }
  // Reading an Ogg Vorbis header sets up its decoder (its codebooks), a few hundred microseconds
  // a file: split over a few threads, the fifteen of the game are ready before its first frame.
  std::vector<std::future<std::vector<std::pair<std::string, File>>>> others;
  // Part 0 runs on this thread. The tasks borrow files and paths, which outlive them because the
  // futures from std::async wait when destroyed.
  for (std::size_t part = 1; part < kReaders; ++part) {
    others.push_back(std::async(std::launch::async,
                                [&files, &paths, part] { return ReadPart(files, paths, part); }));
  }
  std::map<std::string, File> read;
  for (auto& [path, file] : ReadPart(files, paths, 0)) {
    read.emplace(std::move(path), std::move(file));
  }
  for (auto& other : others) {
    for (auto& [path, file] : other.get()) {
      read.emplace(std::move(path), std::move(file));
    }
  }
  return read;
}

std::vector<std::pair<std::string, ClipPrefetch::File>> ClipPrefetch::ReadPart(
    const SdlFiles& files, const std::vector<std::string>& paths, std::size_t part) {
  std::vector<std::pair<std::string, File>> read;
  // With 7 paths, part 0 takes 0, 3 and 6, part 1 takes 1 and 4, and part 2 takes 2 and 5.
  for (std::size_t i = part; i < paths.size(); i += kReaders) {
    std::optional<std::vector<std::uint8_t>> bytes = files.ReadBytes(paths[i]);
    if (!bytes) {
      continue;
    }
    File file;
    // The header is checked before the bytes are moved away; a file that fails is still kept, with
    // its error.
    file.Info = AudioDecoder::Probe(*bytes, &file.Error);
    file.Bytes = std::move(*bytes);
    read.emplace_back(paths[i], std::move(file));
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
