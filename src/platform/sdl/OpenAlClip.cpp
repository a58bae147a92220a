/*
 * Holds a clip either as an uploaded OpenAL buffer or as encoded bytes waiting for the first
 * Buffer() call, which decodes and uploads them. Both factories set the length at once, so it is
 * known before any decoding. Without a current context nothing is uploaded and the buffer name
 * stays 0.
 */
#include "platform/sdl/OpenAlClip.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "core/log/Log.h"

namespace lv::platform {

std::shared_ptr<OpenAlClip> OpenAlClip::FromAudio(std::string name, const DecodedAudio& audio) {
  std::shared_ptr<OpenAlClip> clip(new OpenAlClip(std::move(name), audio.DurationSeconds()));
  clip->Upload(audio);
  return clip;
}

std::shared_ptr<OpenAlClip> OpenAlClip::FromEncoded(std::string name, const AudioInfo& info,
                                                    std::vector<std::uint8_t> encoded) {
  std::shared_ptr<OpenAlClip> clip(new OpenAlClip(std::move(name), info.DurationSeconds()));
  clip->encoded_ = std::move(encoded);
  return clip;
}

std::uint32_t OpenAlClip::Buffer() {
  // Without a context the encoded bytes are kept, so a later call can still decode them.
  if (encoded_.empty() || alcGetCurrentContext() == nullptr) {
    return buffer_;
  }
  std::string error;
  const auto audio = AudioDecoder::Decode(encoded_, &error);
  // Dropped before the result is checked, so a failed decode is neither repeated nor logged again.
  encoded_ = {};
  if (!audio) {
    core::Log::Error("audio clip unreadable: " + name_ + ": " + error);
    return buffer_;
  }
  Upload(*audio);
  return buffer_;
}

void OpenAlClip::Upload(const DecodedAudio& audio) {
  if (alcGetCurrentContext() == nullptr || audio.Samples.empty()) {
    return;
  }
  ALuint buffer = 0;
  // Clears any older error, so the check below sees only alGenBuffers.
  alGetError();
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) {
    return;
  }
  const ALenum format = audio.Channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  alBufferData(buffer, format, audio.Samples.data(),
               static_cast<ALsizei>(audio.Samples.size() * sizeof(std::int16_t)), audio.SampleRate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return;
  }
  buffer_ = buffer;
}

OpenAlClip::~OpenAlClip() {
  if (buffer_ != 0 && alcGetCurrentContext() != nullptr) {
    alDeleteBuffers(1, &buffer_);
  }
}

}  // namespace lv::platform
