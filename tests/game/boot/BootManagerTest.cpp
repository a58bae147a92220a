#include "game/boot/BootManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "data/DataManager.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiImage.h"
#include "game/AtlasManager.h"
#include "game/boot/ShellFixture.h"
#include "game/menu/DecorationFramePace.h"
#include "game/menu/LogoAnim.h"
#include "game/presentation/PlotManager.h"

namespace lv::game::testing {
namespace {

TEST_F(ShellTest, StartUpShowsTheMenuAndPlaysIntroBgmOneFrameLater) {
  EXPECT_EQ(engine.Scenes().CurrentSceneName(), "Boot");
  ASSERT_NE(BootManager::Instance(), nullptr);
  ASSERT_NE(flow::GameManager::Instance(), nullptr) << "the controller exists from the start";
  // The first frame brings the menu and the second the music, so the request is expected in frame
  // 2 and must still be absent here.
  Frames(1);
  EXPECT_EQ(engine.Scenes().CurrentSceneName(), Game::kMenuScene);
  EXPECT_NE(Start(), nullptr);
  EXPECT_TRUE(music.empty());
  Frames(1);
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0].Frame, 2u);
  EXPECT_EQ(music[0].Text, "IntroBgm");
  // The managers came through the scene change.
  EXPECT_NE(AudioManager::Instance(), nullptr);
  EXPECT_NE(flow::GameManager::Instance(), nullptr);
  EXPECT_NE(engine.Find("BootManager"), nullptr);
}

TEST_F(ShellTest, TheStartButtonsTimelineLeadsToTheFirstLoop) {
  Seconds(1.0);
  ClickStart();
  ASSERT_EQ(sfx.size(), 1u);
  // The click's frame is the zero point for the times below. It is read from the noted effect
  // because ClickStart itself runs two frames, one for the press and one for the release.
  const std::uint64_t click = sfx[0].Frame;
  EXPECT_EQ(sfx[0].Text, "StartGame");
  ASSERT_EQ(music.size(), 2u);
  EXPECT_EQ(music[1].Frame, click) << "the fade starts with the click";
  EXPECT_EQ(music[1].Text, "DailyBgm");
  const auto* title = engine.Find("Title")->GetComponent<engine::UiRect>();
  const float titleStart = title->AnchoredPosition.y;
  Frames(1);
  EXPECT_GT(title->AnchoredPosition.y, titleStart) << "the menu images move at once";

  Seconds(2.0);
  const auto loadStart = LogFrames("开始加载场景: GameScene");
  ASSERT_EQ(loadStart.size(), 1u);
  // At 60 frames per second 0.7 seconds are 42 frames.
  EXPECT_EQ(loadStart[0], click + 42) << "0.7 seconds after the click";
  const auto progress = LogFrames("加载进度: ");
  ASSERT_FALSE(progress.empty());
  // The lines must come in consecutive frames: if loading starts in frame 100, they are expected
  // in 100, 101, 102 and so on. The done message follows one frame after the last of them, and the
  // first loop one frame after that.
  for (std::size_t i = 0; i < progress.size(); ++i) {
    EXPECT_EQ(progress[i], loadStart[0] + i) << "one progress line per frame";
  }
  EXPECT_EQ(LogLines("加载进度: ").front(), "加载进度: 0");
  const auto done = LogFrames("场景加载完成");
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0], progress.back() + 1);
  const auto firstLoop = LogFrames("当前章节：");
  ASSERT_EQ(firstLoop.size(), 1u);
  EXPECT_EQ(firstLoop[0], done[0] + 1) << "the first loop one frame after the load";
  EXPECT_EQ(engine.Scenes().CurrentSceneName(), Game::kGameScene);
}

TEST_F(ShellTest, FurtherTapsOnTheStartButtonAreIgnored) {
  Seconds(1.0);
  ClickStart();
  ClickStart();
  // Calls the handler directly as well, so the guard has to sit in the handler and cannot rely on
  // the button no longer taking clicks.
  Start()->OnStartButtonClicked();
  Seconds(2.0);
  EXPECT_EQ(
      std::count_if(sfx.begin(), sfx.end(), [](const Noted& n) { return n.Text == "StartGame"; }),
      1);
  EXPECT_EQ(LogFrames("开始加载场景: ").size(), 1u);
  EXPECT_EQ(LogFrames("当前章节：").size(), 1u);
}

TEST_F(ShellTest, ReturningToTheMenuKillsEveryTweenUncompletedAndKeepsTheMusic) {
  Seconds(1.0);
  EnterGame();
  bool completed = false;
  engine::SceneObject* piece = engine.CreateObject("piece");
  // Five seconds long, so after the single frame below it is still under way and cannot have
  // completed by itself.
  const auto tween = engine.Tweens().MoveZ(piece, 3.0f, 5.0f);
  tween->OnComplete([&completed] { completed = true; });
  Frames(1);
  const auto musicBefore = music.size();
  engine::AudioPlayer* bgm = AudioManager::Instance()->bgmSource();
  ASSERT_TRUE(bgm->IsPlaying());
  const auto clip = bgm->Clip();

  BootManager::Instance()->ReturnToMenu();
  // Checked before another frame runs: the tweens are gone within the call, while the menu comes
  // only later. The active count of zero covers the game scene's own tweens too.
  EXPECT_TRUE(tween->IsKilled());
  EXPECT_FALSE(completed);
  EXPECT_EQ(engine.Tweens().ActiveCount(), 0u);
  const std::uint64_t asked = engine.FrameIndex();
  Seconds(1.0);
  EXPECT_EQ(engine.Scenes().CurrentSceneName(), Game::kMenuScene);
  EXPECT_EQ(LogLines("返回主菜单..."), std::vector<std::string>{"返回主菜单..."});
  const auto back = LogFrames("已返回主菜单");
  ASSERT_EQ(back.size(), 1u);
  EXPECT_GT(back[0], asked);
  EXPECT_EQ(music.size(), musicBefore) << "the music is not changed";
  EXPECT_TRUE(bgm->IsPlaying());
  EXPECT_EQ(bgm->Clip(), clip);
  EXPECT_FALSE(completed);
}

// The menu's decoration is drawn at the lower rate while nobody touches the screen, once its
// opening (the seal's fades) has played at the display's rate; a press, the game scene and the
// menu again set the rate as they should be.
TEST_F(ShellTest, TheMenuAsksForFewerFramesOnlyWhileNobodyTouchesIt) {
  EXPECT_EQ(backend.FrameRateLimit(), 0.0) << "the boot scene runs at the display's rate";
  Seconds(LogoAnim::kShownSeconds - 0.25);
  ASSERT_EQ(engine.Scenes().CurrentSceneName(), Game::kMenuScene);
  EXPECT_EQ(backend.FrameRateLimit(), 0.0) << "the seal still fades";
  Seconds(0.5);
  EXPECT_EQ(backend.FrameRateLimit(), DecorationFramePace::kFramesPerSecond);
  engine.GetInput().FeedMouseDown({10.0f, 10.0f});
  Frames(1);
  EXPECT_EQ(backend.FrameRateLimit(), 0.0) << "a press runs at the display's rate";
  engine.GetInput().FeedMouseUp({10.0f, 10.0f});
  Frames(2);
  EXPECT_EQ(backend.FrameRateLimit(), DecorationFramePace::kFramesPerSecond);
  engine.GetInput().FeedTouchDown(0, {10.0f, 10.0f});
  Frames(1);
  EXPECT_EQ(backend.FrameRateLimit(), 0.0) << "so does a finger";
  engine.GetInput().FeedTouchUp(0, {10.0f, 10.0f});
  Frames(2);
  EXPECT_EQ(backend.FrameRateLimit(), DecorationFramePace::kFramesPerSecond);

  EnterGame();
  EXPECT_EQ(backend.FrameRateLimit(), 0.0) << "play is never limited";
  BootManager::Instance()->ReturnToMenu();
  Seconds(1.0);
  ASSERT_EQ(engine.Scenes().CurrentSceneName(), Game::kMenuScene);
  EXPECT_EQ(backend.FrameRateLimit(), 0.0) << "the menu opens again";
  Seconds(LogoAnim::kShownSeconds);
  EXPECT_EQ(backend.FrameRateLimit(), DecorationFramePace::kFramesPerSecond);
}

// What a visit can leave behind: objects, tweens, waiting routines and tasks, subscriptions of
// the managers that live on, and the sprites (with their textures) of the scenes' pictures.
struct Leftovers {
  std::size_t Objects;
  std::size_t Tweens;
  std::size_t Waiting;
  std::size_t Subscriptions;
  // Compares all four counts, so a rise in one cannot be hidden by a fall in another.
  bool operator==(const Leftovers&) const = default;
};

// Lets the test library print the counts when two of them differ, which tells the kind of leftover
// at once.
std::ostream& operator<<(std::ostream& out, const Leftovers& l) {
  return out << "{objects " << l.Objects << ", tweens " << l.Tweens << ", waiting " << l.Waiting
             << ", subscriptions " << l.Subscriptions << "}";
}

class VisitTest : public ShellTest {
 protected:
  // Both managers are used without a null check, so this may be called only after the game has
  // started.
  Leftovers Count() {
    const AudioManager* audio = AudioManager::Instance();
    const flow::GameManager* game = flow::GameManager::Instance();
    return {engine.Objects().size(), engine.Tweens().ActiveCount(), engine.Clock().PendingCount(),
            audio->MusicRequested.SubscriberCount() + audio->EffectRequested.SubscriberCount() +
                game->DataManager.OnReady.SubscriberCount() +
                game->ChangeCharacterAlive.SubscriberCount()};
  }
  // Every sprite the scene's objects show, as weak references.
  std::vector<std::weak_ptr<const engine::Sprite>> SceneSprites() {
    std::vector<std::weak_ptr<const engine::Sprite>> sprites;
    for (const auto& object : engine.Objects()) {
      // Objects that are kept alive hold their pictures across scene changes on purpose and would
      // look like leftovers.
      if (object->IsKeptAlive()) {
        continue;
      }
      if (auto* image = object->GetComponent<engine::UiImage>(); image && image->Sprite) {
        // Weak, so that the list itself does not keep a sprite alive and spoil the count. A sprite
        // shown by two objects is listed twice, which does not matter as the lists are checked for
        // survivors, not for length.
        sprites.emplace_back(image->Sprite);
      }
      if (auto* display = object->GetComponent<engine::SpriteDisplay>();
          display && display->Sprite) {
        sprites.emplace_back(display->Sprite);
      }
    }
    return sprites;
  }
  // A visit: into the game, a few taps through the first lines, back to the menu, and the menu
  // shown for three seconds.
  void Visit() {
    EnterGame();
    for (int i = 0; i < 3; ++i) {
      engine.GetInput().FeedKey("space");
      Seconds(1.0);
    }
    BootManager::Instance()->ReturnToMenu();
    Seconds(3.0);
  }
};

TEST_F(VisitTest, VisitsToTheGameLeaveNothingOfAnEarlierOneBehind) {
  Seconds(3.0);
  const auto firstMenu = SceneSprites();
  ASSERT_FALSE(firstMenu.empty());
  Visit();
  // The baseline is taken after one full visit and not at start-up, so things made once on the
  // first visit and then kept do not count as growth.
  const Leftovers afterFirst = Count();
  EnterGame();
  // Held weakly for the same reason as the sprites: a shared pointer would keep the presentation
  // alive and the check at the end could never pass.
  const std::weak_ptr<flow::PlotScreen> firstScreen =
      engine.FindComponent<PlotManager>()->ScreenPtr();
  const auto firstGame = SceneSprites();
  ASSERT_FALSE(firstGame.empty());
  BootManager::Instance()->ReturnToMenu();
  Seconds(3.0);
  for (int visit = 0; visit < 3; ++visit) {
    Visit();
    // Visit() above was the first and the EnterGame that followed the second, so the loop makes
    // visits 3, 4 and 5.
    EXPECT_EQ(Count(), afterFirst) << "after visit " << visit + 3;
  }
  EXPECT_TRUE(firstScreen.expired()) << "the first game scene's presentation is gone";
  const auto alive = [](const std::vector<std::weak_ptr<const engine::Sprite>>& sprites) {
    return std::count_if(sprites.begin(), sprites.end(),
                         [](const auto& s) { return !s.expired(); });
  };
  EXPECT_EQ(alive(firstMenu), 0) << "the first menu's pictures are gone";
  // Portraits and backgrounds come from the sprite lookup's atlases, which live for the run.
  const AtlasManager* lookup = AtlasManager::instance();
  ASSERT_NE(lookup, nullptr);
  for (const auto& sprite : firstGame) {
    const auto held = sprite.lock();
    // Compares the sprite itself, not its name: a picture that merely shares its name with an
    // atlas sprite is still a leftover. A sprite found in either atlas is excused.
    if (held && lookup->characterAtlas->Find(held->Name) != held &&
        lookup->backgroundAtlas->Find(held->Name) != held) {
      ADD_FAILURE() << "the first game scene's picture " << held->Name << " is still held";
    }
  }
  EXPECT_EQ(engine.Scenes().CurrentSceneName(), Game::kMenuScene);
}

TEST_F(ShellTest, ASecondBootManagerDestroysItsOwnObject) {
  // Lets the first manager finish, with the menu shown and IntroBgm requested, so that anything
  // further must come from the second one.
  Frames(2);
  BootManager* first = BootManager::Instance();
  engine::SceneObject* second = engine.CreateObject("AnotherBoot");
  second->AddComponent<BootManager>();
  Frames(1);
  EXPECT_EQ(BootManager::Instance(), first);
  EXPECT_EQ(engine.Find("AnotherBoot"), nullptr);
  // Together with the frame above this is more than the two frames a start-up needs, so a second
  // start would have asked for IntroBgm again by now.
  Frames(2);
  EXPECT_EQ(engine.Scenes().CurrentSceneName(), Game::kMenuScene)
      << "the menu was not loaded again";
  EXPECT_EQ(music.size(), 1u) << "IntroBgm played once";
}

}  // namespace
}  // namespace lv::game::testing
