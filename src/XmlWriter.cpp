/*
 * Builds an XML tree in memory under a single root element and turns it into a file or a string on
 * request.
 */
#include "XmlWriter.h"

XmlWriter::XmlWriter(const std::string &fileName) : _fileName(fileName) {
  _root = new TiXmlElement("root");
  // The document now owns the element and deletes it with itself.
  _document.LinkEndChild(_root);
}

bool XmlWriter::save() const { return _document.SaveFile(_fileName); }

std::string XmlWriter::text() const {
  TiXmlPrinter printer;
  printer.SetIndent("    ");
  _document.Accept(&printer);
  return printer.Str();
}

void setAttribute(TiXmlElement *element, const std::string &name, const std::string &value) {
  element->SetAttribute(name, value);
}

void setAttribute(TiXmlElement *element, const std::string &name, int value) {
  element->SetAttribute(name, value);
}
