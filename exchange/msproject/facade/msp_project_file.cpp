/*
 * Reads, checks, edits and writes a Project XML document kept as one element tree. Loading parses
 * into a separate tree, checks the record counts, integers and durations in it, and only then
 * moves it into root_; saving turns root_ back into text. The free functions edit one element at a
 * time and place new children by schema rank. The parse functions serve the load check as well as
 * callers that read a value later.
 */
#include "exchange/msproject/facade/msp_project_file.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/dates/number_conversion.h"
#include "core/xml/xml_stream_reader.h"
#include "exchange/msproject/facade/msp_schema_order.h"
#include "platform/files/atomic_file.h"

namespace quel {
namespace {

// Bound on a duration of either sign. At this size FormatMspDuration works with 6e10 seconds, well
// inside a long long.
constexpr double kMaxDurationMinutes = 1.0e9;

// Within a collection only children with the record name are checked; others are kept as they were
// read.
struct RecordRule {
  std::string_view collection;
  std::string_view record;
};

constexpr RecordRule kRecords[] = {
    {"Tasks", "Task"}, {"Resources", "Resource"}, {"Assignments", "Assignment"}, {"Calendars", "Calendar"}};

// Elements holding durations, by record.
constexpr std::string_view kDurationElements[] = {"Duration",       "Work",          "ActualDuration",
                                                  "ActualWork",     "RemainingDuration", "RemainingWork",
                                                  "RegularWork",    "OvertimeWork",  "FreeSlack"};

// The test goes by name alone, whichever record the element is in, so "Type" must be an integer in
// a task, a resource and a link alike.
bool IsIntegerElement(std::string_view name) {
  return name == "UID" || name == "ID" || name == "TaskUID" || name == "ResourceUID" || name == "OutlineLevel" ||
         name == "CalendarUID" || name == "BaseCalendarUID" || name == "PredecessorUID" || name == "LinkLag" ||
         name == "Type" || name == "ConstraintType" || name == "FieldID";
}

// Position counts from 0 and the message from 1, so position 2 gives "Task 3: the element Work
// holds 'abc', which is out of range." The quoted text is cut at 40 characters to keep the message
// short.
std::string Refusal(std::string_view record, std::size_t position, std::string_view element, std::string_view text) {
  std::string out(record);
  out += ' ';
  out += std::to_string(position + 1);
  out += ": the element ";
  out += element;
  out += " holds '";
  out += text.substr(0, 40);
  out += "', which is out of range.";
  return out;
}

// An empty element with one of the checked names is refused too, because both parsers reject empty
// text.
bool CheckElement(std::string_view record, std::size_t position, const XmlElement& child, std::string& error) {
  if (IsIntegerElement(child.name)) {
    long long value = 0;
    if (!ParseMspInteger(child.text, value) || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max()) {
      error = Refusal(record, position, child.name, child.text);
      return false;
    }
  }
  for (std::string_view name : kDurationElements) {
    if (child.name != name) continue;
    double minutes = 0;
    if (!ParseMspDuration(child.text, minutes) || std::fabs(minutes) > kMaxDurationMinutes) {
      error = Refusal(record, position, child.name, child.text);
      return false;
    }
  }
  return true;
}

// Stops at the first bad value, so the error names a single element. A collection that is absent
// is accepted.
bool CheckRecords(const XmlElement& root, std::string& error) {
  for (const RecordRule& rule : kRecords) {
    const XmlElement* collection = root.FindChild(rule.collection);
    if (!collection) continue;
    // The limit applies to all children of the collection, whatever their names, before any of
    // them is looked at.
    if (collection->children.size() > static_cast<std::size_t>(kMaxProjectXmlRecords)) {
      error = std::string("The element ") + std::string(rule.collection) + " holds more records than " +
              std::to_string(kMaxProjectXmlRecords) + ".";
      return false;
    }
    for (std::size_t i = 0; i < collection->children.size(); ++i) {
      const XmlElement& record = collection->children[i];
      if (record.name != rule.record) continue;
      for (const XmlElement& child : record.children) {
        if (!CheckElement(rule.record, i, child, error)) return false;
        // PredecessorLink is the one nested element whose parts are checked. Its errors carry the
        // number of the task that holds it.
        if (child.name != "PredecessorLink") continue;
        for (const XmlElement& part : child.children)
          if (!CheckElement("PredecessorLink of Task", i, part, error)) return false;
      }
    }
  }
  return true;
}

// A rank depends on the parent, as the same child name may stand at different places in different
// elements.
int RankOf(const XmlElement& parent, std::string_view child) { return MspSchemaRank(parent.name, child); }

}  // namespace

// The order of these calls does not decide the order in the file, since each new child goes in by
// its rank. The namespace set here is the one that Load and LoadText ask for.
MspProjectFile MspProjectFile::NewProject() {
  MspProjectFile file;
  file.root_.name = "Project";
  file.root_.SetAttribute("xmlns", kProjectXmlNamespace);
  SetChildText(file.root_, "SaveVersion", "12");
  SetChildText(file.root_, "Name", "Project1");
  SetChildText(file.root_, "MinutesPerDay", "480");
  // Five days of the 480 minutes above.
  SetChildText(file.root_, "MinutesPerWeek", "2400");
  SetChildText(file.root_, "WeekStartDay", "0");
  file.Collection("Calendars", true);
  file.Collection("Tasks", true);
  file.Collection("Resources", true);
  file.Collection("Assignments", true);
  return file;
}

bool MspProjectFile::Load(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  // The error code overload reports a missing or unreadable path as false instead of throwing.
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "The file " + file.string() + " cannot be read.";
    return false;
  }
  XmlStreamReader reader = XmlStreamReader::FromFile(file);
  XmlNodeKind kind = reader.Next();
  while (kind == XmlNodeKind::Text) kind = reader.Next();
  if (kind != XmlNodeKind::StartElement) {
    error = "The file " + file.string() + " is not an XML document.";
    return false;
  }
  // The root is checked while the reader still stands on its start tag, before the whole tree is
  // read.
  if (reader.Name() != "Project" || reader.Attribute("xmlns") != kProjectXmlNamespace) {
    error = "The file " + file.string() + " is not a Project XML file.";
    return false;
  }
  // Filled apart from root_, which is replaced only after the last check, so a refused file leaves
  // the open document as it was.
  XmlElement root;
  if (!reader.ReadElement(root)) {
    error = "The file " + file.string() + " is not well-formed.";
    return false;
  }
  kind = reader.Next();
  while (kind == XmlNodeKind::Text) kind = reader.Next();
  // Only text may follow the root; a second element there makes the file refused.
  if (kind != XmlNodeKind::End) {
    error = "The file " + file.string() + " is not well-formed.";
    return false;
  }
  if (!CheckRecords(root, error)) return false;
  root_ = std::move(root);
  return true;
}

// Takes the same steps as Load, with one message for both a missing and a foreign root.
bool MspProjectFile::LoadText(std::string_view text, std::string& error) {
  XmlStreamReader reader = XmlStreamReader::FromText(text);
  XmlNodeKind kind = reader.Next();
  while (kind == XmlNodeKind::Text) kind = reader.Next();
  if (kind != XmlNodeKind::StartElement || reader.Name() != "Project" ||
      reader.Attribute("xmlns") != kProjectXmlNamespace) {
    error = "The text is not a Project XML document.";
    return false;
  }
  XmlElement root;
  if (!reader.ReadElement(root)) {
    error = "The text is not well-formed.";
    return false;
  }
  kind = reader.Next();
  while (kind == XmlNodeKind::Text) kind = reader.Next();
  if (kind != XmlNodeKind::End) {
    error = "The text is not well-formed.";
    return false;
  }
  if (!CheckRecords(root, error)) return false;
  root_ = std::move(root);
  return true;
}

std::string MspProjectFile::Text() const {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
  AppendXmlElement(out, root_);
  out += '\n';
  return out;
}

bool MspProjectFile::Save(const std::filesystem::path& file, std::string& error) const {
  return WriteFileAtomically(file, Text(), error);
}

// Returns a pointer into root_, so changes through it change the document. Null comes back only
// when the collection is missing and create is false.
XmlElement* MspProjectFile::Collection(std::string_view name, bool create) {
  if (XmlElement* found = root_.FindChild(name)) return found;
  if (!create) return nullptr;
  return &InsertChildInOrder(root_, name);
}

const XmlElement* MspProjectFile::Collection(std::string_view name) const { return root_.FindChild(name); }

// The view points at the child's own text; copy it before that child is changed or removed. A
// missing child and an empty one read the same.
std::string_view ChildText(const XmlElement& element, std::string_view child) {
  for (const XmlElement& c : element.children)
    if (c.name == child) return c.text;
  return {};
}

void SetChildText(XmlElement& element, std::string_view child, std::string_view text) {
  if (XmlElement* found = element.FindChild(child)) {
    found->text = std::string(text);
    return;
  }
  // The right side is evaluated first, so the text is copied before the insertion and may be a
  // view into a sibling.
  InsertChildInOrder(element, child).text = std::string(text);
}

bool RemoveChild(XmlElement& element, std::string_view child) {
  for (auto it = element.children.begin(); it != element.children.end(); ++it) {
    if (it->name != child) continue;
    // Erasing ends the loop at once because the iterator is no longer valid; later children of the
    // same name stay.
    element.children.erase(it);
    return true;
  }
  return false;
}

// A child without a rank (negative) goes to the end. Existing children are not reordered.
XmlElement& InsertChildInOrder(XmlElement& element, std::string_view child) {
  const int rank = RankOf(element, child);
  std::size_t position = element.children.size();
  if (rank >= 0) {
    // Before the first child the schema puts after the new one.
    for (std::size_t i = 0; i < element.children.size(); ++i) {
      const int other = RankOf(element, element.children[i].name);
      if (other > rank) {
        position = i;
        break;
      }
    }
  }
  return element.InsertChild(position, std::string(child));
}

// The whole text must be digits with an optional minus sign. On "12x" the result is false, yet
// value already holds 12, so callers must not use it after a failure.
bool ParseMspInteger(std::string_view text, long long& value) {
  if (!text.empty() && text.front() == '+') return false;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && !text.empty();
}

bool ParseMspNumber(std::string_view text, double& value) {
  if (text.empty()) return false;
  return ParseStoredDouble(text, value) && std::isfinite(value);
}

// "P2DT4H30M0S" gives 2 * 1440 + 4 * 60 + 30 = 3150. The output is written only on success.
bool ParseMspDuration(std::string_view text, double& minutes) {
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  if (text.empty() || text.front() != 'P') return false;
  text.remove_prefix(1);
  bool inTime = false;
  bool any = false;
  double total = 0;
  while (!text.empty()) {
    if (text.front() == 'T') {
      if (inTime) return false;
      inTime = true;
      text.remove_prefix(1);
      continue;
    }
    std::size_t length = 0;
    while (length < text.size() && ((text[length] >= '0' && text[length] <= '9') || text[length] == '.')) ++length;
    // A number needs at least one digit or point and a unit letter after it, so "PTH" and "PT8"
    // are both refused.
    if (length == 0 || length == text.size()) return false;
    double number = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + length, number);
    // The scan above takes any run of digits and points; for "1.2.3" the conversion stops early
    // and the pointer test refuses it.
    if (ec != std::errc() || ptr != text.data() + length || !std::isfinite(number)) return false;
    const char unit = text[length];
    text.remove_prefix(length + 1);
    any = true;
    // The letter M depends on the side of the T: "P1M" is 43200 minutes, "PT1M" is 1.
    if (!inTime) {
      // Years and months as the file's own fixed lengths: a day is 24 hours.
      if (unit == 'Y') total += number * 365 * 1440;
      else if (unit == 'M') total += number * 30 * 1440;
      else if (unit == 'D') total += number * 1440;
      else return false;
    } else {
      if (unit == 'H') total += number * 60;
      else if (unit == 'M') total += number;
      else if (unit == 'S') total += number / 60;
      else return false;
    }
  }
  // Refuses "P" and "PT", which hold no number at all.
  if (!any || !std::isfinite(total)) return false;
  minutes = negative ? -total : total;
  return true;
}

std::string FormatMspDuration(double minutes) {
  const bool negative = minutes < 0;
  // Rounding the total first keeps seconds and minutes below 60: 59.9999 minutes becomes 3600
  // seconds and "PT1H0M0S". Hours are not turned into days, so 2880 minutes is "PT48H0M0S".
  const long long totalSeconds = std::llround(std::fabs(minutes) * 60);
  std::string out = negative ? "-PT" : "PT";
  out += std::to_string(totalSeconds / 3600);
  out += 'H';
  out += std::to_string(totalSeconds / 60 % 60);
  out += 'M';
  out += std::to_string(totalSeconds % 60);
  out += 'S';
  return out;
}

}  // namespace quel
