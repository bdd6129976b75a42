/*
 * Lets the tests read, change and step the state a Client keeps behind its interface. Lists,
 * timers, flags and other values come back as references into the client, so a test can assign to
 * them and sees later changes; they are valid only as long as that client lives. Elements and
 * windows come back as plain pointers, which can be used but not swapped for others. The remaining
 * functions run one of the client's own steps or make a small change that needs more than an
 * assignment.
 */
#pragma once

#include <list>
#include <string>

#include "client/core/Client.h"
#include "client/ui/Element.h"

// Reaches the Client's interface state.
struct HudTestAccess {
  static std::list<Element *> &uiElements(Client &c) { return c._uiElements; }
  static std::list<Window *> &windows(Client &c) { return c._windows; }
  static Element *chatLogContainer(Client &c) { return c._chatLogContainer; }
  static List *chatLog(Client &c) { return c._chatLog; }
  static TextBox *chatTextBox(Client &c) { return c._chatTextBox; }
  static WordWrapper &chatWrapper(Client &c) { return c._chatWrapper; }
  static Element *castBar(Client &c) { return c._castBar; }
  static Element *toolsBar(Client &c) { return c._toolsBar; }
  static Window *systemMenu(Client &c) { return c._systemMenu; }
  static Window *optionsWindow(Client &c) { return c._optionsWindow; }
  static Window *inventoryWindow(Client &c) { return c._inventoryWindow; }
  static Window *buildWindow(Client &c) { return c._buildWindow; }
  static Window *craftingWindow(Client &c) { return c._craftingWindow; }
  static Window *gearWindow(Client &c) { return c._gearWindow; }
  static InputWindow *feedbackWindow(Client &c) { return c._feedbackWindow; }
  static OutlinedLabel *errorLabel(Client &c) { return c._errorLabel; }
  // errorLabel() returns a copy of the pointer, so replacing it needs this setter. The old label
  // is not deleted: the caller keeps its address and puts it back.
  static void errorLabelOverride(Client &c, OutlinedLabel *label) { c._errorLabel = label; }
  static std::uint32_t &errorLabelTimer(Client &c) { return c._errorLabelTimer; }
  static OutlinedLabel *instructionsLabel(Client &c) { return c._instructionsLabel; }
  static Button *skipTutorialButton(Client &c) { return c._skipTutorialButton; }
  static ConfirmationWindow *skipTutorialConfirmation(Client &c) { return c._skipTutorialConfirmation; }
  static std::list<Toast> &toasts(Client &c) { return c._toasts; }
  static List *toastList(Client &c) { return c._toastList; }
  static NearbyTools &nearbyTools(Client &c) { return c._nearbyTools; }
  static unsigned &actionTimer(Client &c) { return c._actionTimer; }
  static unsigned &actionLength(Client &c) { return c._actionLength; }
  static std::string &actionMessage(Client &c) { return c._actionMessage; }
  static unsigned &xp(Client &c) { return c._xp; }
  static std::string &username(Client &c) { return c._username; }
  static Target &target(Client &c) { return c._target; }
  static Point<int> &mouse(Client &c) { return c._mouse; }
  static bool &loop(Client &c) { return c._loop; }
  static std::uint32_t &timeElapsed(Client &c) { return c._timeElapsed; }
  // Adds to the queue, not to the list that toasts() returns, and holds the queue's mutex while
  // doing so.
  static void queueToast(Client &c, const std::string &text) {
    std::lock_guard<std::mutex> lock(c._queueMutex);
    c._toastQueue.push_back(text);
  }
  static void advanceCastBar(Client &c) { c.advanceCastBar(); }
  static void countDownErrorLine(Client &c) { c.countDownErrorLine(); }
  static void takeConnectionOutcome(Client &c) { c.takeConnectionOutcome(); }
  static Client::ConnectionOutcome &outcome(Client &c) { return c._connectionOutcome; }
  // Pictures of the world alone.
  static void hideHud(Client &c) {
    // Windows are kept in a list of their own and stay as they are.
    for (Element *element : c._uiElements) element->hide();
  }
};
