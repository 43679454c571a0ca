/*
 * Turns INI text into ordered sections and lines, and back again. A line holds either a decoded
 * value or its raw text, so comments and lines that cannot be decoded survive a rewrite in their
 * place, while blank lines are laid out anew. Parsing first settles the line break style and then
 * builds the sections; lookups find the section first and then the line, ignoring case. There is
 * no locking here, and pointers handed out lead into the document, so the caller must serialise
 * access and drop them before changing it.
 */
#include "platform/profile/profile_document.h"

#include <algorithm>
#include <utility>

#include "core/text.h"
#include "platform/profile/profile_text_codec.h"

namespace quel {

namespace {

// "WindowPositions\Main" gives two parts, and "" gives one empty part rather than none; callers
// depend on that. The parts are views into the argument, which must outlive them.
std::vector<std::string_view> SplitSectionPath(std::string_view section) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = section.find('\\', start);
    parts.push_back(section.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

// True when `name` is `parent` or lies below it, comparing part by part
// without regard to case (case mapping may change byte lengths, so the
// parts are compared, not byte prefixes).
bool IsWithin(const std::vector<std::string_view>& name, const std::vector<std::string_view>& parent) {
  if (name.size() < parent.size()) return false;
  for (std::size_t i = 0; i < parent.size(); ++i) {
    if (!EqualsNoCase(name[i], parent[i])) return false;
  }
  return true;
}

// The letter before the colon names the kind, and ParseValue reads it back, so the two must change
// together.
std::string SerializeValue(const ProfileValue& value) {
  if (const int* integer = std::get_if<int>(&value)) return "i:" + FormatProfileInteger(*integer);
  if (const std::string* text = std::get_if<std::string>(&value)) return "s:" + EscapeProfileValueText(*text);
  if (const auto* expandable = std::get_if<ProfileExpandableText>(&value))
    return "e:" + EscapeProfileValueText(expandable->text);
  if (const auto* multi = std::get_if<ProfileMultiText>(&value)) {
    // Each text ends in a NUL, so an empty list and a list of one empty text differ.
    std::string joined;
    for (const std::string& text : multi->texts) joined += text + '\0';
    return "m:" + EscapeProfileValueText(joined);
  }
  return "b:" + HexEncode(std::get<std::vector<unsigned char>>(value));
}

std::optional<ProfileValue> ParseMultiText(std::string_view data) {
  std::optional<std::string> decoded = UnescapeProfileText(data);
  // Apart from an empty list, the data must end in a NUL. Without this check the find below could
  // return npos, end + 1 would wrap to 0, and the loop would start over forever.
  if (!decoded || (!decoded->empty() && decoded->back() != '\0')) return std::nullopt;
  ProfileMultiText multi;
  std::size_t start = 0;
  while (start < decoded->size()) {
    // For "a", NUL, NUL the first pass takes "a" and the second an empty text, which gives back
    // the list "a", "".
    const std::size_t end = decoded->find('\0', start);
    multi.texts.push_back(decoded->substr(start, end - start));
    start = end + 1;
  }
  return ProfileValue(std::move(multi));
}

// No value means the text could not be decoded, and ParseLines then keeps the line as it stands.
// "i:42" gives the integer 42, and "s:" is a valid empty text.
std::optional<ProfileValue> ParseValue(std::string_view text) {
  if (text.size() < 2 || text[1] != ':') return std::nullopt;
  const std::string_view data = text.substr(2);
  switch (text[0]) {
    case 'i':
      if (auto integer = ParseProfileInteger(data)) return ProfileValue(*integer);
      return std::nullopt;
    case 's':
      if (auto decoded = UnescapeProfileText(data)) return ProfileValue(std::move(*decoded));
      return std::nullopt;
    case 'b':
      if (auto bytes = HexDecode(data)) return ProfileValue(std::move(*bytes));
      return std::nullopt;
    case 'e':
      if (auto decoded = UnescapeProfileText(data)) return ProfileValue(ProfileExpandableText{std::move(*decoded)});
      return std::nullopt;
    case 'm':
      return ParseMultiText(data);
    default: return std::nullopt;
  }
}

// Needs a non-empty line; ParseLines skips empty ones before it asks.
bool IsComment(std::string_view line) { return line.front() == ';' || line.front() == '#'; }

bool IsHeader(std::string_view line) { return line.size() >= 2 && line.front() == '[' && line.back() == ']'; }

}  // namespace

bool IsValidProfileSectionName(std::string_view section) {
  if (section.empty()) return false;
  for (const char c : section) {
    // Plain char may be signed, and then the bytes of UTF-8 letters would be negative and count as
    // control characters. Control characters are refused because a line break in a name would
    // split its header line.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return false;
  }
  for (const std::string_view part : SplitSectionPath(section)) {
    // Refuses a leading, trailing or doubled backslash, each of which leaves an empty part.
    if (part.empty()) return false;
  }
  return true;
}

ProfileDocument ProfileDocument::Parse(std::string_view text) {
  // A file whose every line break is CR LF keeps them; in any other file a
  // CR is part of its line.
  bool crlf = text.find('\n') != std::string_view::npos;
  for (std::size_t at = text.find('\n'); crlf && at != std::string_view::npos; at = text.find('\n', at + 1)) {
    crlf = at > 0 && text[at - 1] == '\r';
  }
  ProfileDocument document = ParseLines(text, crlf);
  // Lines before any section that all end in CR, written back with LF,
  // would read as a CR LF file: they are one.
  const std::vector<Line>& preamble = document.topLevel_.lines;
  // Take a file holding only "; note" and a lone CR. Written back with LF it would end in CR LF,
  // and the next parse would strip the CR that this one kept; parsing it as CR LF now makes both
  // agree.
  if (!crlf && document.sections_.empty() && !preamble.empty() &&
      std::all_of(preamble.begin(), preamble.end(),
                  [](const Line& kept) { return !kept.value && !kept.raw.empty() && kept.raw.back() == '\r'; })) {
    return ParseLines(text, true);
  }
  return document;
}

ProfileDocument ProfileDocument::ParseLines(std::string_view text, bool crlf) {
  ProfileDocument document;
  if (crlf) document.lineBreak_ = "\r\n";
  // Points into sections_, which may move when it grows, so it is set again after every push_back.
  Section* current = &document.topLevel_;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // The last line may lack a line break; start then passes the end and the loop stops.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (crlf && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Blank lines are not kept; Serialize puts one before each section instead. In a file not read
    // as CR LF, a line holding just a CR is not empty and stays as raw text.
    if (line.empty()) continue;

    if (IsHeader(line)) {
      const std::string_view name = line.substr(1, line.size() - 2);
      if (!IsValidProfileSectionName(name)) {
        // The whole line, brackets included, is stored as the name, and the section is marked not
        // addressable. Lookups pass over it, its lines stay raw, and it is written back where it
        // stood.
        document.sections_.push_back(Section{std::string(line), false, {}});
        current = &document.sections_.back();
      } else if (Section* existing = document.FindSection(name)) {
        // A section that appears twice is merged into its first place.
        current = existing;
      } else {
        document.sections_.push_back(Section{std::string(name), true, {}});
        current = &document.sections_.back();
      }
      continue;
    }
    Line parsed{{}, std::nullopt, std::string(line)};
    const std::size_t equals = line.find('=');
    if (current->addressable && !IsComment(line) && equals != std::string_view::npos) {
      std::optional<std::string> key = UnescapeProfileText(line.substr(0, equals));
      std::optional<ProfileValue> value = ParseValue(line.substr(equals + 1));
      if (key && value) {
        // The later of two equal keys wins but stays in the earlier one's place and spelling:
        // "A=i:1" followed by "a=i:2" leaves A with 2.
        if (Line* earlier = FindLine(*current, *key)) {
          earlier->value = std::move(value);
          continue;
        }
        parsed.key = std::move(*key);
        parsed.value = std::move(value);
        // From here on the line is written from its key and value, so its raw text is not needed.
        parsed.raw.clear();
      }
    }
    current->lines.push_back(std::move(parsed));
  }
  return document;
}

std::string ProfileDocument::Serialize() const {
  std::string out;
  const auto end = [&] { out += lineBreak_; };
  const auto writeLines = [&](const Section& section) {
    for (const Line& line : section.lines) {
      if (line.value) out += EscapeProfileName(line.key) + '=' + SerializeValue(*line.value);
      else out += line.raw;
      end();
    }
  };
  writeLines(topLevel_);
  for (const Section& section : sections_) {
    // Puts a blank line before a section, except at the very start of the file.
    if (!out.empty()) end();
    out += section.addressable ? "[" + section.name + "]" : section.name;
    end();
    writeLines(section);
  }
  return out;
}

// "" always finds the top level, so null can come back only for a named section. The pointer holds
// until sections_ changes.
ProfileDocument::Section* ProfileDocument::FindSection(std::string_view section) {
  if (section.empty()) return &topLevel_;
  for (Section& candidate : sections_) {
    if (candidate.addressable && EqualsNoCase(candidate.name, section)) return &candidate;
  }
  return nullptr;
}

const ProfileDocument::Section* ProfileDocument::FindSection(std::string_view section) const {
  // Dropping const is sound here because the other overload changes nothing.
  return const_cast<ProfileDocument*>(this)->FindSection(section);
}

const ProfileDocument::Line* ProfileDocument::FindLine(const Section& section, std::string_view key) {
  for (const Line& line : section.lines) {
    // Raw lines have an empty key, so without the value test a search for "" would match a
    // comment.
    if (line.value && EqualsNoCase(line.key, key)) return &line;
  }
  return nullptr;
}

ProfileDocument::Line* ProfileDocument::FindLine(Section& section, std::string_view key) {
  return const_cast<Line*>(FindLine(std::as_const(section), key));
}

const ProfileValue* ProfileDocument::Find(std::string_view section, std::string_view key) const {
  const Section* found = FindSection(section);
  if (!found) return nullptr;
  const Line* line = FindLine(*found, key);
  return line ? &*line->value : nullptr;
}

// Creates a missing section at the end. The name is not checked here; Profile::Change does that
// beforehand. An existing value keeps its place and the spelling of its key.
void ProfileDocument::Set(std::string_view section, std::string_view key, ProfileValue value) {
  Section* target = FindSection(section);
  if (!target) {
    sections_.push_back(Section{std::string(section), true, {}});
    target = &sections_.back();
  }
  if (Line* line = FindLine(*target, key)) {
    line->value = std::move(value);
    return;
  }
  target->lines.push_back(Line{std::string(key), std::move(value), {}});
}

// Comments in the section stay, and so does the section itself when its last value goes.
bool ProfileDocument::RemoveValue(std::string_view section, std::string_view key) {
  Section* found = FindSection(section);
  if (!found) return false;
  const auto erased = std::erase_if(found->lines, [&](const Line& line) {
    return line.value && EqualsNoCase(line.key, key);
  });
  return erased > 0;
}

bool ProfileDocument::RemoveSectionTree(std::string_view section) {
  const auto parent = SplitSectionPath(section);
  const auto erased = std::erase_if(sections_, [&](const Section& candidate) {
    // Removing "A" takes "A" and "A\B" along with their comments, but not "AB", since whole parts
    // are compared.
    return candidate.addressable && IsWithin(SplitSectionPath(candidate.name), parent);
  });
  return erased > 0;
}

bool ProfileDocument::HasSection(std::string_view section) const {
  const auto parent = SplitSectionPath(section);
  for (const Section& candidate : sections_) {
    // A section found only below the name is enough: with just "A\B" in the file, "A" exists too.
    if (candidate.addressable && IsWithin(SplitSectionPath(candidate.name), parent)) return true;
  }
  return false;
}

std::vector<std::string> ProfileDocument::Keys(std::string_view section) const {
  std::vector<std::string> keys;
  if (const Section* found = FindSection(section)) {
    for (const Line& line : found->lines) {
      if (line.value) keys.push_back(line.key);
    }
  }
  return keys;
}

std::vector<const ProfileValue*> ProfileDocument::Values(std::string_view section) const {
  std::vector<const ProfileValue*> values;
  if (const Section* found = FindSection(section)) {
    for (const Line& line : found->lines) {
      if (line.value) values.push_back(&*line.value);
    }
  }
  return values;
}

std::vector<std::string> ProfileDocument::SubSections(std::string_view section) const {
  std::vector<std::string_view> parent;
  // For the top level the parent must have no parts. Splitting "" would give one empty part, which
  // matches no section.
  if (!section.empty()) parent = SplitSectionPath(section);
  std::vector<std::string> children;
  for (const Section& candidate : sections_) {
    if (!candidate.addressable) continue;
    const auto parts = SplitSectionPath(candidate.name);
    // The length test leaves out the section itself, which has no part below the parent to list.
    if (parts.size() <= parent.size() || !IsWithin(parts, parent)) continue;
    const std::string_view child = parts[parent.size()];
    bool known = false;
    // With sections "A\B\C", "a\b" and "A\D", the children of "A" are "B" and "D": a deeper
    // section still names its parent, and the first spelling is kept.
    for (const std::string& name : children) known = known || EqualsNoCase(name, child);
    if (!known) children.emplace_back(child);
  }
  return children;
}

}  // namespace quel
