#include "platform/sdl/OpenAlClip.h"

#include <AL/al.h>
#include <AL/alc.h>

namespace lv::platform {

std::shared_ptr<OpenAlClip> OpenAlClip::FromAudio(std::string name, const DecodedAudio& audio) {
  std::shared_ptr<OpenAlClip> clip(new OpenAlClip(std::move(name), audio.DurationSeconds()));
  if (alcGetCurrentContext() == nullptr || audio.Samples.empty()) {
    return clip;
  }
  ALuint buffer = 0;
  alGetError();
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) {
    return clip;
  }
  const ALenum format = audio.Channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  alBufferData(buffer, format, audio.Samples.data(),
               static_cast<ALsizei>(audio.Samples.size() * sizeof(std::int16_t)), audio.SampleRate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return clip;
  }
  clip->buffer_ = buffer;
  return clip;
}

OpenAlClip::~OpenAlClip() {
  if (buffer_ != 0 && alcGetCurrentContext() != nullptr) {
    alDeleteBuffers(1, &buffer_);
  }
}

}  // namespace lv::platform
