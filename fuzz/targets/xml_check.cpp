/*
 * Checks a document in one recursive descent over the text, with a single cursor, m_pos, shared by
 * all the parsing methods. CheckXml builds a checker on the caller's text and list, and Document
 * then takes the prolog, the root element and what trails it, in that order. Element and Content
 * call each other for nested elements, and each element joins the list once its start tag has been
 * read. A failure returns false up through every caller, and the position reported is where the
 * cursor stood at that moment.
 */
#include "fuzz/targets/xml_check.h"

#include <algorithm>
#include <cctype>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// ASCII names; bytes above 0x7F are let through as the letters of other
// scripts would be.
bool IsNameStart(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || u == ':' || u >= 0x80;
}
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

class XmlChecker {
 public:
  XmlChecker(std::string_view text, std::vector<XmlElement>& elements) : m_text(text), m_elements(elements) {}

  bool Document();
  std::string Error() const { return m_error + " at byte " + std::to_string(m_pos); }

 private:
  bool Fail(const char* what) {
    // The first message stays, so the innermost reason wins: in "<a>&;</a>" Name fails at byte 4
    // with "a name expected", and the message Reference adds afterwards is dropped.
    if (m_error.empty()) m_error = what;
    return false;
  }
  bool AtEnd() const { return m_pos >= m_text.size(); }
  // m_pos never passes the end of the text, which substr requires; at the end the piece is empty
  // and matches nothing.
  bool Next(std::string_view s) const { return m_text.substr(m_pos, s.size()) == s; }
  // A mismatch leaves the cursor alone, so callers can try one alternative after another.
  bool Take(std::string_view s) {
    if (!Next(s)) return false;
    m_pos += s.size();
    return true;
  }
  // Tells whether there was any space; callers ignore the result where space is optional.
  bool Spaces() {
    const std::size_t start = m_pos;
    while (!AtEnd() && IsSpace(m_text[m_pos])) ++m_pos;
    return m_pos != start;
  }
  bool Name(std::string& out);
  bool Quoted(std::string& out, bool attribute);
  bool Reference();
  bool Until(std::string_view end, const char* what);
  bool Misc();
  bool Declaration();
  bool DocumentType();
  bool Element(int depth);
  bool Content(const std::string& name, int depth);

  std::string_view m_text;
  std::vector<XmlElement>& m_elements;
  std::size_t m_pos = 0;
  std::string m_error;
};

bool XmlChecker::Name(std::string& out) {
  if (AtEnd() || !IsNameStart(m_text[m_pos])) return Fail("a name expected");
  const std::size_t start = m_pos;
  while (!AtEnd() && IsNameChar(m_text[m_pos])) ++m_pos;
  out.assign(m_text.substr(start, m_pos - start));
  return true;
}

// &name; &#digits; &#xhex;
bool XmlChecker::Reference() {
  ++m_pos;  // '&'
  // "#x" must be tried before "#", which would also match "&#x41;" and then find no decimal digit
  // at the 'x'.
  if (Take("#x")) {
    const std::size_t start = m_pos;
    while (!AtEnd() && std::isxdigit(static_cast<unsigned char>(m_text[m_pos]))) ++m_pos;
    if (m_pos == start) return Fail("a bad character reference");
  } else if (Take("#")) {
    const std::size_t start = m_pos;
    while (!AtEnd() && std::isdigit(static_cast<unsigned char>(m_text[m_pos]))) ++m_pos;
    if (m_pos == start) return Fail("a bad character reference");
  } else {
    std::string name;
    if (!Name(name)) return Fail("a bad entity reference");
  }
  return Take(";") || Fail("a reference without ';'");
}

// Stores the raw text between the quotes: references are checked but not expanded, so "a&amp;b"
// stays as it is. With attribute false, as for identifiers, '<' and '&' are ordinary characters.
bool XmlChecker::Quoted(std::string& out, bool attribute) {
  if (AtEnd() || (m_text[m_pos] != '"' && m_text[m_pos] != '\'')) return Fail("a quoted value expected");
  const char quote = m_text[m_pos++];
  const std::size_t start = m_pos;
  while (!AtEnd() && m_text[m_pos] != quote) {
    if (attribute && m_text[m_pos] == '<') return Fail("'<' in an attribute value");
    if (attribute && m_text[m_pos] == '&') {
      if (!Reference()) return false;
    } else {
      ++m_pos;
    }
  }
  if (AtEnd()) return Fail("an unterminated quoted value");
  out.assign(m_text.substr(start, m_pos - start));
  ++m_pos;
  return true;
}

// Leaves the cursor just after end; when end is missing the cursor stays put, so the error points
// to where the search began.
bool XmlChecker::Until(std::string_view end, const char* what) {
  const std::size_t found = m_text.find(end, m_pos);
  if (found == std::string_view::npos) return Fail(what);
  m_pos = found + end.size();
  return true;
}

// Comments and processing instructions (other than the declaration).
bool XmlChecker::Misc() {
  if (Take("<!--")) {
    // The first "--" has to be the closing one, so "<!-- a--b -->" is refused.
    const std::size_t found = m_text.find("--", m_pos);
    if (found == std::string_view::npos || m_text.substr(found, 3) != "-->") return Fail("a bad comment");
    m_pos = found + 3;
    return true;
  }
  if (Next("<?")) {
    m_pos += 2;
    std::string target;
    if (!Name(target)) return false;
    std::string lower = target;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return char(std::tolower(c)); });
    // The whole target is compared in lower case: "XML" is refused, while "xml-stylesheet" passes.
    if (lower == "xml") return Fail("an XML declaration out of place");
    return Until("?>", "an unterminated processing instruction");
  }
  return false;
}

// Runs once, at byte 0. After a leading space "<?xml" is not seen here, and Misc later refuses it
// as out of place.
bool XmlChecker::Declaration() {
  if (!Take("<?xml")) return true;  // it may be left out
  if (!Spaces()) return Fail("a bad XML declaration");
  std::string name, value;
  bool first = true;
  while (!Take("?>")) {
    if (!Name(name)) return false;
    if (first && name != "version") return Fail("an XML declaration without version first");
    first = false;
    Spaces();
    if (!Take("=")) return Fail("'=' expected");
    Spaces();
    if (!Quoted(value, false)) return false;
    if (name == "version" && (value.size() < 3 || value.rfind("1.", 0) != 0)) return Fail("an unknown XML version");
    // Space must separate the settings but may be missing before the closing "?>".
    if (!Spaces() && !Next("?>")) return Fail("a bad XML declaration");
  }
  // Catches "<?xml ?>", where the loop ends before any name is read.
  return !first || Fail("an XML declaration without version");
}

bool XmlChecker::DocumentType() {
  if (!Take("<!DOCTYPE")) return true;
  std::string name, id;
  if (!Spaces() || !Name(name)) return Fail("a bad document type");
  if (Spaces()) {
    if (Take("PUBLIC")) {
      if (!Spaces() || !Quoted(id, false) || !Spaces() || !Quoted(id, false)) return Fail("a bad public identifier");
    } else if (Take("SYSTEM")) {
      if (!Spaces() || !Quoted(id, false)) return Fail("a bad system identifier");
    }
    // An internal subset is not taken, so a '[' here fails at the '>' test below.
    Spaces();
  }
  return Take(">") || Fail("a bad document type");
}

bool XmlChecker::Element(int depth) {
  if (!Take("<")) return Fail("an element expected");
  XmlElement element;
  element.depth = depth;
  if (!Name(element.name)) return false;
  for (;;) {
    // Remembered because space is optional before "/>" or ">" but required before an attribute: <a
    // b="1"c="2"> fails.
    const bool spaced = Spaces();
    if (Take("/>")) {
      m_elements.push_back(std::move(element));
      return true;
    }
    if (Take(">")) break;
    if (!spaced) return Fail("a space expected before an attribute");
    std::string name, value;
    if (!Name(name)) return false;
    Spaces();
    if (!Take("=")) return Fail("'=' expected");
    Spaces();
    if (!Quoted(value, true)) return false;
    if (element.Attribute(name) != nullptr) return Fail("an attribute given twice");
    element.attributes.emplace_back(std::move(name), std::move(value));
  }
  // The element is moved away on the next line, and nested elements may make the vector
  // reallocate, so Content gets a copy of the name of its own.
  const std::string name = element.name;
  // Added before its content is read, so a parent precedes its children: "<a><b/></a>" lists a at
  // depth 0, then b at depth 1.
  m_elements.push_back(std::move(element));
  return Content(name, depth);
}

// Starts just after the start tag and returns past the matching end tag. The order of tests
// matters: the longer openings come before the plain "<", which would send them to Element to fail
// for want of a name.
bool XmlChecker::Content(const std::string& name, int depth) {
  for (;;) {
    if (AtEnd()) return Fail("an element left open");
    if (Take("</")) {
      std::string end;
      if (!Name(end)) return false;
      if (end != name) return Fail("an end tag that does not match");
      Spaces();
      return Take(">") || Fail("a bad end tag");
    }
    if (Take("<![CDATA[")) {
      if (!Until("]]>", "an unterminated CDATA section")) return false;
      continue;
    }
    if (Next("<!--") || Next("<?")) {
      if (!Misc()) return false;
      continue;
    }
    if (Next("<")) {
      if (!Element(depth + 1)) return false;
      continue;
    }
    if (Next("]]>")) return Fail("']]>' in character data");
    if (Next("&")) {
      if (!Reference()) return false;
      continue;
    }
    ++m_pos;
  }
}

bool XmlChecker::Document() {
  for (char c : m_text) {
    // Unsigned, or bytes from 0x80 up could be negative and be taken for control characters.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 && c != '\t' && c != '\n' && c != '\r') return Fail("a control character");
  }
  if (!Declaration()) return false;
  bool haveType = false;
  for (;;) {
    Spaces();
    if (Next("<!DOCTYPE")) {
      if (haveType) return Fail("a second document type");
      haveType = true;
      if (!DocumentType()) return false;
    } else if (!Misc()) {
      // No error means the prolog is over and the root should follow; empty text gets this far and
      // fails in Element.
      if (!m_error.empty()) return false;
      break;
    }
  }
  if (!Element(0)) return false;
  for (;;) {
    Spaces();
    if (AtEnd()) return true;
    // Only space, comments and processing instructions may follow the root; "<a/><b/>" fails here.
    if (!Misc()) return m_error.empty() ? Fail("content after the root element") : false;
  }
}

}  // namespace

// Null means absent, while an empty value gives a pointer to an empty string. The pointer goes
// into attributes and lasts only while that vector is unchanged.
const std::string* XmlElement::Attribute(std::string_view attribute) const {
  for (const auto& [key, value] : attributes)
    if (key == attribute) return &value;
  return nullptr;
}

bool CheckXml(std::string_view text, std::vector<XmlElement>& elements, std::string& error) {
  // Lets a caller reuse its vector. After a failure it holds the elements read up to that point.
  elements.clear();
  XmlChecker checker(text, elements);
  if (checker.Document()) return true;
  error = checker.Error();
  return false;
}
