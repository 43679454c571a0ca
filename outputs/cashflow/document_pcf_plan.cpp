/*
 * Serves the cash-flow window from one plan document by forwarding each request to the document's
 * settings, plan info, stored texts and formatters; no plan value is cached here, so every answer
 * reflects the document at that moment. Writes of settings, plot look and discount data first
 * compare with what is stored and mark the document modified only on a difference. Resources are
 * reached by index or by ID, and "_COST" names the cost resource. A risk run first writes its
 * options into the plan's settings, then goes through the supplied callback or the document
 * itself.
 */
#include "outputs/cashflow/document_pcf_plan.h"

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/cashflow/plan_cash_flow.h"
#include "document/plan_settings.h"
#include "document/print/page_setup.h"
#include "document/print/plan_page_setups.h"
#include "model/dates/plan_number_format.h"
#include "model/plan_texts.h"
#include "model/records/resource_record.h"
#include "outputs/cashflow/pcf_graph_settings.h"
#include "platform/outside_program.h"
#include "platform/profile/initialisation_file.h"

namespace quel {

namespace {

constexpr int kPcfPlainNumberStyle = 3;
// Key of the plot look among the plan's texts. Plans that already hold a look are read by this
// exact name, so changing it would lose track of them.
constexpr std::string_view kPcfPlotLookPlanData = "PCFIOPlotFormatting";
// Used for resource quantities only; FormatPlain takes the plan's own cost decimals when it is
// given a negative count.
constexpr int kPcfUnitDecimals = 2;

}  // namespace

PlanCashFlow& DocumentPcfPlan::CashFlow() { return document_.GetCashFlow(); }

PlanRecords& DocumentPcfPlan::Records() { return document_.GetRecords(); }

IPrompt& DocumentPcfPlan::Prompt() { return document_.Context().Prompt(); }

std::filesystem::path DocumentPcfPlan::ResultsFile() { return document_.GetRiskFilePath(); }

std::string DocumentPcfPlan::StoredSettings() {
  return document_.GetPlanTexts().GetPlanData(kPcfSettingsPlanData);
}

std::filesystem::path DocumentPcfPlan::DefaultSettingsFile() { return PcfDefaultSettingsFile(document_.Context()); }

// Equal text returns before the write, so saving unchanged settings does not mark the plan as
// modified.
void DocumentPcfPlan::StoreSettings(std::string_view text) {
  if (document_.GetPlanTexts().GetPlanData(kPcfSettingsPlanData) == text) return;
  document_.GetPlanTexts().SetPlanData(kPcfSettingsPlanData, text);
  document_.SetModifiedFlag(true);
}

double DocumentPcfPlan::DiscountRate() { return document_.Settings().npv.DiscountRate; }

int DocumentPcfPlan::DiscountPeriod() { return document_.Settings().npv.DiscountPeriod; }

int DocumentPcfPlan::DiscountStartDate() { return document_.PlanInfo().DCFStartDate; }

bool DocumentPcfPlan::DiscountFirstPeriod() { return document_.Settings().risk.m_bNPVDiscountFirstPeriod; }

// The three values live in two places, the NPV settings and the plan info, but are stored as one:
// a difference in any of them writes all three and marks the plan modified once. The rate is
// compared exactly, so even a tiny change counts.
void DocumentPcfPlan::StoreDiscount(double rate, int period, int start) {
  PlanNpvSettings& npv = document_.Settings().npv;
  if (npv.DiscountRate == rate && npv.DiscountPeriod == period && document_.PlanInfo().DCFStartDate == start) return;
  npv.DiscountRate = rate;
  npv.DiscountPeriod = period;
  document_.PlanInfo().DCFStartDate = start;
  document_.SetModifiedFlag(true);
}

int DocumentPcfPlan::DataDate() { return document_.PlanInfo().TimeNow; }

void DocumentPcfPlan::RunTimeAnalysis() { document_.RunTimeAnalysis(0, 0); }

// Looks the key up first, so a plan without a stored look gives an empty text.
std::string DocumentPcfPlan::StoredPlotLook() {
  PlanTexts& texts = document_.GetPlanTexts();
  return texts.FindPlanDataIndex(kPcfPlotLookPlanData, false) >= 0 ? texts.GetPlanData(kPcfPlotLookPlanData)
                                                                    : std::string();
}

// A missing look reads as empty, so storing an empty text in a plan that has none writes nothing
// and leaves the modified flag alone.
void DocumentPcfPlan::StorePlotLook(std::string_view text) {
  if (StoredPlotLook() == text) return;
  document_.GetPlanTexts().SetPlanData(kPcfPlotLookPlanData, text);
  document_.SetModifiedFlag(true);
}

// Returns 0 for text that is not a date. A caller that has to tell a failure from a date of 0 uses
// TryParseDate.
int DocumentPcfPlan::ParseDate(std::string_view text) {
  int date = 0;
  return document_.ParseDate(text, date) ? date : 0;
}

bool DocumentPcfPlan::TryParseDate(std::string_view text, int& date) { return document_.ParseDate(text, date); }

// Null when the document's page setups are not a PlanPageSetups, so callers must check the result.
CPageSetup* DocumentPcfPlan::GraphPageSetup() {
  auto* pageSetups = dynamic_cast<PlanPageSetups*>(document_.GetPlanPageSetups());
  return pageSetups != nullptr ? pageSetups->Find(kPageSetupCashFlow) : nullptr;
}

void DocumentPcfPlan::ShowHelp(std::string_view topic) { ShowHelpTopic(document_.Context(), topic); }

// Cost is formatted as the plan's money; another resource gets its number between its prefix and
// its unit. An ID that is not in the plan still gives the bare number with two decimals.
std::string DocumentPcfPlan::FormatValue(double value, std::string_view resourceId) {
  if (resourceId == "_COST") return document_.FormatCost(value);
  const int index = document_.FindResourceById(resourceId);
  const CResource* resource = index >= 0 ? document_.GetResource(index) : nullptr;
  const std::string number = document_.FormatNumber(value, kPcfPlainNumberStyle, kPcfUnitDecimals);
  if (resource == nullptr) return number;
  return resource->PrefixDescriptor + " " + number + " " + resource->UnitOfMeasure;
}

std::string DocumentPcfPlan::FormatStartDate(int date) { return document_.FormatDate(date, false); }

std::string DocumentPcfPlan::FormatCost(double value) { return document_.FormatCost(value); }

std::string DocumentPcfPlan::FormatPlain(double value, int decimals) {
  const PlanNumberFormat& numbers = document_.GetNumberFormat();
  return numbers.FormatNumber(value, PlanNumberFormat::kStylePlain,
                              decimals < 0 ? numbers.Settings().costDecimals : decimals);
}

std::string DocumentPcfPlan::FormatTrimmed(double value) { return document_.FormatDecimalTrimmed(value); }

bool DocumentPcfPlan::ParseNumber(std::string_view text, double& value) {
  return document_.GetNumberFormat().TryParseNumber(text, value);
}

std::string DocumentPcfPlan::PlanTitle() { return document_.PlanInfo().Title; }

std::string DocumentPcfPlan::PathName() { return document_.GetPathName().string(); }

// The plan keeps its costs in its currency: its symbol names the units.
std::string DocumentPcfPlan::CostUnits() { return document_.GetNumberFormat().Settings().currencySymbol; }

std::string DocumentPcfPlan::ResourceText(int resource) {
  const CResource* record = resource >= 0 ? document_.GetResource(resource) : nullptr;
  return record != nullptr ? record->ID + " - " + record->Description : std::string();
}

// A negative or unknown index means cost here, while ResourceText and ResourceDescription give an
// empty text for the same index.
std::string DocumentPcfPlan::ResourceId(int resource) {
  const CResource* record = resource >= 0 ? document_.GetResource(resource) : nullptr;
  return record != nullptr ? record->ID : std::string("_COST");
}

std::string DocumentPcfPlan::ResourceDescription(int resource) {
  const CResource* record = resource >= 0 ? document_.GetResource(resource) : nullptr;
  return record != nullptr ? record->Description : std::string();
}

int DocumentPcfPlan::DefaultCashFlowResource() { return document_.FindResourceById("_COST"); }

int DocumentPcfPlan::CollectionPeriod() { return document_.Settings().risk.m_nPCFCollPeriod; }

// Both settings are written before the run starts, so that the analysis finds them, and they stay
// changed even when it does not complete. The running mark is taken off after either way of
// running, whatever the result.
bool DocumentPcfPlan::RunRiskAnalysisCollectingBy(int periodType) {
  document_.Settings().risk.m_nPCFCollPeriod = periodType;
  document_.Settings().risk.m_bNPVRiskCashFlow = true;
  const bool completed = runAnalysis_ ? runAnalysis_() : document_.RunRiskAnalysis(nullptr, false, false);
  document_.SetRiskRunning(false);
  return completed;
}

std::filesystem::path PcfDefaultSettingsFile(const ApplicationContext& context) {
  const InitialisationFile ini = InitialisationFile::ForProgramFolder(context.m_strProgramFolder);
  return std::filesystem::path(GetAppDataFolder(ini, context.m_strProgramFolder, false)) /
         std::string(kPcfDefaultSettingsFileName);
}

}  // namespace quel
