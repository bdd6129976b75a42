/*
 * Checks the life of a toast: it is added directly or through a queue, counted down by the
 * client's frame update, removed when its time runs out, and shown as a row in a list. Tests drive
 * time by hand, setting the elapsed milliseconds and then running updateToasts, so no real waiting
 * is involved. The stored toasts and the rows drawn from them are checked separately.
 */
#include <string>
#include <vector>

#include "HudFixture.h"
#include "client/ui/Label.h"
#include "client/ui/List.h"
#include "client/ui/Picture.h"

namespace {
class ToastTest : public HudFixture {
 protected:
  Texture icon() { return Texture(16, 16); }
  void frame(std::uint32_t elapsed) {
    // The update reads the elapsed time from the client, so it has to be set first.
    H::timeElapsed(client()) = elapsed;
    client().updateToasts();
  }
  std::vector<std::uint32_t> timesLeft() {
    std::vector<std::uint32_t> out;
    for (const Toast &toast : H::toasts(client())) out.push_back(toast.timeLeft);
    return out;
  }
  // The text of every label of a row, top to bottom.
  static std::vector<std::string> rowLines(const Element &row) {
    // Children that are not labels, such as the row's picture, are passed over.
    std::vector<std::string> out;
    for (const Element *child : row.children())
      if (auto *label = dynamic_cast<const Label *>(child)) out.push_back(label->text());
    return out;
  }
  const std::vector<Element *> &rows() { return H::toastList(client())->content()->children(); }
};
}  // namespace

TEST_F(ToastTest, ExpiryTable) {
  // A toast expires when its time is smaller than the elapsed time, and an expiry also sweeps out
  // toasts standing at 0. With {100, 30} and 100 elapsed, the 30 expires, the 100 becomes 0 and
  // both go; {100} alone becomes 0 and stays, since nothing expired.
  const struct {
    std::vector<std::uint32_t> before;
    std::uint32_t elapsed;
    std::vector<std::uint32_t> after;  // after the removal
    const char *what;
  } cases[] = {
      {{50}, 100, {}, "smaller: expired and removed"},
      {{100}, 100, {0}, "equal: 0 but not counted, so kept"},
      {{100, 30}, 100, {}, "the zero one goes along with an expiry"},
      {{8000}, 100, {7900}, "counted down"},
      {{0, 500}, 100, {400}, "a zero toast expires on the next frame"},
      {{0, 500}, 0, {0, 500}, "unless no time passed"},
  };
  for (const auto &c : cases) {
    H::toasts(client()).clear();
    // Filling the container directly, without addToast, allows any starting time.
    for (std::uint32_t left : c.before) H::toasts(client()).push_back({icon(), "t", left});
    frame(c.elapsed);
    EXPECT_EQ(timesLeft(), c.after) << c.what;
  }
}

TEST_F(ToastTest, AToastLastsEightSecondsOfFrameTime) {
  client().addToast(icon(), "Hello");
  // 80 frames of 100 ms use up exactly 8000 ms, leaving 0; only frame 81, with 100 greater than 0,
  // expires the toast.
  for (int frame = 1; frame <= 80; ++frame) {
    this->frame(100);
    ASSERT_EQ(H::toasts(client()).size(), 1u) << "frame " << frame;
  }
  EXPECT_EQ(timesLeft(), (std::vector<std::uint32_t>{0}));  // equal: not counted
  frame(100);  // frame 81
  EXPECT_TRUE(H::toasts(client()).empty());
  EXPECT_TRUE(rows().empty());
  EXPECT_EQ(H::toastList(client())->height(), 0);  // catches no clicks
}

TEST_F(ToastTest, ToastsStackOldestOnTopAndATenthDropsTheOldest) {
  List *list = H::toastList(client());
  EXPECT_EQ(list->rect(), Rect<int>(220, 0, 200, 0));
  client().addToast(icon(), "first");
  client().addToast(icon(), "second");
  ASSERT_EQ(rows().size(), 2u);
  EXPECT_EQ(rowLines(*rows()[0]), (std::vector<std::string>{"first"}));
  EXPECT_EQ(rowLines(*rows()[1]), (std::vector<std::string>{"second"}));
  EXPECT_EQ(rows()[0]->rect(), Rect<int>(0, 0, 192, 37));
  EXPECT_EQ(rows()[1]->y(), 40);
  // Each row takes 40 pixels, its height of 37 and a gap of 3, so two rows make 80 and the nine at
  // the end make 360.
  EXPECT_EQ(list->height(), 80);
  // Icon at the margin, text beside it.
  auto *picture = dynamic_cast<Picture *>(rows()[0]->children()[2]);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->rect(), Rect<int>(10, 10, 16, 16));

  // Eight more after the first two make ten, one above the limit, so "first" is dropped and
  // "second" leads.
  for (int i = 3; i <= 10; ++i) client().addToast(icon(), std::to_string(i));
  ASSERT_EQ(H::toasts(client()).size(), Client::MAX_TOASTS);
  EXPECT_EQ(H::toasts(client()).front().text, "second");
  EXPECT_EQ(H::toasts(client()).back().text, "10");
  EXPECT_EQ(list->height(), 360);
}

TEST_F(ToastTest, ALongTextIsWrappedAndCentredInTheToast) {
  client().addToast(icon(), "By the grace of Hermes, you shall return to this point should you ever fall.");
  const std::vector<std::string> lines = rowLines(*rows()[0]);
  // ys[1] is read below, so a text left on one line must stop the test here.
  ASSERT_GE(lines.size(), 2u);
  const int n = static_cast<int>(lines.size());
  std::vector<int> ys;
  for (const Element *child : rows()[0]->children())
    if (dynamic_cast<const Label *>(child)) ys.push_back(child->y());
  // The n lines are centred as one block in the row's height of 37, with the rounding of integer
  // division.
  EXPECT_EQ(ys.front(), (37 - n * Element::_textHeight) / 2);
  EXPECT_EQ(ys[1] - ys[0], Element::_textHeight);
  for (const Element *child : rows()[0]->children()) {
    if (dynamic_cast<const Label *>(child)) {
      EXPECT_EQ(child->rect().w, 192 - 36 - 10);
    }
  }
}

TEST_F(ToastTest, QueuedTextsBecomeToastsWithTheIconOfTheirName) {
  H::queueToast(client(), "Connection error: 111");
  H::queueToast(client(), "second");
  // The update turns queued texts into toasts; with no time elapsed, neither call ages them.
  frame(0);
  ASSERT_EQ(H::toasts(client()).size(), 2u);
  EXPECT_EQ(H::toasts(client()).front().text, "Connection error: 111");
  EXPECT_EQ(H::toasts(client()).front().icon.width(), 30);  // no such image: the placeholder
  frame(0);
  EXPECT_EQ(H::toasts(client()).size(), 2u);  // the queue was emptied
}

TEST_F(ToastTest, AFailedConnectionAttemptRaisesAToast) {
  // The outcome is put in place by hand, so no connection is attempted; its message must come out
  // as a toast after takeConnectionOutcome and one update.
  H::outcome(client()) = {true, Client::ConnectionOutcome::FAILED, "Connection error: 111"};
  H::takeConnectionOutcome(client());
  frame(0);
  ASSERT_EQ(H::toasts(client()).size(), 1u);
  EXPECT_EQ(H::toasts(client()).front().text, "Connection error: 111");
}
