/*
 * Checks that the option flags survive being saved and loaded, that damaged or missing files do no
 * harm, and that the options window saves as soon as a box is clicked. The flags are static, and
 * the settings folder is found through environment variables, so both outlast a single test. Each
 * fixture therefore holds a guard that records them and puts them back, and points the settings
 * folder at a temporary one. Most tests set the flags, save or load, and compare all five at once.
 */
#include "client/hud/Options.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "HudFixture.h"
#include "TempFolder.h"
#include "XmlReader.h"
#include "client/ui/CheckBox.h"
#include "client/ui/Label.h"
#include "client/ui/List.h"
#include "client/ui/Window.h"

namespace {
namespace fs = std::filesystem;

// The five flags, in the file's order.
struct Flags {
  // The brace lists in these tests fill the flags by position, so their order matters. A new flag
  // also has to be added to the comparison, the printing, current() and set().
  bool fullScreen, enableSFX, uniformHealthBars, showQuestProgress, showCustomNames;
  bool operator==(const Flags &o) const {
    return fullScreen == o.fullScreen && enableSFX == o.enableSFX && uniformHealthBars == o.uniformHealthBars &&
           showQuestProgress == o.showQuestProgress && showCustomNames == o.showCustomNames;
  }
};
// Lets a failed comparison print the flags as five digits; the defaults read 01011.
std::ostream &operator<<(std::ostream &out, const Flags &f) {
  return out << f.fullScreen << f.enableSFX << f.uniformHealthBars << f.showQuestProgress << f.showCustomNames;
}
const Flags DEFAULTS{false, true, false, true, true};

Flags current() {
  return {Options::fullScreen, Options::enableSFX, Options::uniformHealthBars, Options::showQuestProgress,
          Options::showCustomNames};
}
void set(const Flags &f) {
  Options::fullScreen = f.fullScreen;
  Options::enableSFX = f.enableSFX;
  Options::uniformHealthBars = f.uniformHealthBars;
  Options::showQuestProgress = f.showQuestProgress;
  Options::showCustomNames = f.showCustomNames;
}

// A file that cannot be opened gives an empty string.
std::string readAll(const std::string &path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The three variables of the settings folder, saved and put back; the flags
// are put back too.
class EnvironmentGuard {
 public:
  EnvironmentGuard() {
    for (const char *name : NAMES) {
      const char *value = std::getenv(name);
      // Copies the text, since the pointer from getenv may not survive a later setenv. An unset
      // variable is kept apart from an empty one, so the destructor can unset it again.
      _saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
    _flags = current();
  }
  ~EnvironmentGuard() {
    for (std::size_t i = 0; i != 3; ++i) {
      if (_saved[i])
        ::setenv(NAMES[i], _saved[i]->c_str(), 1);
      else
        ::unsetenv(NAMES[i]);
    }
    set(_flags);
  }

 private:
  static constexpr const char *NAMES[3] = {"LOCALAPPDATA", "XDG_DATA_HOME", "HOME"};
  std::vector<std::optional<std::string>> _saved;
  Flags _flags;
};

class OptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("LOCALAPPDATA", _base.path().c_str(), 1);
    // write() does not create folders, so this one has to exist first.
    fs::create_directories(folder());
    set(DEFAULTS);
  }
  std::string folder() const { return _base.path() + "/Mirvon"; }
  std::string path() const { return folder() + "/options.xml"; }
  // The stream is a temporary and closes at the end of the statement, so the text is on disk
  // before anything loads it.
  void write(const std::string &text) const { std::ofstream(path()) << text; }

  // Being the first member, the guard records the environment before SetUp changes it and is
  // destroyed after the temporary folder.
  EnvironmentGuard _guard;
  TempFolder _base;
};
}  // namespace

TEST_F(OptionsTest, ThePathIsInTheSettingsFolder) { EXPECT_EQ(optionsFilePath(), path()); }

TEST_F(OptionsTest, EveryCombinationSurvivesARoundTrip) {
  // One bit for each flag, 2^5 = 32 cases. Mask 5, binary 00101, turns on fullScreen and
  // uniformHealthBars. The flags are inverted between saving and loading, so a load that did
  // nothing would fail.
  for (int mask = 0; mask < 32; ++mask) {
    const Flags f{bool(mask & 1), bool(mask & 2), bool(mask & 4), bool(mask & 8), bool(mask & 16)};
    set(f);
    saveOptions();
    set({!f.fullScreen, !f.enableSFX, !f.uniformHealthBars, !f.showQuestProgress, !f.showCustomNames});
    loadOptions();
    EXPECT_EQ(current(), f) << mask;
  }
  set({true, false, true, false, true});
  saveOptions();
  // Four elements in this order, every value 0 or 1.
  EXPECT_EQ(readAll(path()),
            "<root>\n    <video fullScreen=\"1\" />\n    <audio enableSFX=\"0\" />\n"
            "    <ui uniformHealthBars=\"1\" showQuestProgress=\"0\" />\n"
            "    <parental showCustomNames=\"1\" />\n</root>\n");
  EXPECT_FALSE(fs::exists(path() + ".tmp"));
}

TEST_F(OptionsTest, BadFilesGiveTheDefaultsForWhatCouldNotBeRead) {
  // The flags are set to start before each load. The "no" case starts with quest progress off and
  // expects it on, while the truncated file changes nothing, although its video element is
  // complete.
  const struct {
    const char *text;  // nullptr: no file
    Flags start;
    Flags expected;
    const char *what;
  } cases[] = {
      {nullptr, DEFAULTS, DEFAULTS, "no file"},
      {"", DEFAULTS, DEFAULTS, "empty"},
      {"this is not XML", DEFAULTS, DEFAULTS, "not XML"},
      {"<root><video fullScreen=\"1\"/><audio enab", DEFAULTS, DEFAULTS, "truncated"},
      {"<root><ui showQuestProgress=\"no\"/></root>", {false, true, false, false, true}, DEFAULTS,
       "only \"0\" means off"},
      {"<root><audio enableSFX=\"0\"/></root>", DEFAULTS, {false, false, false, true, true}, "one element"},
      {"<root><video fullScreen=\"1\"/><video fullScreen=\"0\"/></root>", DEFAULTS,
       {true, true, false, true, true}, "the first of a repeated element counts"},
      {"<root><parental showCustomNames=\"0\" junk=\"x\"/><other/></root>", DEFAULTS,
       {false, true, false, true, false}, "unknown parts are ignored"},
  };
  for (const auto &c : cases) {
    // Clears away the previous case's file, so that the case without text really has none.
    fs::remove(path());
    if (c.text) write(c.text);
    set(c.start);
    loadOptions();
    EXPECT_EQ(current(), c.expected) << c.what;
  }

  // After a partial file, the next save writes all four elements.
  write("<root><audio enableSFX=\"0\"/></root>");
  set(DEFAULTS);
  loadOptions();
  saveOptions();
  // Reads the file back as XML and counts the elements, so the three that were absent before the
  // save must now be there.
  const XmlReader saved(path());
  for (const char *element : {"video", "audio", "ui", "parental"})
    EXPECT_EQ(saved.elements(element).size(), 1u) << element;
}

TEST_F(OptionsTest, ASaveOverAFolderFailsHarmlessly) {
  // A folder with the file's own name stands where the save has to put its result.
  fs::create_directory(path());
  saveOptions();
  EXPECT_TRUE(fs::is_directory(path()));
  EXPECT_FALSE(fs::exists(path() + ".tmp"));
  set({true, true, true, true, true});
  loadOptions();  // nothing to read there
  // These are not the defaults, so the check shows that a failed load keeps the current flags and
  // does not reset them.
  EXPECT_EQ(current(), (Flags{true, true, true, true, true}));
}

TEST_F(OptionsTest, ASaveCreatesAMissingSettingsFolder) {
  // Two levels are missing here besides the settings folder itself, so a save has to create the
  // whole chain.
  const std::string base = _base.path() + "/not/yet";
  ::setenv("LOCALAPPDATA", base.c_str(), 1);
  Options::fullScreen = true;
  saveOptions();
  EXPECT_NE(readAll(base + "/Mirvon/options.xml").find("fullScreen=\"1\""), std::string::npos);
}

TEST_F(OptionsTest, WithoutASettingsFolderNothingIsReadOrWritten) {
  ::unsetenv("LOCALAPPDATA");
  ::unsetenv("XDG_DATA_HOME");
  ::unsetenv("HOME");
  EXPECT_EQ(optionsFilePath(), "");
  const fs::path here = fs::current_path();
  // Works inside the temporary folder, so that a file written to a relative path by mistake would
  // show up in the count.
  fs::current_path(_base.path());
  const auto before = std::distance(fs::directory_iterator(_base.path()), fs::directory_iterator());
  // Differs from the default, so a load that reset the flags would be noticed.
  Options::enableSFX = false;
  saveOptions();
  loadOptions();
  EXPECT_FALSE(Options::enableSFX);
  EXPECT_EQ(std::distance(fs::directory_iterator(_base.path()), fs::directory_iterator()), before);
  // The working directory belongs to the whole process, so it is put back before the temporary
  // folder is removed.
  fs::current_path(here);
}

namespace {
// Clicking a box writes the options file, so the settings folder is moved into the fixture's own
// folder. The flags are set after the base SetUp, so nothing done there can change the starting
// values.
class OptionsWindowTest : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    ::setenv("LOCALAPPDATA", _folder.path().c_str(), 1);
    set(DEFAULTS);
  }
  EnvironmentGuard _guard;
};
}  // namespace

TEST_F(OptionsWindowTest, TheWindowListsTheOptionsAndAToggleSavesAtOnce) {
  Window *window = H::optionsWindow(client());
  ASSERT_EQ(window->content()->children().size(), 1u);
  auto *list = dynamic_cast<List *>(window->content()->children()[0]);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->rect(), Rect<int>(1, 0, 199, 250));
  const auto &rows = list->content()->children();
  ASSERT_EQ(rows.size(), 12u);
  // The rows holding check boxes. Rows 0 and 10, checked below, are headings, so a box's row
  // number is not its place among the five flags.
  const int boxes[] = {1, 4, 7, 8, 11};
  for (int i : boxes) EXPECT_NE(dynamic_cast<CheckBox *>(rows[i]), nullptr) << i;
  EXPECT_EQ(dynamic_cast<Label *>(rows[0])->text(), "Video");
  EXPECT_EQ(dynamic_cast<Label *>(rows[0])->color(), Color::HEADING);
  EXPECT_EQ(dynamic_cast<Label *>(rows[10])->text(), "Parental Controls");

  // "Show quest progress": off, and saved with it.
  client().showWindow(window);
  // The flag starts on, so one click turns it off. The test never calls saveOptions() itself: the
  // click alone must have written the file.
  clickElement(*rows[8]);
  EXPECT_FALSE(Options::showQuestProgress);
  EXPECT_NE(readAll(_folder.path() + "/Mirvon/options.xml").find("showQuestProgress=\"0\""), std::string::npos);
}
