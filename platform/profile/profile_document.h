#pragma once
// The profile's content in memory: sections named by key path ("A\B\C") that
// hold typed values, read from and written to INI text (the spelling of
// names and values is described in profile_text_codec.h). Values before the
// first section header belong to the top level, the section "". Section and value
// names compare without regard to case and keep the case first written.
//
// Nothing another writer put into the file is lost: a line this code does
// not understand (no '=', a bad type prefix, a malformed escape, a comment)
// stays verbatim in its place, and so does a section whose header is not a
// valid name, with all its lines. Blank lines are not kept; one blank line
// separates sections. Of two values with the same name in one section the
// later wins; of two headers naming the same section the lines are merged
// into the first.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quel {

// A text naming environment variables ("%HOME%/x"), kept as written and
// expanded by the reader that asks for it.
struct ProfileExpandableText {
  std::string text;
  bool operator==(const ProfileExpandableText&) const = default;
};
// A list of texts kept as one value.
struct ProfileMultiText {
  std::vector<std::string> texts;
  bool operator==(const ProfileMultiText&) const = default;
};

// An integer, a text, binary data, an expandable text or a list of texts, as
// the registry types they stand for.
using ProfileValue =
    std::variant<int, std::string, std::vector<unsigned char>, ProfileExpandableText, ProfileMultiText>;

// A usable section name: not empty, no empty part between backslashes, no
// control characters.
bool IsValidProfileSectionName(std::string_view section);

class ProfileDocument {
 public:
  static ProfileDocument Parse(std::string_view text);
  std::string Serialize() const;

  const ProfileValue* Find(std::string_view section, std::string_view key) const;
  // Adds or replaces the value, creating the section when needed. The
  // section name must be valid.
  void Set(std::string_view section, std::string_view key, ProfileValue value);
  // False when there was no such value.
  bool RemoveValue(std::string_view section, std::string_view key);
  // Removes the section and every section below it; false when none existed.
  bool RemoveSectionTree(std::string_view section);

  // True when the section or any section below it exists (as in a registry,
  // where a key implies its parents).
  bool HasSection(std::string_view section) const;
  // Names and values of the section's own values, in file order.
  std::vector<std::string> Keys(std::string_view section) const;
  std::vector<const ProfileValue*> Values(std::string_view section) const;
  // Names of the direct children of the section ("" for the top level), in
  // file order, each once.
  std::vector<std::string> SubSections(std::string_view section) const;

 private:
  struct Line {
    std::string key;
    std::optional<ProfileValue> value;  // empty: a line kept verbatim
    std::string raw;
  };
  struct Section {
    std::string name;  // the header line itself when not addressable
    bool addressable = true;
    std::vector<Line> lines;
  };

  // The lines of the text, one CR before each LF taken as part of the
  // break when `crlf`.
  static ProfileDocument ParseLines(std::string_view text, bool crlf);
  Section* FindSection(std::string_view section);
  const Section* FindSection(std::string_view section) const;
  static Line* FindLine(Section& section, std::string_view key);
  static const Line* FindLine(const Section& section, std::string_view key);

  Section topLevel_{"", true, {}};  // the lines before the first header
  std::vector<Section> sections_;
  // The file's line break (CR LF when every break is one), written back as
  // read.
  std::string_view lineBreak_ = "\n";
};

}  // namespace quel
