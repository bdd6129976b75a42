#pragma once

#include <map>
#include <string>

class XmlReader;

// Tag id -> display name.
using TagNames = std::map<std::string, std::string>;

// Every root `tag` element with both "id" and "name"; a later one replaces
// the name. A document without a root adds nothing.
void readTagNames(TagNames &names, const XmlReader &reader);
