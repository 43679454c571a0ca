/*
 * Cleans texts for XML and breaks each element into start, attribute, comment, text and end
 * operations, which go either to a document tree or to a stream. Open and Value clean the texts
 * first, because the operations below them pass on what they get. The tree side keeps its open
 * elements on a stack and works on the innermost one, while the stream side leaves nesting to the
 * stream writer. A cleaned text may be a view of a member string, good only until that string is
 * filled again.
 */
#include "exchange/xml/xml_out.h"

#include <array>

#include "core/xml/xml_stream_writer.h"
#include "exchange/xml/xml_plan_format.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_error.h"

namespace quel {
namespace {

// Bytes of 0x80 and up stay unmarked, so a text with an accented letter takes the slower way
// through XmlSafeText, which decodes the letter and keeps it.
constexpr std::array<bool, 256> MakePlainXmlBytes() {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x7F; ++c) plain[static_cast<std::size_t>(c)] = true;
  plain['\t'] = plain['\n'] = plain['\r'] = true;
  return plain;
}
constexpr std::array<bool, 256> kPlainXmlBytes = MakePlainXmlBytes();

bool IsPlainXmlText(std::string_view text) {
  for (const char c : text)
    if (!kPlainXmlBytes[static_cast<unsigned char>(c)]) return false;
  return true;
}

// The fixed comments a plan's values carry are a few dozen.
constexpr std::size_t kKnownSafeComments = 64;

}  // namespace

std::string_view XmlSafeValue(std::string_view value, std::string& scratch) {
  if (IsPlainXmlText(value)) return value;
  scratch = XmlSafeText(value);
  return scratch;
}

std::string_view XmlSafeComment(std::string_view text, std::string& scratch) {
  // The comments written are fixed texts that need nothing: no copy for them.
  if (IsPlainXmlText(text) && text.find("--") == std::string_view::npos && (text.empty() || text.back() != '-'))
    return text;
  scratch = XmlSafeComment(text);
  return scratch;
}

std::string XmlSafeComment(std::string_view text) {
  std::string safe = IsPlainXmlText(text) ? std::string(text) : XmlSafeText(text);
  // The second hyphen of a pair becomes a space and the search goes on from the first, so longer
  // runs break up too: "a---b" turns into "a- -b" and "----" into "- - ".
  for (std::size_t at = safe.find("--"); at != std::string::npos; at = safe.find("--", at)) safe[at + 1] = ' ';
  if (!safe.empty() && safe.back() == '-') safe += ' ';
  return safe;
}

void XmlOut::Open(std::string_view name, std::string_view attributeName, std::string_view attributeValue) {
  Start(name);
  if (!attributeName.empty() && !attributeValue.empty()) Attribute(attributeName, XmlSafeText(attributeValue));
}

std::string_view XmlOut::SafeComment(std::string_view text) {
  for (const std::string& known : safeComments_)
    if (known == text) return text;
  const std::string_view safe = XmlSafeComment(text, commentScratch_);
  // The same data pointer coming back means the text needed no change, so it may be remembered. A
  // cleaned copy is never stored, and once the list is full a new text is simply checked each
  // time.
  if (safe.data() == text.data() && safeComments_.size() < kKnownSafeComments) safeComments_.emplace_back(text);
  return safe;
}

void XmlOut::Value(std::string_view name, std::string_view value, bool omitWhenEmpty, std::string_view comment,
                   std::string_view attributeName, std::string_view attributeValue) {
  if (omitWhenEmpty && value.empty()) return;
  const std::string_view safeComment = comment.empty() ? comment : SafeComment(comment);
  // The comment and the value use separate scratch strings because both views must still hold when
  // the element is written below.
  const std::string_view safeValue = value.empty() ? value : XmlSafeValue(value, scratch_);
  if (attributeName.empty() || attributeValue.empty()) {
    Whole(name, safeComment, safeValue);
    return;
  }
  Open(name, attributeName, attributeValue);
  if (!safeComment.empty()) Comment(safeComment);
  if (!safeValue.empty()) Text(safeValue);
  End();
}

void XmlOut::Whole(std::string_view name, std::string_view comment, std::string_view text) {
  Start(name);
  if (!comment.empty()) Comment(comment);
  if (!text.empty()) Text(text);
  End();
}

XmlTreeOut::XmlTreeOut(CXmlDocumentWrapper& document, const CXmlNodeWrapper& parent) : document_(document) {
  // A missing parent fails the write rather than leaving the section out of
  // a file reported as written.
  if (!parent.IsValid()) throw XmlError("An element needs an element to go into.");
  open_.push_back(parent);
}

void XmlTreeOut::Start(std::string_view name) { open_.push_back(open_.back().AppendChildElement(name)); }
void XmlTreeOut::Attribute(std::string_view name, std::string_view value) {
  document_.AddAttribute(open_.back(), name, value);
}
void XmlTreeOut::Comment(std::string_view text) { open_.back().AppendComment(text); }
void XmlTreeOut::Text(std::string_view text) { open_.back().AppendText(text); }
void XmlTreeOut::End() {
  // The bottom entry is the parent given to the constructor, so a size of 1 means no element is
  // open.
  if (open_.size() < 2) throw XmlError("An element was closed that was not opened.");
  open_.pop_back();
}

void XmlStreamOut::Start(std::string_view name) { stream_.StartElement(name); }
void XmlStreamOut::Attribute(std::string_view name, std::string_view value) { stream_.Attribute(name, value); }
void XmlStreamOut::Comment(std::string_view text) { stream_.Comment(text); }
void XmlStreamOut::Text(std::string_view text) { stream_.Text(text); }
void XmlStreamOut::End() { stream_.EndElement(); }
void XmlStreamOut::Whole(std::string_view name, std::string_view comment, std::string_view text) {
  stream_.Element(name, comment, text);
}

}  // namespace quel
