// Selection by names as written: prefixes as the document writes them, and
// names without a prefix in whatever default namespace they stand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {
namespace {

// The prefixes z and other are bound to the same namespace, so a selection that compared
// namespaces instead of written prefixes would find a, b and c together. ID elements stand at
// several depths to tell child steps from descendant steps.
constexpr const char* kWrittenNamesAnswer =
    "<soap:Envelope xmlns:soap='urn:envelope'><soap:Body>"
    "<Result xmlns='urn:service'>"
    "<ItemSummary><ID>1</ID></ItemSummary>"
    "<ItemSummary><ID>2</ID><Inner><ItemSummary><ID>3</ID></ItemSummary></Inner></ItemSummary>"
    "<rows xmlns:z='#RowsetSchema'><z:row id='a'/><z:row id='b'/></rows>"
    "<other:row xmlns:other='#RowsetSchema' id='c'/>"
    "<ID>4</ID>"
    "</Result></soap:Body></soap:Envelope>";

struct WrittenNameCase {
  // Becomes the last part of the test's name, so it must be unique and free of blanks and
  // punctuation.
  const char* name;
  const char* path;
  // The selected elements' texts or "id" attributes, joined by ",".
  const char* found;
};

std::string WrittenNameFound(const CXmlNodeListWrapper& list) {
  std::string joined;
  for (int i = 0; i < list.GetCount(); ++i) {
    const CXmlNodeWrapper node = list.GetItem(i);
    if (!joined.empty()) joined += ',';
    // An id attribute wins over the text, because the row elements have no text of their own;
    // elements without one are shown by their text.
    const std::string id = node.GetAttribute("id");
    joined += id.empty() ? node.GetText() : id;
  }
  return joined;
}

class XmlWrittenNames : public ::testing::TestWithParam<WrittenNameCase> {};

TEST_P(XmlWrittenNames, SelectsTheElementsOfThePathInDocumentOrder) {
  CXmlDocumentWrapper document;
  ASSERT_TRUE(document.LoadXml(kWrittenNamesAnswer));
  const CXmlNodeListWrapper list = document.GetRoot().SelectNodesAsWritten(GetParam().path);
  // A well-formed path that matches nothing still returns a valid list with no items; an invalid
  // list means that the path was refused.
  ASSERT_TRUE(list.IsValid());
  EXPECT_EQ(WrittenNameFound(list), GetParam().found);
}

// Relative paths start at the children of the Envelope element. "soap:Body/Result/ID" therefore
// finds just 4, as the other IDs lie below ItemSummary, and "Result/ID" finds nothing because
// Result is not a direct child.
INSTANTIATE_TEST_SUITE_P(
    Paths, XmlWrittenNames,
    ::testing::Values(
        WrittenNameCase{"PrefixAsWritten", "//z:row", "a,b"},
        WrittenNameCase{"OtherPrefixOfTheSameNamespaceIsNotTheWrittenName", "//other:row", "c"},
        WrittenNameCase{"NameWithoutPrefixInADefaultNamespace", "//ItemSummary/ID", "1,2,3"},
        WrittenNameCase{"AnywhereMeansEveryDepth", "//ID", "1,2,3,4"},
        WrittenNameCase{"RelativePathFromTheRoot", "soap:Body/Result/ID", "4"},
        WrittenNameCase{"RelativePathDoesNotSkipLevels", "Result/ID", ""},
        WrittenNameCase{"PrefixedNameDoesNotMatchALocalName", "//soap:ID", ""},
        WrittenNameCase{"LocalNameDoesNotMatchAPrefixedElement", "//row", ""}),
    [](const ::testing::TestParamInfo<WrittenNameCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(XmlWrittenNamePaths, RefuseWhatIsNoPathOfNames) {
  CXmlDocumentWrapper document;
  ASSERT_TRUE(document.LoadXml(kWrittenNamesAnswer));
  // Empty steps, predicates, attributes, wildcards, doubled or leading colons and names starting
  // with a digit are all refused, even though several of them are legal XPath.
  for (const char* path : {"", "//", "a//b", "a/", "//a[1]", "@id", "a:b:c", ":a", "1a", "*"}) {
    EXPECT_FALSE(document.GetRoot().SelectNodesAsWritten(path).IsValid()) << path;
  }
  EXPECT_FALSE(document.GetRoot().SelectNodeAsWritten("//nothing").IsValid());
  // Several elements match; the single-node form returns the first in document order.
  EXPECT_EQ(document.GetRoot().SelectNodeAsWritten("//ItemSummary/ID").GetText(), "1");
}

}  // namespace
}  // namespace quel
