#pragma once

// platform/sdl: the SDL2 backend of loopverdict.
// A window with a hardware renderer (SDL's software renderer where there is none), or, headless,
// a software renderer drawing into memory on a virtual clock, so screenshots need no display.
// Sprites come from SVG (rasterised at the size the screen needs, kept on disk between runs) and
// PNG via SDL2_image, text from the bundled CJK font via SDL2_ttf with a glyph cache, audio from
// OpenAL Soft with clips decoded by libsndfile (silent but working without an output device).
// Depends on: engine, core, platform/headless (script playing), SDL2, SDL2_image, SDL2_ttf,
// OpenAL Soft, libsndfile, zstd.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/Backend.h"
#include "engine/math/Vector2.h"
#include "platform/headless/InputScript.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/sdl/SdlContext.h"
#include "platform/sdl/SdlEventTranslator.h"
#include "platform/sdl/SdlFiles.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
typedef struct _SDL_Sensor SDL_Sensor;

namespace lv::platform {

class ClipPrefetch;
class GlyphCache;
class OpenAlAudioDevice;
class RendererNote;
class SdlRenderer;
class SpriteLoader;
class SpriteTextureCache;
class TtfFont;
class TtfTextMetrics;

struct SdlBackendOptions {
  // No window: a software renderer into memory, the virtual clock, silent audio.
  bool Headless = false;
  // The window's size in points, or the headless picture's size in pixels.
  engine::Vector2 Size{1080.0f, 1920.0f};
  // The packaged folder holding sprites/, audio/ and fonts/.
  std::string AssetsFolder;
  std::string Title = "loopverdict";
  // The window starts full screen (desktop resolution); ignored headless.
  bool Fullscreen = false;
  // The virtual clock's step (headless), and the frame time scripts count in.
  double FrameTime = 1.0 / 60.0;
  // Where rasterised SVG art is kept between runs (a per-user cache folder); empty: nowhere,
  // every run rasterises its art anew.
  std::string RasterCacheFolder;
  // Where the window keeps what it learned of this display's renderer (RendererNote), so that a
  // display whose OpenGL rasterises on the CPU is drawn by SDL's software renderer from the next
  // run on; empty: nowhere, the accelerated renderer is always asked for first.
  std::string RendererNoteFile;
};

class SdlBackend : public engine::Backend {
 public:
  // What the desktop remembers of the window between runs.
  struct WindowState {
    engine::Vector2 Size;  // in points, as SdlBackendOptions::Size; the size before full screen
    bool Fullscreen = false;
  };

  explicit SdlBackend(SdlBackendOptions options);
  // With the font of the text already opened (the game's start check opens it from the same
  // assets folder); a null font: the backend finds its own.
  SdlBackend(SdlBackendOptions options, std::unique_ptr<TtfFont> font);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // False (with the reason in Error) when SDL, the window or the renderer could not be made.
  bool Ok() const { return ok_; }
  // The window's state now; nullopt headless or without a window.
  std::optional<WindowState> CurrentWindowState() const;
  // Switches full screen (desktop resolution) on or off; false when SDL refused.
  bool SetFullscreen(bool fullscreen);
  const std::string& Error() const { return error_; }

  double BeginFrame() override;
  bool PollInput(engine::Input& input) override;
  // Draws and presents the list unless the window already shows it (an equal list, presented
  // since the window last changed), so a still screen costs no drawing.
  void Present(const engine::DrawList& drawList) override;
  // In a window, without a script, after a frame that drew nothing new: waits for the next event,
  // at most until something is due and at most kMaxIdleWait.
  void Idle(double quietSeconds) override;
  void LimitFrameRate(double framesPerSecond) override;
  // The old scene's textures go in the new scene's first drawn frame (SpriteTextureCache).
  void SceneReplaced() override;
  const engine::TextMetrics& Metrics() const override;
  engine::AudioDevice& Audio() override;
  engine::SpriteAtlasPtr LoadAtlas(std::string_view name) override;
  engine::AudioClipPtr LoadClip(std::string_view name) override;

  // A single sprite of the packaged folder ("sprites/ui/token.svg").
  engine::SpritePtr LoadSprite(const std::string& relativePath);
  // A sprite from SVG text made in code.
  engine::SpritePtr SpriteFromSvg(const std::string& name, const std::string& svg);

  // Plays a script into the input (the run ends after it); its `shot` commands save the frame.
  void SetScript(InputScript script,
                 ScriptedInput::Pointer pointer = ScriptedInput::Pointer::Mouse);
  // Asks for the next presented frame to be saved as a PNG of the reference size (1080 x 1920,
  // the letterboxed viewport scaled to it).
  void RequestScreenshot(std::string path);
  // Saves what the renderer holds now (call between Draw and present); false on failure.
  bool SaveScreenshot(const std::string& path, const engine::DrawList& drawList);
  // Screenshots that could not be written.
  int FailedScreenshots() const { return failedShots_; }
  // Frames drawn and presented so far (frames showing what the window already showed are not).
  std::uint64_t FramesDrawn() const { return framesDrawn_; }
  // Whether frames are drawn only where they differ from the one before (see SdlRenderer).
  bool DrawsChangesOnly() const { return keepsPicture_; }
  SdlRenderer* Drawer() { return drawer_.get(); }

  // The longest idle wait: a frame's time step never exceeds it (longer frames are cut to it),
  // so waiting longer would slow down whatever counts time in its per-frame updates.
  static constexpr double kMaxIdleWait = 0.1;
  // How long an idle wait lasts at most while a player waits for its clip to be decoded.
  static constexpr double kAudioStartPoll = 0.005;
  // How long a window shows the same picture before the textures not in it are let go, in ms.
  static constexpr std::uint64_t kStillBeforeRelease = 1000;

  // Called once each time the app is sent to the background (a phone may kill it there without
  // a further word), before the frame loop starts waiting for it to come back.
  void SetBackgroundHandler(std::function<void()> handler) { onBackground_ = std::move(handler); }
  // Called after each screenshot a script asked for, with its path and whether it was written.
  void SetShotHandler(std::function<void(const std::string&, bool)> handler) {
    onShot_ = std::move(handler);
  }
  // Whether the window is full screen now (false headless).
  bool Fullscreen() const;

  bool Headless() const { return options_.Headless; }
  engine::Vector2 OutputSize() const { return output_; }
  SDL_Renderer* Renderer() const { return renderer_; }
  SDL_Window* Window() const { return window_; }
  GlyphCache* Glyphs();
  const SdlFiles& Files() const { return files_; }
  double Now() const { return now_; }

  // The sprite textures kept at once, in full screens of RGBA pixels: what one screen shows and
  // about as much again of what was shown last (see SpriteTextureCache).
  static constexpr std::size_t kTextureBudgetScreens = 2;
  // The sprite textures: how many are held, what they weigh.
  const SpriteTextureCache* Textures() const;

 private:
  bool CreateHeadless();
  bool CreateWindow();
  // The window's renderer: the accelerated one, unless this display's OpenGL is known to
  // rasterise on the CPU (then, or when there is no accelerated one, SDL's software renderer).
  bool CreateRenderer();
  // Faults the window surface's pages in on a worker thread (Linux), for the first frame.
  void PrefaultWindowSurface();
  // Where the renderer just made is OpenGL on the CPU: notes it for later runs and, unless the
  // environment asked for that renderer, destroys it (true), for the software one to be made
  // instead. A GL with a GPU behind it removes the note.
  bool LeaveCpuGl(const RendererNote& note, std::int64_t now);
  // Where the renderer is OpenGL on the CPU: presents without waiting for a swap interval.
  void KeepCpuGlUnpaced();
  void LoadFont();
  void OpenGyroscope();
  void UpdateSizes();
  void UpdateTextureBudget();
  // A still screen draws no frames, so the textures of a screen left just before it (the menu's,
  // on a loop's first line) would stay for as long as it stands: once it has stood for
  // kStillBeforeRelease, the textures not in its picture go, once.
  void ReleaseArtOffScreenWhenStill();
  double MeasureFrameTime();
  // The audio device (its output may still be opening).
  OpenAlAudioDevice* AudioDevice();

  SdlBackendOptions options_;
  SdlContext sdl_;
  SdlFiles files_;
  // The sound files, read ahead while the window is made (LoadClip takes them); goes before SDL.
  std::unique_ptr<ClipPrefetch> clipsAhead_;
  bool ok_ = false;
  std::string error_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* target_ = nullptr;  // headless
  SDL_Renderer* renderer_ = nullptr;
  bool vsync_ = false;
  // The renderer draws into the window's own surface, which keeps its pixels from one present to
  // the next (SDL's software renderer): a frame draws again only where it differs from the last.
  bool keepsPicture_ = false;
  std::thread prefault_;  // faults the window surface's pages in (PrefaultWindowSurface)
  SDL_Sensor* gyroscope_ = nullptr;
  engine::Vector2 output_;
  SdlEventTranslator events_;
  std::unique_ptr<TtfFont> font_;
  std::unique_ptr<TtfTextMetrics> metrics_;
  std::unique_ptr<SdlRenderer> drawer_;
  std::unique_ptr<SpriteLoader> sprites_;
  std::unique_ptr<OpenAlAudioDevice> audio_;
  std::map<std::string, engine::SpriteAtlasPtr, std::less<>> atlases_;
  std::map<std::string, engine::AudioClipPtr, std::less<>> clips_;
  std::optional<ScriptedInput> script_;
  std::vector<std::string> pendingShots_;
  engine::DrawList lastList_;
  // The window must be drawn again (first frame, resized, exposed, renderer reset).
  bool redraw_ = true;
  bool lastFrameDrawn_ = true;
  // When the window last drew (SDL's ticks), and whether the textures not in that picture have
  // been let go since.
  std::uint64_t lastDrawnTicks_ = 0;
  bool stillReleased_ = false;
  double shortestFrame_ = 0.0;  // from LimitFrameRate; 0: no limit of its own
  std::uint64_t framesDrawn_ = 0;
  int failedShots_ = 0;
  std::function<void()> onBackground_;
  std::function<void(const std::string&, bool)> onShot_;
  bool backgroundHandled_ = false;
  std::uint64_t lastCounter_ = 0;
  double now_ = 0.0;
};

}  // namespace lv::platform
