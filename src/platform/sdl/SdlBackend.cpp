#include "platform/sdl/SdlBackend.h"

#include <SDL.h>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cmath>
#include <ctime>

#include "core/log/Log.h"
#include "platform/sdl/ClipPrefetch.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/GlyphCache.h"
#include "platform/sdl/OpenAlAudioDevice.h"
#include "platform/sdl/RasterCache.h"
#include "platform/sdl/RendererNote.h"
#include "platform/sdl/SdlImageLibrary.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSpriteImage.h"
#include "platform/sdl/SoftwareGl.h"
#include "platform/sdl/SpriteLoader.h"
#include "platform/sdl/TtfFont.h"
#include "platform/sdl/TtfTextMetrics.h"

namespace lv::platform {
namespace {

constexpr float kReferenceWidth = 1080.0f;
constexpr float kReferenceHeight = 1920.0f;
// A frame never counts as longer than this, so a stall (or a night in the background) does not
// make tweens and fades jump.
constexpr double kMaxFrameTime = SdlBackend::kMaxIdleWait;
// The packaged folder of the sounds.
constexpr const char* kAudioFolder = "audio";

// Events after which the window's picture must be drawn again even if nothing in it changed.
bool ForcesRedraw(const SDL_Event& event) {
  return event.type == SDL_WINDOWEVENT || event.type == SDL_RENDER_TARGETS_RESET ||
         event.type == SDL_RENDER_DEVICE_RESET;
}

// Whether the environment names the renderer SDL is to make (SDL_RENDER_DRIVER).
bool RendererAskedFor() {
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return asked != nullptr && *asked != '\0';
}

// The part of the screen the portrait reference area covers, letterboxed or pillarboxed (screen
// pixels, origin bottom left).
engine::Rect ReferenceViewport(engine::Vector2 screen) {
  const float scale = std::min(screen.x / kReferenceWidth, screen.y / kReferenceHeight);
  const float w = kReferenceWidth * scale;
  const float h = kReferenceHeight * scale;
  return {(screen.x - w) * 0.5f, (screen.y - h) * 0.5f, w, h};
}

}  // namespace

SdlBackend::SdlBackend(SdlBackendOptions options) : SdlBackend(std::move(options), nullptr) {}

SdlBackend::SdlBackend(SdlBackendOptions options, std::unique_ptr<TtfFont> font)
    : options_(std::move(options)),
      sdl_(options_.Headless ? SdlContext::Video::None : SdlContext::Video::Window),
      files_(options_.AssetsFolder),
      font_(std::move(font)) {
  if (!sdl_.Ok()) {
    error_ = "SDL could not start: " + sdl_.Error();
    return;
  }
  // A window's audio output opens on a thread while the window is made and the first frames are
  // drawn: it needs neither, and finding out that there is no sound card takes longer than the
  // rest of the start after the window. Its players keep their state until it has opened. (Not
  // before SDL has started: without a display the program says so and nothing else.) Headless
  // runs open the silent output at once, so that every run plays the same from its first frame.
  audio_ = options_.Headless ? std::make_unique<OpenAlAudioDevice>(OpenAlDevice::Output::Silent)
                             : OpenAlAudioDevice::Opening(OpenAlDevice::Output::SystemDefault);
  // So are the sound files, which the game loads all of on its first frame.
  clipsAhead_ = std::make_unique<ClipPrefetch>(files_, kAudioFolder);
  if (!(options_.Headless ? CreateHeadless() : CreateWindow())) {
    return;
  }
  LoadFont();
  metrics_ = std::make_unique<TtfTextMetrics>(font_.get());
  drawer_ = std::make_unique<SdlRenderer>(renderer_, font_.get(), *metrics_);
  sprites_ = std::make_unique<SpriteLoader>(renderer_, files_);
  if (!options_.RasterCacheFolder.empty()) {
    sprites_->Textures().SetRasters(
        std::make_unique<RasterCache>(options_.RasterCacheFolder, SdlSpriteImage::PixelsVersion()));
  }
  UpdateTextureBudget();
  ok_ = true;
}

SdlBackend::~SdlBackend() {
  if (prefault_.joinable()) {
    prefault_.join();  // before the surface it touches goes
  }
  // Sprites and glyphs hold textures of the renderer: they go before it.
  atlases_.clear();
  drawer_.reset();
  sprites_.reset();
  if (gyroscope_ != nullptr) {
    SDL_SensorClose(gyroscope_);
  }
  if (renderer_ != nullptr) {
    SDL_DestroyRenderer(renderer_);
  }
  if (target_ != nullptr) {
    SDL_FreeSurface(target_);
  }
  if (window_ != nullptr) {
    SDL_DestroyWindow(window_);
  }
}

bool SdlBackend::CreateHeadless() {
  const int w = std::max(1, static_cast<int>(std::lround(options_.Size.x)));
  const int h = std::max(1, static_cast<int>(std::lround(options_.Size.y)));
  // The offscreen frame has a desktop window's pixel order, so that it is drawn as fast.
  target_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  renderer_ = target_ != nullptr ? SDL_CreateSoftwareRenderer(target_) : nullptr;
  if (renderer_ == nullptr) {
    error_ = std::string("offscreen renderer: ") + SDL_GetError();
    return false;
  }
  output_ = {static_cast<float>(w), static_cast<float>(h)};
  return true;
}

std::optional<SdlBackend::WindowState> SdlBackend::CurrentWindowState() const {
  if (window_ == nullptr) {
    return std::nullopt;
  }
  WindowState state;
  state.Fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  // Full screen, the window's size is the desktop's: what is worth keeping is the size the
  // window had before, which SDL gives back when full screen is left.
  state.Size = state.Fullscreen ? options_.Size
                                : engine::Vector2{static_cast<float>(w), static_cast<float>(h)};
  return state;
}

bool SdlBackend::SetFullscreen(bool fullscreen) {
  if (window_ == nullptr) {
    return false;
  }
  if (fullscreen) {
    if (const std::optional<WindowState> state = CurrentWindowState();
        state && !state->Fullscreen) {
      options_.Size = state->Size;
    }
  }
  return SDL_SetWindowFullscreen(
             window_, fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u) == 0;
}

bool SdlBackend::CreateWindow() {
  window_ = SDL_CreateWindow(
      options_.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
      static_cast<int>(options_.Size.x), static_cast<int>(options_.Size.y),
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
          (options_.Fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u));
  if (window_ == nullptr) {
    error_ = std::string("window: ") + SDL_GetError();
    return false;
  }
  if (!CreateRenderer()) {
    return false;
  }
  if (keepsPicture_) {
    PrefaultWindowSurface();
  }
  OpenGyroscope();
  UpdateSizes();
  return true;
}

void SdlBackend::PrefaultWindowSurface() {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
  // The first frame writes the whole window surface, some 2 000 pages on a phone-sized window,
  // each faulted in on its own when first written. Asked for all at once, on a worker while the
  // first scenes are built, they cost the kernel less and the first frame nothing.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr || surface->pixels == nullptr || surface->h <= 0) {
    return;
  }
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(surface->pixels);
  const std::uintptr_t first = start & ~(page - 1);
  const std::uintptr_t end =
      (start + static_cast<std::uintptr_t>(surface->pitch) * surface->h + page - 1) & ~(page - 1);
  prefault_ = std::thread([first, end] {
    // A failure (an older kernel) only leaves the faults to the first frame.
    madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
  });
#endif
}

bool SdlBackend::CreateRenderer() {
  // A software renderer (the fallback, or SDL_RENDER_DRIVER=software) draws into the window's
  // own surface, on X11 in shared memory; putting that surface on an OpenGL texture instead would
  // load a whole GL stack only to copy pixels. The environment may still ask for it.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  const RendererNote note(options_.RendererNoteFile, RendererNote::Display());
  const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
  // Where an earlier run found that OpenGL here rasterises on the CPU, SDL's software renderer
  // draws the same pictures for less, and GL is not even loaded. SDL_RENDER_DRIVER still wins.
  const bool softwareFirst = !RendererAskedFor() && note.SaysSoftwareGl(now);
  bool leftGl = false;
  if (softwareFirst) {
    core::Log::Info("renderer: software, as OpenGL on this display rasterises on the CPU");
  } else {
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    leftGl = LeaveCpuGl(note, now);
  }
  if (renderer_ == nullptr) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer_ == nullptr && (softwareFirst || leftGl)) {
    // Some windows have no surface of their own for software to draw into (SDL on Wayland):
    // OpenGL on the CPU it is, then, now and in later runs.
    core::Log::Warning(std::string("renderer: software failed (") + SDL_GetError() +
                       "); drawing with OpenGL");
    note.Forget();
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    KeepCpuGlUnpaced();
  }
  if (renderer_ == nullptr) {
    error_ = std::string("renderer: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  keepsPicture_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  return true;
}

bool SdlBackend::LeaveCpuGl(const RendererNote& note, std::int64_t now) {
  const std::string glRenderer = SoftwareGl::RendererString(renderer_);
  if (!SoftwareGl::IsSoftware(glRenderer)) {
    if (!glRenderer.empty()) {
      note.Forget();  // a GPU: GL it is, from now on too
    }
    return false;
  }
  const bool noted = note.RememberSoftwareGl(glRenderer, now);
  const bool keep = RendererAskedFor();
  core::Log::Info("renderer: OpenGL on this display rasterises on the CPU (" + glRenderer + "); " +
                  (keep ? "kept, as SDL_RENDER_DRIVER asks" : "drawing with software") +
                  (noted ? "; later runs start with the software renderer" : ""));
  if (keep) {
    KeepCpuGlUnpaced();
    return false;
  }
  // This run too: GL is loaded by now, but every frame from here on costs less. (The caller
  // makes the software renderer.)
  SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  return true;
}

void SdlBackend::KeepCpuGlUnpaced() {
  if (SoftwareGl::IsSoftware(SoftwareGl::RendererString(renderer_))) {
    // A GL that rasterises on the CPU has no refresh to wait for, only a timer of its own that
    // would hold each present: the frames are paced here instead.
    SDL_RenderSetVSync(renderer_, 0);
  }
}

void SdlBackend::OpenGyroscope() {
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_GYRO) {
      gyroscope_ = SDL_SensorOpen(i);
      return;
    }
  }
}

void SdlBackend::LoadFont() {
  if (font_) {
    return;
  }
  std::string problem;
  font_ = FontLocator::Open(files_, &problem);
  if (!font_) {
    core::Log::Warning("no font: " + problem + ": text is laid out but not drawn");
  }
}

void SdlBackend::UpdateSizes() {
  if (window_ == nullptr) {
    return;
  }
  int pw = 0;
  int ph = 0;
  int ww = 0;
  int wh = 0;
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  SDL_GetWindowSize(window_, &ww, &wh);
  output_ = {static_cast<float>(std::max(pw, 1)), static_cast<float>(std::max(ph, 1))};
  events_.SetSizes({static_cast<float>(ww), static_cast<float>(wh)}, output_);
  UpdateTextureBudget();
}

void SdlBackend::UpdateTextureBudget() {
  if (sprites_) {
    sprites_->Textures().SetBudget(static_cast<std::size_t>(output_.x) *
                                   static_cast<std::size_t>(output_.y) * 4 * kTextureBudgetScreens);
  }
}

double SdlBackend::MeasureFrameTime() {
  const std::uint64_t counter = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  if (lastCounter_ == 0) {
    lastCounter_ = counter;
    return options_.FrameTime;
  }
  double elapsed = static_cast<double>(counter - lastCounter_) / frequency;
  if (framesDrawn_ == 0) {
    // Until the window shows its first picture every frame is start-up work towards it (the boot
    // scene, the first scene's building and loading): there is no picture yet whose rate to keep,
    // so none is held, also not by a frame-rate limit the first scene has just set.
    lastCounter_ = counter;
    return std::clamp(elapsed, 0.0, kMaxFrameTime);
  }
  // Vsync normally holds each frame; where it does not (no vsync, or a driver that claims it and
  // returns at once) sleep out the rest of the frame instead of spinning. With vsync the floor is
  // half a frame, so faster displays keep their rate; a frame that presented nothing was not held
  // by vsync and gets the whole frame time.
  const double shortest = std::max(
      shortestFrame_, vsync_ && lastFrameDrawn_ ? options_.FrameTime * 0.5 : options_.FrameTime);
  if (elapsed < shortest) {
    SDL_Delay(static_cast<Uint32>((shortest - elapsed) * 1000.0));
    const std::uint64_t after = SDL_GetPerformanceCounter();
    elapsed = static_cast<double>(after - lastCounter_) / frequency;
    lastCounter_ = after;
  } else {
    lastCounter_ = counter;
  }
  return std::clamp(elapsed, 0.0, kMaxFrameTime);
}

void SdlBackend::SceneReplaced() {
  if (sprites_) {
    sprites_->Textures().SceneReplaced();
  }
}

void SdlBackend::LimitFrameRate(double framesPerSecond) {
  shortestFrame_ = framesPerSecond > 0.0 ? 1.0 / framesPerSecond : 0.0;
}

double SdlBackend::BeginFrame() {
  double delta = options_.FrameTime;
  if (!options_.Headless) {
    const double measured = MeasureFrameTime();
    // A script counts its waits in frames of FrameTime: a scripted run in a window steps the
    // same virtual time as headless, so its screenshots match; the window only paces it.
    delta = script_ ? options_.FrameTime : measured;
  }
  now_ += delta;
  if (OpenAlAudioDevice* audio = AudioDevice()) {
    audio->Update(delta);
  }
  return delta;
}

bool SdlBackend::PollInput(engine::Input& input) {
  bool running = true;
  if (window_ != nullptr) {
    input.SetGyroscope(gyroscope_ != nullptr);
    SDL_Event event;
    while (running) {
      while (SDL_PollEvent(&event) != 0) {
        redraw_ = redraw_ || ForcesRedraw(event);
        running = events_.Translate(event, input) && running;
        // Told at once, even when the app comes back within the same batch of events.
        if (events_.InBackground() != backgroundHandled_) {
          backgroundHandled_ = events_.InBackground();
          if (backgroundHandled_ && onBackground_) {
            onBackground_();
          }
        }
      }
      if (OpenAlAudioDevice* audio = AudioDevice()) {
        audio->SetPaused(events_.InBackground());
      }
      if (!running || !events_.Idle()) {
        break;
      }
      // Hidden or in the background: sleep until something happens instead of drawing.
      SDL_WaitEvent(nullptr);
    }
    UpdateSizes();
  }
  input.SetScreenSize(output_);
  if (running && script_) {
    const engine::Rect viewport = ReferenceViewport(output_);
    running = script_->FeedFrame(input, output_, [viewport](engine::Vector2 reference) {
      return engine::Vector2{
          viewport.x + reference.x / kReferenceWidth * viewport.width,
          viewport.y + (1.0f - reference.y / kReferenceHeight) * viewport.height};
    });
  }
  if (!running && !pendingShots_.empty() && drawer_) {
    // A shot asked for in the very last frame: draw that frame once more for it.
    Present(lastList_);
  }
  return running;
}

void SdlBackend::Present(const engine::DrawList& drawList) {
  if (!drawer_) {
    return;
  }
  lastFrameDrawn_ = false;
  const bool changed = &drawList != &lastList_ && !(drawList == lastList_);
  const bool nothingYet = framesDrawn_ == 0 && drawList.World.empty() && drawList.Ui.empty();
  if (pendingShots_.empty() && (options_.Headless || nothingYet || (!changed && !redraw_))) {
    // Nobody sees a headless frame unless it is shot, a window that already shows this picture
    // keeps showing it, and a new window stays as it opened until there is something to show
    // (the boot scene's frame before the menu): skip the drawing.
    if (changed) {
      lastList_ = drawList;
    }
    if (!options_.Headless && framesDrawn_ > 0) {
      ReleaseArtOffScreenWhenStill();
    }
    return;
  }
  // A window skips a frame only when nothing changed, so once it has drawn, lastList_ is what it
  // shows; an event that may have spoilt the picture (a resize, an expose) has it drawn whole.
  const bool changesOnly = keepsPicture_ && framesDrawn_ > 0 && !redraw_;
  lastDrawnTicks_ = SDL_GetTicks64();
  stillReleased_ = false;
  lastFrameDrawn_ = true;
  redraw_ = false;
  ++framesDrawn_;
  sprites_->Textures().BeginFrame();
  drawer_->Draw(drawList, changesOnly ? &lastList_ : nullptr);
  if (changed) {
    lastList_ = drawList;
  }
  for (const std::string& path : pendingShots_) {
    const bool written = SaveScreenshot(path, drawList);
    if (!written) {
      ++failedShots_;
    }
    if (onShot_) {
      onShot_(path, written);
    }
  }
  pendingShots_.clear();
  SDL_RenderPresent(renderer_);
  sprites_->Textures().EndFrame();
}

void SdlBackend::ReleaseArtOffScreenWhenStill() {
  if (stillReleased_ || SDL_GetTicks64() - lastDrawnTicks_ < kStillBeforeRelease) {
    return;
  }
  stillReleased_ = true;
  sprites_->Textures().ReleaseNotOnScreen();
}

void SdlBackend::Idle(double quietSeconds) {
  // A script counts its waits in frames, so its runs keep every frame; headless runs have no
  // real time to wait for.
  if (options_.Headless || script_ || lastFrameDrawn_ || window_ == nullptr) {
    return;
  }
  double seconds = std::min(quietSeconds, kMaxIdleWait);
  if (audio_ && audio_->Starting()) {
    seconds = std::min(seconds, kAudioStartPoll);  // music decoding on a worker starts soon
  }
  if (seconds <= 0.0) {
    return;
  }
  SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000.0));
#if SDL_VERSION_ATLEAST(2, 0, 22)
  // The wait pumps events and leaves SDL's end-of-poll marker queued; the next frame's poll loop
  // would stop at that stale marker and see events pushed since only a frame later.
  SDL_FlushEvent(SDL_POLLSENTINEL);
#endif
}

bool SdlBackend::Fullscreen() const {
  const std::optional<WindowState> state = CurrentWindowState();
  return state && state->Fullscreen;
}

void SdlBackend::SetScript(InputScript script, ScriptedInput::Pointer pointer) {
  script_.emplace(std::move(script), options_.FrameTime, pointer);
  script_->OnShot = [this](const std::string& path) { RequestScreenshot(path); };
}

void SdlBackend::RequestScreenshot(std::string path) {
  pendingShots_.push_back(std::move(path));
}

bool SdlBackend::SaveScreenshot(const std::string& path, const engine::DrawList& drawList) {
  const int w = static_cast<int>(output_.x);
  const int h = static_cast<int>(output_.y);
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kReferenceWidth),
                                                     static_cast<int>(kReferenceHeight), 32,
                                                     SDL_PIXELFORMAT_RGBA32);
  bool ok = frame != nullptr && shot != nullptr &&
            SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, frame->pixels,
                                 frame->pitch) == 0;
  if (ok) {
    const engine::Rect viewport =
        drawList.Viewport.width > 0.0f ? drawList.Viewport : ReferenceViewport(output_);
    SDL_Rect area{static_cast<int>(std::lround(viewport.x)),
                  static_cast<int>(std::lround(output_.y - viewport.YMax())),
                  static_cast<int>(std::lround(viewport.width)),
                  static_cast<int>(std::lround(viewport.height))};
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    ok = (area.w == shot->w && area.h == shot->h)
             ? SDL_BlitSurface(frame, &area, shot, nullptr) == 0
             : SDL_SoftStretchLinear(frame, &area, shot, nullptr) == 0;
  }
  std::string unopened;
  const SdlImageLibrary* images = ok ? SdlImageLibrary::Get(&unopened) : nullptr;
  if (ok && images == nullptr) {
    SDL_SetError("%s", unopened.c_str());
  }
  ok = images != nullptr && images->SavePng(shot, path.c_str());
  if (!ok) {
    core::Log::Error("screenshot not saved: " + path + ": " + SDL_GetError());
  }
  SDL_FreeSurface(frame);
  SDL_FreeSurface(shot);
  return ok;
}

const engine::TextMetrics& SdlBackend::Metrics() const {
  return *metrics_;
}

engine::AudioDevice& SdlBackend::Audio() {
  return *AudioDevice();
}

const SpriteTextureCache* SdlBackend::Textures() const {
  return sprites_ ? &sprites_->Textures() : nullptr;
}

OpenAlAudioDevice* SdlBackend::AudioDevice() {
  return audio_.get();
}

GlyphCache* SdlBackend::Glyphs() {
  return drawer_ ? drawer_->Glyphs() : nullptr;
}

engine::SpriteAtlasPtr SdlBackend::LoadAtlas(std::string_view name) {
  auto found = atlases_.find(name);
  if (found != atlases_.end()) {
    return found->second;
  }
  auto atlas = sprites_->LoadAtlas("sprites/" + std::string(name), name);
  atlases_.emplace(std::string(name), atlas);
  return atlas;
}

engine::SpritePtr SdlBackend::LoadSprite(const std::string& relativePath) {
  std::string name = relativePath.substr(relativePath.find_last_of('/') + 1);
  name = name.substr(0, name.rfind('.'));
  return sprites_->Load(relativePath, std::move(name));
}

engine::SpritePtr SdlBackend::SpriteFromSvg(const std::string& name, const std::string& svg) {
  return sprites_->FromBytes({svg.begin(), svg.end()}, ImageRasterizer::Format::Svg, name);
}

engine::AudioClipPtr SdlBackend::LoadClip(std::string_view name) {
  auto found = clips_.find(name);
  if (found != clips_.end()) {
    return found->second;
  }
  // A file that is there but cannot be read was reported by the device already: one error for
  // one sound.
  engine::AudioClipPtr clip;
  bool fileFound = false;
  for (const char* extension : {".ogg", ".wav"}) {
    const std::string file = std::string(kAudioFolder) + "/" + std::string(name) + extension;
    if (auto ahead = clipsAhead_ ? clipsAhead_->Take(file) : std::nullopt) {
      clip = AudioDevice()->ClipFromProbe(std::string(name), std::move(ahead->Bytes), ahead->Info,
                                          ahead->Error);
      fileFound = true;
      break;
    }
    if (auto bytes = files_.ReadBytes(file)) {
      clip = AudioDevice()->ClipFromBytes(std::string(name), *bytes);
      fileFound = true;
      break;
    }
  }
  if (!fileFound) {
    core::Log::Error("audio clip missing: audio/" + std::string(name));
  }
  clips_.emplace(std::string(name), clip);
  return clip;
}

}  // namespace lv::platform
