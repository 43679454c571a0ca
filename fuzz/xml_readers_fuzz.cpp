// The XML readers: the document parser, the streaming reader and the plain
// reader take any text; what the parser reads, written and read again, is
// the same element tree.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/plain_xml.h"
#include "core/xml_element.h"
#include "core/xml_stream_reader.h"
#include "fuzz/fuzz_targets.h"

namespace quel {
namespace {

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
  if (const std::optional<XmlElement> root = ParseXmlDocument(text)) {
    const std::optional<XmlElement> again = ParseXmlDocument(WriteXmlDocument(*root));
    if (!again || !SameTree(*root, *again)) FuzzFailure("a written XML document reads back otherwise");
  }
  XmlStreamReader reader = XmlStreamReader::FromText(text);
  for (int steps = 0; steps < 100000; ++steps) {
    const XmlNodeKind kind = reader.Next();
    if (kind == XmlNodeKind::End || kind == XmlNodeKind::Error) break;
    if (kind == XmlNodeKind::StartElement) {
      (void)reader.Name();
      (void)reader.Attribute("name");
      if (reader.Depth() == 2) {
        XmlElement element("Read");
        if (!reader.ReadElement(element)) break;
      }
    }
  }
  if (const auto plain = ReadPlainXml(text)) (void)WritePlainXml(*plain);
}

std::vector<std::string> XmlReadersSeeds() {
  XmlElement root("PCFSettings");
  root.SetAttribute("xml:space", "preserve");
  root.AppendChild("StartDate", "2024-01-08").SetAttribute("dt:dt", "date");
  XmlElement& filters = root.AppendChild("Filters");
  XmlElement& filter = filters.AppendChild("Filter");
  filter.SetAttribute("Selected", "true");
  filter.AppendChild("Description", "Late <works> & \"more\"\r\n\xC3\xA9");
  filter.AppendChild("Blank");
  PlainXmlElement plain{"Root", {}, {}};
  plain.AddTextChild("A", "x < y & \"z\"\r");
  plain.AddChild("B").AddTextChild("C", "\xE2\x82\xAC");
  return {WriteXmlDocument(root), WriteXmlElement(root), WritePlainXml(plain)};
}

}  // namespace quel
