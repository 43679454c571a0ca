/*
 * Turns a tree of elements into XML text by recursion and reads such text back with a
 * recursive-descent reader. The reader moves one position forward through a borrowed view; every
 * step reports failure as false, and ReadDocument turns that into an empty result, so a half-read
 * tree never reaches the caller. Text pieces of one element are joined into a single string, so
 * their place between child elements is not kept. The tree's own methods add and look up direct
 * children.
 */
#include "core/plain_xml.h"

#include <cstdint>
#include <utility>

#include "core/number_conversion.h"
#include "core/text.h"

namespace {

// Deeper nesting than this is not a plan file's XML; refusing it keeps the
// recursive reader's stack bounded.
constexpr int kMaxDepth = 200;

// Quotes stay as they are because text is written only as element content, not inside attributes.
void AppendEscaped(std::string& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '\r': out += "&#13;"; break;  // a conforming reader would make it LF
      default: out += c; break;
    }
  }
}

// The text goes out before the children: "<a>x<b/>y</a>" is read as text "xy" with child b and
// written as "<a>xy<b/></a>". Names are written unescaped, so they must consist of characters that
// IsNameChar accepts if the result is to be read back.
void WriteElement(std::string& out, const PlainXmlElement& element) {
  out += '<';
  out += element.name;
  if (element.text.empty() && element.children.empty()) {
    out += "/>";
    return;
  }
  out += '>';
  AppendEscaped(out, element.text);
  for (const PlainXmlElement& child : element.children) WriteElement(out, child);
  out += "</";
  out += element.name;
  out += '>';
}

// Every byte from 0x80 up counts, so UTF-8 names pass without decoding. A colon counts too, which
// keeps a prefix as part of the name.
bool IsNameChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '.' || c == ':';
}

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  std::optional<PlainXmlElement> ReadDocument() {
    if (!SkipMisc()) return std::nullopt;
    if (!At("<")) return std::nullopt;
    PlainXmlElement root;
    if (!ReadElement(root, 0)) return std::nullopt;
    // Only blanks and skippable markup may follow the root; a second element or stray text refuses
    // the whole document.
    if (!SkipMisc() || pos_ != text_.size()) return std::nullopt;
    return root;
  }

 private:
  // Needs pos_ <= text_.size(), because substr throws beyond the end. At the end itself it
  // compares against an empty view and yields false.
  bool At(std::string_view what) const { return text_.substr(pos_).starts_with(what); }

  bool SkipPast(std::string_view end) {
    const std::size_t found = text_.find(end, pos_);
    if (found == std::string_view::npos) return false;
    pos_ = found + end.size();
    return true;
  }

  void SkipBlanks() {
    while (pos_ < text_.size() &&
           (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\r' || text_[pos_] == '\n'))
      ++pos_;
  }

  // Blanks, declarations, processing instructions, comments and a document
  // type between elements.
  bool SkipMisc() {
    for (;;) {
      SkipBlanks();
      if (At("<?")) {
        if (!SkipPast("?>")) return false;
      } else if (At("<!--")) {
        if (!SkipPast("-->")) return false;
      } else if (At("<!DOCTYPE")) {
        if (!SkipPast(">")) return false;
      } else {
        return true;
      }
    }
  }

  // Returns an empty string without moving when no name character stands here; ReadElement takes
  // that as malformed.
  std::string ReadName() {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && IsNameChar(text_[pos_])) ++pos_;
    return std::string(text_.substr(start, pos_ - start));
  }

  // Starts on the '&' and appends the resolved character to out. The distance limit keeps a stray
  // '&' from pairing with a far-off ';', yet leaves room for the longest usual form: in
  // "&#x10FFFF;" the distance is 9.
  bool ReadEntity(std::string& out) {
    const std::size_t end = text_.find(';', pos_);
    if (end == std::string_view::npos || end - pos_ > 12) return false;
    const std::string_view name = text_.substr(pos_ + 1, end - pos_ - 1);
    pos_ = end + 1;
    if (name == "amp") out += '&';
    else if (name == "lt") out += '<';
    else if (name == "gt") out += '>';
    else if (name == "quot") out += '"';
    else if (name == "apos") out += '\'';
    else if (name.size() > 1 && name[0] == '#') {
      const bool hex = name[1] == 'x' || name[1] == 'X';
      const std::string_view digits = name.substr(hex ? 2 : 1);
      if (digits.empty()) return false;
      std::uint32_t code = 0;
      for (const char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return false;
        code = code * (hex ? 16u : 10u) + static_cast<std::uint32_t>(digit);
        // Checked after each digit, so code stays small enough that the next multiplication by 16
        // cannot overflow 32 bits.
        if (code > 0x10FFFF) return false;
      }
      // Zero and the surrogate range are not XML characters, and AppendUtf8 would encode them
      // without complaint.
      if (code == 0 || (code >= 0xD800 && code <= 0xDFFF)) return false;
      AppendUtf8(out, static_cast<char32_t>(code));
    } else {
      return false;
    }
    return true;
  }

  // After the opening '<' has been seen.
  bool ReadElement(PlainXmlElement& element, int depth) {
    if (depth > kMaxDepth) return false;
    ++pos_;
    element.name = ReadName();
    if (element.name.empty()) return false;
    // Attributes are passed over, quoted values included.
    for (;;) {
      if (pos_ >= text_.size()) return false;
      const char c = text_[pos_];
      if (c == '"' || c == '\'') {
        // Jumping to the matching quote keeps a '>' or '/' inside a value from ending the tag, as
        // in <a b="x/>y">.
        const std::size_t close = text_.find(c, pos_ + 1);
        if (close == std::string_view::npos) return false;
        pos_ = close + 1;
      } else if (c == '/') {
        if (!At("/>")) return false;
        pos_ += 2;
        return true;
      } else if (c == '>') {
        ++pos_;
        break;
      } else {
        ++pos_;
      }
    }
    for (;;) {
      if (pos_ >= text_.size()) return false;
      // The order of these tests matters: the plain "<" case further down would also match closing
      // tags, comments, CDATA and instructions, and then fail on their empty name.
      if (At("</")) {
        pos_ += 2;
        if (ReadName() != element.name) return false;
        SkipBlanks();
        if (!At(">")) return false;
        ++pos_;
        return true;
      }
      if (At("<!--")) {
        if (!SkipPast("-->")) return false;
      } else if (At("<![CDATA[")) {
        const std::size_t start = pos_ + 9;
        if (!SkipPast("]]>")) return false;
        // SkipPast left pos_ behind the "]]>", hence the 3. For "<![CDATA[a<b]]>" at position 0,
        // start is 9 and pos_ becomes 15, so 3 bytes, "a<b", are copied unresolved.
        element.text.append(text_.substr(start, pos_ - 3 - start));
      } else if (At("<?")) {
        if (!SkipPast("?>")) return false;
      } else if (At("<")) {
        PlainXmlElement child;
        if (!ReadElement(child, depth + 1)) return false;
        element.children.push_back(std::move(child));
      } else if (text_[pos_] == '&') {
        if (!ReadEntity(element.text)) return false;
      } else {
        // Blanks and line breaks between child elements land here too, so indented XML gives the
        // parent a text of whitespace.
        element.text += text_[pos_++];
      }
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

PlainXmlElement& PlainXmlElement::AddTextChild(std::string childName, std::string childText) {
  PlainXmlElement& child = AddChild(std::move(childName));
  child.text = std::move(childText);
  return child;
}

// The reference points into the children vector: adding another child to the same element may move
// the storage and leave it dangling. Finish with one child before adding its sibling.
PlainXmlElement& PlainXmlElement::AddChild(std::string childName) {
  children.push_back(PlainXmlElement{std::move(childName), {}, {}});
  return children.back();
}

const PlainXmlElement* PlainXmlElement::FindChild(std::string_view childName) const {
  for (const PlainXmlElement& child : children) {
    if (child.name == childName) return &child;
  }
  return nullptr;
}

// A missing child and a child without text give the same answer; use FindChild where the
// difference matters.
std::string PlainXmlElement::ChildText(std::string_view childName) const {
  const PlainXmlElement* child = FindChild(childName);
  return child != nullptr ? child->text : std::string();
}

std::string WritePlainXml(const PlainXmlElement& root) {
  std::string out;
  WriteElement(out, root);
  return out;
}

std::optional<PlainXmlElement> ReadPlainXml(std::string_view text) { return Reader(text).ReadDocument(); }
