/*
 * Checks that a line given to the client ends up as coloured rows in the chat log, as a line in
 * client.log, or both. Errors and debug output go to both places, while addChatMessage reaches the
 * rows alone. Rows are wrapped to the list's width and limited in number, but the file keeps whole
 * lines. The tests count from the rows already present, since the log need not start empty.
 */
#include <sstream>
#include <string>

#include "HudFixture.h"
#include "client/ui/Label.h"
#include "client/ui/List.h"

namespace {
class ChatLogTest : public HudFixture {
 protected:
  // A live view of the list's children: its size changes with each new line, so tests store the
  // number and not a copy.
  const std::vector<Element *> &rows() { return H::chatLog(client())->content()->children(); }
  const Label &row(std::size_t i) { return *dynamic_cast<const Label *>(rows().at(i)); }
};
}  // namespace

TEST_F(ChatLogTest, LinesShowInTheirColourAndTheNextStartsInTheDefault) {
  const std::size_t before = rows().size();
  client().showErrorMessage("Failed", Color::FAILURE);
  ClientTestAccess::debug(client()) << "plain" << Log::END_LINE;
  ASSERT_EQ(rows().size(), before + 2);
  EXPECT_EQ(row(before).text(), "Failed");
  EXPECT_EQ(row(before).color(), Color::FAILURE);
  EXPECT_EQ(row(before + 1).text(), "plain");
  // The failure colour must not carry over to the next line.
  EXPECT_EQ(row(before + 1).color(), Color::SYSTEM_MESSAGE);

  // The chat alone: not in the file.
  client().addChatMessage("chat only", Color::WARNING);
  EXPECT_EQ(row(before + 2).text(), "chat only");
  EXPECT_EQ(readFile("client.log").find("chat only"), std::string::npos);
}

TEST_F(ChatLogTest, ALongLineBecomesSeveralRowsOfOneColourAndOneFileLine) {
  const std::size_t before = rows().size();
  const std::string text = "a line much longer than the chat log is wide, so that it wraps over rows";
  client().showErrorMessage(text, Color::WARNING);
  ASSERT_GT(rows().size(), before + 1);
  std::string joined;
  for (std::size_t i = before; i != rows().size(); ++i) {
    EXPECT_EQ(row(i).color(), Color::WARNING);
    EXPECT_LE(row(i).textWidth(), 142) << row(i).text();  // inside the scroll bar
    joined += row(i).text();
  }
  // Looks for one word, because the spaces at the breaks may be missing from the joined rows.
  EXPECT_NE(joined.find("wraps"), std::string::npos);
  EXPECT_NE(readFile("client.log").find(text + "\n"), std::string::npos);
}

TEST_F(ChatLogTest, NewLinesScrollIntoViewAndTheNewestThousandRowsAreKept) {
  List *list = H::chatLog(client());
  for (int i = 0; i < 20; ++i) client().addChatMessage("line " + std::to_string(i), Color::FONT);
  list->scrollContentUp();
  list->scrollContentUp();
  // Scrolled to the bottom, the content's y is the list's height minus its own, a negative number
  // once it overflows.
  EXPECT_NE(list->content()->y(), list->height() - list->content()->height());
  client().addChatMessage("back to the bottom", Color::FONT);
  EXPECT_EQ(list->content()->y(), list->height() - list->content()->height());

  for (int i = 0; i < 1200; ++i) ClientTestAccess::debug(client()) << "line " << i << Log::END_LINE;
  ASSERT_EQ(rows().size(), Client::CHAT_LOG_ROWS);
  // Of 1200 lines the first 200 drop out, along with the older chat rows. The remaining rows move
  // up to start at y 0.
  EXPECT_EQ(row(0).text(), "line 200");
  EXPECT_EQ(row(999).text(), "line 1199");
  EXPECT_EQ(row(0).y(), 0);
  EXPECT_EQ(row(999).y(), 999 * list->rowHeight());
  EXPECT_EQ(list->content()->height(), 1000 * list->rowHeight());
  EXPECT_EQ(list->content()->y(), list->height() - list->content()->height());

  std::istringstream file(readFile("client.log"));
  int lines = 0;
  for (std::string line; std::getline(file, line);)
    if (line.rfind("line ", 0) == 0 && line.find(' ', 5) == std::string::npos) ++lines;
  EXPECT_EQ(lines, 1200);
}

TEST_F(ChatLogTest, LinesFromBeforeTheWrapperExistsGoToTheFileOnly) {
  const std::size_t before = rows().size();
  const WordWrapper wrapper = H::chatWrapper(client());
  H::chatWrapper(client()) = WordWrapper();  // as during start-up
  ClientTestAccess::debug(client()) << "early line" << Log::END_LINE;
  // Put back before the checks, so that later output wraps again.
  H::chatWrapper(client()) = wrapper;
  EXPECT_EQ(rows().size(), before);
  EXPECT_NE(readFile("client.log").find("early line\n"), std::string::npos);
}
