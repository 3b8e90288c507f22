// The SVG target's XML checker: a checker that lets a broken document
// through would make that target pass whatever the export writes.
#include <gtest/gtest.h>

#include "fuzz/targets/xml_check.h"

namespace {

// The documents gather forms that an overly strict checker would refuse: both quote styles,
// decimal and hexadecimal references, a doctype, CDATA holding < and &, and a space before the
// closing >.
TEST(XmlCheck, AcceptsWellFormedDocuments) {
  const char* const good[] = {
      "<svg/>",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg a='1' b=\"&amp;&#60;&#x3C;\"><g><path d=\"M 1 2\"/></g></svg>\n",
      "<?xml version='1.0' standalone='no'?><!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
      "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\"><svg>text<![CDATA[<&]]><!-- c --><?pi x?></svg><!-- end -->",
      "<a:b x:y=\"caf\xc3\xa9\">\t\r\n</a:b >",
  };
  for (const char* text : good) {
    std::vector<XmlElement> elements;
    std::string error;
    EXPECT_TRUE(CheckXml(text, elements, error)) << text << ": " << error;
  }
  std::vector<XmlElement> elements;
  std::string error;
  // Elements are listed in the order their start tags appear, with the root at depth 0: svg 0, g
  // 1, path 2, circle 1. The last one shows that the depth falls again once g has closed.
  ASSERT_TRUE(CheckXml("<svg width=\"3px\"><g><path d=\"M\"/></g><circle/></svg>", elements, error));
  ASSERT_EQ(elements.size(), 4u);
  EXPECT_EQ(elements[0].name, "svg");
  // Attribute returns null for a missing name, so this is asserted before the pointer is read.
  ASSERT_NE(elements[0].Attribute("width"), nullptr);
  EXPECT_EQ(*elements[0].Attribute("width"), "3px");
  EXPECT_EQ(elements[0].Attribute("height"), nullptr);
  EXPECT_EQ(elements[2].name, "path");
  EXPECT_EQ(elements[2].depth, 2);
  EXPECT_EQ(elements[3].depth, 1);
}

TEST(XmlCheck, RejectsBrokenDocuments) {
  const char* const bad[] = {
      "",
      "<svg>",
      "<svg></g>",
      "<svg><g></svg></g>",
      "<svg/><svg/>",
      "<svg a=\"1\" a=\"2\"/>",
      "<svg a=1/>",
      "<svg a=\"<\"/>",
      "<svg a=\"1\"b=\"2\"/>",
      "<svg>&amp</svg>",
      "<svg>& x</svg>",
      "<svg a=\"&#;\"/>",
      "<svg>]]></svg>",
      "<svg><!-- a -- b --></svg>",
      "<svg>\x01</svg>",
      "<svg/><?xml version=\"1.0\"?>",
      "<?xml encoding=\"UTF-8\"?><svg/>",
      "<?xml version=\"2.0\"?><svg/>",
      "<1svg/>",
      "<svg>text",
      "<svg/>trailing",
      "<svg a=\"unterminated/>",
  };
  for (const char* text : bad) {
    // Both are new for each text, so a message left by an earlier rejection cannot satisfy the
    // check for a non-empty error.
    std::vector<XmlElement> elements;
    std::string error;
    EXPECT_FALSE(CheckXml(text, elements, error)) << "accepted: " << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

}  // namespace
