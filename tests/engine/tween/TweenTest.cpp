/*
 * Runs single tweens on an engine with a fixed frame time and checks values, completion callbacks
 * and end states at chosen frames. The tests cover timing, delays, loops, eases, the ways to end a
 * tween, links to objects and the helpers for transforms, sprites, labels and UI parts. Each one
 * sets a tween up through the manager, lets frames pass and compares the result with the ease
 * formula worked out by hand. A frame lasts 1/60 s, so 30 frames are half a second. Several tests
 * run on well past the expected end, to show that nothing more happens.
 */
#include "engine/EngineFixture.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace lv::engine::testing {
namespace {

class TweenTest : public EngineFixture {
 protected:
  TweenManager& tweens = engine.Tweens();
  // The object that most of these tests move; where a table of cases reuses it, its position is
  // reset for each case.
  SceneObject* box = engine.CreateObject("box");

  float Z() const { return box->GetTransform().Position().z; }
};

TEST_F(TweenTest, ATweenEndsOnTheFrameItsDurationIsReachedAndUsesTheDefaultEase) {
  int completions = 0;
  TweenPtr t = tweens.MoveZ(box, 1.0f, 0.5f);
  t->OnComplete([&] { ++completions; });
  EXPECT_EQ(t->GetEase(), Ease::OutQuad);

  engine.RunFrames(15);  // t = 0.25 s of 0.5: OutQuad(0.5)
  EXPECT_NEAR(Z(), 0.75f, 1e-5f);
  // After 29 frames the value is 1 - (1/30)^2, about 0.9989: close to the end but not on it, and
  // the tween is still active.
  engine.RunFrames(14);
  EXPECT_LT(Z(), 1.0f);
  EXPECT_TRUE(t->IsActive());
  engine.Step();  // the 30th frame: 0.5 s
  EXPECT_FLOAT_EQ(Z(), 1.0f);
  EXPECT_TRUE(t->IsCompleted());
  EXPECT_EQ(completions, 1);
  // Further frames must not call the completion again.
  engine.RunFrames(5);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ATweenMadeInsideAFrameCountsItsTimeFromThatFrame) {
  // Creates its tween from within a frame, just once because of the null check, and notes the
  // engine time at the start and at the end. If the creating frame were counted as well, the tween
  // would end after 29 frames instead of 30.
  struct Starter : Component {
    SceneObject* target = nullptr;
    TweenPtr tween;
    double startedAt = 0.0;
    double endedAt = 0.0;
    void OnFrame() override {
      if (!tween) {
        startedAt = GetEngine().Time();
        tween = Tweens().MoveX(target, 5.0f, 0.5f);
        tween->OnComplete([this] { endedAt = GetEngine().Time(); });
      }
    }
  };
  auto* starter = engine.CreateObject("starter")->AddComponent<Starter>();
  // Must be set before the first frame, since the component hands it to the tween there.
  starter->target = box;
  engine.RunFrames(40);
  EXPECT_NEAR(starter->endedAt - starter->startedAt, 0.5, 1e-9);
}

TEST_F(TweenTest, ADelayHoldsTheStartAndTheStartValueIsTakenWhenItBegins) {
  TweenPtr t = tweens.MoveZ(box, 1.0f, 0.5f);
  t->SetEase(Ease::Linear).SetDelay(0.25f);
  // The delay of 0.25 s takes 15 frames, so after 10 the tween has not read its start value yet.
  engine.RunFrames(10);
  box->GetTransform().SetPosition({0, 0, -1.0f});  // moved during the delay
  engine.RunFrames(5);                             // the delay ends
  EXPECT_FLOAT_EQ(Z(), -1.0f);
  // Half way from -1 to 1 is 0. A start value taken at creation would have been 0 and given 0.5
  // here.
  engine.RunFrames(15);  // half way
  EXPECT_NEAR(Z(), 0.0f, 1e-5f);
}

TEST_F(TweenTest, KillStopsWhereItIsAndCompleteJumpsToTheEnd) {
  // One way to end a tween and what must follow. The function receives both the manager and the
  // tween, so ends asked of either fit into the same table.
  struct Case {
    const char* name;
    std::function<void(TweenManager&, Tween&)> end;
    float expectedZ;  // start 0, end 1, stopped at a quarter of the time (linear)
    int expectedCompletions;
  };
  const Case cases[] = {
      {"kill", [](TweenManager&, Tween& t) { t.Kill(); }, 0.25f, 0},
      {"complete", [](TweenManager&, Tween& t) { t.Complete(); }, 1.0f, 1},
      {"kill all", [](TweenManager& m, Tween&) { m.KillAll(false); }, 0.25f, 0},
      {"kill all completing", [](TweenManager& m, Tween&) { m.KillAll(true); }, 1.0f, 1},
      {"kill by target", [](TweenManager& m, Tween& t) { m.KillTweensOf(t.Target()); }, 0.25f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The box is shared by the cases, and each counts on a start at 0.
    box->GetTransform().SetPosition({});
    int completions = 0;
    TweenPtr t = tweens.MoveZ(box, 1.0f, 1.0f);
    t->SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    engine.RunFrames(15);
    c.end(tweens, *t);
    // The tween has 45 frames left at this point. Running 60 would carry it to 1 if it had not
    // really been stopped.
    engine.RunFrames(60);
    EXPECT_NEAR(Z(), c.expectedZ, 1e-5f);
    EXPECT_EQ(completions, c.expectedCompletions);
    EXPECT_FALSE(t->IsActive());
  }
}

TEST_F(TweenTest, KillingAllCompletingOnlyRemovesEndlessLoops) {
  int finiteDone = 0;
  int endlessDone = 0;
  SceneObject* other = engine.CreateObject("other");
  TweenPtr finite = tweens.MoveZ(box, 1.0f, 1.0f);
  finite->SetEase(Ease::Linear).OnComplete([&] { ++finiteDone; });
  // An endless tween has no end to jump to, so completing all of them just stops it at its present
  // value, here half way, without calling its completion.
  TweenPtr endless = tweens.MoveX(other, 1.0f, 1.0f);
  endless->SetEase(Ease::Linear).SetLoops(-1, LoopMode::BackAndForth).OnComplete([&] {
    ++endlessDone;
  });
  engine.RunFrames(30);
  tweens.KillAll(true);
  EXPECT_FLOAT_EQ(Z(), 1.0f);
  EXPECT_NEAR(other->GetTransform().Position().x, 0.5f, 1e-5f);
  EXPECT_EQ(finiteDone, 1);
  EXPECT_EQ(endlessDone, 0);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
  // Completing an endless tween by hand is refused the same way.
  TweenPtr again = tweens.MoveX(other, 2.0f, 1.0f);
  again->SetLoops(-1).OnComplete([&] { ++endlessDone; });
  again->Complete();
  EXPECT_TRUE(again->IsKilled());
  EXPECT_EQ(endlessDone, 0);
}

TEST_F(TweenTest, LoopsPlayBackAndForthOrRestart) {
  // At 1.25 s both tweens are a quarter into their second play. The one going back is at f(0.75) =
  // 0.9375, the restarted one at f(0.25) = 0.4375. At 2.25 s both play forwards again and agree.
  struct Sample {
    double time;
    float backAndForth;  // OutQuad out, the same in reverse on the way back
    float restart;
  };
  // OutQuad: f(0.25) = 0.4375, f(0.5) = 0.75, f(0.75) = 0.9375.
  const Sample samples[] = {
      {0.25, 0.4375f, 0.4375f}, {0.5, 0.75f, 0.75f},      {1.25, 0.9375f, 0.4375f},
      {1.5, 0.75f, 0.75f},      {1.75, 0.4375f, 0.9375f}, {2.25, 0.4375f, 0.4375f},
  };
  SceneObject* restartBox = engine.CreateObject("restart");
  tweens.MoveZ(box, 1.0f, 1.0f)->SetLoops(-1, LoopMode::BackAndForth);
  tweens.MoveZ(restartBox, 1.0f, 1.0f)->SetLoops(-1, LoopMode::Restart);
  int frame = 0;
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.time);
    engine.RunFrames(Frames(s.time) - frame);
    frame = Frames(s.time);
    EXPECT_NEAR(Z(), s.backAndForth, 1e-5f);
    EXPECT_NEAR(restartBox->GetTransform().Position().z, s.restart, 1e-5f);
  }
}

TEST_F(TweenTest, AFiniteNumberOfLoopsCompletesAfterAllOfThem) {
  int done = 0;
  TweenPtr t = tweens.MoveZ(box, 1.0f, 0.5f);
  t->SetLoops(3, LoopMode::BackAndForth).OnComplete([&] { ++done; });
  // Three plays of 0.5 s take 90 frames, so one frame earlier the completion must not have run,
  // although two plays are over.
  engine.RunFrames(89);
  EXPECT_EQ(done, 0);
  engine.Step();
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(Z(), 1.0f) << "three plays: out, back, out";
}

TEST_F(TweenTest, ALinkedTweenIsKilledNotCompletedWhenItsObjectIsDestroyed) {
  float value = 0.0f;
  int done = 0;
  // A tween made from a getter and a setter knows no object, so it has to be linked by hand to end
  // with the box. The move below needs no such call.
  auto t = tweens.To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f);
  t->LinkTo(box).OnComplete([&] { ++done; });
  TweenPtr helper = tweens.MoveZ(box, 3.0f, 1.0f);
  engine.RunFrames(30);
  engine.Destroy(box);
  engine.Step();  // destroyed at the end of this frame
  // The value is kept after the frame that destroys the box. Sixty more frames would carry the
  // tween to 10 if it still ran.
  const float atDestroy = value;
  EXPECT_LT(atDestroy, 10.0f);
  engine.RunFrames(60);
  EXPECT_FLOAT_EQ(value, atDestroy);
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(t->IsKilled());
  EXPECT_TRUE(helper->IsKilled()) << "helpers are linked to what they move";
}

TEST_F(TweenTest, KillTweensOfMatchesOnlyThatTarget) {
  SceneObject* other = engine.CreateObject("other");
  tweens.MoveZ(box, 1.0f, 1.0f);
  tweens.Scale(box, 2.0f, 1.0f);
  TweenPtr kept = tweens.MoveZ(other, 1.0f, 1.0f);
  // The move and the scale have the same target, so both go, and the returned number says how many
  // were killed.
  EXPECT_EQ(tweens.KillTweensOf(box), 2);
  EXPECT_TRUE(kept->IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 1u);
}

TEST_F(TweenTest, LateTweensUpdateAfterTheLateUpdates) {
  // Records both positions in the late update of each frame, which falls between the updates of
  // normal and of late tweens.
  struct Watcher : Component {
    SceneObject* normal = nullptr;
    SceneObject* late = nullptr;
    std::vector<std::pair<float, float>> seen;
    void OnLateFrame() override {
      seen.emplace_back(normal->GetTransform().Position().x, late->GetTransform().Position().x);
    }
  };
  SceneObject* lateBox = engine.CreateObject("late");
  auto* watcher = engine.CreateObject("watcher")->AddComponent<Watcher>();
  watcher->normal = box;
  watcher->late = lateBox;
  tweens.MoveX(box, 1.0f, 1.0f)->SetEase(Ease::Linear);
  tweens.MoveX(lateBox, 1.0f, 1.0f)->SetEase(Ease::Linear).SetLate();
  engine.RunFrames(2);
  ASSERT_EQ(watcher->seen.size(), 2u);
  // In the second frame the normal tween has already moved twice, 2/60, and the late one just
  // once, 1/60. After the frame the late one has caught up.
  EXPECT_NEAR(watcher->seen[1].first, 2.0f / 60.0f, 1e-5f);
  EXPECT_NEAR(watcher->seen[1].second, 1.0f / 60.0f, 1e-5f);
  EXPECT_NEAR(lateBox->GetTransform().Position().x, 2.0f / 60.0f, 1e-5f);
}

TEST_F(TweenTest, AOneAxisTweenLeavesTheOtherAxesToOthers) {
  tweens.MoveX(box, 1.0f, 1.0f);
  engine.RunFrames(30);
  Vector3 p = box->GetTransform().Position();
  // Changes y and z in the middle of the move and keeps x. A tween that wrote the whole position
  // would put them back to their old values.
  box->GetTransform().SetPosition({p.x, 4.0f, 7.0f});
  engine.RunFrames(30);
  EXPECT_EQ(box->GetTransform().Position(), (Vector3{1.0f, 4.0f, 7.0f}));
}

TEST_F(TweenTest, RotationTakesTheShortestWay) {
  // From 10 to 350 degrees is 340 one way and 20 the other. The short way passes 0 at half time.
  box->GetTransform().SetEulerAngles({0, 0, 10});
  tweens.Rotate(box, {0, 0, 350}, 1.0f)->SetEase(Ease::Linear);
  engine.RunFrames(30);
  EXPECT_NEAR(box->GetTransform().EulerAngles().z, 0.0f, 1e-3f);  // through 0, not 180
  engine.RunFrames(30);
  EXPECT_NEAR(box->GetTransform().EulerAngles().z, 350.0f, 1e-3f);
}

TEST_F(TweenTest, HelpersReachTheirEndValues) {
  auto* display = box->AddComponent<SpriteDisplay>();
  SceneObject* ui = engine.CreateObject("ui");
  auto* rect = ui->AddComponent<UiRect>();
  auto* image = ui->AddComponent<UiImage>();
  auto* label = engine.CreateObject("label")->AddComponent<TextLabel>();
  // All of these run at once and for the same time, several of them on the same object or
  // component. Each must reach its own value without undoing another's: ScaleX, for instance,
  // leaves y and z at 1.
  tweens.Fade(display, 0.2f, 0.5f);
  tweens.Fade(image, 0.0f, 0.5f);
  tweens.Fade(label, 0.5f, 0.5f);
  tweens.Fill(image, 0.3f, 0.5f);
  tweens.AnchorMove(rect, {10.0f, -20.0f}, 0.5f);
  tweens.ScaleX(box, 0.36f, 0.5f);
  tweens.LocalMoveY(box, 2.0f, 0.5f);
  RunSeconds(0.5);
  EXPECT_FLOAT_EQ(display->Color.a, 0.2f);
  EXPECT_FLOAT_EQ(image->Color.a, 0.0f);
  EXPECT_FLOAT_EQ(label->Color.a, 0.5f);
  EXPECT_FLOAT_EQ(image->FillAmount, 0.3f);
  EXPECT_EQ(rect->AnchoredPosition, (Vector2{10.0f, -20.0f}));
  EXPECT_EQ(box->GetTransform().LocalScale(), (Vector3{0.36f, 1.0f, 1.0f}));
  EXPECT_FLOAT_EQ(box->GetTransform().LocalPosition().y, 2.0f);
}

TEST_F(TweenTest, OutBackOvershootsPastItsEndOnTheWay) {
  tweens.Scale(box, 1.0f, 0.5f)->SetEase(Ease::OutBack, 5.0f);
  // Set after the tween is made but before its first frame, and still taken as the start value.
  box->GetTransform().SetLocalScale({0.9f, 0.9f, 0.9f});
  // OutBack is 1 + (s + 1)(t - 1)^3 + s(t - 1)^2, here 1 - 0.75 + 1.25 = 1.5. The scale is then
  // 0.9 + 0.1 x 1.5 = 1.05, beyond the end value of 1.
  engine.RunFrames(15);  // OutBack(0.5, s = 5) = 1.5
  EXPECT_NEAR(box->GetTransform().LocalScale().x, 0.9f + 0.1f * 1.5f, 1e-5f);
}

}  // namespace
}  // namespace lv::engine::testing

namespace lv::engine::testing {
namespace {

TEST_F(TweenTest, AFromValueIsAppliedAtOnceAndAnEndlessFadePulses) {
  auto* image = engine.CreateObject("logo")->AddComponent<UiImage>();
  image->SetAlpha(0.3f);
  auto pulse = tweens.Fade(image, 0.0f, 1.5f);
  // The given start replaces the alpha of 0.3 set above, and the image shows it before any frame
  // has run.
  pulse->From(0.8f).SetEase(Ease::InOutSine).SetLoops(-1, LoopMode::BackAndForth);
  EXPECT_FLOAT_EQ(image->Color.a, 0.8f);
  RunSeconds(1.5);
  EXPECT_NEAR(image->Color.a, 0.0f, 1e-5f);
  // The way back ends at the given 0.8 and not at the image's earlier alpha.
  RunSeconds(1.5);
  EXPECT_NEAR(image->Color.a, 0.8f, 1e-5f);
  RunSeconds(0.75);
  EXPECT_NEAR(image->Color.a, 0.4f, 1e-5f);  // InOutSine is half way at half the time
}

}  // namespace
}  // namespace lv::engine::testing

namespace lv::engine::testing {
namespace {

// A logo fades in for 0.5 s, holds 1 s, fades out for 0.5 s: tweens started from completion
// callbacks lose no time, so it is gone exactly at 2 s.
TEST_F(TweenTest, TweensChainedFromCompletionCallbacksKeepExactTime) {
  auto* logo = engine.CreateObject("logo")->AddComponent<UiImage>();
  logo->Color = Color::White().WithAlpha(0.0f);
  double goneAt = -1.0;
  tweens.Fade(logo, 1.0f, 0.5f)->OnComplete([&] {
    // Created at 0.5 s, this fade waits until 1.5 and ends at 2. A frame lost at the handover
    // would shift the recorded time by 1/60 s, far more than the tolerance.
    tweens.Fade(logo, 0.0f, 0.5f)->SetDelay(1.0f).OnComplete([&] {
      logo->Object()->SetActive(false);
      goneAt = engine.Time();
    });
  });
  // One second falls within the hold, with the first fade over and the second still in its delay.
  RunSeconds(1.0);
  EXPECT_FLOAT_EQ(logo->Color.a, 1.0f);
  RunSeconds(1.5);
  EXPECT_NEAR(goneAt, 2.0, 1e-9);
  EXPECT_FALSE(logo->Object()->ActiveSelf());
}

}  // namespace
}  // namespace lv::engine::testing

namespace lv::engine::testing {
namespace {

// Durations are floats, and 4.3 s is held a little above the 4.3 s that 258 frames add up to;
// long tweens, delays and sequences still end on the frame of their written length.
TEST_F(TweenTest, LongTweensDelaysAndSequencesEndOnTheFrameOfTheirLength) {
  // The end is a double holding the written length, from which the expected frame is computed. The
  // sequence cases add up to it: 0.2 + 2.2 + 0.7 = 3.1 and 0.2 + 4.8 + 0.7 = 5.7. The delayed one
  // is 4.05 + 0.5 = 4.55.
  struct Case {
    const char* name;
    float duration, delay;
    bool sequence;  // 0.2 s, a pause of `duration`, 0.7 s
    double endsAt;
  };
  const Case cases[] = {
      {"4.3 s", 4.3f, 0.0f, false, 4.3},
      {"6.8 s", 6.8f, 0.0f, false, 6.8},
      {"9.85 s", 9.85f, 0.0f, false, 9.85},
      {"a delay of 4.05 s", 0.5f, 4.05f, false, 4.55},
      {"a sequence of 3.1 s", 2.2f, 0.0f, true, 3.1},
      {"a sequence of 5.7 s", 4.8f, 0.0f, true, 5.7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new clock and engine for each case, so the frame index counts the frames of that case
    // alone.
    platform::HeadlessBackend clock{1.0 / 60.0};
    Engine e{clock};
    float value = 0.0f;
    // The tweens work on a plain float, as the test is about when they end and not about what they
    // move.
    auto tween = [&](float d) {
      return e.Tweens().To([&] { return value; }, [&](float v) { value = v; }, 1.0f, d);
    };
    TweenPtr t;
    if (c.sequence) {
      SequencePtr s = e.Tweens().CreateSequence();
      s->Append(tween(0.2f)).AppendInterval(c.duration).Append(tween(0.7f));
      // Both kinds end up in one pointer, so the completion below is attached in the same way.
      t = s;
    } else {
      t = tween(c.duration);
      t->SetDelay(c.delay);
    }
    std::uint64_t endedIn = 0;
    t->OnComplete([&] { endedIn = e.FrameIndex(); });
    // The two extra frames let a tween that ends late still record its frame, so a failure shows
    // how late it was instead of the initial 0.
    e.RunFrames(Frames(c.endsAt) + 2);
    EXPECT_EQ(endedIn, static_cast<std::uint64_t>(Frames(c.endsAt)));
  }
}

}  // namespace
}  // namespace lv::engine::testing
