// The plan's own user fields in the XML plan file: six groups of numbered
// entries, each with its label ("Comment") and value.
#include <array>
#include <string>

#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/xml/quellarion_xml_export.h"
#include "exchange/xml/xml_plan_format.h"
#include "model/dates/any_date.h"
#include "model/dates/plan_dates.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "platform/xml/xml_value_forms.h"

namespace quel {
namespace {

// The plan's value kinds as the plan stores them.
enum PlanUserKind { kText = 0, kInteger = 1, kNumber = 2, kStartDate = 3, kFinishDate = 4, kFlag = 5 };

// One row of the table that drives both directions: WritePlanUserFields and ReadXmlPlanUserFields
// loop over the same rows, so a name or count changed here changes the written and the read form
// together, and files written earlier with the old names are no longer matched.
struct PlanUserGroup {
  std::string_view group;
  std::string_view entry;
  // Sizes the slots of EntriesByNumber and bounds the field numbers: 15 admits the numbers 1 to
  // 15, which become the indexes 0 to 14 handed to the plan.
  int count;
  // Selects the plan's accessor and is also passed as it stands to the plan's label calls, so the
  // enumerator values matter, not just their names.
  PlanUserKind kind;
};

// In the order written and read.
constexpr std::array<PlanUserGroup, 6> kGroups{{
    {"Decimals", "Decimal", 15, kNumber},
    {"FinishDates", "FinishDate", 15, kFinishDate},
    {"Flags", "Flag", 30, kFlag},
    {"Integers", "Integer", 15, kInteger},
    {"StartDates", "StartDate", 15, kStartDate},
    {"Texts", "Text", 30, kText},
}};

// The text forms chosen here must stay the ones ReadXmlPlanUserFields parses. The last argument of
// FormatDateXml tells a finish from a start and has its counterpart in the finish flag the reader
// gives to XmlDateTimeToPlanTime.
std::string ValueText(const CBrenmoDoc& plan, PlanUserKind kind, int index) {
  switch (kind) {
    case kNumber:
      return XmlNumberText(plan.GetPlanUserNumber(index));
    case kFinishDate:
      return plan.GetDates().FormatDateXml(plan.GetPlanUserFinishDate(index).GetPlanTime(), true, true);
    case kStartDate:
      return plan.GetDates().FormatDateXml(plan.GetPlanUserStartDate(index).GetPlanTime(), true, false);
    case kFlag:
      return XmlBoolText(plan.GetPlanUserFlag(index) != 0);
    case kInteger:
      return XmlIntText(plan.GetPlanUserInt(index));
    case kText:
      return plan.GetPlanUserText(index);
  }
  // Reached only for a kind outside the enumerators.
  return {};
}

// The first entry of each field number in the group's range; entries out
// of range are left out.
std::vector<CXmlNodeWrapper> EntriesByNumber(const CXmlNodeWrapper& group, const PlanUserGroup& form) {
  // Slots start as invalid wrappers, and that is how a missing field number is told from a present
  // one.
  std::vector<CXmlNodeWrapper> entries(static_cast<std::size_t>(form.count));
  if (!group.IsValid()) return entries;
  const CXmlNodeListWrapper list = group.SelectNodes(form.entry);
  for (int i = 0; i < list.GetCount(); ++i) {
    const CXmlNodeWrapper entry = list.GetItem(i);
    const std::string number = entry.GetAttribute("FieldNumber");
    // The digit test rules out signs and blanks, and the length limit keeps std::stoi from
    // overflowing. "7" and "007" both mean 7, while "-1" and "0015" are passed over.
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos || number.size() > 3) continue;
    const int n = std::stoi(number);
    if (n < 1 || n > form.count) continue;
    CXmlNodeWrapper& slot = entries[static_cast<std::size_t>(n - 1)];
    // A repeated number does not replace the entry already in its slot.
    if (!slot.IsValid()) slot = entry;
  }
  return entries;
}

}  // namespace

// Writes each field of each group, unused ones too: 15 + 15 + 30 + 15 + 15 + 30 gives 120 entries.
void CQuellarionXMLExport::WritePlanUserFields(CXmlDocumentWrapper& document, CXmlNodeWrapper& root) {
  CXmlNodeWrapper fields = AddElement(document, root, "UserFields", "");
  for (const PlanUserGroup& form : kGroups) {
    CXmlNodeWrapper group = AddElement(document, fields, form.group, "");
    for (int index = 0; index < form.count; ++index) {
      CXmlNodeWrapper entry = AddElement(document, group, form.entry, "");
      // Field numbers count from 1 in the file and from 0 in the plan; EntriesByNumber takes the 1
      // off again.
      SetAttribute(document, entry, "FieldNumber", XmlIntText(index + 1));
      std::string label;
      plan_.GetPlanUserComment(form.kind, index, label);
      AddElement(document, entry, "Comment", label);
      const bool isDate = form.kind == kStartDate || form.kind == kFinishDate;
      AddElement(document, entry, "Value", ValueText(plan_, form.kind, index), isDate);
    }
  }
}

void CImport::ReadXmlPlanUserFields(const CXmlNodeWrapper& root) {
  if (document_ == nullptr) return;
  CBrenmoDoc& plan = *document_;
  for (const PlanUserGroup& form : kGroups) {
    const CXmlNodeWrapper group = root.FindNode(Format("UserFields/%s", std::string(form.group)));
    const std::vector<CXmlNodeWrapper> entries = EntriesByNumber(group, form);
    // Runs over the slots, not over the entries found, so the order of the entries in the file has
    // no influence and a missing entry arrives here as an invalid wrapper.
    for (int index = 0; index < form.count; ++index) {
      const CXmlNodeWrapper& entry = entries[static_cast<std::size_t>(index)];
      switch (form.kind) {
        case kNumber: {
          double value = 0;
          ReadXmlNumber(entry, "Value", value);
          plan.SetPlanUserNumber(value, index);
          break;
        }
        case kStartDate:
        case kFinishDate: {
          // The time of day is kept: hourly plans keep their dates.
          const bool finish = form.kind == kFinishDate;
          const std::string text = GetXmlChildText(entry, "Value");
          // An empty date leaves the plan's date as it is. The break leaves only the switch, so
          // the label below is still read.
          if (text.empty()) break;
          const CAnyDate date(XmlDateTimeToPlanTime(text, finish), finish, plan.GetDates());
          if (finish) {
            plan.SetPlanUserFinishDate(date, index);
          } else {
            plan.SetPlanUserStartDate(date, index);
          }
          break;
        }
        case kFlag: {
          // The plan's present value goes in as the starting value, so an entry that gives none
          // writes back what was there. Integers and texts work the same way.
          bool flag = plan.GetPlanUserFlag(index) != 0;
          ReadXmlBool(entry, "Value", flag);
          plan.SetPlanUserFlag(flag ? 1 : 0, index);
          break;
        }
        case kInteger: {
          int value = plan.GetPlanUserInt(index);
          ReadXmlInt(entry, "Value", value);
          plan.SetPlanUserInt(value, index);
          break;
        }
        case kText: {
          std::string text = plan.GetPlanUserText(index);
          ReadXmlString(entry, "Value", text);
          plan.SetPlanUserText(text, index);
          break;
        }
      }
      const std::string label = GetXmlChildText(entry, "Comment");
      // An empty label in the file does not clear one the plan already has.
      if (!label.empty()) plan.SetPlanUserComment(form.kind, index, label);
    }
  }
}

}  // namespace quel
