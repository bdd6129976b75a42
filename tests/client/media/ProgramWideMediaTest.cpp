// The client's program-wide media (image caches, the blank image, the tooltip
// font and the default tooltip, highlights, sound chunks) outlive main. The
// renderer's teardown must free them all while SDL still runs, and their own
// destruction at exit must not reach SDL afterwards.

#include <SDL_mixer.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "MediaTestSupport.h"
#include "TempFolder.h"
#include "TooltipFont.h"
#include "client/media/ImageCache.h"
#include "client/media/ImageWithHighlight.h"
#include "client/media/MediaResource.h"
#include "client/media/SoundProfile.h"
#include "client/media/Tooltip.h"
#include "client/media/TooltipHolder.h"

namespace {
// Codes that tell the parent what went wrong in the child.
enum Outcome { RELEASED = 0, NOT_SET_UP = 2, STILL_HELD = 3, SDL_STILL_RUNNING = 4 };

void buildUseShutDownAndExit() {
  const std::string folder = "/tmp/mirvon-program-wide-" + std::to_string(::getpid());
  std::filesystem::create_directories(folder + "/Sounds");
  const std::uint8_t pixels[] = {255, 0, 0, 255, 255, 0, 255, 255, 0, 0, 255, 255, 0, 255, 0, 255};
  writeImage(folder + "/icon.png", SDL_PIXELFORMAT_RGB24, 2, 2, pixels);
  {
    // A WAV: the mixer goes by the contents, not the name.
    std::ofstream sound(folder + "/Sounds/beep.ogg", std::ios::binary);
    const unsigned char header[] = {'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E', 'f',
                                    'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0, 0x44, 0xAC, 0,
                                    0, 0x88, 0x58, 1, 0, 2, 0, 16, 0, 'd', 'a', 't', 'a',
                                    4, 0, 0, 0, 0, 0, 0, 0};
    sound.write(reinterpret_cast<const char *>(header), sizeof header);
  }

  static ImageCache icons;
  static ImageCache toolIcons(&Color::MAGENTA);
  icons.setFolder(folder);
  toolIcons.setFolder(folder);
  static const Texture &icon = icons.get("icon");
  static const Texture &missing = toolIcons.get("missing");
  static ImageWithHighlight picture(folder + "/icon");
  picture.highlight();

  openTooltipFont();
  static Tooltip tooltip("Program-wide");
  tooltip.texture();
  TooltipHolder().get().texture();  // the shared default tooltip

  Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 512);
  static SoundProfile sounds("general");
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  sounds.add("drop", "beep");
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(folder);
  // As the client leaves: the mixer library stops, audio stays open.
  Mix_Quit();

  if (!icon || !missing || !picture.highlight() || !Tooltip::font() || !blankImageTexture() ||
      MediaResource::heldCount() == 0)
    std::exit(NOT_SET_UP);

  renderer.shutDown();
  if (MediaResource::heldCount() != 0 || Tooltip::font() || blankImageTexture() || icon ||
      picture.highlight())
    std::exit(STILL_HELD);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) != 0) std::exit(SDL_STILL_RUNNING);
  // The statics above, the font and the default tooltip are destroyed now;
  // the sanitizer build turns any late SDL call or leak into a failed exit.
  std::exit(RELEASED);
}
}  // namespace

TEST(ProgramWideMediaDeathTest, FreedByTheTeardownAndQuietAtExit) {
  // A fresh process: the teardown there cannot disturb the other tests.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(buildUseShutDownAndExit(), ::testing::ExitedWithCode(RELEASED), "");
}
