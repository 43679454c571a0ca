// The "Calendars" section of the XML plan file: each calendar in the
// calendar model's own XML form.
#include <string>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/string_ids.h"
#include "exchange/xml/quellarion_xml_export.h"
#include "exchange/xml/xml_plan_format.h"
#include "exchange/xml/xml_resource_export.h"
#include "platform/widgets/progress_window.h"
#include "platform/xml/xml_error.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {
namespace {

// More calendars than this are not read from a file.
constexpr int kMaxReadCalendars = 1001;

}  // namespace

void CQuellarionXMLExport::WriteCalendars(CXmlDocumentWrapper& document, CXmlNodeWrapper& root) {
  CXmlNodeWrapper calendars = AddElement(document, root, "Calendars", "");
  const PlanCalendars& table = plan_.GetCalendars();
  const int count = table.GetCalendarCount();
  if (progress_ != nullptr) progress_->SetRange(0, count);
  for (int calendar = 0; calendar < count; ++calendar) {
    if (progress_ != nullptr && IsXmlProgressShown(calendar + 1, count)) {
      const CalendarRecord* record = table.GetCalendar(calendar);
      progress_->SetProgress(calendar + 1,
                             Format(LoadResString(kStrExportingCalendar).c_str(), calendar + 1, count,
                                    record != nullptr ? record->Name : std::string()),
                             {});
    }
    plan_.WriteCalendarXml(document, calendars, calendar);
  }
  // Each calendar's risk inside its own element, found by position.
  plan_.UpdateRiskCache();
  const PlanRiskList& risks = plan_.GetRiskList();
  for (int r = 0; r < risks.GetCount(); ++r) {
    const CRisk& risk = *risks.GetRisk(r);
    if (risk.m_nKind != kRiskKindCalendar || risk.m_nCalendarIndex < 0 || risk.m_nCalendarIndex >= count) continue;
    CXmlNodeWrapper element = calendars.GetChildAt(risk.m_nCalendarIndex);
    WriteRiskDistribution(document, element, risk);
  }
}

void CImport::ReadXmlCalendars(const CXmlNodeWrapper& root) {
  if (document_ == nullptr) return;
  CBrenmoDoc& plan = *document_;
  const CXmlNodeListWrapper elements = root.SelectNodes("Calendars/Calendar");
  // A plan cannot schedule without calendars: a file that brings none
  // keeps the plan's own.
  if (elements.GetCount() == 0) return;
  // Resources name calendars: they go first, and come back with the
  // resources section.
  DeleteAllResources(plan);
  while (plan.GetCalendars().GetCalendarCount() > 0) {
    std::string message;
    if (!plan.DeleteCalendar(0, message, true)) throw XmlError("The plan's calendars could not be emptied: " + message);
  }
  const int count = elements.GetCount();
  if (count > kMaxReadCalendars)
    AddWarning(Format("%d calendars in the file: only the first %d are read", count, kMaxReadCalendars));
  IProgressWindow* window = GetProgressWindow();
  if (window != nullptr) window->SetRange(0, count);
  for (int i = 0; i < count && i < kMaxReadCalendars; ++i) {
    const CXmlNodeWrapper element = elements.GetItem(i);
    if (window != nullptr && IsXmlProgressShown(i + 1, count))
      window->SetProgress(i + 1,
                          Format(LoadResString(kStrImportingCalendar).c_str(), i + 1, count,
                                 element.GetChildText("Name")),
                          {});
    // Messages of the calendar model (a name in use renamed) are not shown;
    // a calendar it refuses is named in the warnings.
    std::string messages;
    if (!plan.ReadCalendarXml(element, messages))
      AddWarning("Calendar \"" + element.GetChildText("Name") + "\" was not read: " + messages);
  }
  if (plan.GetCalendars().GetCalendarCount() == 0) throw XmlError("None of the file's calendars could be read.");
  // Calendar risks name their calendar: read once every calendar exists.
  for (int i = 0; i < count && i < kMaxReadCalendars; ++i) ReadXmlRiskDistribution(elements.GetItem(i));
}

}  // namespace quel
