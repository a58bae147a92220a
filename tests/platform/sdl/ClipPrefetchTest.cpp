/*
 * Checks that a ClipPrefetch hands out each clip's bytes and header facts through Take, once per
 * path. The cases write files into a scratch folder, build the prefetch over it and then ask for
 * paths that were read ahead, were passed over or do not exist. WriteClip returns the bytes it
 * wrote, so the expected content comes from the generator and is not read back from disk.
 */
#include "platform/sdl/ClipPrefetch.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <string>
#include <vector>

#include "core/log/ScopedLogCapture.h"
#include "platform/sdl/TestMedia.h"
#include "support/ScratchFolder.h"

namespace lv::platform {
namespace {

using testing::MakeClipFile;

// A packaged folder of the test's with the clip files a case writes under audio/.
class ClipPrefetchTest : public ::testing::Test {
 protected:
  std::vector<std::uint8_t> WriteClip(const std::string& name, const testing::ClipRecipe& recipe) {
    const std::vector<std::uint8_t> bytes = MakeClipFile(recipe);
    // The iterator range keeps zero bytes inside the clip, where building the string from a
    // character pointer would stop at the first one.
    folder_.Write("audio/" + name, std::string(bytes.begin(), bytes.end()));
    return bytes;
  }

  lv::testing::ScratchFolder folder_;
};

TEST_F(ClipPrefetchTest, EachFileIsHandedOverOnceWithItsBytesAndWhatItsHeaderSays) {
  const std::vector<std::uint8_t> ogg =
      WriteClip("Theme.ogg", {SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2, 0.5});
  const std::vector<std::uint8_t> wav =
      WriteClip("Click.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 0.25});
  const std::string garbled = "\x89\x13 not what the name says";
  const std::vector<std::uint8_t> broken(garbled.begin(), garbled.end());
  folder_.Write("audio/Broken.ogg", garbled);
  folder_.Write("audio/notes.txt", "not a sound, and not read");
  // Capturing starts before the prefetch is built, so a line logged by its constructor would also
  // fail the check at the end.
  core::ScopedLogCapture log;
  ClipPrefetch prefetch(SdlFiles(folder_.Path()), "audio");

  struct Case {
    const char* path;
    const std::vector<std::uint8_t>* bytes;  // null: not read ahead
    int channels;                            // 0: no header, and a reason instead
    int sampleRate;
  };
  const Case cases[] = {
      {"audio/Theme.ogg", &ogg, 2, 44100},  {"audio/Click.wav", &wav, 1, 22050},
      {"audio/Broken.ogg", &broken, 0, 0},  {"audio/notes.txt", nullptr, 0, 0},
      {"audio/Missing.ogg", nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    const std::optional<ClipPrefetch::File> file = prefetch.Take(c.path);
    ASSERT_EQ(file.has_value(), c.bytes != nullptr) << c.path;
    if (file) {
      EXPECT_EQ(file->Bytes, *c.bytes) << c.path;
      // A header that cannot be read does not drop the file: Broken.ogg still comes with its
      // bytes, but with no Info and a reason in Error.
      ASSERT_EQ(file->Info.has_value(), c.channels > 0) << c.path << ": " << file->Error;
      EXPECT_EQ(file->Error.empty(), c.channels > 0) << c.path;
      if (file->Info) {
        EXPECT_EQ(file->Info->Channels, c.channels) << c.path;
        EXPECT_EQ(file->Info->SampleRate, c.sampleRate) << c.path;
        EXPECT_GT(file->Info->Frames, 0) << c.path;
      }
    }
    // This also runs for paths that gave nothing the first time, so a miss has to stay a miss.
    EXPECT_FALSE(prefetch.Take(c.path).has_value()) << c.path << ": handed over once only";
  }
  EXPECT_TRUE(log->Entries().empty()) << "the prefetch tells nothing itself";
}

TEST_F(ClipPrefetchTest, AFolderThatCannotBeListedReadsNothingAhead) {
  ClipPrefetch missing(SdlFiles(folder_.PathOf("nowhere")), "audio");
  EXPECT_FALSE(missing.Take("audio/Theme.ogg").has_value());
  WriteClip("Theme.ogg", {SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 1, 0.1});
  // Here the root and the clip exist, but there is no sounds folder under the root, so the clip in
  // audio/ must not turn up.
  ClipPrefetch otherFolder(SdlFiles(folder_.Path()), "sounds");
  EXPECT_FALSE(otherFolder.Take("audio/Theme.ogg").has_value());
}

}  // namespace
}  // namespace lv::platform
