#include "client/hud/Options.h"

#include "XmlReader.h"
#include "XmlWriter.h"
#include "platform/AtomicFile.h"
#include "platform/Files.h"
#include "platform/SettingsFolder.h"

// Constant-initialised, so they hold their defaults before any constructor
// of static storage runs.
namespace Options {
bool fullScreen = false;
bool enableSFX = true;
bool uniformHealthBars = false;
bool showQuestProgress = true;
bool showCustomNames = true;
}  // namespace Options

namespace {
// The file's layout: element, attribute, flag; in the order written.
struct OptionEntry {
  const char *element;
  const char *attribute;
  bool *flag;
};
const OptionEntry OPTION_ENTRIES[] = {
    {"video", "fullScreen", &Options::fullScreen},
    {"audio", "enableSFX", &Options::enableSFX},
    {"ui", "uniformHealthBars", &Options::uniformHealthBars},
    {"ui", "showQuestProgress", &Options::showQuestProgress},
    {"parental", "showCustomNames", &Options::showCustomNames},
};
}  // namespace

std::string optionsFilePath() {
  const std::string folder = platform::settingsFolder();
  return folder.empty() ? std::string() : folder + "/options.xml";
}

void loadOptions() {
  const std::string path = optionsFilePath();
  if (path.empty() || !platform::isRegularFile(path)) return;
  const XmlReader xml(path);
  if (!xml) return;
  for (const OptionEntry &entry : OPTION_ENTRIES) {
    // A repeated element: the first counts.
    const auto found = xml.elements(entry.element);
    if (!found.empty()) readAttribute(found.front(), entry.attribute, *entry.flag);
  }
}

void saveOptions() {
  const std::string path = optionsFilePath();
  // Without the folder the options would be lost until a login is saved.
  if (path.empty() || !platform::ensureSettingsFolder()) return;
  XmlWriter writer(path);
  TiXmlElement *current = nullptr;
  for (const OptionEntry &entry : OPTION_ENTRIES) {
    if (!current || current->ValueStr() != entry.element) {
      current = new TiXmlElement(entry.element);
      writer.root()->LinkEndChild(current);
    }
    setAttribute(current, entry.attribute, *entry.flag ? 1 : 0);
  }
  // Not a secret: readable as any settings file.
  constexpr mode_t OPTIONS_FILE_MODE = 0644;
  platform::writeFileAtomically(path, writer.text(), OPTIONS_FILE_MODE);
}
