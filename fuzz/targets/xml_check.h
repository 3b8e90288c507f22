// A small checker of well-formed XML, enough to hold our exports to it: an
// XML declaration, comments, processing instructions and a document type
// with an external identifier (no internal subset), one root element with
// attributes, character data, references and CDATA sections.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct XmlElement {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;  // values as written
  int depth = 0;                                                // 0 for the root
  const std::string* Attribute(std::string_view attribute) const;
};

// True when text is a well-formed document; its elements are then listed in
// document order. Otherwise false, with what is wrong and where in error.
bool CheckXml(std::string_view text, std::vector<XmlElement>& elements, std::string& error);
