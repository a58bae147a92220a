#pragma once

#include <cstdint>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/AudioDecoder.h"
#include "platform/sdl/SdlFiles.h"

namespace lv::platform {

// The sound files of a packaged folder, read and their headers checked on a thread of their own
// while the window and renderer are made, so that the game's loading of its sounds on the first
// frame finds the work done.
//
// Only files are read and headers parsed there; nothing is logged and no clip is made: whoever
// takes a file makes the clip and reports what is wrong with it on the frame thread, at the same
// moment as without the prefetch. Inside an app package, where folders cannot be listed, nothing
// is read ahead and every Take gives nullopt.
class ClipPrefetch {
 public:
  // One file read ahead: its bytes and what its header says (none: not a clip that can be read,
  // with the reason in Error).
  struct File {
    std::vector<std::uint8_t> Bytes;
    std::optional<AudioInfo> Info;
    std::string Error;
  };

  // Starts reading the .ogg and .wav files of `folder` (relative to the packaged folder).
  ClipPrefetch(SdlFiles files, std::string folder);
  // Waits for the reading to end.
  ~ClipPrefetch();
  ClipPrefetch(const ClipPrefetch&) = delete;
  ClipPrefetch& operator=(const ClipPrefetch&) = delete;

  // The file of that relative path ("audio/Hit.ogg"), handed over once, waiting for the reading
  // if it has not ended yet; nullopt for a file that was not read ahead (not there when the
  // folder was listed, or unreadable then): the caller reads it itself.
  std::optional<File> Take(const std::string& relativePath);

 private:
  // Threads that read and check the files, each every kReaders-th of them.
  static constexpr std::size_t kReaders = 3;

  static std::map<std::string, File> ReadAll(const SdlFiles& files, const std::string& folder);
  static std::vector<std::pair<std::string, File>> ReadPart(const SdlFiles& files,
                                                            const std::vector<std::string>& paths,
                                                            std::size_t part);

  std::future<std::map<std::string, File>> reading_;
  std::map<std::string, File> files_;
};

}  // namespace lv::platform
