/*
 * Checks input scripts from text to frames: the parser's commands and refusals first, then what a
 * running engine sees when a headless backend plays them. The playback tests give a parsed script
 * to the backend, build an engine on it and attach a component that turns each frame's input into
 * one string. A test then compares the list of strings with the expected frames, so a gesture that
 * comes a frame early or late fails as surely as a wrong position. Script positions count y
 * downwards from the top of a 1080 by 1920 reference, while the logged ones count it upwards.
 */
#include "platform/headless/ScriptedInput.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"

namespace lv::platform {
namespace {

using engine::TouchPhase;
using engine::Vector2;

TEST(InputScriptTest, CommandsParseAndCommentsAreSkipped) {
  std::string error;
  auto script = InputScript::Parse(
      "# a run\n\nwait 0.5\nframes 3\ntap 540 960\ndrag 1 2 3 4 0.25\nkey Escape\nshot a.png\n"
      "quit\n",
      &error);
  ASSERT_TRUE(script.has_value()) << error;
  const auto& c = script->Commands();
  ASSERT_EQ(c.size(), 7u);
  EXPECT_EQ(c[0].What, ScriptCommand::Kind::Wait);
  EXPECT_DOUBLE_EQ(c[0].Seconds, 0.5);
  EXPECT_EQ(c[1].Frames, 3);
  EXPECT_EQ(c[2].From, (Vector2{540, 960}));
  EXPECT_EQ(c[3].To, (Vector2{3, 4}));
  EXPECT_DOUBLE_EQ(c[3].Seconds, 0.25);
  EXPECT_EQ(c[4].Text, "Escape");
  EXPECT_EQ(c[5].Text, "a.png");
  EXPECT_EQ(c[6].What, ScriptCommand::Kind::Quit);
  EXPECT_EQ(c[6].Line, 9);
}

TEST(InputScriptTest, BadLinesAreRefusedWithTheirLineNumber) {
  const char* bad[] = {"jump 1",    "wait",         "wait -1",      "wait abc", "frames 2.5",
                       "tap 1",     "drag 1 2 3 4", "key",          "quit now", "wait nan",
                       "tap 1 2 3", "hold Ctrl",    "hold Ctrl -1", "wheel",    "wheel up"};
  for (const char* line : bad) {
    SCOPED_TRACE(line);
    std::string error;
    EXPECT_FALSE(InputScript::Parse(std::string("frames 1\n") + line, &error).has_value());
    EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
  }
}

// Writes what the input model shows in each frame.
struct InputLog : engine::Component {
  // One entry per frame in order, an empty string where no input showed; the tests rely on the
  // position in this list as the frame's place in the run.
  std::vector<std::string> frames;
  void OnFrame() override {
    const engine::Input& in = GetInput();
    std::ostringstream out;
    for (const engine::Touch& t : in.Touches()) {
      // Indexed by the enum's value, so the names must stay in the order in which TouchPhase
      // declares its phases.
      static const char* kPhases[] = {"began", "moved", "stationary", "ended", "cancelled"};
      out << "touch" << t.FingerId << ' ' << kPhases[static_cast<int>(t.Phase)] << ' '
          << t.Position.x << ',' << t.Position.y << ' ';
    }
    if (in.MouseButtonPressed())
      out << "pressed ";
    if (in.MouseButtonHeld())
      out << "held ";
    if (in.MouseButtonReleased())
      out << "released ";
    // The position is written only along with button activity; otherwise a resting mouse would
    // fill the frames that the tests expect to be empty.
    if (in.MouseButtonPressed() || in.MouseButtonHeld() || in.MouseButtonReleased()) {
      out << in.MousePosition().x << ',' << in.MousePosition().y << ' ';
    }
    for (const std::string& k : in.KeysPressed())
      out << "key " << k << ' ';
    if (in.KeyHeld("Ctrl"))
      out << "ctrl ";
    if (in.WheelDelta() != 0.0f)
      out << "wheel " << in.WheelDelta() << ' ';
    std::string s = out.str();
    // Each piece above ends with a space, so one is cut off here; pop_back on an empty string
    // would be undefined.
    if (!s.empty())
      s.pop_back();
    frames.push_back(s);
  }
};

// Plays a script to its end and returns the log by value, as the component goes away with the
// engine. The text must parse, since the result is dereferenced unchecked. The 100 frames are only
// an upper limit: the run stops when the script ends, which is why the expected lists are short.
std::vector<std::string> Play(const std::string& text, ScriptedInput::Pointer pointer,
                              Vector2 screen = {1080, 1920}) {
  HeadlessBackend backend(1.0 / 60.0, screen);
  backend.SetScript(*InputScript::Parse(text), pointer);
  engine::Engine engine(backend);
  auto* log = engine.CreateObject("log")->AddComponent<InputLog>();
  engine.RunFrames(100);
  return log->frames;
}

TEST(ScriptedInputTest, ADragProducesItsTouchPhasesFrameByFrame) {
  // Three frames of movement (0.05 s), reference y down, screen y up.
  const auto frames = Play("drag 540 960 540 660 0.05\nframes 1", ScriptedInput::Pointer::Touch);
  const std::vector<std::string> expected = {"touch0 began 540,960",
                                             "touch0 moved 540,1060",
                                             "touch0 moved 540,1160",
                                             "touch0 moved 540,1260",
                                             "touch0 ended 540,1260",
                                             "",
                                             ""};  // the frame in which the script ends still runs
  EXPECT_EQ(frames, expected);
}

TEST(ScriptedInputTest, TheSameDragWithTheMouse) {
  // 0.0333 s at 60 frames per second is 1.998 frames, taken as two: the press at the start, one
  // step to the middle, one to the end, then the release in a frame of its own.
  const auto frames = Play("drag 0 1920 1080 0 0.0333", ScriptedInput::Pointer::Mouse);
  const std::vector<std::string> expected = {"pressed held 0,0", "held 540,960", "held 1080,1920",
                                             "released 1080,1920", ""};
  EXPECT_EQ(frames, expected);
}

TEST(ScriptedInputTest, TapsWaitsKeysAndQuitTakeTheirFrames) {
  const auto frames =
      Play("tap 100 100\nwait 0.05\nkey Escape\nquit\ntap 1 1", ScriptedInput::Pointer::Mouse);
  // Two frames for the tap, three empty ones for 0.05 s, one for the key and one for quit; the tap
  // after quit leaves no trace.
  const std::vector<std::string> expected = {
      "pressed held 100,1820", "released 100,1820", "", "", "", "key Escape", ""};
  EXPECT_EQ(frames, expected) << "the run ends at quit";
}

TEST(ScriptedInputTest, AHeldKeyLastsItsFramesAndTheWheelTurnsInOne) {
  const auto frames = Play("hold Ctrl 0.05\nwheel 2\nwheel -1", ScriptedInput::Pointer::Mouse);
  // Held for three frames (0.05 s), up in the fourth.
  const std::vector<std::string> expected = {"key Ctrl ctrl",
                                             "ctrl",
                                             "ctrl",
                                             "",  // the key went up
                                             "wheel 2",
                                             "wheel -1",
                                             ""};
  EXPECT_EQ(frames, expected);
}

TEST(ScriptedInputTest, ReferencePixelsMapThroughTheLetterbox) {
  const auto frames = Play("tap 0 0", ScriptedInput::Pointer::Touch, {1080, 2400});
  ASSERT_GE(frames.size(), 1u);
  // The width fits at scale 1, so the 480 spare pixels of height make two bars of 240. The
  // reference's top edge is then at 2400 - 240 = 2160, counted from the bottom.
  EXPECT_EQ(frames[0], "touch0 began 0,2160");
}

TEST(ScriptedInputTest, AShotTakesAFrameOfItsOwnBeforeTheNextCommandsInput) {
  HeadlessBackend backend;
  backend.SetScript(
      *InputScript::Parse("shot one.png\nframes 2\nshot two.png\nkey Escape\n"
                          "shot three.png\nshot four.png"));
  std::vector<std::pair<std::string, std::uint64_t>> shots;
  engine::Engine engine(backend);
  auto* log = engine.CreateObject("log")->AddComponent<InputLog>();
  backend.Script()->OnShot = [&](const std::string& file) {
    shots.emplace_back(file, engine.FrameIndex());
  };
  engine.Run();
  using Shot = std::pair<std::string, std::uint64_t>;
  // Shot one takes frame 1, the wait frames 2 and 3, shot two frame 4, the key frame 5, and the
  // last two shots frames 6 and 7. These indices start at 1, so frame 4 is entry 3 of the log.
  const std::vector<Shot> expected = {
      {"one.png", 1}, {"two.png", 4}, {"three.png", 6}, {"four.png", 7}};
  EXPECT_EQ(shots, expected);
  // The key comes in the frame after the second shot's, never in a shot's own frame.
  ASSERT_GE(log->frames.size(), 6u);
  EXPECT_EQ(log->frames[3], "") << "the frame of two.png";
  EXPECT_EQ(log->frames[4], "key Escape");
  EXPECT_EQ(log->frames[5], "") << "the frame of three.png";
}

TEST(ScriptedInputTest, ADriverAppendsEachGestureWhenThePlayedOnesAreDone) {
  HeadlessBackend backend;
  backend.SetScript(*InputScript::Parse("frames 1\ntap 10 1920"), ScriptedInput::Pointer::Touch);
  engine::Engine engine(backend);
  auto* log = engine.CreateObject("log")->AddComponent<InputLog>();
  ScriptedInput& script = *backend.Script();
  int appended = 0;
  while (engine.Step()) {
    // Idle holds once the played commands are done but the run has not ended, which leaves this
    // one chance to append before the next step. After two gestures nothing is added, and the
    // following step ends the run.
    if (script.Idle() && appended < 2) {
      ++appended;
      ASSERT_TRUE(script.Append(*InputScript::Parse("frames 1")));
      ASSERT_TRUE(
          script.Append(*InputScript::Parse("tap " + std::to_string(appended * 100) + " 1920")));
    }
  }
  const std::vector<std::string> expected = {"", "touch0 began 10,0",  "touch0 ended 10,0",
                                             "", "touch0 began 100,0", "touch0 ended 100,0",
                                             "", "touch0 began 200,0", "touch0 ended 200,0",
                                             ""};  // the script ends in the last frame
  EXPECT_EQ(log->frames, expected);
  EXPECT_TRUE(script.Finished());
  EXPECT_FALSE(script.Idle());
  EXPECT_FALSE(script.Append(*InputScript::Parse("tap 1 1"))) << "an ended run takes no more";
}

}  // namespace
}  // namespace lv::platform
