/*
 * Loads the help topics from XML and shows them in a window with a topic column and a text column.
 * init must run before showTopic, as it creates the window and the named lists that are later
 * found by id. A selection reaches helpTopicSelected, which finds the topic by name and lets it
 * rebuild the text. The name of the topic on display is kept so that it is not rebuilt needlessly.
 */
#include "client/hud/HelpWindow.h"

#include "XmlReader.h"
#include "client/core/Client.h"
#include "client/ui/ChoiceList.h"
#include "client/ui/Label.h"
#include "client/ui/Line.h"
#include "client/ui/List.h"
#include "client/ui/Window.h"
#include "platform/Assert.h"

namespace {
constexpr int CONTENT_W = 400, CONTENT_H = 250;  // the window's content
constexpr int TOPICS_W = 96;                     // the topic column
constexpr int TEXT_X = 107, TEXT_W = 292;        // the text column
}  // namespace

void HelpWindow::load(const std::string &path) {
  _topics.clear();
  // The text on display may come from the old topics, so the next selection must rebuild it.
  _shownTopic.clear();
  const XmlReader xml(path);
  if (!xml) return;
  for (const TiXmlElement *entry : xml.elements("entry")) {
    std::string name;
    if (!readAttribute(entry, "name", name)) continue;
    HelpTopic topic(name);
    for (const TiXmlElement *p : childElements(entry, "p")) {
      // Declared inside the loop, so a paragraph without a heading does not inherit the previous
      // one.
      std::string text, heading;
      if (!readAttribute(p, "text", text)) continue;
      readAttribute(p, "heading", heading);
      topic.addParagraph(heading, text);
    }
    _topics.push_back(std::move(topic));
  }
}

void HelpWindow::init(Client &client) {
  load();
  _window = Window::create({120, 55, CONTENT_W, CONTENT_H}, "Help");
  client.addWindow(_window);

  auto *topicList = new ChoiceList({2, 2, TOPICS_W, CONTENT_H - 4}, Element::_textHeight + 2, client);
  for (const HelpTopic &topic : _topics) {
    auto *row = new Element({0, 0, 0, 0});
    // The row id is the topic name, which is what findTopic later searches for.
    row->setId(topic.name());
    topicList->addChild(row);
    row->addChild(new Label({1, 1, row->width(), Element::_textHeight}, topic.name()));
  }
  topicList->updateScrollBar();
  topicList->refreshHighlights();
  topicList->setId("topicList");
  topicList->setOnSelect(helpTopicSelected);
  _window->addChild(topicList);

  _window->addChild(new Line(104, 0, CONTENT_H, true));

  auto *textList = new List({TEXT_X, 1, TEXT_W, CONTENT_H - 2}, Element::_textHeight);
  textList->setId("helpText");
  _window->addChild(textList);
}

// The pointer refers into the topic vector and is invalid once load runs again. Of two topics with
// one name, the first is found.
const HelpTopic *HelpWindow::findTopic(const std::string &name) const {
  for (const HelpTopic &topic : _topics)
    if (topic.name() == name) return &topic;
  return nullptr;
}

void HelpWindow::showTopic(const std::string &name) {
  auto *topicList = dynamic_cast<ChoiceList *>(_window->findChild("topicList"));
  MIRVON_ASSERT(topicList);
  // The selection must be set before the handler runs, because the handler reads it from the list.
  topicList->setSelectedId(name);
  // Asked for by name: rebuilt even when it is the topic shown.
  _shownTopic.clear();
  if (topicList->onSelect()) topicList->onSelect()(_window->client());
  _window->client()->showWindow(_window);
}

void helpTopicSelected(Client *client) {
  HelpWindow *help = client->helpWindow();
  MIRVON_ASSERT(help && help->window());
  auto *textList = dynamic_cast<List *>(help->window()->findChild("helpText"));
  auto *topicList = dynamic_cast<ChoiceList *>(help->window()->findChild("topicList"));
  MIRVON_ASSERT(textList && topicList);
  const std::string &selected = topicList->selectedId();
  if (selected.empty()) {
    textList->clearChildren();
    // Clearing the name as well lets the same topic be built again when it is next selected.
    help->setShownTopic("");
    return;
  }
  // Every left release lands here; rebuilding the same text would scroll it
  // back to the top.
  if (selected == help->shownTopic()) return;
  const HelpTopic *topic = help->findTopic(selected);
  // A name without a topic leaves the current text in place.
  if (!topic) return;
  topic->show(*textList);
  help->setShownTopic(selected);
}
