/*
 * Feeds hand-built SDL events to a translator and checks what the engine's input then reports.
 * Events go through Translate into an Input, BeginFrame starts a frame, and presses, touches, keys
 * and the wheel are read after that. Idle and KeyName belong to the translator and are read with
 * no frame begun. GoogleTest builds a new fixture for each test, so finger ids, held keys and the
 * idle state never carry over from one test to the next.
 */
#include "platform/sdl/SdlEventTranslator.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"

namespace lv::platform {
namespace {

// SDL gives finger positions as fractions of the window, 0 to 1 with y running down. The touch id
// stays 0 from the zeroed event, which keeps it apart from SDL_MOUSE_TOUCHID.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

// Here x and y are window points from the top left, unlike the fractions of a finger event. The
// default which of 0 stands for an ordinary mouse.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event event{};
  event.type = type;
  event.button.which = which;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  return event;
}

SDL_Event Simple(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  return event;
}

// A window of 540 x 960 points on a screen of twice the pixel density.
class SdlEventTranslatorTest : public ::testing::Test {
 protected:
  // The points come first and the pixels second. Mouse positions are therefore doubled, while
  // finger fractions are multiplied by the pixel size directly.
  void SetUp() override { translator_.SetSizes({540.0f, 960.0f}, {1080.0f, 1920.0f}); }
  // Translate must return true for events it drops as well as for those it uses. The quit event is
  // the one that returns false, so its test calls Translate directly.
  void Feed(const SDL_Event& event) { EXPECT_TRUE(translator_.Translate(event, input_)); }

  SdlEventTranslator translator_;
  engine::Input input_;
};

TEST_F(SdlEventTranslatorTest, MouseBecomesScreenPixelsFromTheBottomLeft) {
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
  input_.BeginFrame();
  EXPECT_TRUE(input_.MouseButtonPressed());
  // The point (100, 200) doubles to the pixel (200, 400) from the top left. Turning y over on a
  // screen 1920 high gives 1520.
  EXPECT_EQ(input_.MousePosition(), engine::Vector2(200.0f, 1920.0f - 400.0f));
  Feed(MouseButton(SDL_MOUSEBUTTONUP, 100, 200));
  input_.BeginFrame();
  EXPECT_TRUE(input_.MouseButtonReleased());
}

TEST_F(SdlEventTranslatorTest, OnlyThePrimaryButtonAndRealMiceCount) {
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT));
  // SDL also sends a mouse event for a touch, marked with this id. If it counted, one tap would
  // arrive both as a touch and as a click.
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
  input_.BeginFrame();
  EXPECT_FALSE(input_.MouseButtonPressed());
  EXPECT_FALSE(input_.MouseButtonHeld());
  // An empty queue shows that neither event is merely waiting for a later frame.
  EXPECT_EQ(input_.QueuedEventCount(), 0u);
}

TEST_F(SdlEventTranslatorTest, TouchesMadeUpFromTheMouseAreDropped) {
  SDL_Event fake = Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
  fake.tfinger.touchId = SDL_MOUSE_TOUCHID;
  Feed(fake);
  input_.BeginFrame();
  EXPECT_EQ(input_.TouchCount(), 0);
}

TEST_F(SdlEventTranslatorTest, TouchesGetSmallFingerIdsAndScreenPixels) {
  // Ids are handed out from the lowest free number: 987654321 becomes 0 and 42 becomes 1. The
  // first position is 0.25 * 1080 = 270 across and (1 - 0.75) * 1920 = 480 up.
  Feed(Finger(SDL_FINGERDOWN, 987654321, 0.25f, 0.75f));
  Feed(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f));
  input_.BeginFrame();
  ASSERT_EQ(input_.TouchCount(), 2);
  EXPECT_EQ(input_.GetTouch(0).FingerId, 0);
  EXPECT_EQ(input_.GetTouch(1).FingerId, 1);
  EXPECT_EQ(input_.GetTouch(0).Position, engine::Vector2(270.0f, 480.0f));
  EXPECT_EQ(input_.GetTouch(0).Phase, engine::TouchPhase::Began);

  Feed(Finger(SDL_FINGERMOTION, 987654321, 0.5f, 0.75f));
  Feed(Finger(SDL_FINGERUP, 42, 0.5f, 0.5f));
  input_.BeginFrame();
  EXPECT_EQ(input_.GetTouch(0).Phase, engine::TouchPhase::Moved);
  EXPECT_EQ(input_.GetTouch(0).Position, engine::Vector2(540.0f, 480.0f));
  // A lifted finger is still reported for the frame in which it ends, so the game can see the
  // release.
  EXPECT_EQ(input_.GetTouch(1).Phase, engine::TouchPhase::Ended);

  // The lifted finger's id is free again for the next finger.
  Feed(Finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f));
  input_.BeginFrame();
  bool found = false;
  // The new touch is looked up by its phase, so the test does not depend on where it stands in the
  // list.
  for (const engine::Touch& touch : input_.Touches()) {
    if (touch.Phase == engine::TouchPhase::Began) {
      EXPECT_EQ(touch.FingerId, 1);
      found = true;
    }
  }
  // Without this the test would pass even if no new touch had arrived, because the loop would
  // check nothing.
  EXPECT_TRUE(found);
}

TEST_F(SdlEventTranslatorTest, KeysAndTheAppLifecycleReachTheGameAsKeys) {
  SDL_Event back = Simple(SDL_KEYDOWN);
  back.key.keysym.sym = SDLK_AC_BACK;
  Feed(back);
  SDL_Event repeat = back;
  // SDL sets this flag on the key-down events it sends while a key stays held.
  repeat.key.repeat = 1;
  Feed(repeat);
  input_.BeginFrame();
  EXPECT_EQ(input_.KeysPressed(), std::vector<std::string>{"Back"}) << "repeats are dropped";

  Feed(Simple(SDL_APP_WILLENTERBACKGROUND));
  // Idle changes as soon as the event is translated, whereas the "Pause" key is seen only after
  // the next BeginFrame.
  EXPECT_TRUE(translator_.Idle());
  input_.BeginFrame();
  EXPECT_TRUE(input_.KeyPressed("Pause"));
  Feed(Simple(SDL_APP_DIDENTERFOREGROUND));
  EXPECT_FALSE(translator_.Idle());
  input_.BeginFrame();
  EXPECT_TRUE(input_.KeyPressed("Resume"));
}

TEST_F(SdlEventTranslatorTest, CtrlIsHeldUntilReleasedOrTheWindowLosesFocus) {
  SDL_Event down = Simple(SDL_KEYDOWN);
  down.key.keysym.sym = SDLK_RCTRL;
  Feed(down);
  input_.BeginFrame();
  EXPECT_TRUE(input_.KeyHeld("Ctrl"));
  SDL_Event up = Simple(SDL_KEYUP);
  up.key.keysym.sym = SDLK_RCTRL;
  Feed(up);
  input_.BeginFrame();
  EXPECT_FALSE(input_.KeyHeld("Ctrl"));

  // The left and right keys share the one name "Ctrl", so this half repeats the press with the
  // other key.
  down.key.keysym.sym = SDLK_LCTRL;
  Feed(down);
  input_.BeginFrame();
  SDL_Event focus = Simple(SDL_WINDOWEVENT);
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // No key-up event follows, so losing the focus must itself release the key.
  Feed(focus);
  input_.BeginFrame();
  EXPECT_FALSE(input_.KeyHeld("Ctrl")) << "its release went to another window";
}

TEST_F(SdlEventTranslatorTest, TheWheelTurnsInNotchesUpAwayFromThePlayer) {
  SDL_Event wheel = Simple(SDL_MOUSEWHEEL);
  wheel.wheel.y = 2;
  Feed(wheel);
  input_.BeginFrame();
  EXPECT_FLOAT_EQ(input_.WheelDelta(), 2.0f);
  // y stays 2 and only the direction changes. The result of -2 also shows that the last frame's
  // turn is gone, since a running sum would give 0.
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  Feed(wheel);
  input_.BeginFrame();
  EXPECT_FLOAT_EQ(input_.WheelDelta(), -2.0f) << "a flipped wheel is turned back";
}

TEST_F(SdlEventTranslatorTest, AHiddenWindowIsIdleUntilShownAndQuitEndsTheRun) {
  SDL_Event window = Simple(SDL_WINDOWEVENT);
  window.window.event = SDL_WINDOWEVENT_MINIMIZED;
  Feed(window);
  EXPECT_TRUE(translator_.Idle());
  window.window.event = SDL_WINDOWEVENT_RESTORED;
  Feed(window);
  EXPECT_FALSE(translator_.Idle());
  EXPECT_FALSE(translator_.Translate(Simple(SDL_QUIT), input_));
}

TEST_F(SdlEventTranslatorTest, KeyNames) {
  EXPECT_EQ(SdlEventTranslator::KeyName(SDLK_ESCAPE), "Escape");
  EXPECT_EQ(SdlEventTranslator::KeyName(SDLK_SPACE), "Space");
  // SDL's code for a letter key is the lower-case character, and the name uses the capital.
  EXPECT_EQ(SdlEventTranslator::KeyName(SDLK_q), "Q");
  EXPECT_EQ(SdlEventTranslator::KeyName(SDLK_AC_BACK), "Back");
}

TEST_F(SdlEventTranslatorTest, GyroscopeRatesIntegrateIntoTheAttitude) {
  input_.SetGyroscope(true);
  input_.EnableGyroscope(true);
  // Half a second at pi rad/s about z: a quarter turn.
  for (Uint32 ms = 0; ms <= 500; ms += 10) {
    SDL_Event event = Simple(SDL_SENSORUPDATE);
    event.sensor.which = -1;
    // Timestamps are 10 ms apart, and 51 events make 50 steps, which is 0.5 s. The first event has
    // no earlier one to measure from, so it can add no turn.
    event.sensor.timestamp = 1000 + ms;
    event.sensor.data[2] = static_cast<float>(M_PI);
    Feed(event);
  }
  const engine::Quaternion q = input_.GyroscopeAttitude();
  // A turn of pi / 2 about z has the half angle pi / 4, so z and w are both about 0.7071.
  EXPECT_NEAR(q.z, std::sin(M_PI / 4), 1e-3);
  EXPECT_NEAR(q.w, std::cos(M_PI / 4), 1e-3);
  EXPECT_NEAR(q.x, 0.0, 1e-6);
}

}  // namespace
}  // namespace lv::platform
