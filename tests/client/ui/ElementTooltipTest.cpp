#include <gtest/gtest.h>

#include "client/core/ClientTestAccess.h"
#include "client/ui/UiTestSupport.h"
#include "client/world/WorldTestAccess.h"

namespace {
class ElementTooltipTest : public OneClientFixture {};

// The element under the mouse shows its tooltip beside the mouse.
TEST_F(ElementTooltipTest, TheFrameDrawsTheTooltipOfTheElementUnderTheMouse) {
  struct TooltipFrame : Element {
    TooltipFrame(Client &client) : Element({0, 0, 640, 360}), client(client) {}
    void refresh() override { client.drawTooltip(); }
    Client &client;
  };
  TooltipFrame frame(*_client);
  WorldTestAccess::mouse(*_client) = {100, 100};
  Element::_tooltipElement = nullptr;
  EXPECT_EQ(litBox(drawOnScreen(frame), {0, 0, 640, 360}).w, 0);

  Element hovered({90, 90, 20, 20});
  hovered.setTooltip("Hovered");
  hovered.mouseMove({100, 100});
  ASSERT_EQ(Element::_tooltipElement, &hovered);
  // Only the static and the mouse have changed, so the frame must be marked or it would show its
  // old texture.
  frame.markChanged();
  const Rect<int> box = litBox(drawOnScreen(frame), {0, 0, 640, 360});
  // Ten pixels right of the mouse, with the top level with it.
  EXPECT_EQ(box.x, 110);
  EXPECT_EQ(box.y, 100);
  EXPECT_EQ(box.w, hovered.tooltip()->texture().width());
  Element::_tooltipElement = nullptr;
}
}  // namespace
