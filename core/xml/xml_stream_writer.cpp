#include "core/xml/xml_stream_writer.h"

#include <stdexcept>
#include <vector>

#include "core/xml/xml_element.h"

namespace quel {

struct XmlStreamWriter::State {
  std::string out;
  // The names of the open elements end to end, and each one's length.
  std::string names;
  std::vector<std::size_t> lengths;
  // The last start tag still takes attributes ("<name" written, no ">").
  bool startOpen = false;

  void CloseStartTag() {
    if (!startOpen) return;
    out += '>';
    startOpen = false;
  }
};

XmlStreamWriter::XmlStreamWriter() : state_(std::make_unique<State>()) {}

XmlStreamWriter::~XmlStreamWriter() = default;

void XmlStreamWriter::StartDocument() { state_->out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"; }

void XmlStreamWriter::StartElement(std::string_view name) {
  if (name.empty()) throw std::runtime_error("An XML element needs a name.");
  State& s = *state_;
  s.CloseStartTag();
  s.out += '<';
  s.out += name;
  s.names += name;
  s.lengths.push_back(name.size());
  s.startOpen = true;
}

void XmlStreamWriter::Attribute(std::string_view name, std::string_view value) {
  State& s = *state_;
  if (!s.startOpen) throw std::runtime_error("An XML attribute must follow its element's start.");
  s.out += ' ';
  s.out += name;
  s.out += "=\"";
  AppendEscapedXmlAttribute(s.out, value);
  s.out += '"';
}

void XmlStreamWriter::Text(std::string_view text) {
  if (text.empty()) return;
  state_->CloseStartTag();
  AppendEscapedXmlText(state_->out, text);
}

void XmlStreamWriter::Comment(std::string_view text) {
  State& s = *state_;
  s.CloseStartTag();
  s.out += "<!--";
  s.out += text;
  s.out += "-->";
}

void XmlStreamWriter::Raw(std::string_view markup) {
  if (markup.empty()) return;
  state_->CloseStartTag();
  state_->out += markup;
}

void XmlStreamWriter::EndElement() {
  State& s = *state_;
  if (s.lengths.empty()) throw std::runtime_error("An XML element was ended that was not started.");
  const std::size_t length = s.lengths.back();
  s.lengths.pop_back();
  if (s.startOpen) {
    s.out += "/>";
    s.startOpen = false;
  } else {
    s.out += "</";
    s.out.append(s.names, s.names.size() - length, length);
    s.out += '>';
  }
  s.names.resize(s.names.size() - length);
}

void XmlStreamWriter::EndDocument() {
  while (!state_->lengths.empty()) EndElement();
  state_->out += '\n';
}

std::string_view XmlStreamWriter::Bytes() { return state_->out; }

}  // namespace quel
