#pragma once

#include <tinyxml.h>

#include <string>

// A document with one top-level element "root"; callers hang their elements
// under root() and save. Nothing is saved on destruction.
class XmlWriter {
 public:
  explicit XmlWriter(const std::string &fileName);
  XmlWriter(const XmlWriter &) = delete;
  XmlWriter &operator=(const XmlWriter &) = delete;

  TiXmlElement *root() { return _root; }
  TiXmlDocument &document() { return _document; }
  const TiXmlDocument &document() const { return _document; }
  const std::string &fileName() const { return _fileName; }

  // To fileName(), no XML declaration, four-space indents.
  bool save() const;
  // What save() would write.
  std::string text() const;

 private:
  std::string _fileName;
  TiXmlDocument _document;
  TiXmlElement *_root;  // owned by _document
};

void setAttribute(TiXmlElement *element, const std::string &name, const std::string &value);
// Written as the decimal number.
void setAttribute(TiXmlElement *element, const std::string &name, int value);
