/*
 * Checks audio decoding against clips that the tests generate themselves, so the right rate,
 * channel count, length and loudness are known beforehand. Each good clip is read twice, once
 * fully decoded and once by probing its header, and the two answers must agree. Bytes that hold no
 * audio must fail in both ways with the same message. A clip with more than two channels comes out
 * as stereo.
 */
#include "platform/sdl/AudioDecoder.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/sdl/TestMedia.h"

namespace lv::platform {
namespace {

using testing::ClipRecipe;
using testing::MakeClipFile;

struct DecodeCase {
  // Becomes part of the generated test's name, so it must be unique and hold only characters
  // GoogleTest accepts there.
  const char* Name;
  ClipRecipe Recipe;
};

class AudioDecoderFormats : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(AudioDecoderFormats, DecodesRateChannelsLengthAndSignal) {
  const ClipRecipe& recipe = GetParam().Recipe;
  const auto bytes = MakeClipFile(recipe);
  std::string error;
  const auto audio = AudioDecoder::Decode(bytes, &error);
  ASSERT_TRUE(audio.has_value()) << error;
  EXPECT_EQ(audio->Channels, recipe.Channels);
  EXPECT_EQ(audio->SampleRate, recipe.SampleRate);
  EXPECT_NEAR(audio->DurationSeconds(), recipe.Seconds, 0.01);
  // The peak may lie on the negative side, so samples are compared by magnitude. The 16-bit values
  // are promoted to int first, so even -32768 has a magnitude that fits.
  const auto peak = std::abs(
      *std::max_element(audio->Samples.begin(), audio->Samples.end(),
                        [](std::int16_t a, std::int16_t b) { return std::abs(a) < std::abs(b); }));
  // The square wave of amplitude 0.25 peaks near a quarter of full scale (Vorbis rings a little).
  EXPECT_NEAR(peak / 32768.0, recipe.Amplitude, 0.1);

  // The header alone gives what the decoded samples give.
  const auto info = AudioDecoder::Probe(bytes, &error);
  ASSERT_TRUE(info.has_value()) << error;
  EXPECT_EQ(info->Channels, audio->Channels);
  EXPECT_EQ(info->SampleRate, audio->SampleRate);
  // Exact, unlike the duration above: the header's count must match the decoded frames one for
  // one.
  EXPECT_EQ(info->Frames, audio->FrameCount());
}

// Recipes list format, sample rate, channels and seconds; the amplitude keeps its default. Both
// containers appear in mono and stereo, at differing rates.
INSTANTIATE_TEST_SUITE_P(
    Clips, AudioDecoderFormats,
    ::testing::Values(DecodeCase{"WavMono", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 0.5}},
                      DecodeCase{"WavStereo", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 0.25}},
                      DecodeCase{"OggMono", {SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 1, 0.5}},
                      DecodeCase{"OggStereo", {SF_FORMAT_OGG | SF_FORMAT_VORBIS, 48000, 2, 0.3}}),
    [](const ::testing::TestParamInfo<DecodeCase>& param) { return param.param.Name; });

TEST(AudioDecoder, RefusesBytesThatAreNoAudioFile) {
  // The explicit length of 12 keeps the zero bytes; without it the string would end after RIFF.
  // The case is then a RIFF/WAVE start with no chunks behind it.
  const std::string cases[] = {"", "not a sound at all", std::string("RIFF\0\0\0\0WAVE", 12)};
  for (const std::string& text : cases) {
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    std::string error;
    EXPECT_FALSE(AudioDecoder::Decode(bytes, &error).has_value()) << text;
    EXPECT_FALSE(error.empty()) << text;
    std::string probeError;
    EXPECT_FALSE(AudioDecoder::Probe(bytes, &probeError).has_value()) << text;
    EXPECT_EQ(probeError, error) << text;
  }
}

TEST(AudioDecoder, KeepsTheFirstTwoChannelsOfASurroundClip) {
  const auto bytes = MakeClipFile({SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 4, 0.1});
  const auto audio = AudioDecoder::Decode(bytes);
  ASSERT_TRUE(audio.has_value());
  EXPECT_EQ(audio->Channels, 2);
  // A frame is one sample for each channel, so dropping two of the four channels leaves the count
  // at 8000 * 0.1 = 800.
  EXPECT_EQ(audio->FrameCount(), 800);
  EXPECT_EQ(AudioDecoder::Probe(bytes)->Channels, 2);
}

}  // namespace
}  // namespace lv::platform
