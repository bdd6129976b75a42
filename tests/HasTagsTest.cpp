/*
 * Checks how the tag children of an XML element become a map from tag name to tool speed, and that
 * reading adds to the tags already held.
 */
#include "HasTags.h"

#include <gtest/gtest.h>

#include "XmlReader.h"

TEST(HasTagsTest, ReadTagsWithToolSpeeds) {
  struct Case {
    const char *children;
    HasTags::Tags tags;
  };
  // A missing or non-numeric speed counts as 1, but a leading number is enough: "2x" gives 2. A
  // repeated name replaces the earlier entry completely, so a second axe without a speed takes it
  // from 2 back to 1.
  const Case cases[] = {
      {"", {}},
      {"<tag name='axe'/>", {{"axe", 1.0}}},
      {"<tag name='axe' toolSpeed='1.5'/>", {{"axe", 1.5}}},
      {"<tag name='axe' toolSpeed='2x'/>", {{"axe", 2.0}}},
      {"<tag name='axe' toolSpeed='fast'/>", {{"axe", 1.0}}},
      {"<tag toolSpeed='3'/><tag name='saw'/>", {{"saw", 1.0}}},  // no name: skipped
      {"<tag name='axe' toolSpeed='2'/><tag name='axe' toolSpeed='0.5'/>", {{"axe", 0.5}}},
      {"<tag name='axe' toolSpeed='2'/><tag name='axe'/>", {{"axe", 1.0}}},
      {"<tool name='axe'/><tag name='Axe'/>", {{"Axe", 1.0}}},  // only "tag" children
      {"<tag name=''/>", {{"", 1.0}}},
      {"<inner><tag name='deep'/></inner>", {}},  // direct children only
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.children);
    XmlReader reader(std::string("<item>") + c.children + "</item>", false);
    HasTags holder;
    holder.readTags(reader.elements("item").front());
    EXPECT_EQ(holder.tags(), c.tags);
  }
}

TEST(HasTagsTest, ReadingAddsToExistingTags) {
  HasTags holder;
  holder.addTag("Keep (1 per player)");
  // A null element must add nothing and leave the earlier tag in place.
  holder.readTags(nullptr);
  XmlReader reader("<item><tag name='axe' toolSpeed='1.2'/></item>", false);
  holder.readTags(reader.elements("item").front());
  EXPECT_EQ(holder.tags(), (HasTags::Tags{{"Keep (1 per player)", 1.0}, {"axe", 1.2}}));
  EXPECT_TRUE(holder.hasTag("axe"));
  EXPECT_FALSE(holder.hasTag("Axe"));
}
