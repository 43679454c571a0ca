/*
 * Builds the import log as one XML tree and hands out copies of it. Begin makes the root and the
 * section elements; until then the counts and issues sent here are dropped. An issue kind carries
 * two facts, kind / 2 for the section and its parity for the level, and both the element names and
 * the stored handles are found from them. The log stays open after GetDocument, so more issues can
 * follow and a later copy will hold them too.
 */
#include "exchange/framework/import_log_file.h"

#include <string>

#include "core/app/clock.h"
#include "core/text_format.h"
#include "document/plan_services/plan_statistics.h"
#include "exchange/framework/import_elapsed_time.h"
#include "model/records/plan_records.h"

namespace quel {
namespace {

// Section names, item names, the cases of MaxItemsText and sections_ share one numbering, so a
// change of order here must be made in all of them.
constexpr std::array<std::string_view, 6> kSectionNames{
    "Projects", "Calendars", "Resources", "Tasks", "ResourceAssigments", "Links"};
constexpr std::array<std::string_view, 6> kItemNames{
    "Project", "Calendar", "Resource", "Task", "ResourceAssigment", "Link"};
constexpr std::array<std::string_view, 4> kSourceNames{
    "Microsoft Project", "Microsoft Project Database Format", "Varendel API", "Varendel XER"};

// What the program can hold of each section.
constexpr int kMaxCalendars = 1000;
constexpr int kMaxResources = 10000;
constexpr int kMaxLinksPerTask = 255;

// Sections 4 and 5, the assignments and the links, share the default case and both read "255 per
// task".
std::string MaxItemsText(std::size_t section) {
  switch (section) {
    case 0: return "N/A";
    case 1: return std::to_string(kMaxCalendars);
    case 2: return std::to_string(kMaxResources);
    case 3: return std::to_string(PlanRecords::kMaxTasks);
    default: return Format("%d per task", kMaxLinksPerTask);
  }
}

void SetIdAndDescription(CXmlNodeWrapper& element, std::string_view id, std::string_view description) {
  element.SetAttribute("ID", id);
  element.SetAttribute("Descr", description);
}

}  // namespace

CImportXmlLogFile::CImportXmlLogFile(const IClock& clock) : clock_(clock), start_(clock.SteadyNow()) {}

CImportXmlLogFile::~CImportXmlLogFile() = default;

void CImportXmlLogFile::Begin(int sourceKind, std::string_view title, std::string_view path,
                              std::string_view version) {
  // A second run would point the sections at new elements while their item maps still held the old
  // ones.
  if (root_.IsValid()) return;
  xml_.CreateRoot("ImportLog", root_);
  // A source kind outside the table gives an empty Type instead of reading past the array.
  const bool known = sourceKind >= 0 && sourceKind < static_cast<int>(kSourceNames.size());
  root_.SetAttribute("Type", known ? kSourceNames[static_cast<std::size_t>(sourceKind)] : std::string_view());
  root_.SetAttribute("Title", title);
  root_.SetAttribute("Path", path);
  root_.SetAttribute("Version", version);
  for (std::size_t i = 0; i < kSectionNames.size(); ++i) {
    Section& section = sections_[i];
    section.element = root_.AppendChild(xml_.CreateElement(kSectionNames[i]));
    section.element.SetAttribute("MaxItems", MaxItemsText(i));
  }
}

void CImportXmlLogFile::SetItemsImported(int sectionKind, int count) {
  // Kind 6 sets the count on section 3, Tasks; kind 7, an item kind of the same section, is
  // ignored.
  if (!root_.IsValid() || sectionKind < 0 || sectionKind >= kImportIssueKindCount || sectionKind % 2 != 0) return;
  sections_[static_cast<std::size_t>(sectionKind / 2)].element.SetAttributeInt("ItemsImported", count);
}

// The kind must already be checked by the caller, as it indexes the arrays directly. Kind 7 with
// ID "12" yields the Issues element inside the Task element made for "12", and the same element on
// the next call.
CXmlNodeWrapper CImportXmlLogFile::FindOrMakeIssues(int kind, std::string_view id) {
  Section& section = sections_[static_cast<std::size_t>(kind / 2)];
  if (kind % 2 == 0) {
    // Made with the first section-level issue, so a section without one has no Issues element of
    // its own.
    if (!section.issues.IsValid()) section.issues = section.element.AppendChild(xml_.CreateElement("Issues"));
    return section.issues;
  }
  if (const auto found = section.items.find(id); found != section.items.end()) return found->second;
  CXmlNodeWrapper item = section.element.AppendChild(xml_.CreateElement(kItemNames[static_cast<std::size_t>(kind / 2)]));
  CXmlNodeWrapper issues = item.AppendChild(xml_.CreateElement("Issues"));
  section.items.emplace(std::string(id), issues);
  return issues;
}

void CImportXmlLogFile::AddIssue(int kind, std::string_view text, std::string_view id,
                                 std::string_view description) {
  if (!root_.IsValid() || kind < 0 || kind >= kImportIssueKindCount) return;
  CXmlNodeWrapper issues = FindOrMakeIssues(kind, id);
  // The parent is the section element for an even kind and the item element for an odd one. Both
  // therefore get ID and Descr, set again with every further issue.
  CXmlNodeWrapper owner = issues.GetParent();
  SetIdAndDescription(owner, id, description);
  CXmlNodeWrapper issue = issues.AppendChild(xml_.CreateElement("Issue", text));
  SetIdAndDescription(issue, id, description);
}

CXmlDocumentWrapper CImportXmlLogFile::GetDocument(const CBrenmoDoc* plan) {
  // Measured from construction, not from Begin, and set before the clone so that the copy carries
  // it.
  if (root_.IsValid()) root_.SetAttribute("TimeTaken", FormatImportElapsedTime(start_, clock_.SteadyNow()));
  CXmlDocumentWrapper copy = xml_.Clone();
  CXmlNodeWrapper statistics;
  // The statistics go into the copy only; in xml_ they would pile up with each call.
  if (plan != nullptr && root_.IsValid() && WritePlanStatistics(*plan, copy, statistics) != 0)
    copy.GetRoot().AppendChild(statistics);
  return copy;
}

}  // namespace quel
