// The XML readers: the document parser, the streaming reader and the
// compact-text reader of the XML layer take any text; what the parser reads, written and read again, is
// the same element tree.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/xml/xml_element.h"
#include "core/xml/xml_stream_reader.h"
#include "fuzz/fuzz_targets.h"
#include "platform/xml/xml_compact_text.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {
namespace {

// Compares depth first, with children in order. The child counts are compared before the loop,
// which keeps the index valid for both lists.
bool SameTree(const XmlElement& a, const XmlElement& b) {
  if (a.name != b.name || a.text != b.text || a.attributes != b.attributes || a.children.size() != b.children.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.children.size(); ++i) {
    if (!SameTree(a.children[i], b.children[i])) return false;
  }
  return true;
}

}  // namespace

void FuzzXmlReaders(std::span<const std::uint8_t> input) {
  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  // Text the parser refuses is no failure; only a document it accepted must survive writing and
  // reading.
  if (const std::optional<XmlElement> root = ParseXmlDocument(text)) {
    const std::optional<XmlElement> again = ParseXmlDocument(WriteXmlDocument(*root));
    if (!again || !SameTree(*root, *again)) FuzzFailure("a written XML document reads back otherwise");
  }
  XmlStreamReader reader = XmlStreamReader::FromText(text);
  // The step limit ends the loop even if the reader never reports End or Error.
  for (int steps = 0; steps < 100000; ++steps) {
    const XmlNodeKind kind = reader.Next();
    if (kind == XmlNodeKind::End || kind == XmlNodeKind::Error) break;
    if (kind == XmlNodeKind::StartElement) {
      (void)reader.Name();
      (void)reader.Attribute("name");
      // Whole elements are read only at depth 2, so outer ones are walked step by step with Next.
      // A failed read ends the walk without counting as a failure.
      if (reader.Depth() == 2) {
        XmlElement element("Read");
        if (!reader.ReadElement(element)) break;
      }
    }
  }
  CXmlDocumentWrapper compact;
  if (LoadCompactXml(compact, text)) {
    // The first writing is the reference, not the input, so spelling may change on the first load.
    // From then on, reading and writing must repeat it byte for byte.
    const std::string written = WriteCompactXml(compact.GetRoot());
    CXmlDocumentWrapper again;
    if (!LoadCompactXml(again, written) || WriteCompactXml(again.GetRoot()) != written) {
      FuzzFailure("a written compact XML text reads back otherwise");
    }
  }
}

std::vector<std::string> XmlReadersSeeds() {
  XmlElement root("PCFSettings");
  root.SetAttribute("xml:space", "preserve");
  root.AppendChild("StartDate", "2024-01-08").SetAttribute("dt:dt", "date");
  XmlElement& filters = root.AppendChild("Filters");
  XmlElement& filter = filters.AppendChild("Filter");
  filter.SetAttribute("Selected", "true");
  // Puts markup characters, quotes, a CR LF pair and a two-byte UTF-8 letter into one text, all of
  // which must come back unchanged; the next child has no text at all.
  filter.AppendChild("Description", "Late <works> & \"more\"\r\n\xC3\xA9");
  filter.AppendChild("Blank");
  const std::string compact = "<Root><A>x &lt; y &amp; \"z\"\r</A><B><C>\xE2\x82\xAC</C></B><D/></Root>";
  return {WriteXmlDocument(root), WriteXmlElement(root), compact};
}

}  // namespace quel
