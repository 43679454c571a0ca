#include "exchange/enterprise/import/answers/own_answer_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <exception>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/xml/xml_light_tree.h"

namespace quel::enterprise {

namespace own_answer {

// Zero units after the answer's bytes while it is read.
constexpr std::size_t kPadding = 8;
static_assert(2 * kPadding == kOwnAnswerPadding);

// What an open element holds so far, as the general parser's tree would
// show it: it decides which blanks are text.
enum class Kind : unsigned char { None, Text, Other };

struct OpenElement {
  std::size_t nameAt = 0;
  std::size_t nameLength = 0;
  Kind first = Kind::None;
  Kind last = Kind::None;
};

bool IsBlank(char16_t unit) { return unit == ' ' || unit == '\t' || unit == '\n' || unit == '\r'; }

bool IsNameStart(char16_t unit) {
  return (unit >= 'A' && unit <= 'Z') || (unit >= 'a' && unit <= 'z') || unit == '_';
}

bool IsNameChar(char16_t unit) {
  return IsNameStart(unit) || (unit >= '0' && unit <= '9') || unit == '.' || unit == '-';
}

bool IsXmlChar(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

class Reader {
 public:
  // The bytes are followed by zeros (kPadding units): no document holds a
  // zero, so every scan stops there without counting.
  Reader(std::string_view bytes, std::string_view elementName, XmlLightTree& record)
      : bytes_(reinterpret_cast<const unsigned char*>(bytes.data()) + 2),
        count_((bytes.size() - 2) / 2),
        elementName_(elementName),
        record_(record) {}

  bool Read() {
    if (!Declaration()) return false;
    SkipBlanks();
    if (!StartsWith(u"<") || At(pos_ + 1) == '!' || At(pos_ + 1) == '?') return false;
    if (!Element()) return false;
    if (stopped_) return true;
    SkipBlanks();
    return pos_ == count_;
  }

  // Where the document element's name lies: false when the answer does
  // not start as Read would go on.
  bool RootName(std::size_t& at, std::size_t& length) {
    if (!Declaration()) return false;
    SkipBlanks();
    if (!StartsWith(u"<") || At(pos_ + 1) == '!' || At(pos_ + 1) == '?') return false;
    ++pos_;
    at = pos_;
    length = Name();
    return length > 0;
  }

  bool IsRecordedName(std::size_t at, std::size_t length) const { return IsElementName(at, length); }

  // Read stops at that unit, a start tag, when the document element alone
  // is open there and nothing is being recorded.
  void StopAt(std::size_t unit) { stopAt_ = unit; }
  bool Stopped() const { return stopped_; }

  // The rest of the answer from the start tag at that unit, read as Read
  // reads it past that start tag once it stopped there.
  bool ReadRest(std::size_t unit, std::size_t rootAt, std::size_t rootLength) {
    pos_ = unit;
    open_.push_back({rootAt, rootLength, Kind::Other, Kind::Other});
    if (At(pos_) != '<') return false;
    if (!Element()) return false;
    if (stopped_) return true;
    SkipBlanks();
    return pos_ == count_;
  }

  // The last start tag SplitCandidate would find that lies whole before
  // the end, and before `before`, and after the unit; none when there is
  // none.
  std::size_t LastSplitCandidate(std::size_t after, std::size_t before) const {
    const std::size_t length = elementName_.size();
    const std::size_t end = std::min(count_, before);
    if (end < length + 4) return std::string_view::npos;
    for (std::size_t i = end - length - 4; i > after; --i) {
      if (At(i) != '\n' || At(i + 1) != ' ' || At(i + 2) != '<') continue;
      const std::size_t name = i + 3;
      if (!IsElementName(name, length)) continue;
      const char16_t next = At(name + length);
      if ((next == '>' || next == ' ' || next == '/') && i + 2 > after) return i + 2;
    }
    return std::string_view::npos;
  }

  // A start tag of the recorded name on a line of its own, indented by
  // one, from about the unit on: where the bridge writes a child of the
  // document element. The unit of its '<', or none.
  std::size_t SplitCandidate(std::size_t from) const {
    for (std::size_t i = from; i + 3 + elementName_.size() < count_; ++i) {
      if (At(i) != '\n' || At(i + 1) != ' ' || At(i + 2) != '<') continue;
      const std::size_t name = i + 3;
      if (!IsElementName(name, elementName_.size())) continue;
      const char16_t after = At(name + elementName_.size());
      if (after == '>' || after == ' ' || after == '/') return i + 2;
    }
    return std::string_view::npos;
  }

 private:
  static constexpr std::size_t kKnownNames = 64;

  struct KnownName {
    std::size_t at = 0;
    std::size_t length = 0;
    XmlLightTree::NameId id = XmlLightTree::kNoName;
  };

  // Reads stop at the first zero, never more than a few units past it.
  char16_t At(std::size_t i) const {
    if constexpr (std::endian::native == std::endian::little) {
      char16_t unit;
      std::memcpy(&unit, bytes_ + 2 * i, sizeof unit);
      return unit;
    } else {
      return static_cast<char16_t>(bytes_[2 * i] | (bytes_[2 * i + 1] << 8));
    }
  }
  bool SameUnits(std::size_t a, std::size_t b, std::size_t length) const {
    return std::memcmp(bytes_ + 2 * a, bytes_ + 2 * b, 2 * length) == 0;
  }
  // Room for so many more bytes of the text being read.
  char* TextRoom(std::size_t bytes) {
    if (text_.size() < textLength_ + bytes) text_.resize(2 * (textLength_ + bytes));
    char* room = text_.data() + textLength_;
    textLength_ += bytes;
    return room;
  }
  void AppendUtf8(char32_t c) {
    if (c < 0x80) {
      *TextRoom(1) = static_cast<char>(c);
    } else if (c < 0x800) {
      char* out = TextRoom(2);
      out[0] = static_cast<char>(0xC0 | (c >> 6));
      out[1] = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      char* out = TextRoom(3);
      out[0] = static_cast<char>(0xE0 | (c >> 12));
      out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out[2] = static_cast<char>(0x80 | (c & 0x3F));
    } else {
      char* out = TextRoom(4);
      out[0] = static_cast<char>(0xF0 | (c >> 18));
      out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out[3] = static_cast<char>(0x80 | (c & 0x3F));
    }
  }

  bool StartsWith(std::u16string_view text) const {
    for (std::size_t i = 0; i < text.size(); ++i)
      if (At(pos_ + i) != text[i]) return false;
    return true;
  }
  void SkipBlanks() {
    while (IsBlank(At(pos_))) ++pos_;
  }

  // "<?xml version=...?>" at the very start, or none.
  bool Declaration() {
    if (!StartsWith(u"<?xml")) return true;
    pos_ += 5;
    if (!IsBlank(At(pos_))) return false;
    SkipBlanks();
    if (!StartsWith(u"version")) return false;
    for (; pos_ < count_; ++pos_) {
      const char16_t unit = At(pos_);
      if (unit == '?') {
        if (At(pos_ + 1) != '>') return false;
        pos_ += 2;
        return true;
      }
      if (unit >= 0x80 || (unit < 0x20 && !IsBlank(unit)) || unit == '<' || unit == '>') return false;
    }
    return false;
  }

  // A plain name of ASCII letters, digits, '_', '.' and '-'; 0 when the
  // name is none or more (a prefix, other letters).
  std::size_t Name() {
    const std::size_t start = pos_;
    if (!IsNameStart(At(pos_))) return 0;
    while (IsNameChar(At(pos_))) ++pos_;
    if (At(pos_) == ':' || At(pos_) >= 0x80) return 0;
    return pos_ - start;
  }

  // The record's number of the name at the units: the answers repeat a
  // few dozen names, found again by their units.
  XmlLightTree::NameId NameId(std::size_t at, std::size_t length) {
    const std::size_t slot = (length * 31 + At(at) * 7 + At(at + length - 1)) % kKnownNames;
    KnownName& known = knownNames_[slot];
    if (known.length != length || !SameUnits(known.at, at, length)) {
      std::string name(length, '\0');
      for (std::size_t i = 0; i < length; ++i) name[i] = static_cast<char>(At(at + i));
      known = {at, length, record_.Intern(name)};
    }
    return known.id;
  }

  bool IsElementName(std::size_t at, std::size_t length) const {
    if (length != elementName_.size()) return false;
    for (std::size_t i = 0; i < length; ++i)
      if (At(at + i) != static_cast<unsigned char>(elementName_[i])) return false;
    return true;
  }

  // An attribute: only read past, but a namespace by default or an
  // attribute of the xml prefix changes what the parser makes of the rest,
  // and one named twice is an error.
  bool Attribute() {
    if (!IsNameStart(At(pos_))) return false;
    std::u16string name;
    while (IsNameChar(At(pos_)) || At(pos_) == ':') name += At(pos_++);
    if (name == u"xmlns" || name.starts_with(u"xml:")) return false;
    for (const std::u16string& other : attributeNames_)
      if (other == name) return false;
    attributeNames_.push_back(std::move(name));
    SkipBlanks();
    if (At(pos_) != '=') return false;
    ++pos_;
    SkipBlanks();
    const char16_t quote = At(pos_);
    if (quote != '"' && quote != '\'') return false;
    for (++pos_; pos_ < count_ && At(pos_) != quote; ++pos_) {
      const char16_t unit = At(pos_);
      if (unit == '<' || unit == '&' || !Character()) return false;
    }
    if (pos_ >= count_) return false;
    ++pos_;
    return true;
  }

  // Checks the character at the position (a pair of surrogates counts as
  // one); the position stays at its last unit.
  bool Character() {
    const char16_t unit = At(pos_);
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      const char16_t low = At(pos_ + 1);
      if (low < 0xDC00 || low > 0xDFFF) return false;
      ++pos_;
      return true;
    }
    return IsXmlChar(unit);
  }

  void NoteChild(Kind kind) {
    if (recording_ == 0 || open_.empty()) return;
    OpenElement& top = open_.back();
    if (top.first == Kind::None) top.first = kind;
    top.last = kind;
  }

  // The element at '<' and everything in it.
  bool Element() {
    while (true) {
      // At '<' of a start tag.
      ++pos_;
      const std::size_t nameAt = pos_;
      const std::size_t length = Name();
      if (length == 0) return false;
      NoteChild(Kind::Other);
      if (recording_ > 0 || IsElementName(nameAt, length)) {
        ++recording_;
        record_.Open(NameId(nameAt, length));
      }
      open_.push_back({nameAt, length});
      attributeNames_.clear();
      while (true) {
        const bool blank = IsBlank(At(pos_));
        SkipBlanks();
        if (At(pos_) == '>' || (At(pos_) == '/' && At(pos_ + 1) == '>')) break;
        if (!blank || !Attribute()) return false;
      }
      if (At(pos_) == '/') {
        pos_ += 2;
        if (!Close()) return false;
      } else {
        ++pos_;
      }
      // The content up to the next start tag, closing what ends on the way.
      while (true) {
        if (open_.empty()) return true;
        if (At(pos_) == '<') {
          const char16_t next = At(pos_ + 1);
          if (next == '/') {
            pos_ += 2;
            if (!EndTag()) return false;
            continue;
          }
          if (next == '!' || next == '?') return false;
          if (pos_ == stopAt_ && open_.size() == 1 && recording_ == 0) {
            stopped_ = true;
            return true;
          }
          break;
        }
        if (pos_ >= count_ || !Text()) return false;
      }
    }
  }

  bool EndTag() {
    const OpenElement& top = open_.back();
    if (!SameUnits(pos_, top.nameAt, top.nameLength)) return false;
    pos_ += top.nameLength;
    if (IsNameChar(At(pos_)) || At(pos_) == ':') return false;
    SkipBlanks();
    if (At(pos_) != '>') return false;
    ++pos_;
    return Close();
  }

  bool Close() {
    open_.pop_back();
    if (recording_ > 0) {
      record_.Close();
      --recording_;
    }
    return true;
  }

  // A run of text and references up to the next '<'. Blanks alone between
  // elements are dropped as the general parser drops them: unless they are
  // an element's whole content or stand beside a text.
  bool Text() {
    textLength_ = 0;
    bool blank = true;
    while (pos_ < count_ && At(pos_) != '<') {
      // Most of a text is plain ASCII: taken as a run.
      const std::size_t run = pos_;
      while (At(pos_) >= 0x20 && At(pos_) < 0x80 && At(pos_) != '<' && At(pos_) != '&' && At(pos_) != ']') {
        if (At(pos_) != ' ') blank = false;
        ++pos_;
      }
      if (pos_ > run) {
        char* out = TextRoom(pos_ - run);
        for (std::size_t i = run; i < pos_; ++i) *out++ = static_cast<char>(At(i));
        continue;
      }
      const char16_t unit = At(pos_);
      if (unit == '&') {
        if (!Reference()) return false;
        blank = false;
        continue;
      }
      if (unit == ']' && At(pos_ + 1) == ']' && At(pos_ + 2) == '>') return false;
      if (unit == '\r') {
        // Line ends read as single line feeds.
        *TextRoom(1) = '\n';
        if (At(pos_ + 1) == '\n') ++pos_;
        ++pos_;
        continue;
      }
      if (!IsBlank(unit)) blank = false;
      if (unit < 0x80) {
        if (unit < 0x20 && !IsBlank(unit)) return false;
        *TextRoom(1) = static_cast<char>(unit);
        ++pos_;
        continue;
      }
      if (!Character()) return false;
      if (unit >= 0xD800 && unit <= 0xDBFF) {
        const char16_t low = At(pos_);
        AppendUtf8(0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00));
      } else {
        AppendUtf8(unit);
      }
      ++pos_;
    }
    if (pos_ >= count_) return false;
    if (recording_ == 0) return true;
    const OpenElement& top = open_.back();
    if (blank) {
      const bool wholeContent = top.first == Kind::None && At(pos_ + 1) == '/';
      if (!wholeContent && top.last != Kind::Text && top.first != Kind::Text) return true;
    }
    record_.AppendText(std::string_view(text_.data(), textLength_));
    NoteChild(Kind::Text);
    return true;
  }

  // "&lt;", "&gt;", "&amp;", "&quot;", "&apos;" or a character's number.
  bool Reference() {
    ++pos_;
    if (At(pos_) == '#') {
      ++pos_;
      const bool hex = At(pos_) == 'x';
      if (hex) ++pos_;
      char32_t value = 0;
      std::size_t digits = 0;
      for (;; ++pos_, ++digits) {
        const char16_t unit = At(pos_);
        int digit = -1;
        if (unit >= '0' && unit <= '9') digit = unit - '0';
        if (hex && unit >= 'a' && unit <= 'f') digit = unit - 'a' + 10;
        if (hex && unit >= 'A' && unit <= 'F') digit = unit - 'A' + 10;
        if (digit < 0) break;
        value = value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
        if (value > 0x10FFFF) return false;
      }
      if (digits == 0 || At(pos_) != ';' || !IsXmlChar(value)) return false;
      ++pos_;
      AppendUtf8(value);
      return true;
    }
    static constexpr struct {
      std::u16string_view name;
      char value;
    } kEntities[] = {{u"lt;", '<'}, {u"gt;", '>'}, {u"amp;", '&'}, {u"quot;", '"'}, {u"apos;", '\''}};
    for (const auto& entity : kEntities) {
      if (!StartsWith(entity.name)) continue;
      pos_ += entity.name.size();
      *TextRoom(1) = entity.value;
      return true;
    }
    return false;
  }

  const unsigned char* bytes_;
  std::size_t count_;
  std::array<KnownName, kKnownNames> knownNames_{};
  std::string_view elementName_;
  XmlLightTree& record_;
  std::size_t pos_ = 0;
  // How many of the open elements are recorded.
  std::size_t recording_ = 0;
  std::vector<OpenElement> open_;
  // The text being read: its first textLength_ bytes.
  std::string text_;
  std::size_t textLength_ = 0;
  std::vector<std::u16string> attributeNames_;
  std::size_t stopAt_ = std::string_view::npos;
  bool stopped_ = false;
};

}  // namespace own_answer

bool ReadOwnAnswer(std::string& bytes, std::string_view elementName, XmlLightTree& record) {
  if (bytes.size() < 2 || bytes.size() % 2 != 0 || !bytes.starts_with("\xFF\xFE")) return false;
  const std::size_t size = bytes.size();
  bytes.append(2 * own_answer::kPadding, '\0');
  const bool read = own_answer::Reader(std::string_view(bytes.data(), size), elementName, record).Read();
  bytes.resize(size);
  return read;
}

bool ReadOwnAnswerInTwo(std::string& bytes, std::string_view elementName, XmlLightTree& first,
                        XmlLightTree& second, std::size_t splitFrom) {
  if (bytes.size() < splitFrom) return ReadOwnAnswer(bytes, elementName, first);
  if (bytes.size() < 2 || bytes.size() % 2 != 0 || !bytes.starts_with("\xFF\xFE")) return false;
  const std::size_t size = bytes.size();
  bytes.append(2 * own_answer::kPadding, '\0');
  const std::string_view answer(bytes.data(), size);
  std::size_t rootAt = 0, rootLength = 0, split = std::string_view::npos;
  {
    XmlLightTree unused;
    own_answer::Reader probe(answer, elementName, unused);
    if (probe.RootName(rootAt, rootLength) && !probe.IsRecordedName(rootAt, rootLength))
      split = probe.SplitCandidate((size - 2) / 4);
  }
  bool read = false;
  if (split == std::string_view::npos) {
    read = own_answer::Reader(answer, elementName, first).Read();
  } else {
    // The rest is read on a thread of its own while this one reads up to
    // it; it counts only when the first part stops there.
    bool restRead = false;
    std::exception_ptr restFailure;
    std::thread rest([&] {
      try {
        restRead = own_answer::Reader(answer, elementName, second).ReadRest(split, rootAt, rootLength);
      } catch (...) {
        restFailure = std::current_exception();
      }
    });
    own_answer::Reader head(answer, elementName, first);
    head.StopAt(split);
    try {
      read = head.Read();
    } catch (...) {
      rest.join();
      bytes.resize(size);
      throw;
    }
    rest.join();
    if (read && head.Stopped()) {
      if (restFailure) {
        bytes.resize(size);
        std::rethrow_exception(restFailure);
      }
      read = restRead;
    } else {
      // Read whole, or failed before the rest: as a read in one part.
      second = XmlLightTree();
    }
  }
  bytes.resize(size);
  return read;
}

namespace own_answer {

bool IsUtf16Answer(std::string_view bytes) { return bytes.size() >= 2 && bytes.starts_with("\xFF\xFE"); }

}  // namespace own_answer

OwnAnswerCuts::OwnAnswerCuts(std::string elementName) : elementName_(std::move(elementName)) {}

char* OwnAnswerCuts::Room(std::size_t bytes) {
  if (pending_.size() < size_ + bytes + kOwnAnswerPadding) pending_.resize(2 * (size_ + bytes + kOwnAnswerPadding));
  return pending_.data() + size_;
}

void OwnAnswerCuts::Added(std::size_t bytes) {
  size_ += bytes;
  // The readers stop at the zeros after the bytes.
  std::memset(pending_.data() + size_, 0, kOwnAnswerPadding);
}

bool OwnAnswerCuts::NextPart(std::size_t partBytes, OwnAnswerPart& part) {
  if (failed_) return false;
  // A write may end inside a unit: the part ends before it.
  const std::string_view soFar(pending_.data(), size_ & ~std::size_t{1});
  if (soFar.size() < 2) return false;
  if (!own_answer::IsUtf16Answer(soFar)) return Fail();
  const std::string_view name = elementName_;
  XmlLightTree unused;
  if (!cut_) {
    own_answer::Reader probe(soFar, name, unused);
    std::size_t rootAt = 0, rootLength = 0;
    // Not yet as far as the document element's name and past it.
    if (!probe.RootName(rootAt, rootLength) || rootAt + rootLength >= (soFar.size() - 2) / 2) return false;
    if (probe.IsRecordedName(rootAt, rootLength)) return Fail();
    rootAt_ = rootAt;
    rootLength_ = rootLength;
  }
  // Before the first cut the bytes are the answer's from its start; after
  // it, the document element's name and the answer from the last cut.
  const std::size_t from = cut_ ? rootLength_ : 0;
  const std::size_t after = cut_ ? from : rootAt_ + rootLength_;
  const std::size_t stop = own_answer::Reader(soFar, name, unused).LastSplitCandidate(after, from + partBytes / 2);
  if (stop == std::string_view::npos) return false;
  // The part's bytes end past the name of the tag it stops at and the unit
  // after it: what its reading looks at there.
  const std::size_t end = stop + name.size() + 2;
  part.bytes.assign(soFar.substr(0, 2 + 2 * end));
  part.size = part.bytes.size();
  part.bytes.append(kOwnAnswerPadding, '\0');
  part.from = from;
  part.stop = stop;
  part.rootLength = rootLength_;
  // Kept: the mark, the document element's name and the bytes from the cut.
  char* bytes = pending_.data();
  if (!cut_) std::memmove(bytes + 2, bytes + 2 + 2 * rootAt_, 2 * rootLength_);
  const std::size_t cut = 2 + 2 * stop, kept = 2 + 2 * rootLength_;
  std::memmove(bytes + kept, bytes + cut, size_ - cut);
  size_ -= cut - kept;
  std::memset(bytes + size_, 0, kOwnAnswerPadding);
  rootAt_ = 0;
  cut_ = true;
  return true;
}

bool OwnAnswerCuts::ReadPart(const OwnAnswerPart& part, XmlLightTree& record) const {
  own_answer::Reader reader(std::string_view(part.bytes.data(), part.size), elementName_, record);
  reader.StopAt(part.stop);
  const bool read = part.from == 0 ? reader.Read() : reader.ReadRest(part.from, 0, part.rootLength);
  return read && reader.Stopped();
}

bool OwnAnswerCuts::ReadRest(XmlLightTree& record) const {
  const std::string_view rest(pending_.data(), size_);
  if (failed_ || rest.size() % 2 != 0 || !own_answer::IsUtf16Answer(rest)) return false;
  own_answer::Reader reader(rest, elementName_, record);
  return cut_ ? reader.ReadRest(rootLength_, 0, rootLength_) : reader.Read();
}

bool OwnAnswerCuts::Fail() {
  failed_ = true;
  return false;
}

}  // namespace quel::enterprise
