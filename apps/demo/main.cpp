// demo: a small program that shows the SDL backend at work (not the game).
//   demo [--assets DIR] [--window WxH] [--headless] [--script FILE]
// Without --headless it opens a window; with it, it renders offscreen on the virtual clock.
// A script runs the commands wait, frames, tap, drag, key, shot and quit; `shot FILE.png` saves
// the frame as a PNG of the reference size. Exit status: 0 after a normal run, 1 on a
// command-line or script error, 2 when the backend cannot start, 3 when a screenshot failed.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "DemoScene.h"
#include "core/log/Log.h"
#include "core/log/StderrLogSink.h"
#include "engine/Engine.h"
#include "platform/headless/InputScript.h"
#include "platform/sdl/SdlBackend.h"

namespace {

struct Arguments {
  lv::platform::SdlBackendOptions Backend;
  std::string Script;
};

bool ParseSize(const std::string& text, lv::engine::Vector2& size) {
  int w = 0;
  int h = 0;
  char x = 0;
  std::istringstream in(text);
  if (!(in >> w >> x >> h) || x != 'x' || w <= 0 || h <= 0 || w > 8192 || h > 8192 || !in.eof()) {
    return false;
  }
  size = {static_cast<float>(w), static_cast<float>(h)};
  return true;
}

bool Parse(int argc, char** argv, Arguments& args) {
  args.Backend.AssetsFolder = LV_DEMO_ASSETS_DIR;
  args.Backend.Title = "loopverdict demo";
  bool sizeGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--headless") {
      args.Backend.Headless = true;
    } else if (arg == "--script" && hasValue) {
      args.Script = argv[++i];
    } else if (arg == "--assets" && hasValue) {
      args.Backend.AssetsFolder = argv[++i];
    } else if (arg == "--window" && hasValue) {
      if (!ParseSize(argv[++i], args.Backend.Size)) {
        std::cerr << "demo: --window wants WIDTHxHEIGHT\n";
        return false;
      }
      sizeGiven = true;
    } else {
      std::cerr << "demo: unknown argument " << arg
                << "\nusage: demo [--assets DIR] [--window WxH] [--headless] [--script FILE]\n";
      return false;
    }
  }
  if (args.Backend.Headless && args.Script.empty()) {
    // Nothing would ever end a headless run without a script.
    std::cerr << "demo: --headless needs --script FILE\n";
    return false;
  }
  if (!sizeGiven && !args.Backend.Headless) {
    args.Backend.Size = {540.0f, 960.0f};
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  if (!Parse(argc, argv, args)) {
    return 1;
  }
  lv::core::Log::AddSink(std::make_shared<lv::core::StderrLogSink>());

  std::optional<lv::platform::InputScript> script;
  if (!args.Script.empty()) {
    std::ifstream in(args.Script);
    if (!in) {
      std::cerr << "demo: cannot read the script " << args.Script << "\n";
      return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    script = lv::platform::InputScript::Parse(text.str(), &error);
    if (!script) {
      std::cerr << "demo: " << args.Script << ": " << error << "\n";
      return 1;
    }
  }

  lv::platform::SdlBackend backend(args.Backend);
  if (!backend.Ok()) {
    std::cerr << "demo: " << backend.Error() << "\n";
    return 2;
  }
  if (script) {
    backend.SetScript(std::move(*script));
  }
  int status = 0;
  {
    lv::engine::Engine engine(backend);
    lv::demo::DemoScene::Register(engine, backend);
    engine.Scenes().LoadScene(lv::demo::DemoScene::kName);
    engine.Run();
  }
  if (backend.FailedScreenshots() > 0) {
    status = 3;
  }
  return status;
}
