/*
 * Drives sequences through an engine stepped frame by frame and checks where the moved objects
 * are, which callbacks have run and when. A test first builds a timeline from tweens, intervals,
 * callbacks and nested sequences, then runs frames and compares the state with times worked out by
 * hand. The fixture supplies the engine, its tween manager and a call log that callbacks write
 * into. At the fixture's rate 30 frames make half a second.
 */
#include "engine/EngineFixture.h"
#include "engine/render/SpriteDisplay.h"

namespace lv::engine::testing {
namespace {

class SequenceTest : public EngineFixture {
 protected:
  // The engine belongs to the base class, so it already exists when this reference is bound.
  TweenManager& tweens = engine.Tweens();
  std::vector<std::string> calls;

  SceneObject* Box(const std::string& name) { return engine.CreateObject(name); }
  static float X(SceneObject* o) { return o->GetTransform().Position().x; }
  // The linear ease replaces the manager's default curve. A box starting at x = 0 then has an x
  // equal to the elapsed share of the duration, which lets the tests state positions as plain
  // fractions.
  TweenPtr Linear(SceneObject* o, float duration) {
    TweenPtr t = tweens.MoveX(o, 1.0f, duration);
    t->SetEase(Ease::Linear);
    return t;
  }
};

TEST_F(SequenceTest, TheTimelinePlacesEachKindOfItem) {
  SceneObject* a = Box("a");
  SceneObject* b = Box("b");
  SceneObject* c = Box("c");
  SceneObject* d = Box("d");
  SceneObject* e = Box("e");
  SequencePtr seq = tweens.CreateSequence();
  seq->Append(Linear(a, 1.0f));                                   // [0, 1]
  seq->Join(Linear(b, 0.5f));                                     // [0, 0.5]
  seq->AppendInterval(0.5f);                                      // end 1.5
  seq->AppendCallback([this] { calls.push_back("pause end"); });  // at 1.5
  // The delay is set before the append, so it counts towards the timeline: 1.5 + 0.5 + 1 = 3, the
  // duration expected below.
  TweenPtr delayed = Linear(c, 1.0f);
  delayed->SetDelay(0.5f);
  seq->Append(delayed);                                     // gap, then [2, 3]
  // An insert names an absolute time and leaves the end at 3. The join after it lines up with the
  // inserted item's start at 0.25, not with the last appended tween, while the next append still
  // goes to the end.
  seq->Insert(0.25f, Linear(d, 0.5f));                      // [0.25, 0.75]
  seq->Join(Linear(e, 0.25f));                              // [0.25, 0.5]
  seq->AppendCallback([this] { calls.push_back("end"); });  // at 3
  int done = 0;
  seq->OnComplete([&] { ++done; });
  EXPECT_FLOAT_EQ(seq->Duration(), 3.0f);

  // Expected x of each box at a time, and how many callbacks have run by then. At 0.5 s, d is (0.5
  // - 0.25) / 0.5 = 0.5 of its way and e, half as long, has just arrived.
  struct Row {
    double time;
    float a, b, c, d, e;
    std::size_t calls;
  };
  const Row rows[] = {
      {0.25, 0.25f, 0.5f, 0.0f, 0.0f, 0.0f, 0}, {0.5, 0.5f, 1.0f, 0.0f, 0.5f, 1.0f, 0},
      {1.0, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0},   {1.5, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1},
      {1.75, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1},  {2.5, 1.0f, 1.0f, 0.5f, 1.0f, 1.0f, 1},
      {3.0, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 2},
  };
  int frame = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.time);
    // The row times count from the start but frames are run by number, so just the difference is
    // run. The rows must therefore stay in ascending order.
    engine.RunFrames(Frames(r.time) - frame);
    frame = Frames(r.time);
    EXPECT_NEAR(X(a), r.a, 1e-5f);
    EXPECT_NEAR(X(b), r.b, 1e-5f);
    EXPECT_NEAR(X(c), r.c, 1e-5f);
    EXPECT_NEAR(X(d), r.d, 1e-5f);
    EXPECT_NEAR(X(e), r.e, 1e-5f);
    EXPECT_EQ(calls.size(), r.calls);
  }
  EXPECT_EQ(done, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"pause end", "end"}));
}

TEST_F(SequenceTest, ASequenceRunsLinearlyWhateverItsEase) {
  SceneObject* a = Box("a");
  SequencePtr seq = tweens.CreateSequence();
  seq->Append(Linear(a, 1.0f));
  seq->SetEase(Ease::InCubic);
  engine.RunFrames(30);
  // InCubic would give 0.5 cubed, 0.125, at half time. The value 0.5 shows that the ease set on
  // the sequence does not bend its timeline.
  EXPECT_NEAR(X(a), 0.5f, 1e-5f);
}

TEST_F(SequenceTest, KillLeavesLaterCallbacksUnrunAndCompleteSkipsThem) {
  for (const bool complete : {false, true}) {
    SCOPED_TRACE(complete ? "complete" : "kill");
    calls.clear();
    // A new box for each pass, so the second starts from x = 0 and not where the first one
    // stopped.
    SceneObject* a = Box("a");
    int done = 0;
    SequencePtr seq = tweens.CreateSequence();
    seq->AppendCallback([this] { calls.push_back("start"); });
    seq->Append(Linear(a, 1.0f));
    seq->AppendCallback([this] { calls.push_back("middle"); });
    seq->Append(tweens.MoveZ(a, 2.0f, 1.0f));
    seq->OnComplete([&] { ++done; });
    // Half a second stops the sequence in the middle of its first move, after "start" and before
    // "middle" at 1 s.
    engine.RunFrames(30);
    if (complete) {
      seq->Complete();
    } else {
      seq->Kill();
    }
    // Two more seconds are as long as the whole sequence, so one that was still running would
    // reach "middle" and show up in the log.
    engine.RunFrames(120);
    EXPECT_EQ(calls, (std::vector<std::string>{"start"}));
    EXPECT_EQ(done, complete ? 1 : 0);
    EXPECT_NEAR(X(a), complete ? 1.0f : 0.5f, 1e-5f);
    EXPECT_NEAR(a->GetTransform().Position().z, complete ? 2.0f : 0.0f, 1e-5f);
  }
}

TEST_F(SequenceTest, CallbacksRunInOrderWhenOneFrameJumpsPastSeveral) {
  // A separate engine with frames of half a second, because at the fixture's rate no single frame
  // would span two of these callbacks.
  platform::HeadlessBackend slow(0.5);
  Engine e(slow);
  std::vector<std::string> order;
  SequencePtr seq = e.Tweens().CreateSequence();
  // Inserted out of time order on purpose. The first frame covers 0 to 0.5 s and must run 0.1
  // before 0.3, and the second reaches 1 s and runs 0.6.
  seq->InsertCallback(0.3f, [&] { order.push_back("0.3"); });
  seq->InsertCallback(0.1f, [&] { order.push_back("0.1"); });
  seq->InsertCallback(0.6f, [&] { order.push_back("0.6"); });
  e.Step();
  EXPECT_EQ(order, (std::vector<std::string>{"0.1", "0.3"}));
  e.Step();
  EXPECT_EQ(order.size(), 3u);
}

TEST_F(SequenceTest, AFinishedItemNoLongerOverridesTweensStartedLater) {
  // A block moved by a sequence, then by a tween of its own started from a callback.
  SceneObject* block = Box("block");
  SequencePtr seq = tweens.CreateSequence();
  seq->Append(Linear(block, 0.5f));
  seq->AppendCallback([&] { tweens.MoveX(block, -1.0f, 0.5f)->SetEase(Ease::Linear); });
  // The interval keeps the sequence running to 2.5 s. At 1 s, when the block's own tween ends, the
  // sequence is still active, and its finished item would pull x back to 1 if it kept writing.
  seq->AppendInterval(2.0f);
  RunSeconds(1.0);
  EXPECT_NEAR(X(block), -1.0f, 1e-5f);
}

// The observation intro: blocks, three staggered panels held up for a second, an effect that
// fades in and zooms out, and the block exit started from a callback.
TEST_F(SequenceTest, NestedSequencesKeepTheIntroTimingsToTheFrame) {
  SceneObject* left = Box("left");
  SceneObject* panels[3] = {Box("p0"), Box("p1"), Box("p2")};
  SceneObject* fx = Box("fx");
  auto* fxDisplay = fx->AddComponent<SpriteDisplay>();
  fxDisplay->SetAlpha(0.0f);
  // The value -1 means that the callback has not run, so one that never fires fails its time
  // check.
  double exitAt = -1.0;
  double dropAt = -1.0;
  double fxHiddenAt = -1.0;
  double doneAt = -1.0;

  SequencePtr blocks = tweens.CreateSequence();
  blocks->Append(tweens.Move(left, {0, 0, 1}, 0.5f));
  // The panels rise during [0, 0.4], [0.5, 0.9] and [1.0, 1.4]. The hold of one second then puts
  // the drop callback at 2.4.
  SequencePtr rise = tweens.CreateSequence();
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      rise->AppendInterval(0.1f);
    }
    TweenPtr up = tweens.MoveZ(panels[i], 5.0f, 0.4f);
    up->SetEase(Ease::OutCubic);
    rise->Append(up);
  }
  rise->AppendInterval(1.0f);
  rise->AppendCallback([&] { dropAt = engine.Time(); });
  // The effect lasts 0.3 + 0.2 + 0.7 = 1.2 s, with the zoom and the fade out side by side.
  // Inserted at 0.2, it hides its object at 1.4.
  SequencePtr effect = tweens.CreateSequence();
  effect->Append(tweens.Fade(fxDisplay, 1.0f, 0.3f));
  effect->AppendInterval(0.2f);
  effect->Append(tweens.Scale(fx, 1.2f, 0.7f));
  effect->Join(tweens.Fade(fxDisplay, 0.0f, 0.7f));
  effect->AppendCallback([&] {
    fx->SetActive(false);
    fxHiddenAt = engine.Time();
  });
  SequencePtr exit = tweens.CreateSequence();
  exit->AppendInterval(0.3f);
  exit->AppendCallback([&] { exitAt = engine.Time(); });
  SequencePtr master = tweens.CreateSequence();
  // The join starts the panels together with the blocks at 0. The exit callback falls at 0.5 + 0.3
  // = 0.8, and the longest child, the panels with 2.4 s, sets the length of the master.
  master->Append(blocks).Join(rise).Insert(0.2f, effect).Insert(0.5f, exit);
  master->OnComplete([&] { doneAt = engine.Time(); });
  EXPECT_FLOAT_EQ(master->Duration(), 2.4f);

  // The first panel has just arrived and the second is still in its gap of 0.1 s. By 0.5 s the
  // effect's fade in, started at 0.2, is also complete.
  RunSeconds(0.4);
  EXPECT_FLOAT_EQ(panels[0]->GetTransform().Position().z, 5.0f);
  EXPECT_FLOAT_EQ(panels[1]->GetTransform().Position().z, 0.0f);
  RunSeconds(0.1);
  EXPECT_FLOAT_EQ(fxDisplay->Color.a, 1.0f);
  RunSeconds(2.0);
  EXPECT_NEAR(exitAt, 0.8, 1e-9);
  EXPECT_NEAR(fxHiddenAt, 1.4, 1e-9);
  EXPECT_NEAR(dropAt, 2.4, 1e-9);
  EXPECT_NEAR(doneAt, 2.4, 1e-9);
  EXPECT_FLOAT_EQ(panels[2]->GetTransform().Position().z, 5.0f);
}

TEST_F(SequenceTest, ARestartingSequenceReplaysItsItemsAndCallbacks) {
  SceneObject* a = Box("a");
  int passes = 0;
  SequencePtr seq = tweens.CreateSequence();
  seq->Append(Linear(a, 0.5f));
  seq->AppendCallback([&] { ++passes; });
  seq->SetLoops(-1, LoopMode::Restart);
  // Two full passes of 0.5 s and half of a third: two callbacks, and a box that went back to 0 and
  // is half way again.
  RunSeconds(1.25);
  EXPECT_EQ(passes, 2);
  EXPECT_NEAR(X(a), 0.5f, 1e-5f);
}

}  // namespace
}  // namespace lv::engine::testing

namespace lv::engine::testing {
namespace {

TEST_F(SequenceTest, AnItemHeldAfterItsSequenceIsGoneEndsWithIt) {
  SceneObject* a = Box("a");
  // This pointer outlives the inner block, while the test's pointer to the sequence does not. The
  // item must then report itself as ended and as free of any sequence.
  TweenPtr held = Linear(a, 0.5f);
  {
    SequencePtr seq = tweens.CreateSequence();
    seq->Append(held);
    RunSeconds(0.25);
    EXPECT_TRUE(held->IsActive());
    seq->Kill();
  }
  engine.Step();  // the killed sequence is dropped
  EXPECT_FALSE(held->IsActive());
  EXPECT_FALSE(held->IsInSequence());
}

}  // namespace
}  // namespace lv::engine::testing
