#pragma once
// A Project XML file held as it was read: the root element "Project" of the
// namespace "http://schemas.microsoft.com/project" with every element the
// file had, in its order, so that a file opened and saved again is the same
// document. The stand-in's objects read and change the records in place:
// the tasks, resources, assignments and calendars are the children of their
// collection elements, found by index. An element the stand-in adds goes to
// its place in the published schema's order (msp_schema_order.h).
//
// Reading is one pass of the streaming reader; nothing of libxml2 is kept.
// A file that is not well-formed, has another root or namespace, or holds a
// count, UID or duration out of range is refused with a text naming the
// element.
#include <filesystem>
#include <string>
#include <string_view>

#include "core/xml/xml_element.h"

namespace quel {

inline constexpr std::string_view kProjectXmlNamespace = "http://schemas.microsoft.com/project";

// What a file may hold at most; more is refused as out of range.
inline constexpr int kMaxProjectXmlRecords = 1000000;

class MspProjectFile {
 public:
  // A new project: the root with its namespace, a name, the collections
  // empty, 480 minutes per day.
  static MspProjectFile NewProject();

  // False with `error` set when the file is refused; the object is then
  // unchanged.
  bool Load(const std::filesystem::path& file, std::string& error);
  bool LoadText(std::string_view text, std::string& error);
  // The document's bytes: the declaration, then the root on one line.
  std::string Text() const;
  // Writes a temporary file, then renames it over `file`; on failure the
  // old file is untouched.
  bool Save(const std::filesystem::path& file, std::string& error) const;

  XmlElement& Root() { return root_; }
  const XmlElement& Root() const { return root_; }

  // The collection element ("Tasks", "Resources", "Assignments",
  // "Calendars", "ExtendedAttributes"), created at its place when `create`.
  XmlElement* Collection(std::string_view name, bool create);
  const XmlElement* Collection(std::string_view name) const;

 private:
  XmlElement root_;
};

// The text of a child element; empty when there is none.
std::string_view ChildText(const XmlElement& element, std::string_view child);
// Sets the child's text, adding the child at its schema place when missing.
void SetChildText(XmlElement& element, std::string_view child, std::string_view text);
// Removes the child; false when there was none.
bool RemoveChild(XmlElement& element, std::string_view child);
// Adds a child element (even when one of that name exists) at its schema
// place: after the last child that the schema puts before or with it.
XmlElement& InsertChildInOrder(XmlElement& element, std::string_view child);

// Integers and numbers of the stored text ("480", "40.5"); false when the
// text is not one.
bool ParseMspInteger(std::string_view text, long long& value);
bool ParseMspNumber(std::string_view text, double& value);

// Durations of the file ("PT8H0M0S", "P2DT4H30M0S", "-PT1H0M0S") in minutes
// (fractions kept); false for any other text.
bool ParseMspDuration(std::string_view text, double& minutes);
// Minutes as the file writes a duration: "PT<h>H<m>M<s>S".
std::string FormatMspDuration(double minutes);

}  // namespace quel
