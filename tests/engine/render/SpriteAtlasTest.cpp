/*
 * Checks that SpriteAtlas returns null for a missing sprite, and that FindOrWarn logs each missing
 * name just once while Find logs nothing.
 */
#include "engine/render/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/log/ScopedLogCapture.h"

namespace lv::engine {
namespace {

TEST(SpriteAtlasTest, ASpriteMissingFromTheAtlasIsWarnedAboutOncePerName) {
  core::ScopedLogCapture log;
  SpriteAtlas atlas("ui");
  auto token = std::make_shared<Sprite>();
  token->Name = "token";
  atlas.Add(token);

  EXPECT_EQ(atlas.FindOrWarn("token"), token);
  // Six misses, two warnings. The names alternate, so remembering only the last missing name would
  // warn six times.
  for (int use = 0; use < 3; ++use) {
    EXPECT_EQ(atlas.FindOrWarn("button"), nullptr);
    EXPECT_EQ(atlas.FindOrWarn("continue"), nullptr);
  }
  EXPECT_EQ(atlas.Find("plate"), nullptr);
  EXPECT_EQ(log->Entries(), (std::vector<core::LogEntry>{
                                {core::LogLevel::Warning, "sprite missing: ui/button"},
                                {core::LogLevel::Warning, "sprite missing: ui/continue"},
                            }))
      << "plain Find stays silent";
}

}  // namespace
}  // namespace lv::engine
