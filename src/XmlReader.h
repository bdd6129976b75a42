#pragma once

#include <tinyxml.h>

#include <cstdint>
#include <string>
#include <vector>

#include "AliasOfShort.h"
#include "DamageSchool.h"
#include "Rect.h"

// A parsed XML file or fragment. Usable only when it has a root element;
// callers check and give up on the file otherwise.
class XmlReader {
 public:
  // A fragment (isFile false) is wrapped in <root>...</root>, so several
  // top-level elements read as the root's children.
  explicit XmlReader(const std::string &source, bool isFile = true);
  XmlReader(const XmlReader &) = delete;
  XmlReader &operator=(const XmlReader &) = delete;

  // Through the case-blind path lookup, for data made on case-blind systems.
  bool loadFile(const std::string &path);
  bool parse(const std::string &text);

  explicit operator bool() const { return _root != nullptr; }
  const TiXmlElement *root() const { return _root; }

  // The root's direct children with exactly this tag, in document order.
  std::vector<const TiXmlElement *> elements(const std::string &tag) const;

 private:
  bool takeRoot(bool parsed);

  TiXmlDocument _document;
  TiXmlElement *_root = nullptr;  // owned by _document
};

std::vector<const TiXmlElement *> childElements(const TiXmlElement *parent,
                                                const std::string &tag);
const TiXmlElement *firstChildElement(const std::string &tag, const TiXmlElement *parent);

// Attribute readers. All share two rules:
// - no element or no such attribute: false, output untouched (so a preset
//   default survives);
// - attribute present: true, even when its text is no number of the wanted
//   type or out of its range; then the output keeps its value.
// Numbers take the longest numeric prefix after leading blanks ("12abc" is 12).
bool readAttribute(const TiXmlElement *element, const std::string &name, int16_t &out);
bool readAttribute(const TiXmlElement *element, const std::string &name, int32_t &out);
bool readAttribute(const TiXmlElement *element, const std::string &name, uint32_t &out);
bool readAttribute(const TiXmlElement *element, const std::string &name, double &out);
// The first character that is not white space.
bool readAttribute(const TiXmlElement *element, const std::string &name, char &out);
// False only for exactly "0"; anything else, "false" and "" included, is true.
bool readAttribute(const TiXmlElement *element, const std::string &name, bool &out);
// The text exactly as stored, blanks included.
bool readAttribute(const TiXmlElement *element, const std::string &name, std::string &out);
// The first word, by name.
bool readAttribute(const TiXmlElement *element, const std::string &name, DamageSchool &out);
// ArmourClass, Hundredths, Regen: a 16-bit number, then the display rebuilt.
bool readAttribute(const TiXmlElement *element, const std::string &name, AliasOfShort &out);
// Value and display replaced together; junk gives 0.
bool readAttribute(const TiXmlElement *element, const std::string &name, BasisPoints &out);

// The child's "x", "y", "w", "h", each 0 when missing. False, output
// untouched, when there is no such child.
bool readRect(const std::string &tag, const TiXmlElement *parent, Rect<int> &out);
bool readRect(const std::string &tag, const TiXmlElement *parent, Rect<double> &out);

// The child's "mean" (0 when missing) and "sd" (1.0 when missing). False,
// outputs untouched, when there is no such child.
bool readNormalVariable(const std::string &tag, const TiXmlElement *parent, double &mean,
                        double &sd);
