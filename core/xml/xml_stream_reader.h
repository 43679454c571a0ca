#pragma once
// A forward-only reader of XML text or files, node by node, so that large
// cash-flow data files can be searched without holding them in memory. It
// reports element starts and ends (an empty element gives both), character
// data (text, CDATA and white space) and the end of the document; comments,
// processing instructions and the declaration are passed over. External
// entities and network access are never used. A document that is not
// well-formed reports Error at the point where that shows.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace quel {

struct XmlElement;

enum class XmlNodeKind { StartElement, EndElement, Text, End, Error };

class XmlStreamReader {
 public:
  // A reader over a copy of the text.
  static XmlStreamReader FromText(std::string_view text);
  // A reader over the file; the first Next reports Error when it cannot be
  // opened.
  static XmlStreamReader FromFile(const std::filesystem::path& file);

  XmlStreamReader(XmlStreamReader&&) noexcept;
  XmlStreamReader& operator=(XmlStreamReader&&) noexcept;
  ~XmlStreamReader();

  // Moves to the next node; End and Error repeat once reached.
  XmlNodeKind Next();

  // The current node: element name (qualified), its depth (the root is 0),
  // an attribute of a start element (empty when missing) and the text of a
  // text node.
  std::string Name() const;
  int Depth() const;
  std::string Attribute(std::string_view name) const;
  std::string Text() const;

  // With the reader on a start element: reads the element with its
  // attributes, text and descendants; the reader then stands on its end.
  // White space between child elements is not kept. False on an error.
  bool ReadElement(XmlElement& out);
  // With the reader on a start element: passes over it and everything below
  // it; the reader then stands on its end. False on an error.
  bool SkipElement();

 private:
  struct State;
  explicit XmlStreamReader(std::unique_ptr<State> state);

  std::unique_ptr<State> state_;
};

}  // namespace quel
