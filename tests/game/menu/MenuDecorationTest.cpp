// The menu decoration: the pulse, the image moves, the floating pieces, the logo and the
// parallax layers, each on a bare headless engine.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/log/ScopedLogCapture.h"
#include "engine/EngineFixture.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/menu/AlphaLooperUI.h"
#include "game/menu/FloatingParticleLooperLite.h"
#include "game/menu/ImageMoverGroup.h"
#include "game/menu/LogoAnim.h"
#include "game/menu/ParallaxUI.h"

namespace lv::game {
namespace {

using engine::Vector2;

// One full turn in radians, used to work out where a bobbing piece should be at a given engine
// time.
constexpr float kTwoPi = 6.2831855f;

class MenuDecorationTest : public engine::testing::EngineFixture {
 protected:
  MenuDecorationTest() {
    canvas_ = engine.CreateObject("Canvas");
    canvas_->AddComponent<engine::UiCanvas>();
  }

  // An image on the canvas, at `position`, with the alpha given.
  engine::UiImage* Image(const char* name, Vector2 position = {}, float alpha = 1.0f) {
    engine::SceneObject* object = engine.CreateObject(name, canvas_);
    object->AddComponent<engine::UiRect>()->AnchoredPosition = position;
    auto* image = object->AddComponent<engine::UiImage>();
    image->SetAlpha(alpha);
    return image;
  }
  // Image() puts the rect and the image on the same object, so one can be reached from the other.
  static engine::UiRect* RectOf(engine::UiImage* image) {
    return image->Object()->GetComponent<engine::UiRect>();
  }
  // Adds a component of type T whose fields `set` fills before it is created, as a scene builder
  // does: the object is made inactive, filled, then activated.
  template <typename T, typename Set>
  T* Add(const char* name, Set set) {
    // The component's start-up code runs at the activation below, so the fields set in between are
    // already in place when it reads them.
    engine::SceneObject* object = engine.CreateObject(name, canvas_);
    object->SetActive(false);
    T* component = object->AddComponent<T>();
    set(*component);
    object->SetActive(true);
    return component;
  }

  engine::SceneObject* canvas_ = nullptr;
  core::ScopedLogCapture log_;
};

TEST_F(MenuDecorationTest, ThePulseGoesBetweenTheImagesAlphaAndZero) {
  engine::UiImage* image = Image("glow", {}, 0.8f);
  Add<AlphaLooperUI>("pulse", [image](AlphaLooperUI& a) {
    a.targetImage = image;
    // Without a random delay the fade starts at once, which is what lets the times below be exact.
    a.randomStart = false;
  });
  engine.RunFrames(1);
  EXPECT_NEAR(image->Color.a, 0.8f, 1e-3f);
  RunSeconds(0.75);
  // Fading from 0.8 to 0 takes 1.5 seconds, so after 0.75 seconds the symmetrical ease has covered
  // half of it, which leaves 0.4.
  EXPECT_NEAR(image->Color.a, 0.4f, 1e-2f) << "half way on the sine ease";
  RunSeconds(0.75);
  EXPECT_NEAR(image->Color.a, 0.0f, 1e-3f) << "down to 0 in 1.5 seconds";
  RunSeconds(1.5);
  EXPECT_NEAR(image->Color.a, 0.8f, 1e-3f) << "and back";
  RunSeconds(1.5);
  EXPECT_NEAR(image->Color.a, 0.0f, 1e-3f) << "for ever";
}

TEST_F(MenuDecorationTest, APulseWithARandomStartWaitsAtMostOneFadeAndStaysInItsRange) {
  // The seed comes before the component is added, because the random delay is drawn when the
  // component starts. The same seed repeats the same delay on each run.
  engine.SetSeed(3);
  engine::UiImage* image = Image("glow", {}, 0.8f);
  // randomStart keeps its default here, which is the random delay this test measures.
  auto* looper = Add<AlphaLooperUI>("pulse", [image](AlphaLooperUI& a) { a.targetImage = image; });
  engine.RunFrames(1);
  ASSERT_TRUE(looper->fadeTween);
  const float delay = looper->fadeTween->Delay();
  EXPECT_GE(delay, 0.0f);
  EXPECT_LE(delay, 1.5f);
  float lowest = 1.0f;
  // Three seconds cover the worst case: a delay of up to 1.5 seconds and then a full fade of 1.5
  // seconds. The alpha must therefore reach its lowest point inside the loop, whatever delay was
  // drawn.
  for (int frame = 0; frame < Frames(3.0); ++frame) {
    engine.RunFrames(1);
    EXPECT_LE(image->Color.a, 0.8f + 1e-4f);
    EXPECT_GE(image->Color.a, -1e-4f);
    lowest = std::min(lowest, image->Color.a);
  }
  EXPECT_NEAR(lowest, 0.0f, 0.02f);
  EXPECT_FLOAT_EQ(looper->startAlpha, 0.8f);
}

TEST_F(MenuDecorationTest, APulseWithoutAnImageOnlyWarns) {
  Add<AlphaLooperUI>("pulse", [](AlphaLooperUI&) {});
  engine.RunFrames(2);
  // The whole list is compared, so the warning must come once, not once for each of the two
  // frames, and must start with the name of the object.
  EXPECT_EQ(log_->Messages(core::LogLevel::Warning),
            std::vector<std::string>{"pulse: 未绑定 Image。"});
  EXPECT_EQ(engine.Tweens().ActiveCount(), 0u);
}

TEST_F(MenuDecorationTest, ASecondMoveStartsFromWhereTheImagesAre) {
  engine::UiImage* image = Image("title", {0.0f, 0.0f});
  auto* group = Add<ImageMoverGroup>("movers", [image](ImageMoverGroup& g) {
    // One linear move to y 1000 in one second, so y grows by 1000 units a second and stands at 500
    // after half a second.
    g.images[0] = {image, {0.0f, 1000.0f}, 1.0f, engine::Ease::Linear};
  });
  group->MoveAll();
  RunSeconds(0.5);
  const float halfway = RectOf(image)->AnchoredPosition.y;
  EXPECT_NEAR(halfway, 500.0f, 1.0f);
  group->MoveAll();
  // The new move takes its start in its first frame, after the first move's step of that frame.
  const float from = halfway + 1000.0f / 60.0f;
  // In numbers: the second move starts at about 500 + 16.7 = 516.7, has 483.3 left to go, and half
  // of that brings it to about 758.3.
  RunSeconds(0.5);
  EXPECT_NEAR(RectOf(image)->AnchoredPosition.y, from + (1000.0f - from) * 0.5f, 1.0f)
      << "a new second-long move from where the image was";
  RunSeconds(0.5);
  EXPECT_NEAR(RectOf(image)->AnchoredPosition.y, 1000.0f, 1e-3f);
  // The reset goes back to the position the image had at first, y 0, and not to the place from
  // which the second move started.
  group->ResetAll();
  RunSeconds(1.0);
  EXPECT_NEAR(RectOf(image)->AnchoredPosition.y, 0.0f, 1e-3f);
  group->MoveAll();
  RunSeconds(0.2);
  // The image lives on its own object and survives this. Only the mover group is destroyed, in the
  // middle of a move, and it has to stop the moves it started.
  engine.Destroy(group->Object());
  engine.RunFrames(1);
  const float stopped = RectOf(image)->AnchoredPosition.y;
  // Shows that the move was really under way, so that standing still afterwards means something.
  EXPECT_GT(stopped, 0.0f);
  RunSeconds(0.5);
  EXPECT_FLOAT_EQ(RectOf(image)->AnchoredPosition.y, stopped) << "its images' moves went with it";
}

TEST_F(MenuDecorationTest, AFloatingPieceDriftsLeftJumpsBackAndBobs) {
  engine::UiImage* piece = Image("page", {600.0f, 100.0f});
  Add<FloatingParticleLooperLite>("floating", [piece](FloatingParticleLooperLite& f) {
    ParticleLayer layer;
    layer.particle = piece->Object();
    layer.useUI = true;
    // With a fixed phase the bob starts at zero together with the engine's clock, so its height
    // can be computed from the time alone.
    layer.randomPhase = false;
    f.layers.push_back(layer);
  });
  engine::UiRect* rect = RectOf(piece);
  // The expected height: 30 units either side of the resting 100, with a period of 1.5 seconds. A
  // quarter of the way through a period it is at 130.
  const auto bob = [this] {
    return 100.0f + 30.0f * std::sin(kTwoPi * static_cast<float>(engine.Time()) / 1.5f);
  };
  RunSeconds(5.0);
  // The drift plays from the frame after its start: within a frame's 17 units of the half way.
  EXPECT_NEAR(rect->AnchoredPosition.x, 100.0f, 17.0f) << "1000 units in 10 seconds";
  EXPECT_NEAR(rect->AnchoredPosition.y, bob(), 1e-2f);
  float highest = -1e9f;
  float lowest = 1e9f;
  // 4.9 seconds hold more than three periods of the bob, so the extremes 100 + 30 and 100 - 30
  // both occur among the sampled frames.
  for (int frame = 0; frame < Frames(4.9); ++frame) {
    engine.RunFrames(1);
    highest = std::max(highest, rect->AnchoredPosition.y);
    lowest = std::min(lowest, rect->AnchoredPosition.y);
  }
  EXPECT_NEAR(highest, 130.0f, 0.5f);
  EXPECT_NEAR(lowest, 70.0f, 0.5f);
  // After about 9.9 seconds the piece has drifted some 990 units from 600, to about -390. Shortly
  // after ten seconds it is back near 600 and drifting again.
  EXPECT_LT(rect->AnchoredPosition.x, -350.0f) << "near the end of the first drift";
  RunSeconds(0.2);
  EXPECT_GT(rect->AnchoredPosition.x, 550.0f) << "back at the start for the next one";
}

TEST_F(MenuDecorationTest, AWorldPieceBobsOnTheScreensUpAxis) {
  engine::SceneObject* piece = engine.CreateObject("ink");
  piece->GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
  Add<FloatingParticleLooperLite>("floating", [piece](FloatingParticleLooperLite& f) {
    ParticleLayer layer;
    // The layer leaves useUI unset, so the piece is moved by its transform and needs no rect. In
    // the world the bob goes along z, the screen's up axis, and y is depth.
    layer.particle = piece;
    layer.randomPhase = false;
    layer.moveDistance = 2.0f;
    layer.verticalAmplitude = 0.5f;
    f.layers.push_back(layer);
  });
  RunSeconds(0.375);  // a quarter of the bob's period
  const engine::Vector3 at = piece->GetTransform().LocalPosition();
  // At a quarter of the period the sine is about 1, so z should be close to 3.5.
  EXPECT_NEAR(at.z, 3.0f + 0.5f * std::sin(kTwoPi * static_cast<float>(engine.Time()) / 1.5f),
              1e-4f);
  EXPECT_FLOAT_EQ(at.y, 2.0f) << "the depth stays";
  EXPECT_LT(at.x, 1.0f);
}

// Both the floating pieces and the parallax end every tween of the application, completing
// those that can complete, when they become inactive.
TEST_F(MenuDecorationTest, LeavingTheDecorationCompletesEveryFiniteTween) {
  for (int which = 0; which < 2; ++which) {
    engine::UiImage* image = Image("moving");
    // The cast gives both branches of the conditional a common type; the loop needs nothing more
    // than the component's object.
    engine::Component* decoration =
        which == 0 ? static_cast<engine::Component*>(
                         Add<FloatingParticleLooperLite>("floating",
                                                         [image](FloatingParticleLooperLite& f) {
                                                           ParticleLayer layer;
                                                           layer.particle = image->Object();
                                                           layer.useUI = true;
                                                           f.layers.push_back(layer);
                                                         }))
                   : Add<ParallaxUI>("parallax", [image](ParallaxUI& p) {
                       p.layers = {{RectOf(image), 0.1f, {}}};
                     });
    engine.RunFrames(2);
    bool completed = false;
    engine::UiImage* other = Image("other");
    // This tween has nothing to do with the decoration and is due to last five seconds. After one
    // frame it is far from its end, so reaching 400 can only come from being completed early.
    engine.Tweens().AnchorMoveY(RectOf(other), 400.0f, 5.0f)->OnComplete([&completed] {
      completed = true;
    });
    engine.RunFrames(1);
    // No frame runs between this and the checks, so the tweens must be ended during the
    // deactivation itself.
    decoration->Object()->SetActive(false);
    EXPECT_TRUE(completed) << which;
    EXPECT_FLOAT_EQ(RectOf(other)->AnchoredPosition.y, 400.0f) << "jumped to its end";
    // An endless tween has no end to jump to and is simply removed. The empty list also means the
    // second pass starts with no tweens left over from the first.
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0u) << "the endless drift is gone too";
  }
}

TEST_F(MenuDecorationTest, TheLogoIsFullyVisibleFromHalfASecondToOneAndAHalfAndGoneAtTwo) {
  engine::UiImage* image = Image("logo");
  // A tint unlike white, to show that the animation sets the colour itself.
  image->Color = {0.2f, 0.3f, 0.4f, 1.0f};
  auto* logo = Add<LogoAnim>("logoAnim", [image](LogoAnim& l) { l.logoImage = image; });
  engine.RunFrames(1);
  // The expected colour borrows the image's own alpha, so this compares red, green and blue alone;
  // the alpha is checked on the next line.
  EXPECT_EQ(image->Color, engine::Color::White().WithAlpha(0.0f).WithAlpha(image->Color.a));
  EXPECT_LT(image->Color.a, 0.1f);
  RunSeconds(0.5);
  EXPECT_NEAR(image->Color.a, 1.0f, 1e-3f);
  // Together with the first frame, the steps below sample the animation at about 1.47 seconds,
  // still held, at 1.77, in the fade out, and at 2.02, just after its end.
  RunSeconds(0.95);
  EXPECT_NEAR(image->Color.a, 1.0f, 1e-3f) << "held";
  EXPECT_TRUE(logo->Object()->ActiveSelf());
  RunSeconds(0.3);
  EXPECT_GT(image->Color.a, 0.0f);
  EXPECT_LT(image->Color.a, 1.0f) << "fading out";
  RunSeconds(0.25);
  EXPECT_NEAR(image->Color.a, 0.0f, 1e-3f);
  EXPECT_FALSE(logo->Object()->ActiveSelf()) << "hidden at two seconds";
}

TEST_F(MenuDecorationTest, TheParallaxFollowsThePointerByDepth) {
  engine::UiImage* near = Image("near", {10.0f, 20.0f});
  engine::UiImage* far = Image("far", {-30.0f, 0.0f});
  auto* parallax = Add<ParallaxUI>("parallax", [near, far](ParallaxUI& p) {
    // The two layers differ in depth, 0.1 and 0.3, and in resting position, to show that the
    // offset is added to where each layer was placed.
    p.layers = {{RectOf(near), 0.1f, {}}, {RectOf(far), 0.3f, {}}};
  });
  const Vector2 screen = engine.GetInput().ScreenSize();
  // The pointer is measured from the centre of the screen, where the input is 0, to the edges,
  // where it is 1 or -1.
  engine.GetInput().FeedMouseMove(screen * 0.5f);
  RunSeconds(1.0);
  EXPECT_NEAR(RectOf(near)->AnchoredPosition.x, 10.0f, 1e-3f) << "the centre leaves it in place";
  EXPECT_NEAR(RectOf(near)->AnchoredPosition.y, 20.0f, 1e-3f);
  EXPECT_NEAR(parallax->input.x, 0.0f, 1e-6f);
  engine.GetInput().FeedMouseMove(screen);  // the top right corner (origin bottom left)
  // The offset is the input times the depth times 50: 1 x 0.1 x 50 = 5 for the near layer and 1 x
  // 0.3 x 50 = 15 for the far one, which goes from -30 to -15. The second of running lets the
  // layers arrive.
  RunSeconds(1.0);
  EXPECT_NEAR(RectOf(near)->AnchoredPosition.x, 15.0f, 1e-3f) << "5 units right";
  EXPECT_NEAR(RectOf(near)->AnchoredPosition.y, 25.0f, 1e-3f) << "5 units up";
  EXPECT_NEAR(RectOf(far)->AnchoredPosition.x, -15.0f, 1e-3f) << "a deeper layer moves more";
  EXPECT_NEAR(parallax->input.x, 1.0f, 1e-6f);
  EXPECT_NEAR(parallax->input.y, 1.0f, 1e-6f);
}

TEST_F(MenuDecorationTest, TheParallaxTakesAFingerOnATouchScreen) {
  engine::UiImage* layer = Image("layer");
  Add<ParallaxUI>("parallax", [layer](ParallaxUI& p) { p.layers = {{RectOf(layer), 0.1f, {}}}; });
  // The mouse rests at the centre, where it would leave the layer in place, so the movement below
  // must come from the finger.
  engine.GetInput().FeedMouseMove(engine.GetInput().ScreenSize() * 0.5f);
  engine.GetInput().FeedTouchDown(0, {0.0f, 0.0f});
  RunSeconds(1.0);
  EXPECT_NEAR(RectOf(layer)->AnchoredPosition.x, -5.0f, 1e-3f) << "the finger at the bottom left";
  EXPECT_NEAR(RectOf(layer)->AnchoredPosition.y, -5.0f, 1e-3f);
}

TEST_F(MenuDecorationTest, TheParallaxFollowsTheTiltWhereThereIsAGyroscope) {
  engine::UiImage* layer = Image("layer");
  // The device must report a gyroscope before the component starts, because the component switches
  // it on at its start.
  engine.GetInput().SetGyroscope(true);
  auto* parallax = Add<ParallaxUI>("parallax", [layer](ParallaxUI& p) {
    p.layers = {{RectOf(layer), 0.1f, {}}};
    p.useGyro = true;
  });
  engine.RunFrames(1);
  EXPECT_TRUE(engine.GetInput().GyroscopeEnabled()) << "switched on before the first frame";
  // The first two values of the attitude become the input directly. At depth 0.1 that gives 0.2 x
  // 5 = 1 to the right and -0.4 x 5 = -2, which is downwards.
  engine.GetInput().FeedGyroscopeAttitude({0.2f, -0.4f, 0.0f, 0.9f});
  // Were the mouse still followed, this corner would push the layer to 5 and 5.
  engine.GetInput().FeedMouseMove(engine.GetInput().ScreenSize());  // ignored
  RunSeconds(1.0);
  EXPECT_NEAR(parallax->input.x, 0.2f, 1e-6f);
  EXPECT_NEAR(parallax->input.y, -0.4f, 1e-6f);
  EXPECT_NEAR(RectOf(layer)->AnchoredPosition.x, 1.0f, 1e-3f);
  EXPECT_NEAR(RectOf(layer)->AnchoredPosition.y, -2.0f, 1e-3f);
}

}  // namespace
}  // namespace lv::game
