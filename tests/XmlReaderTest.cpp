/*
 * Checks how XML text becomes typed values and that a document saved by XmlWriter reads back. Most
 * tests parse a fragment held in a string, take an element from the reader and read into a
 * variable with a preset, so that an untouched value can be told from a converted one. The result
 * of readAttribute says that the attribute exists, not that its text could be converted. The tests
 * of saving and of path case go through real files in a TempFolder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TempFolder.h"
#include "XmlReader.h"
#include "XmlWriter.h"

namespace {
// One element <e a="..."/> under the fragment root.
class Attribute {
 public:
  // The text is pasted into the markup unescaped, so it must not hold a double quote, '<' or '&'.
  explicit Attribute(const std::string &text)
      : _reader("<e a=\"" + text + "\"/>", false), _element(firstChildElement("e", _reader.root())) {}
  const TiXmlElement *element() const { return _element; }

 private:
  // Members are initialised in declaration order, and _element is looked up in _reader, so _reader
  // has to come first.
  XmlReader _reader;
  const TiXmlElement *_element;
};

struct IntCase {
  const char *text;
  int expected;
};

// Leading spaces are skipped and reading stops at the first character that does not fit, so
// "12abc" gives 12 and "4.5" gives 4.
TEST(XmlReader, NumberConventions) {
  const IntCase cases[] = {
      {"42", 42}, {" 42 ", 42}, {"12abc", 12}, {"4.5", 4}, {"-7", -7},
      {"x", -1},   // junk keeps the preset
      {"", -1},
      {"99999999999", -1},  // too large keeps the preset
  };
  for (const IntCase &c : cases) {
    SCOPED_TRACE(c.text);
    Attribute a(c.text);
    int value = -1;
    EXPECT_TRUE(readAttribute(a.element(), "a", value));
    EXPECT_EQ(value, c.expected);
  }

  // 40000 is above 32767, the largest int16_t, so the preset 5 stays although the attribute was
  // found.
  Attribute big("40000");
  int16_t small = 5;
  EXPECT_TRUE(readAttribute(big.element(), "a", small));
  EXPECT_EQ(small, 5);

  Attribute real(" 2.75x");
  double d = 0;
  EXPECT_TRUE(readAttribute(real.element(), "a", d));
  EXPECT_EQ(d, 2.75);

  // 4000000000 is above the largest int but fits uint32_t, so it must not be read by way of int.
  Attribute huge("4000000000");
  uint32_t u = 0;
  EXPECT_TRUE(readAttribute(huge.element(), "a", u));
  EXPECT_EQ(u, 4000000000u);
}

TEST(XmlReader, MissingAttributeOrElementKeepsThePreset) {
  Attribute a("1");
  int i = 9;
  bool flag = false;
  std::string text = "preset";
  BasisPoints bp(1205);
  EXPECT_FALSE(readAttribute(a.element(), "other", i));
  EXPECT_FALSE(readAttribute(a.element(), "other", flag));
  EXPECT_FALSE(readAttribute(a.element(), "other", text));
  EXPECT_FALSE(readAttribute(a.element(), "other", bp));
  // A null element counts as a missing attribute, so the result of a failed element lookup can be
  // passed straight in.
  EXPECT_FALSE(readAttribute(nullptr, "a", i));
  EXPECT_EQ(i, 9);
  EXPECT_FALSE(flag);
  EXPECT_EQ(text, "preset");
  EXPECT_EQ(bp.display(), "12.05%");
}

TEST(XmlReader, FlagIsFalseOnlyForExactZero) {
  const std::pair<const char *, bool> cases[] = {{"0", false}, {" 0", true},   {"0 ", true},
                                                 {"1", true},  {"false", true}, {"no", true},
                                                 {"", true},   {"00", true}};
  for (const auto &[text, expected] : cases) {
    Attribute a(text);
    // The preset is the opposite of the expected value, so a flag left untouched fails the case.
    bool flag = !expected;
    EXPECT_TRUE(readAttribute(a.element(), "a", flag));
    EXPECT_EQ(flag, expected) << '"' << text << '"';
  }
}

TEST(XmlReader, TextCharacterAndSchool) {
  Attribute spaced("  two words ");
  std::string text;
  EXPECT_TRUE(readAttribute(spaced.element(), "a", text));
  // A string keeps its outer spaces, while the character read below skips them and takes the 't'.
  EXPECT_EQ(text, "  two words ");

  char c = '?';
  EXPECT_TRUE(readAttribute(spaced.element(), "a", c));
  EXPECT_EQ(c, 't');
  // With nothing but spaces there is no character to take, so the earlier 't' stays, yet the call
  // still returns true.
  Attribute blank("   ");
  EXPECT_TRUE(readAttribute(blank.element(), "a", c));
  EXPECT_EQ(c, 't');

  DamageSchool school;
  Attribute fire(" fire and more");
  EXPECT_TRUE(readAttribute(fire.element(), "a", school));
  EXPECT_EQ(school, DamageSchool::FIRE);
  // School names are case-sensitive. An unknown one sets PHYSICAL instead of keeping the previous
  // value, which was FIRE here.
  Attribute capital("Fire");
  EXPECT_TRUE(readAttribute(capital.element(), "a", school));
  EXPECT_EQ(school, DamageSchool::PHYSICAL);
}

TEST(XmlReader, ValueTypes) {
  // The two types treat junk differently: BasisPoints falls to 0, while Hundredths keeps its
  // preset of 105.
  Attribute junk("junk");
  BasisPoints bp(1205);
  EXPECT_TRUE(readAttribute(junk.element(), "a", bp));
  EXPECT_EQ(bp.value(), 0);
  EXPECT_EQ(bp.display(), "0.00%");
  Hundredths blockValue(105);
  EXPECT_TRUE(readAttribute(junk.element(), "a", blockValue));
  EXPECT_EQ(blockValue.display(), "1.05");

  Attribute number("1250");
  EXPECT_TRUE(readAttribute(number.element(), "a", bp));
  EXPECT_EQ(bp.display(), "12.50%");
  EXPECT_TRUE(readAttribute(number.element(), "a", blockValue));
  EXPECT_EQ(blockValue.display(), "12.50");
  ArmourClass armour;
  EXPECT_TRUE(readAttribute(number.element(), "a", armour));
  EXPECT_EQ(armour.value(), 1250);
  Regen regen;
  EXPECT_TRUE(readAttribute(number.element(), "a", regen));
  EXPECT_EQ(regen.toSignedString(), "+12");
}

TEST(XmlReader, ReadRect) {
  XmlReader reader("<e><onlyW w=\"7\"/><full x=\"1.5\" y=\"-2\" w=\"3\" h=\"4\"/></e>", false);
  const TiXmlElement *e = firstChildElement("e", reader.root());
  ASSERT_NE(e, nullptr);

  // The nines show the difference between two gaps: attributes missing from a found element become
  // 0, while a missing element leaves the whole rectangle alone.
  Rect<int> r(9, 9, 9, 9);
  EXPECT_TRUE(readRect("onlyW", e, r));
  EXPECT_EQ(r, Rect<int>(0, 0, 7, 0));
  EXPECT_FALSE(readRect("absent", e, r));
  EXPECT_EQ(r, Rect<int>(0, 0, 7, 0));

  Rect<double> d;
  EXPECT_TRUE(readRect("full", e, d));
  EXPECT_EQ(d, Rect<double>(1.5, -2, 3, 4));
  EXPECT_FALSE(readRect("onlyW", nullptr, d));
}

TEST(XmlReader, ReadNormalVariable) {
  XmlReader reader("<e><bare/><set mean=\"3\" sd=\"0\"/></e>", false);
  const TiXmlElement *e = firstChildElement("e", reader.root());
  // The eights stay when the element is absent. When it is present, a missing mean becomes 0 and a
  // missing sd becomes 1, but an explicit sd of 0 is kept.
  double mean = 8, sd = 8;
  EXPECT_FALSE(readNormalVariable("absent", e, mean, sd));
  EXPECT_EQ(mean, 8);
  EXPECT_EQ(sd, 8);
  EXPECT_TRUE(readNormalVariable("bare", e, mean, sd));
  EXPECT_EQ(mean, 0);
  EXPECT_EQ(sd, 1.0);
  EXPECT_TRUE(readNormalVariable("set", e, mean, sd));
  EXPECT_EQ(mean, 3);
  EXPECT_EQ(sd, 0);
}

TEST(XmlReader, FragmentIsParsedUnderRoot) {
  // A fragment may hold several top-level elements because they are placed under an added element
  // named "root".
  XmlReader reader("<a/><b/><a x=\"2\"/>", false);
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader.root()->ValueStr(), "root");
  const auto as = reader.elements("a");
  ASSERT_EQ(as.size(), 2u);
  int x = 0;
  EXPECT_TRUE(readAttribute(as[1], "x", x));
  EXPECT_EQ(x, 2);
  EXPECT_EQ(reader.elements("b").size(), 1u);
  // Element names are matched with their case, so "A" does not find "a".
  EXPECT_TRUE(reader.elements("A").empty());
  EXPECT_TRUE(childElements(nullptr, "a").empty());
  EXPECT_EQ(firstChildElement("a", nullptr), nullptr);
  EXPECT_EQ(firstChildElement("b", reader.root()), reader.elements("b")[0]);
}

TEST(XmlReader, MalformedOrMissingInputHasNoRoot) {
  EXPECT_FALSE(XmlReader("<a><b></a>", false));
  EXPECT_FALSE(XmlReader("/nonexistent/mirvon/file.xml"));
  // A failed parse drops the document read before it: the <a/> can no longer be found and the
  // reader tests false.
  XmlReader reader("<a/>", false);
  EXPECT_FALSE(reader.parse("not xml at all <"));
  EXPECT_FALSE(reader);
  EXPECT_TRUE(reader.elements("a").empty());
}

TEST(XmlWriter, SavedDocumentReadsBack) {
  TempFolder folder;
  const std::string path = folder.path() + "/options.xml";
  {
    XmlWriter writer(path);
    // LinkEndChild hands the new element to its parent, which deletes it with the document, so the
    // test frees nothing.
    auto *user = new TiXmlElement("user");
    writer.root()->LinkEndChild(user);
    setAttribute(user, "name", std::string(" Alice "));
    setAttribute(user, "volume", -12);
    auto *inner = new TiXmlElement("inner");
    user->LinkEndChild(inner);
    ASSERT_TRUE(writer.save());
  }

  std::ifstream file(path);
  std::stringstream contents;
  contents << file.rdbuf();
  // rfind with position 0 can match only at the very start, so this tests that the file begins
  // with <root>.
  EXPECT_EQ(contents.str().rfind("<root>", 0), 0u) << "no declaration before the root";
  // Each level is indented by four spaces: user sits one level below the root and inner two.
  EXPECT_NE(contents.str().find("\n    <user"), std::string::npos);
  EXPECT_NE(contents.str().find("\n        <inner"), std::string::npos);

  // Reading the saved file back checks that the outer spaces of the name and the sign of the
  // volume survive.
  XmlReader reader(path);
  ASSERT_TRUE(reader);
  const auto users = reader.elements("user");
  ASSERT_EQ(users.size(), 1u);
  std::string name;
  int volume = 0;
  EXPECT_TRUE(readAttribute(users[0], "name", name));
  EXPECT_TRUE(readAttribute(users[0], "volume", volume));
  EXPECT_EQ(name, " Alice ");
  EXPECT_EQ(volume, -12);
  EXPECT_EQ(childElements(users[0], "inner").size(), 1u);
}

TEST(XmlReader, LoadsThroughAWronglyCasedPath) {
  TempFolder folder;
  // file() creates no folders, so Data has to exist before Items.xml is written into it.
  std::filesystem::create_directory(folder.path() + "/Data");
  folder.file("Data/Items.xml", "<item id=\"sword\"/>");
  // Both the folder and the file name differ in case from those on disk, so every part below the
  // temporary folder must be matched without regard to case.
  XmlReader reader(folder.path() + "/data/ITEMS.xml");
  ASSERT_TRUE(reader);
  // A document loaded from a file gets no added root, unlike a fragment, so its own top element is
  // the root.
  EXPECT_EQ(reader.root()->ValueStr(), "item");
}
}  // namespace
