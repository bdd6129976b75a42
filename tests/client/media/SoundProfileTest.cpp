/*
 * Checks how a sound type becomes a playing mixer channel, and which failures reach the player as
 * a message and which stay silent. The tests use a real mixer, opened once for the suite, and run
 * in a temporary current folder where sounds are looked up as Sounds/beep.ogg and the like. Each
 * play call gets a recorder that appends to the fixture's message list, so a test can compare the
 * returned channel, the mixer's playing count and the messages. The mute flag, the sound switch,
 * the current folder and the channel count are process-wide: TearDown puts back the first three,
 * and the test that changes the channel count restores it itself.
 */
#include "client/media/SoundProfile.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "CmdLineArgs.h"
#include "Color.h"
#include "TempFolder.h"
#include "client/hud/Options.h"
#include "client/media/HasSounds.h"
#include "client/media/MediaCache.h"
#include "platform/Random.h"

namespace {
struct Shown {
  std::string message;
  Color color;
};

// Writes the lowest byte first, as WAV headers need on any host: 44100 is 0xAC44, so four bytes
// come out as 44 AC 00 00.
void putLittleEndian(std::ofstream &out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>(value >> (8 * i) & 0xFF));
}

// Half a second of mono 16-bit silence. The mixer tells formats by their
// contents, so a WAV under an ".ogg" name loads as well.
void writeSound(const std::string &path) {
  // 44100 bytes hold 22050 samples, half of what is played in a second.
  const std::uint32_t rate = 44100, dataBytes = rate;  // 2 bytes a sample
  std::ofstream out(path, std::ios::binary);
  out << "RIFF";
  // The RIFF size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk and
  // 8 for the data header make 36, then the samples.
  putLittleEndian(out, 36 + dataBytes, 4);
  out << "WAVEfmt ";
  putLittleEndian(out, 16, 4);
  putLittleEndian(out, 1, 2);  // PCM
  putLittleEndian(out, 1, 2);  // mono
  putLittleEndian(out, rate, 4);
  // Bytes per second: one channel of 2-byte samples, so 88200.
  putLittleEndian(out, rate * 2, 4);
  putLittleEndian(out, 2, 2);
  putLittleEndian(out, 16, 2);
  out << "data";
  putLittleEndian(out, dataBytes, 4);
  out << std::string(dataBytes, '\0');
}

// Audio as the client opens it, and a deployment folder holding
// Sounds/beep.ogg and an unreadable Sounds/broken.ogg as the current folder.
class SoundProfileTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 512), 0) << Mix_GetError();
    // Enough channels that overlapping half-second sounds don't run out by accident.
    // BusyChannelsDropTheSoundQuietly goes back to this number when it is done.
    Mix_AllocateChannels(32);
  }
  static void TearDownTestSuite() { Mix_CloseAudio(); }

  void SetUp() override {
    std::filesystem::create_directory(_folder.path() + "/Sounds");
    writeSound(_folder.path() + "/Sounds/beep.ogg");
    _folder.file("Sounds/broken.ogg", "not a sound");
    // Must be read before the switch on the next line, since TearDown returns to it.
    _previous = std::filesystem::current_path();
    std::filesystem::current_path(_folder.path());
    platform::seedRuntimeRand(7);
  }
  void TearDown() override {
    // -1 stands for all channels. A sound still running would spoil the next test's
    // Mix_Playing(-1) counts.
    Mix_HaltChannel(-1);
    std::filesystem::current_path(_previous);
    cmdLineArgs.erase("mute");
    Options::enableSFX = true;
  }

  // Every recorder appends to the same _shown, so messages from several calls in one test keep
  // their order. It captures the fixture by pointer and must not be called after the test ends.
  SoundProfile::ShowErrorMessage recorder() {
    return [this](const std::string &message, const Color &color) {
      _shown.push_back({message, color});
    };
  }

  TempFolder _folder;
  std::filesystem::path _previous;
  std::vector<Shown> _shown;
};
}  // namespace

TEST_F(SoundProfileTest, PlaysOnAFreeChannel) {
  SoundProfile profile("goblin");
  profile.add("attack", "beep");
  const int channel = profile.playRandomVariant(recorder(), "attack");
  ASSERT_GE(channel, 0);
  EXPECT_EQ(Mix_Playing(channel), 1);
  // The first sound is still playing here, so the second has to take another channel.
  const int second = profile.playRandomVariant(recorder(), "attack");
  EXPECT_GE(second, 0);
  EXPECT_NE(second, channel);
  EXPECT_TRUE(_shown.empty());
}

TEST_F(SoundProfileTest, MuteAndTheSoundSwitchSilenceEverything) {
  SoundProfile profile("goblin");
  profile.add("attack", "beep");
  // With sound on, picking this variant would give a message. The empty message list at the end
  // therefore shows that silencing also suppresses error reports.
  profile.add("drop", "missing");

  cmdLineArgs["mute"] = "";
  EXPECT_EQ(profile.playRandomVariant(recorder(), "attack"), -1);
  EXPECT_EQ(profile.playRandomVariant(recorder(), "drop"), -1);
  EXPECT_EQ(profile.playRandomVariant(recorder(), "nothing"), -1);
  cmdLineArgs.erase("mute");

  Options::enableSFX = false;
  EXPECT_EQ(profile.playRandomVariant(recorder(), "attack"), -1);
  EXPECT_EQ(profile.playRandomVariant(recorder(), "drop"), -1);
  Options::enableSFX = true;

  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_TRUE(_shown.empty()) << _shown.front().message;
}

// A file that is absent and one that can't be decoded lead to the same message, one for each pick,
// with -1 returned.
TEST_F(SoundProfileTest, MissingVariantsAreReportedWhenPicked) {
  SoundProfile profile("crate");
  profile.add("drop", "missing");
  profile.add("impact", "broken");

  EXPECT_EQ(profile.playRandomVariant(recorder(), "drop"), -1);
  EXPECT_EQ(profile.playRandomVariant(recorder(), "impact"), -1);
  ASSERT_EQ(_shown.size(), 2u);
  EXPECT_EQ(_shown[0].message, "\"crate:drop\" sound variant not found.");
  EXPECT_EQ(_shown[0].color, Color::FAILURE);
  EXPECT_EQ(_shown[1].message, "\"crate:impact\" sound variant not found.");
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SoundProfileTest, OneGoodVariantOfTwoPlaysAboutHalfTheTime) {
  SoundProfile profile("chest");
  profile.add("gather", "beep");
  profile.add("gather", "missing");
  int played = 0;
  const int tries = 200;
  for (int i = 0; i < tries; ++i) {
    if (profile.playRandomVariant(recorder(), "gather") >= 0) ++played;
    // Frees the channel at once, so that a try fails only because the missing variant was picked
    // and not because the mixer is full.
    Mix_HaltChannel(-1);
  }
  EXPECT_GT(played, tries / 4);
  EXPECT_LT(played, tries * 3 / 4);
  // Each try either plays or gives exactly one message, so the two counts must add up to 200.
  EXPECT_EQ(static_cast<int>(_shown.size()), tries - played);
}

TEST_F(SoundProfileTest, UnknownTypesAndOwnersWithoutProfileAreSilent) {
  SoundProfile profile("goblin");
  profile.add("attack", "beep");
  // A type that was never added is silent, unlike a known type whose file is missing.
  EXPECT_EQ(profile.playRandomVariant(recorder(), "defend"), -1);

  HasSounds silent;
  silent.playSound(recorder(), "attack");

  HasSounds noisy;
  noisy.setSounds(&profile);
  noisy.playSound(recorder(), "attack");
  // Exactly one sound: the unknown type and the owner without a profile added none.
  EXPECT_EQ(Mix_Playing(-1), 1);
  EXPECT_TRUE(_shown.empty());
}

TEST_F(SoundProfileTest, AMissingProfileIsReported) {
  // The static call reports a null profile, while HasSounds without a profile stays silent in the
  // test above.
  SoundProfile::playSound(nullptr, recorder(), "attack");
  ASSERT_EQ(_shown.size(), 1u);
  EXPECT_EQ(_shown[0].message, "Sound profile does not exist.");
  EXPECT_EQ(_shown[0].color, Color::FAILURE);

  SoundProfile profile("goblin");
  profile.add("attack", "beep");
  SoundProfile::playSound(&profile, recorder(), "attack");
  EXPECT_EQ(Mix_Playing(-1), 1);
  EXPECT_EQ(_shown.size(), 1u);
}

TEST_F(SoundProfileTest, BusyChannelsDropTheSoundQuietly) {
  Mix_AllocateChannels(1);
  SoundProfile profile("goblin");
  profile.add("attack", "beep");
  EXPECT_EQ(profile.playRandomVariant(recorder(), "attack"), 0);
  // The only channel is taken, so the call returns -1, but a full mixer is no error worth a
  // message.
  EXPECT_EQ(profile.playRandomVariant(recorder(), "attack"), -1);
  EXPECT_TRUE(_shown.empty());
  Mix_AllocateChannels(32);
}

TEST_F(SoundProfileTest, VariantsNamingOneFileShareItsDecodeWhileACacheLives) {
  SoundProfile goblin("goblin"), crate("crate");
  {
    MediaCache cache;
    goblin.add("attack", "beep");
    goblin.add("attack", "BEEP");  // the same file, found case-blind
    crate.add("drop", "beep");
    crate.add("impact", "missing");
    // Three variants name this file, yet it is listed once and under its real spelling. The
    // missing file is not listed.
    EXPECT_EQ(cache.soundFiles(), std::set<std::string>{"Sounds/beep.ogg"});
  }
  // The profiles keep the shared chunk after the cache is gone.
  EXPECT_GE(goblin.playRandomVariant(recorder(), "attack"), 0);
  EXPECT_GE(crate.playRandomVariant(recorder(), "drop"), 0);
  EXPECT_EQ(crate.playRandomVariant(recorder(), "impact"), -1);
  ASSERT_EQ(_shown.size(), 1u);
  EXPECT_EQ(_shown[0].message, "\"crate:impact\" sound variant not found.");
}
