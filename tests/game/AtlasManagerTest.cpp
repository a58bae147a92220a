/*
 * Checks how a sprite is looked up by kind and name through the static AtlasManager::GetIcon,
 * which answers from the current manager component and not from an object the caller passes in.
 * The tests put small atlases of named sprites on a manager in a headless engine, then compare the
 * returned pointers or names. The log capture is a second witness: hits and fallbacks must stay
 * silent, while a lookup without a manager must write one error. As the current manager is static
 * state, the fixture destroys the managers after each test so that the next one starts without
 * them.
 */
#include "game/AtlasManager.h"
#include "game/AtlasSpriteLookup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/log/ScopedLogCapture.h"
#include "engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "plot/nodes/ChraNode.h"

namespace lv::game {
namespace {

using plot::ChangeTypes;

// Compared as a whole with the logged message, so a change of wording in the manager has to be
// made here too.
constexpr const char* kNoInstance =
    "AtlasManager instance is null. Make sure the component is in the scene and Awake() has been "
    "called.";

engine::SpritePtr MakeSprite(const std::string& name) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->Name = name;
  return sprite;
}

engine::SpriteAtlasPtr MakeAtlas(const std::string& name,
                                 std::initializer_list<const char*> sprites) {
  auto atlas = std::make_shared<engine::SpriteAtlas>(name);
  for (const char* sprite : sprites) {
    atlas->Add(MakeSprite(sprite));
  }
  return atlas;
}

// The engine refers to the backend, so the backend is declared first and destroyed after it. The
// log capture comes last and therefore starts once the engine has been built.
class AtlasManagerTest : public ::testing::Test {
 protected:
  // The atlases are set only after AddComponent has returned, so nothing the component does while
  // being added can see them. A null argument leaves that atlas unset. The returned pointer is
  // good only until its object is destroyed.
  AtlasManager* Create(engine::SpriteAtlasPtr characters, engine::SpriteAtlasPtr backgrounds) {
    engine::SceneObject* object = engine_.CreateObject("AtlasManager");
    auto* manager = object->AddComponent<AtlasManager>();
    manager->characterAtlas = std::move(characters);
    manager->backgroundAtlas = std::move(backgrounds);
    return manager;
  }
  void TearDown() override {
    // A test may have created several managers, so the object of each one found goes, not just
    // that of instance().
    for (auto* manager : engine_.FindComponents<AtlasManager>(true)) {
      engine_.Destroy(manager->Object());
    }
  }

  platform::HeadlessBackend backend_;
  engine::Engine engine_{backend_};
  core::ScopedLogCapture log_;
};

TEST_F(AtlasManagerTest, LooksUpNamesWithTheFallbacksOfEachAtlas) {
  Create(MakeAtlas("characters", {"cat0", "limingzhi0", "transparent"}),
         MakeAtlas("backgrounds", {"room", "黑"}));
  struct Case {
    ChangeTypes type;
    const char* name;
    const char* expected;  // nullptr: no sprite
  };
  // Only Character and Background have an atlas behind them. "cat0" as Object gives nullptr
  // although the character atlas holds that name, so a kind without an atlas gets no fallback
  // either.
  const Case cases[] = {
      {ChangeTypes::Character, "cat0", "cat0"},
      {ChangeTypes::Character, "transparent", "transparent"},
      {ChangeTypes::Character, "nobody", "transparent"},
      {ChangeTypes::Character, "CAT0", "transparent"},  // exact names only
      {ChangeTypes::Character, "", "transparent"},
      {ChangeTypes::Background, "room", "room"},
      {ChangeTypes::Background, "nowhere", "黑"},
      {ChangeTypes::Background, "cat0", "黑"},  // portraits are not backgrounds
      {ChangeTypes::Object, "cat0", nullptr},
      {ChangeTypes::BUG, "room", nullptr},
      {ChangeTypes::KeyWord, "cat0", nullptr},
      {static_cast<ChangeTypes>(7), "cat0", nullptr},
  };
  for (const Case& c : cases) {
    const engine::SpritePtr sprite = AtlasManager::GetIcon(c.type, c.name);
    if (c.expected == nullptr) {
      EXPECT_EQ(sprite, nullptr) << c.name;
    } else {
      // Stops here on null, since the next line reads the sprite's name.
      ASSERT_NE(sprite, nullptr) << c.name;
      EXPECT_EQ(sprite->Name, c.expected) << c.name;
    }
  }
  EXPECT_TRUE(log_->Entries().empty()) << "lookups and fallbacks write nothing";
}

TEST_F(AtlasManagerTest, AMissingNameGivesTheVerySameSpriteAsTheFallbackName) {
  Create(MakeAtlas("characters", {"cat0", "transparent"}), MakeAtlas("backgrounds", {"黑"}));
  // Compares pointers, not names: a fresh sprite that was merely called "transparent" would fail
  // here.
  EXPECT_EQ(AtlasManager::GetIcon(ChangeTypes::Character, "nobody"),
            AtlasManager::GetIcon(ChangeTypes::Character, "transparent"));
  EXPECT_EQ(AtlasManager::GetIcon(ChangeTypes::Background, "nowhere"),
            AtlasManager::GetIcon(ChangeTypes::Background, "黑"));
}

TEST_F(AtlasManagerTest, AnAtlasNotSetGivesNoSpriteNotEvenTheFallback) {
  // Two ways to have no fallback: the character atlas is null, and the background atlas exists but
  // holds only "room". "nowhere" misses there, and then "黑" misses as well.
  Create(nullptr, MakeAtlas("backgrounds", {"room"}));
  EXPECT_EQ(AtlasManager::GetIcon(ChangeTypes::Character, "transparent"), nullptr);
  EXPECT_EQ(AtlasManager::GetIcon(ChangeTypes::Background, "nowhere"), nullptr)
      << "the background atlas lacks its fallback";
  EXPECT_EQ(AtlasManager::GetIcon(ChangeTypes::Background, "room")->Name, "room");
  EXPECT_TRUE(log_->Entries().empty());
}

TEST_F(AtlasManagerTest, WithoutALiveInstanceTheLookupIsAnError) {
  AtlasManager* manager = Create(MakeAtlas("characters", {"transparent"}), nullptr);
  ASSERT_EQ(AtlasManager::instance(), manager);
  engine_.Destroy(manager->Object());
  engine_.RunFrames(1);
  EXPECT_EQ(AtlasManager::instance(), nullptr);
  // With a manager, BUG would give null without a word. Here all three kinds log the same error,
  // so the missing instance is noticed whatever the kind. Clearing the log in each round lets the
  // expected list hold exactly one message.
  for (ChangeTypes type : {ChangeTypes::Character, ChangeTypes::Background, ChangeTypes::BUG}) {
    log_->Clear();
    EXPECT_EQ(AtlasManager::GetIcon(type, "transparent"), nullptr);
    EXPECT_EQ(log_->Messages(core::LogLevel::Error), std::vector<std::string>{kNoInstance});
  }
}

TEST_F(AtlasManagerTest, TheManagerCreatedLastAnswers) {
  Create(MakeAtlas("first", {"cat0", "transparent"}), nullptr);
  AtlasManager* second = Create(MakeAtlas("second", {"transparent"}), nullptr);
  EXPECT_EQ(AtlasManager::instance(), second);
  // "cat0" exists only in the first manager's atlas. Getting the second one's "transparent" shows
  // that the older manager is not asked even when the newer one misses.
  EXPECT_EQ(AtlasManager::GetIcon(ChangeTypes::Character, "cat0"),
            second->characterAtlas->Find("transparent"));
}

TEST_F(AtlasManagerTest, TheGameFlowsLookupHandsOnTheSameSprite) {
  Create(MakeAtlas("characters", {"cat0", "transparent"}), MakeAtlas("backgrounds", {"黑"}));
  AtlasSpriteLookup lookup;
  const flow::SpriteHandle handle = lookup.GetIcon(ChangeTypes::Character, "cat0");
  EXPECT_EQ(AtlasSpriteLookup::ToSprite(handle),
            AtlasManager::GetIcon(ChangeTypes::Character, "cat0"));
  EXPECT_EQ(AtlasSpriteLookup::ToSprite(handle)->Name, "cat0");
  EXPECT_EQ(lookup.GetIcon(ChangeTypes::KeyWord, "cat0"), nullptr);
}

}  // namespace
}  // namespace lv::game
