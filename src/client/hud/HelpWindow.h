#pragma once

#include <string>
#include <vector>

#include "client/hud/HelpTopic.h"

class Client;
class Window;

// The "Help" window: topics from Data/help.xml on the left, the chosen
// topic's text on the right. The topics are read once, when it is built.
class HelpWindow {
 public:
  static constexpr const char *FILE_NAME = "Data/help.xml";

  // Loads the topics and builds the window, registered with the client.
  void init(Client &client);
  // Empties the topics, then reads the file; a file that cannot be read
  // gives none.
  void load(const std::string &path = FILE_NAME);
  // Selects the topic, shows its text and the window.
  void showTopic(const std::string &name);

  const HelpTopic *findTopic(const std::string &name) const;
  const std::vector<HelpTopic> &topics() const { return _topics; }
  Window *window() const { return _window; }
  // The topic whose text the list shows; empty when none.
  const std::string &shownTopic() const { return _shownTopic; }
  void setShownTopic(const std::string &name) { _shownTopic = name; }

 private:
  Window *_window = nullptr;  // owned by the client's window list
  std::vector<HelpTopic> _topics;
  std::string _shownTopic;
};

// The topic list's on-select function.
void helpTopicSelected(Client *client);
