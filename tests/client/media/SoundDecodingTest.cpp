// Sounds decoded on the media cache's workers against the mixer's own
// decoding of the same files on the calling thread.

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Color.h"
#include "TempFolder.h"
#include "client/media/MediaCache.h"
#include "client/media/MediaResource.h"
#include "client/media/SoundProfile.h"
#include "client/media/VorbisChunk.h"

namespace {
// Audio as the client opens it; the sample deployment's sounds.
class SoundDecodingTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Opened once for the whole suite, and before SetUp, which asks the mixer for its format.
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 512), 0) << Mix_GetError();
  }
  static void TearDownTestSuite() { Mix_CloseAudio(); }

  void SetUp() override {
    const char *deploy = std::getenv("MIRVON_DEPLOY_DIR");
    // A failed assertion in SetUp also skips the test's body, so a missing folder is reported
    // without running the comparisons.
    ASSERT_NE(deploy, nullptr) << "MIRVON_DEPLOY_DIR is not set";
    for (const auto &entry : std::filesystem::directory_iterator(std::string(deploy) + "/Sounds"))
      if (entry.path().extension() == ".ogg") _sounds.insert(entry.path().string());
    ASSERT_FALSE(_sounds.empty());
    // The format is asked for, not assumed, since the mixer may have opened with values other than
    // those requested.
    Mix_QuerySpec(&_mixer.frequency, &_mixer.format, &_mixer.channels);
  }

  // The mixer's own chunk for the file.
  static std::unique_ptr<SoundChunk> mixerChunk(const std::string &path) {
    // The final 1 makes the mixer close the file after loading.
    return std::make_unique<SoundChunk>(Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1));
  }

  // The order matters: null chunks and differing lengths stop the comparison before memcmp, which
  // would otherwise read through a null pointer or past the shorter buffer.
  static void expectSameSamples(const Mix_Chunk *made, const Mix_Chunk *mixer,
                                const std::string &path) {
    ASSERT_NE(mixer, nullptr) << path;
    ASSERT_NE(made, nullptr) << path;
    EXPECT_EQ(made->volume, mixer->volume) << path;
    ASSERT_EQ(made->alen, mixer->alen) << path;
    EXPECT_EQ(std::memcmp(made->abuf, mixer->abuf, mixer->alen), 0) << path;
  }

  // Sorted, so walking it twice gives the same order; the cache test relies on this to pair names
  // with paths by index.
  std::set<std::string> _sounds;
  MixerFormat _mixer;
};
}  // namespace

TEST_F(SoundDecodingTest, VorbisFilesDecodeToTheMixersSamples) {
  for (const std::string &path : _sounds) {
    // Starts as the opposite of what is expected, so a decoder that leaves the flag untouched
    // fails the test.
    bool declined = true;
    SoundChunk made(decodeVorbisChunk(path, _mixer, declined));
    EXPECT_FALSE(declined) << path;
    // The mixer's chunk is a temporary that lives until the end of this statement, long enough for
    // the comparison.
    expectSameSamples(made.get(), mixerChunk(path)->get(), path);
  }
}

TEST_F(SoundDecodingTest, FilesTheMixerWouldConvertAreLeftToIt) {
  const std::string path = *_sounds.begin();
  // Each row differs from the format requested for the suite in just one field, so each reason to
  // decline is tried alone.
  const struct {
    const char *what;
    MixerFormat mixer;
  } OTHER_FORMATS[] = {
      {"another rate", {22050, AUDIO_S16SYS, 1}},
      {"stereo", {44100, AUDIO_S16SYS, 2}},
      {"float samples", {44100, AUDIO_F32SYS, 1}},
      {"8-bit samples", {44100, AUDIO_U8, 1}},
  };
  for (const auto &other : OTHER_FORMATS) {
    bool declined = false;
    EXPECT_EQ(decodeVorbisChunk(path, other.mixer, declined), nullptr) << other.what;
    EXPECT_TRUE(declined) << other.what;
  }
  TempFolder folder;
  // Starts with the mark of an Ogg page, but the bytes after it form no valid one, so a check of
  // the first four bytes would not be enough.
  folder.file("damaged.ogg", std::string("OggS") + std::string(60, '\x01'));
  for (const std::string &bad : {folder.path() + "/damaged.ogg", folder.path() + "/none.ogg"}) {
    bool declined = false;
    EXPECT_EQ(decodeVorbisChunk(bad, _mixer, declined), nullptr) << bad;
    EXPECT_TRUE(declined) << bad;
  }
}

TEST_F(SoundDecodingTest, TheCachesChunksHoldTheMixersSamplesOnceItIsGone) {
  TempFolder folder;
  std::filesystem::create_directory(folder.path() + "/Sounds");
  std::vector<std::string> names;
  for (const std::string &path : _sounds) {
    const std::string name = std::filesystem::path(path).stem().string();
    // Working on copies lets a broken file stand beside the good ones without touching the
    // deployment.
    std::filesystem::copy_file(path, folder.path() + "/Sounds/" + name + ".ogg");
    names.push_back(name);
  }
  folder.file("Sounds/broken.ogg", "not a sound");
  const auto previous = std::filesystem::current_path();
  // Sounds are named relative to the working directory, so it has to change before the first
  // request.
  std::filesystem::current_path(folder.path());

  SoundProfile profile("crate");
  std::vector<std::shared_ptr<SoundChunk>> chunks;
  std::set<std::string> decoded;
  // Other media may already be held, so only the growth from here on is checked.
  const std::size_t heldBefore = MediaResource::heldCount();
  {
    MediaCache cache;
    for (const std::string &name : names) chunks.push_back(cache.sound("Sounds/" + name + ".ogg"));
    chunks.push_back(cache.sound("Sounds/broken.ogg"));
    chunks.push_back(cache.sound("Sounds/missing.ogg"));
    // Each type's variants in the order added; the failed ones in between.
    profile.add("drop", "broken");
    profile.add("impact", names.front());
    profile.add("land", "missing");
    // Has to be read while the cache still exists.
    decoded = cache.soundFiles();
  }
  // Restored only after the cache's block has ended, because files may be opened by their relative
  // names until then.
  std::filesystem::current_path(previous);

  for (std::size_t i = 0; i < names.size(); ++i)
    expectSameSamples(chunks[i]->get(), mixerChunk(*std::next(_sounds.begin(), i))->get(),
                      names[i]);
  // The failed files were requested after the good ones, so broken.ogg sits at names.size() and
  // missing.ogg one further. The caller still gets a holder, with no chunk inside.
  ASSERT_TRUE(chunks[names.size()]);
  EXPECT_EQ(chunks[names.size()]->get(), nullptr);
  EXPECT_EQ(chunks[names.size() + 1]->get(), nullptr);
  EXPECT_EQ(decoded.size(), names.size());
  EXPECT_EQ(decoded.count("Sounds/broken.ogg"), 0u);
  // One for each good file: the profile's "impact" shares a chunk already counted, and the
  // failures hold nothing.
  EXPECT_EQ(MediaResource::heldCount() - heldBefore, names.size());

  // A failed file is reported when picked, as a sound decoded on its own is.
  std::vector<std::string> shown;
  const auto show = [&](const std::string &message, const Color &) { shown.push_back(message); };
  EXPECT_EQ(profile.playRandomVariant(show, "drop"), -1);
  // Playing returns the channel used, 0 or higher, and must add no message; the expected list
  // below therefore has just the two failures.
  EXPECT_GE(profile.playRandomVariant(show, "impact"), 0);
  EXPECT_EQ(profile.playRandomVariant(show, "land"), -1);
  EXPECT_EQ(shown, (std::vector<std::string>{"\"crate:drop\" sound variant not found.",
                                             "\"crate:land\" sound variant not found."}));
  // Stops the "impact" sound on all channels before the profile and chunks go out of scope.
  Mix_HaltChannel(-1);
}
