/*
 * Holds the decode and upload path of one clip. A clip starts either with PCM, uploaded at once,
 * or with encoded bytes that wait in encoded_. DecodeAhead moves those bytes into a worker's task
 * and leaves a future in decoding_; Buffer then collects that result, or decodes on the spot when
 * none was started. Both ways end in Upload, which sets buffer_ only when OpenAL took the data, so
 * buffer_ stays 0 after a failure.
 */
#include "platform/sdl/OpenAlClip.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <chrono>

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
  // Without a context the bytes and the future are left alone, so a later call can still use them.
  if (alcGetCurrentContext() == nullptr) {
    return buffer_;
  }
  if (decoding_.valid()) {
    Upload(decoding_.get());
  } else if (!encoded_.empty()) {
    Upload(Decode(encoded_));
    // Emptied even when decoding failed, so a broken clip logs its error once and later calls just
    // return 0.
    encoded_ = {};
  }
  return buffer_;
}

void OpenAlClip::DecodeAhead() {
  if (encoded_.empty() || decoding_.valid() || alcGetCurrentContext() == nullptr) {
    return;
  }
  // The worker owns the bytes; only the frame thread uploads (OpenAL calls stay on it).
  decoding_ =
      std::async(std::launch::async, [encoded = std::move(encoded_)] { return Decode(encoded); });
  encoded_ = {};
}

bool OpenAlClip::Ready() const {
  if (decoding_.valid()) {
    // A wait of zero seconds only asks for the state, so a frame can poll this without blocking.
    return decoding_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }
  return encoded_.empty() || alcGetCurrentContext() == nullptr;
}

OpenAlClip::Decoded OpenAlClip::Decode(const std::vector<std::uint8_t>& encoded) {
  Decoded decoded;
  decoded.Audio = AudioDecoder::Decode(encoded, &decoded.Error);
  return decoded;
}

void OpenAlClip::Upload(const Decoded& decoded) {
  if (!decoded.Audio) {
    core::Log::Error("audio clip unreadable: " + name_ + ": " + decoded.Error);
    return;
  }
  Upload(*decoded.Audio);
}

void OpenAlClip::Upload(const DecodedAudio& audio) {
  if (alcGetCurrentContext() == nullptr || audio.Samples.empty()) {
    return;
  }
  ALuint buffer = 0;
  // Clears an error left by earlier AL calls, which the check below would otherwise take for its
  // own.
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
