// The target panel's menu: an avatar's group, war and city actions with
// their tooltips and messages; objects and NPCs offer none.
#include "EntityWorld.h"
#include "client/media/TooltipFont.h"
#include "client/ui/Button.h"
#include "client/ui/Label.h"
#include "client/ui/List.h"

namespace {
using W = WorldTestAccess;

// One expected button. The rows of a case stand in the menu's own order, and `sends` stays empty
// for a disabled row, which the test doesn't click.
struct Row {
  std::string caption;
  bool enabled;
  std::string tooltip;
  std::string sends;  // readable frame of a click
};

// The same words rendered the same way.
bool sameTooltip(const Tooltip *shown, const std::string &text) {
  // A button without a tooltip fails the check, even when the wanted text is empty.
  if (!shown) return false;
  // The wanted text goes through the same constructor as a real tooltip, so line breaks and font
  // agree and the lines can be compared as pictures.
  const Tooltip wanted(text);
  if (shown->lines().size() != wanted.lines().size()) return false;
  for (std::size_t i = 0; i < wanted.lines().size(); ++i) {
    const Texture &a = shown->lines()[i], &b = wanted.lines()[i];
    // A line may have no texture. It has to be missing on both sides, and is then skipped because
    // there are no pixels to read.
    if (!a != !b) return false;
    if (!a) continue;
    // Equal sizes are settled first, so that the pixel loop stays inside both surfaces.
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x)
        if (a.surface().getPixel(x, y) != b.surface().getPixel(x, y)) return false;
  }
  return true;
}

// Both sentences begin with a space because they are appended to a finished one. YOU depends on
// the player's city and ANN on the target's; a personal war between two citizens shows both, YOU
// first.
const std::string YOU = " While you are a member of a city, this personal war will not be active.";
const std::string ANN = " While ann is a member of a city, this personal war will not be active.";

class AvatarMenuTest : public ConnectedWorldFixture {};
}  // namespace

TEST_F(AvatarMenuTest, ButtonsByCitiesKingshipAndWars) {
  openTooltipFont();
  // A null `wars` leaves all four war lists empty. The two city war rows appear just in the cases
  // where the player is king, making six buttons instead of four.
  const struct {
    const char *name;
    const char *ownCity;
    bool king;
    const char *annCity;
    std::function<void(Client &)> wars;
    std::vector<Row> rows;
  } cases[] = {
      {"both without a city", "", false, "", nullptr,
       {{"Invite to group", true, "Invite ann into your group.", "<71|ann>"},
        {"Declare war", true, "Declare war on ann.", "<38|ann>"},
        {"Declare war against city", false, "ann is not a member of a city.", ""},
        {"Recruit to city", false, "You are not in a city.", ""}}},
      {"both citizens: both While sentences", "Rome", false, "Carthage", nullptr,
       {{"Invite to group", true, "Invite ann into your group.", "<71|ann>"},
        {"Declare war", true, "Declare war on ann." + YOU + ANN, "<38|ann>"},
        {"Declare war against city", true, "Declare war on the city of Carthage." + YOU,
         "<39|Carthage>"},
        {"Recruit to city", false, "ann is already in a city.", ""}}},
      {"at war already, ann without a city, the player a king", "Rome", true, "",
       [](Client &c) {
         // A personal war and a city war are separate lists, so ann goes into both to disable both
         // buttons aimed at her.
         W::warsAgainstUsers(c).add("ann");
         W::cityWarsAgainstUsers(c).add("ann");
       },
       {{"Invite to group", true, "Invite ann into your group.", "<71|ann>"},
        {"Declare war", false, "You are already at war with ann.", ""},
        {"Declare war against city", false, "ann is not a member of a city.", ""},
        {"Declare city war", false, "Your city is already at war with ann.", ""},
        {"Declare city war against city", false, "ann is not a member of a city.", ""},
        {"Recruit to city", true, "Recruit ann into the city of Rome.", "<37|ann>"}}},
      {"a king and a foreign citizen", "Rome", true, "Carthage",
       [](Client &c) { W::warsAgainstCities(c).add("Carthage"); },
       {{"Invite to group", true, "Invite ann into your group.", "<71|ann>"},
        {"Declare war", true, "Declare war on ann." + YOU + ANN, "<38|ann>"},
        {"Declare war against city", false, "You are already at war with the city of Carthage.", ""},
        {"Declare city war", true, "Declare war on ann on behalf of your city." + ANN, "<40|ann>"},
        {"Declare city war against city", true,
         "Declare war on the city of Carthage on behalf of your city.", "<41|Carthage>"},
        {"Recruit to city", false, "ann is already in a city.", ""}}},
  };
  for (const auto &k : cases) {
    SCOPED_TRACE(k.name);
    // The cases share one client, so each sets every value again. An empty name means no city.
    hero().setCity(k.ownCity);
    hero().setKing(k.king);
    user("ann")->setCity(k.annCity);
    // Wars left from the case before would disable buttons: ann, added in the third case, would
    // block "Declare war" in the fourth.
    for (Wars *wars : {&W::warsAgainstUsers(*_client), &W::warsAgainstCities(*_client),
                       &W::cityWarsAgainstUsers(*_client), &W::cityWarsAgainstCities(*_client)})
      *wars = Wars();
    if (k.wars) k.wars(*_client);
    _client->setTarget(user("ann"), false);
    // Target and pointer are set before opening, since the menu is filled for the target and
    // placed with its top left at the pointer.
    W::mouse(*_client) = {200, 100};
    W::target(*_client).openContextMenu();
    List *menu = W::target(*_client).contextMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->visible());
    // The size is the same for four buttons as for six.
    EXPECT_EQ(menu->rect(), Rect<int>(200, 100, 120, 50));
    // Empties the record of sent messages, so the first click below is compared with its own frame
    // alone.
    sent();

    const auto &buttons = menu->content()->children();
    // Stops here on a mismatch, as the loop indexes both lists together.
    ASSERT_EQ(buttons.size(), k.rows.size());
    for (std::size_t i = 0; i < k.rows.size(); ++i) {
      const Row &row = k.rows[i];
      SCOPED_TRACE(row.caption);
      auto *button = dynamic_cast<Button *>(buttons[i]);
      ASSERT_NE(button, nullptr);
      ASSERT_NE(button->caption(), nullptr);
      EXPECT_EQ(button->caption()->text(), row.caption);
      EXPECT_EQ(button->enabled(), row.enabled);
      EXPECT_TRUE(sameTooltip(button->tooltip(), row.tooltip)) << row.tooltip;
      if (row.enabled) {
        button->release(true);
        EXPECT_EQ(sent(), row.sends);
      }
    }
  }
}

TEST_F(AvatarMenuTest, ObjectsOpenNoMenu) {
  // The menu list exists even with nothing to offer: it is hidden and has no children, rather than
  // being null.
  _client->setTarget(object(20), false);
  W::target(*_client).openContextMenu();
  ASSERT_NE(W::target(*_client).contextMenu(), nullptr);
  EXPECT_FALSE(W::target(*_client).contextMenu()->visible());
  EXPECT_TRUE(W::target(*_client).contextMenu()->content()->children().empty());
  // Nor does a panel without a target.
  _client->clearTarget();
  W::target(*_client).openContextMenu();
  EXPECT_FALSE(W::target(*_client).contextMenu()->visible());
}
