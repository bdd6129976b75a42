/*
 * Checks how the renderer chooses its window settings, what window it opens, and how it stacks
 * render targets. The settings come from a static function, so they are tested as a table without
 * opening a window. The other tests share the program-wide renderer, already initialised by the
 * test environment, so they must leave its render target as they found it. Misuse of the target
 * stack is tested in child processes because it ends the program.
 */
#include "client/media/Renderer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "MediaTestSupport.h"
#include "client/media/Texture.h"

namespace {
using Args = std::map<std::string, std::string>;

// One row of the table: args holds command-line keys with their values, and fullScreenOption is
// the setting used beside them.
struct SettingsCase {
  const char *name;
  Args args;
  bool fullScreenOption;
  Renderer::WindowSettings expected;
};

Renderer::WindowSettings settings(int x, int y, int w, int h, bool fullScreen, bool vsync) {
  Renderer::WindowSettings s;
  s.x = x;
  s.y = y;
  s.width = w;
  s.height = h;
  s.fullScreen = fullScreen;
  s.vsync = vsync;
  return s;
}

// The expected position on an axis for which the command line gives none.
constexpr int UNDEF = SDL_WINDOWPOS_UNDEFINED;
}  // namespace

TEST(RendererTest, WindowSettingsFollowCommandLineAndOption) {
  // Defaults apply only to absent keys: "480px" is read as 480, but "wide" and an empty text as 0.
  // A window has vsync with or without the key, full screen only with it, and the window key beats
  // both ways of asking for full screen.
  const SettingsCase cases[] = {
      {"defaults", {}, false, settings(UNDEF, UNDEF, 1280, 720, false, true)},
      {"position and size",
       {{"left", "10"}, {"top", "-20"}, {"width", "800"}, {"height", "600"}},
       false,
       settings(10, -20, 800, 600, false, true)},
      {"not a number", {{"width", "wide"}, {"left", ""}}, false, settings(0, UNDEF, 0, 720, false, true)},
      {"numeric prefix", {{"height", "480px"}}, false, settings(UNDEF, UNDEF, 1280, 480, false, true)},
      {"fullscreen key", {{"fullscreen", ""}}, false, settings(UNDEF, UNDEF, 1280, 720, true, false)},
      {"fullscreen option", {}, true, settings(UNDEF, UNDEF, 1280, 720, true, false)},
      {"fullscreen with vsync", {{"fullscreen", ""}, {"vsync", ""}}, false,
       settings(UNDEF, UNDEF, 1280, 720, true, true)},
      {"window beats key", {{"fullscreen", ""}, {"window", ""}}, false,
       settings(UNDEF, UNDEF, 1280, 720, false, true)},
      {"window beats option", {{"window", ""}}, true, settings(UNDEF, UNDEF, 1280, 720, false, true)},
      {"vsync in a window", {{"vsync", ""}}, false, settings(UNDEF, UNDEF, 1280, 720, false, true)},
  };
  for (const SettingsCase &c : cases) {
    // The checks below are shared by all rows, so a failure needs the row's name to be traceable.
    SCOPED_TRACE(c.name);
    const Renderer::WindowSettings got = Renderer::windowSettings(c.args, c.fullScreenOption);
    EXPECT_EQ(got.x, c.expected.x);
    EXPECT_EQ(got.y, c.expected.y);
    EXPECT_EQ(got.width, c.expected.width);
    EXPECT_EQ(got.height, c.expected.height);
    EXPECT_EQ(got.fullScreen, c.expected.fullScreen);
    EXPECT_EQ(got.vsync, c.expected.vsync);
  }
}

TEST(RendererTest, InitCreatesResizableWindowWithLogicalScreen) {
  ASSERT_TRUE(renderer.isInitialised());
  ASSERT_NE(renderer.window(), nullptr);
  int w = 0, h = 0;
  SDL_GetWindowSize(renderer.window(), &w, &h);
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 720);
  EXPECT_STREQ(SDL_GetWindowTitle(renderer.window()), "Mirvon (Open Beta)");
  const Uint32 flags = SDL_GetWindowFlags(renderer.window());
  EXPECT_TRUE(flags & SDL_WINDOW_RESIZABLE);
  EXPECT_FALSE(flags & SDL_WINDOW_FULLSCREEN);

  int logicalW = 0, logicalH = 0;
  // The logical size is the one SDL scales to the window, so it is compared with the renderer's
  // constants and not with the window's 1280 x 720.
  SDL_RenderGetLogicalSize(renderer.sdlRenderer(), &logicalW, &logicalH);
  EXPECT_EQ(logicalW, Renderer::SCREEN_WIDTH);
  EXPECT_EQ(logicalH, Renderer::SCREEN_HEIGHT);
  EXPECT_EQ(renderer.width(), 1280);
  EXPECT_EQ(renderer.height(), 720);
}

TEST(RendererTest, NestedRenderTargetsRestoreThePreviousOne) {
  SDL_Renderer *sdl = renderer.sdlRenderer();
  Texture outer(8, 8), inner(4, 4);
  ASSERT_TRUE(outer);
  ASSERT_TRUE(inner);
  // Null means that drawing goes to the window; a target left over from an earlier test would show
  // up here.
  ASSERT_EQ(SDL_GetRenderTarget(sdl), nullptr);

  renderer.pushRenderTarget(outer);
  EXPECT_EQ(SDL_GetRenderTarget(sdl), outer.raw());
  clearTarget(255, 0, 0);

  renderer.pushRenderTarget(inner);
  EXPECT_EQ(SDL_GetRenderTarget(sdl), inner.raw());
  clearTarget(0, 0, 255);
  renderer.pushRenderTarget(outer);  // the same target twice is fine
  renderer.popRenderTarget();
  // Back to inner, although outer is also further down the stack: a pop undoes just the latest
  // push.
  EXPECT_EQ(SDL_GetRenderTarget(sdl), inner.raw());
  renderer.popRenderTarget();

  EXPECT_EQ(SDL_GetRenderTarget(sdl), outer.raw());
  // The 4 x 4 texture drawn at (2, 2) covers 2 to 5 on both axes, so (5, 5) is its last blue pixel
  // and (6, 6) is red again.
  inner.draw(2, 2);
  EXPECT_EQ(readTargetPixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(readTargetPixel(2, 2), 0xFF0000FFu);
  EXPECT_EQ(readTargetPixel(5, 5), 0xFF0000FFu);
  EXPECT_EQ(readTargetPixel(6, 6), 0xFFFF0000u);
  renderer.popRenderTarget();

  EXPECT_EQ(SDL_GetRenderTarget(sdl), nullptr);
}

TEST(RendererDeathTest, PopWithoutPushStops) {
  // In this style the child starts the test program afresh instead of continuing from a fork,
  // which would carry over the state of locks but not the other threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // the GL driver runs threads
  // The pattern is a regular expression, hence the escaped brackets. It quotes the asserted
  // condition, so rewording that condition means changing this text too.
  EXPECT_DEATH(renderer.popRenderTarget(), "Assertion failed: !_savedTargets.empty\\(\\)");
}

// An empty texture as the target would draw on the screen instead.
TEST(RendererDeathTest, PushOfAnEmptyTextureStops) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // the GL driver runs threads
  EXPECT_DEATH(renderer.pushRenderTarget(Texture()), "Assertion failed: target.raw\\(\\) != nullptr");
}
