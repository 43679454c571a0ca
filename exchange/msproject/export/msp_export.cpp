// CMSPExport::ExportProject: Microsoft Project started hidden on a new
// project, the plan's settings, the element writers, the check fields and
// the export table, then the file saved and Microsoft Project shown on it.
#include "exchange/msproject/export/msp_export.h"

#include <exception>
#include <string>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/plan_settings.h"
#include "exchange/msproject/automation/msp_exception.h"
#include "exchange/msproject/export/msp_export_fields.h"
#include "exchange/msproject/fileimport/msp_com_calls.h"
#include "exchange/msproject/fileimport/msp_object_model_reader.h"
#include "exchange/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/dates/plan_number_format.h"
#include "platform/widgets/progress_window.h"
#include "platform/xml/xml_document_wrapper.h"
#include "scheduling/calendars/plan_calendars.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {
namespace {

// The progress definition of the export (stages and their counts).
constexpr std::string_view kExportProgressDefinition =
    "<ImportProgress><Title>Microsoft Project Export</Title><Items>"
    "<Item><Name>Projects</Name><Count/></Item><Item><Name>Calendars</Name><Count/></Item>"
    "<Item><Name>Resources</Name><Count/></Item><Item><Name>Tasks</Name><Count/></Item>"
    "<Item><Name>Links</Name><Count/></Item></Items></ImportProgress>";

constexpr DispId kAppDisplayAlerts = 5157;
constexpr DispId kAppExportSetting = 5164;
constexpr DispId kProjectFlags[] = {5113, 5114};
constexpr const char* kExportTable = "QuellarionExportView";

// One column of the export table: the field constant, then the alignment and the width as
// TableEdit takes them.
struct MspExportColumn {
  std::int32_t field;
  int align;
  int width;
};

// BuildExportView adds the columns in this order, so the order here is the order in the table.
constexpr MspExportColumn kExportColumns[] = {
    {188743703, 1, 5},   {kMspTaskIdField, 0, 10}, {188743694, 0, 20},       {188743711, 2, 10},
    {188743690, 2, 15},  {188743715, 2, 18},       {188743716, 2, 18},       {kMspStartCheckField, 2, 7},
    {kMspFinishCheckField, 2, 7}, {kMspCostCheckField, 2, 10}};

// Monday (0) … Sunday (6) as Microsoft Project's 2 … 7, 1.
int MspWeekStart(int weekday) { return weekday == 6 ? 1 : weekday + 2; }

}  // namespace

// A pool is a stack: the lowest-numbered field on top.
template <std::size_t N>
std::vector<std::int32_t> MspExportFieldPool(const std::array<std::int32_t, N>& fields) {
  // Fields listed as 1, 2, 3 are stored as 3, 2, 1, so taking from the back of the vector yields 1
  // first. This relies on the arrays being in ascending order.
  return {fields.rbegin(), fields.rend()};
}

// Each pool is a copy of its constant list, so a new export object starts with full pools whatever
// an earlier one has taken.
CMSPExport::CMSPExport(CBrenmoDoc& document)
    : m_pDoc(&document),
      m_freeTextFields(MspExportFieldPool(kMspFreeTextFields)),
      m_freeStartFields(MspExportFieldPool(kMspFreeStartFields)),
      m_freeFinishFields(MspExportFieldPool(kMspFreeFinishFields)),
      m_freeDurationFields(MspExportFieldPool(kMspFreeDurationFields)),
      m_freeNumberFields(MspExportFieldPool(kMspFreeNumberFields)),
      m_freeCostFields(MspExportFieldPool(kMspFreeCostFields)),
      m_freeOutlineCodeFields(MspExportFieldPool(kMspFreeOutlineCodeFields)) {}

CMSPExport::~CMSPExport() = default;

// Takes ownership of the window and hands it to the progress object.
void CMSPExport::ShowProgressIn(std::unique_ptr<IProgressWindow> window) { m_progress.ShowIn(std::move(window)); }

std::string CMSPExport::ItemName(int itemText) const { return LoadResString(static_cast<unsigned int>(itemText)); }

// The same caption goes to the progress stage and to the status text, so the two agree.
void CMSPExport::StepOverall(int itemText, int text) {
  const std::string caption = LoadResString(static_cast<unsigned int>(text));
  m_progress.StepStage(ItemName(itemText), caption);
  m_pDoc->Context().SetStatusText(caption);
}

void CMSPExport::StepItem(int itemText, const std::string& text) { m_progress.StepItem(ItemName(itemText), text); }

// Returns 1 just when the project was written and saved. If Microsoft Project does not start or
// the new file cannot be made, it returns 0 before any element is written.
int CMSPExport::ExportProject(const std::string& path) {
  m_strPath = path;
  ApplicationContext& context = m_pDoc->Context();
  if (!m_msp.CreateInstance(m_pDoc, -1, 0)) return 0;
  if (!m_msp.NewFile(path, 0)) return 0;
  // Mode 0 applies while the elements are written. Both catch blocks and the normal end set -1
  // again, and a new exit after this point has to do the same.
  m_msp.SetCalculationMode(0);
  Ref<Dispatch> application = m_msp.GetApplication();
  try {
    CXmlDocumentWrapper definition;
    // If the definition does not load, the stages are left out and the export still runs. The
    // counts have to be in the XML before LoadStages reads it.
    if (definition.LoadXml(std::string(kExportProgressDefinition))) {
      CXmlNodeWrapper root = definition.GetRoot();
      SetMspProgressCount(root, "Projects", 1);
      SetMspProgressCount(root, "Tasks", m_pDoc->GetTaskCount());
      SetMspProgressCount(root, "Calendars", m_pDoc->GetCalendars().GetCalendarCount());
      m_progress.LoadStages(root);
    }
    StepOverall(kStrMspProjectsItem, kStrMspExportingProjects);
    StepItem(kStrMspProjectsItem, m_pDoc->PlanInfo().Title);

    m_project = m_msp.GetProject();
    // A dialog from the hidden application could not be seen or answered, so alerts stay off until
    // the file is saved.
    MspPut(*application, kAppDisplayAlerts, Variant::Bool(false));
    for (const DispId flag : kProjectFlags) MspPut(*m_project, flag, Variant::Bool(false));
    // Read before it is overwritten with 1, and put back as the last step of the try block.
    const Variant kept = MspGet(*application, kAppExportSetting);
    MspPut(*application, kAppExportSetting, Variant::I4(1));
    WriteProjectSettings(*m_project);

    ExportCalendars();
    ExportResources();
    ExportTasks();
    // Follows the tasks because both ends of a link have to exist in the project.
    ExportLinks();

    // Comes before the view, which asks for the names of the check fields and shows their results
    // as columns.
    NameCheckFields();
    BuildExportView();
    m_msp.SetAndShowStatusDate(m_msp.MakeDateVariant(m_pDoc->PlanInfo().TimeNow, false));
    MspPut(*application, kAppExportSetting, kept);
  } catch (const MspComError& failure) {
    m_progress.Close();
    m_msp.SetCalculationMode(-1);
    // The error is reported first, and the message then gives the path of the log to look in. The
    // error object can be absent, which the test allows for.
    if (m_msp.Errors() != nullptr) m_msp.Errors()->Report(failure.error, "ExportProject", 1);
    const std::string log = (m_msp.ErrorLogFolder() / std::string(kMspErrorLogName)).string();
    ShowDocumentMessage(context, Format(LoadResString(kStrMspComErrorReview), log));
    return 0;
  } catch (const std::exception&) {
    m_progress.Close();
    m_msp.SetCalculationMode(-1);
    ShowDocumentMessage(context, LoadResString(kStrMspExportException), PromptButtons::Ok, PromptIcon::Warning);
    return 0;
  }

  m_progress.Close();
  // The result is kept and tested after the application is shown, so the user still gets to see
  // the project when saving has failed.
  const bool saved = m_msp.SaveFile(path, 0) != 0;
  m_msp.SetCalculationMode(-1);
  m_msp.EnableAlerts(1);
  m_msp.Visible(1);
  if (!saved) return 0;
  m_msp.FocusOnTasks();
  context.SetStatusText(LoadResString(kStrMspExportDone));
  return 1;
}

// Writes the plan's own settings by property number. It runs before the element writers, so
// calendars and tasks are added to a project that already has its start date and hours per day.
void CMSPExport::WriteProjectSettings(Dispatch& project) {
  const PlanInformation& info = m_pDoc->PlanInfo();
  const PlanDates& dates = m_pDoc->GetDates();
  MspPut(project, 0, Variant::Text(m_pDoc->GetTitle()));
  MspPut(project, 27, Variant::Text(info.Title));
  MspPut(project, 28, Variant::Text(info.SubTitle1));
  MspPut(project, 48, Variant::Text(info.Planner));
  MspPut(project, 4, Variant::Text(info.Company));
  MspPut(project, 14, Variant::Text(info.Notes));
  MspPut(project, 7, m_msp.MakeDateVariant(info.StartDate, false));
  MspPut(project, 75, m_msp.MakeDateVariant(info.TimeNow, false));
  // These are minutes of the day, so 480 stands for 08:00.
  MspPut(project, 5115, CMSPAutomation::MakeTimeOfDayVariant(dates.GetDayStartMinutes()));
  MspPut(project, 5123, CMSPAutomation::MakeTimeOfDayVariant(dates.GetDayFinishMinutes()));
  MspPut(project, 5117, Variant::R8(dates.Settings().m_dHoursPerDay));
  const PlanDisplaySettings& display = m_pDoc->Settings().display;
  // Monday, 0, is written as 2, Saturday, 5, as 7 and Sunday, 6, as 1. A value outside 0 to 6 is
  // not written, and the project keeps its own first day.
  if (display.m_nWeekDay >= 0 && display.m_nWeekDay <= 6)
    MspPut(project, 5126, Variant::I4(MspWeekStart(display.m_nWeekDay)));
  // The plan counts months from 0 and the project from 1, so 0 becomes 1 and 11 becomes 12. Other
  // values are not written.
  if (display.m_nFiscalStartMonth >= 0 && display.m_nFiscalStartMonth <= 11)
    MspPut(project, 5127, Variant::I4(display.m_nFiscalStartMonth + 1));
  const PlanNumberSettings& numbers = m_pDoc->GetNumberFormat().Settings();
  // Whatever the plan holds, just 0 or 1 is written.
  MspPut(project, 5102, Variant::I4(numbers.currencyPosition != 0 ? 1 : 0));
  MspPut(project, 5101, Variant::Text(numbers.currencySymbol));
  MspPut(project, 5103, Variant::I2(static_cast<std::int16_t>(numbers.costDecimals)));
  MspPut(project, 5107, Variant::I4(m_pDoc->Settings().options.CriticalFloat));
}

// Sets up fields that compare Microsoft Project's own start, finish and remaining cost with the
// plan's values kept in custom fields. A difference of zero means that both agree.
void CMSPExport::NameCheckFields() {
  m_msp.CustomFieldRename(LoadResString(kStrMspEarlyStartField), kMspEarlyStartField);
  m_msp.CustomFieldRename(LoadResString(kStrMspEarlyFinishField), kMspEarlyFinishField);
  m_msp.CustomFieldRename(LoadResString(kStrMspTotalCostField), kMspRemainingCostField);
  std::string start = "[Start]-[Start10]";
  std::string finish = "[Finish]-[Finish10]";
  std::string cost = "[Remaining Cost]-[Cost9]";
  // Version 9 gets the fixed English names. For other versions the formulas are built from the
  // names the application itself reports, after the renames above.
  if (m_msp.GetVersion() != 9) {
    const auto formula = [this](int a, int b) {
      return Format("[%s]-[%s]", m_msp.GetFieldName(a), m_msp.GetFieldName(b));
    };
    start = formula(188743715, kMspEarlyStartField);
    finish = formula(188743716, kMspEarlyFinishField);
    cost = formula(188743690, kMspRemainingCostField);
  }
  // A check field gets its caption once its formula has been accepted, so a field without a
  // formula is not labelled as a check.
  if (m_msp.SetFieldFormula(kMspStartCheckField, start))
    m_msp.CustomFieldRename(LoadResString(kStrMspStartCheck), kMspStartCheckField);
  if (m_msp.SetFieldFormula(kMspFinishCheckField, finish))
    m_msp.CustomFieldRename(LoadResString(kStrMspFinishCheck), kMspFinishCheckField);
  if (m_msp.SetFieldFormula(kMspCostCheckField, cost))
    m_msp.CustomFieldRename(LoadResString(kStrMspCostCheck), kMspCostCheckField);
  // This field has no formula, so its name does not depend on a result.
  m_msp.CustomFieldRename(LoadResString(kStrMspTaskIdField), kMspTaskIdField);
}

void CMSPExport::BuildExportView() {
  // True for the first column alone: that call makes the table, and the later ones add to it.
  bool create = true;
  for (const MspExportColumn& column : kExportColumns) {
    m_msp.TableEdit(kExportTable, create, m_msp.GetFieldName(column.field), column.align, column.width);
    create = false;
  }
  // The table is applied when all its columns are in place.
  m_msp.TableApply(kExportTable);
}

// Fills the caller's variant and returns the same one. With a day start of 480 minutes and
// sub-units of 15, period 3 gives 480 + 3 * 15 = 525, which is 08:45.
Variant& CMSPExport::SubUnitsToTimeOfDay(Variant& result, int period) const {
  const PlanDates& dates = m_pDoc->GetDates();
  result = CMSPAutomation::MakeTimeOfDayVariant(dates.Settings().nStartTimeMinutes +
                                                period * dates.GetMinutesPerSubUnit());
  return result;
}

}  // namespace quel
