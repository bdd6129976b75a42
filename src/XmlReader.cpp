/*
 * Parses XML into a TinyXML document and reads typed values from its elements. Loading a file and
 * parsing a string both end in takeRoot, which decides whether there is a root to use. The
 * attribute and child readers work on element pointers alone and return false for a null one, so a
 * failed lookup can be passed on unchecked. Those pointers belong to the reader's document and
 * dangle once it is destroyed, loaded again or parsed again.
 */
#include "XmlReader.h"

#include <cstdio>
#include <sstream>

#include "platform/Files.h"

XmlReader::XmlReader(const std::string &source, bool isFile) {
  if (isFile)
    loadFile(source);
  else
    parse("<root>" + source + "</root>\n");
}

bool XmlReader::takeRoot(bool parsed) {
  // FirstChildElement passes over a declaration or comments ahead of the root; a document without
  // any element gives null, the same as a parse error.
  _root = parsed && !_document.Error() ? _document.FirstChildElement() : nullptr;
  return _root != nullptr;
}

bool XmlReader::loadFile(const std::string &path) {
  _document.Clear();
  // Clear has just deleted the old tree, so the pointer goes too; a failed open then leaves the
  // reader testing false.
  _root = nullptr;
  FILE *file = platform::openFile(path, "rb");
  if (!file) return false;
  const bool loaded = _document.LoadFile(file);
  std::fclose(file);
  return takeRoot(loaded);
}

bool XmlReader::parse(const std::string &text) {
  _document.Clear();
  _document.ClearError();
  _document.Parse(text.c_str());
  return takeRoot(true);
}

std::vector<const TiXmlElement *> XmlReader::elements(const std::string &tag) const {
  return childElements(_root, tag);
}

std::vector<const TiXmlElement *> childElements(const TiXmlElement *parent,
                                                const std::string &tag) {
  std::vector<const TiXmlElement *> found;
  if (!parent) return found;
  for (const TiXmlElement *child = parent->FirstChildElement(tag); child;
       child = child->NextSiblingElement(tag))
    found.push_back(child);
  return found;
}

const TiXmlElement *firstChildElement(const std::string &tag, const TiXmlElement *parent) {
  return parent ? parent->FirstChildElement(tag) : nullptr;
}

namespace {
const char *attributeText(const TiXmlElement *element, const std::string &name) {
  return element ? element->Attribute(name.c_str()) : nullptr;
}

// Extracts into a temporary: a failed extraction would zero the output.
template <typename T>
bool readWithStream(const TiXmlElement *element, const std::string &name, T &out) {
  const char *text = attributeText(element, name);
  if (!text) return false;
  std::istringstream in(text);
  T read{};
  // With "70000" for an int16_t the extraction fails after setting read to 32767; out keeps its
  // value and the caller still gets true.
  if (in >> read) out = read;
  return true;
}
}  // namespace

bool readAttribute(const TiXmlElement *element, const std::string &name, int16_t &out) {
  return readWithStream(element, name, out);
}

bool readAttribute(const TiXmlElement *element, const std::string &name, int32_t &out) {
  return readWithStream(element, name, out);
}

bool readAttribute(const TiXmlElement *element, const std::string &name, uint32_t &out) {
  return readWithStream(element, name, out);
}

bool readAttribute(const TiXmlElement *element, const std::string &name, double &out) {
  return readWithStream(element, name, out);
}

bool readAttribute(const TiXmlElement *element, const std::string &name, char &out) {
  return readWithStream(element, name, out);
}

bool readAttribute(const TiXmlElement *element, const std::string &name, bool &out) {
  const char *text = attributeText(element, name);
  if (!text) return false;
  out = std::string(text) != "0";
  return true;
}

bool readAttribute(const TiXmlElement *element, const std::string &name, std::string &out) {
  const char *text = attributeText(element, name);
  if (!text) return false;
  out = text;
  return true;
}

bool readAttribute(const TiXmlElement *element, const std::string &name, DamageSchool &out) {
  const char *text = attributeText(element, name);
  if (!text) return false;
  std::istringstream in(text);
  std::string word;
  in >> word;
  // Text without a word leaves word empty and still replaces out, unlike the number readers, which
  // keep the old value.
  out = DamageSchool(word);
  return true;
}

bool readAttribute(const TiXmlElement *element, const std::string &name, AliasOfShort &out) {
  // Starts from the current value, so text that is no number sets that same value again.
  int16_t value = out.value();
  if (!readAttribute(element, name, value)) return false;
  out.setValue(value);
  return true;
}

bool readAttribute(const TiXmlElement *element, const std::string &name, BasisPoints &out) {
  // Starts from 0 and not from out's value: "abc" therefore stores 0 and returns true.
  int16_t value = 0;
  if (!readAttribute(element, name, value)) return false;
  out.setValue(value);
  return true;
}

namespace {
template <typename T>
bool readRectOf(const std::string &tag, const TiXmlElement *parent, Rect<T> &out) {
  const TiXmlElement *child = firstChildElement(tag, parent);
  if (!child) return false;
  // Filled apart from out, so an attribute the child lacks cannot keep the caller's earlier
  // coordinate.
  Rect<T> rect;
  readAttribute(child, "x", rect.x);
  readAttribute(child, "y", rect.y);
  readAttribute(child, "w", rect.w);
  readAttribute(child, "h", rect.h);
  out = rect;
  return true;
}
}  // namespace

bool readRect(const std::string &tag, const TiXmlElement *parent, Rect<int> &out) {
  return readRectOf(tag, parent, out);
}

bool readRect(const std::string &tag, const TiXmlElement *parent, Rect<double> &out) {
  return readRectOf(tag, parent, out);
}

bool readNormalVariable(const std::string &tag, const TiXmlElement *parent, double &mean,
                        double &sd) {
  const TiXmlElement *child = firstChildElement(tag, parent);
  if (!child) return false;
  // Set only once the child is found; unreadable text in either attribute then leaves these
  // defaults standing.
  mean = 0;
  sd = 1.0;
  readAttribute(child, "mean", mean);
  readAttribute(child, "sd", sd);
  return true;
}
