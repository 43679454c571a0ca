// The calendar wrapper's calendar risk: the risk of kind 8 that belongs to
// the calendar, its switch, notes and function text, and its date ranges.
#include "automation/binding/ccom_helper.h"
#include "automation/calendars/calendar_wrapper.h"
#include "core/dates/ole_date_time.h"
#include "document/brenmo_doc.h"
#include "model/dates/plan_dates.h"
#include "risk/inputs/risk_parts.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "risk/texts/risk_descriptions.h"
#include "risk/texts/risk_probabilistic_texts.h"
#include "risk/texts/risk_text_forms.h"

namespace quel {

namespace {

// Null is accepted so that a position past the last risk can be passed straight from GetRisk. The
// match is on the calendar's current position, not its name, so callers look the index up afresh.
bool IsRiskOfCalendar(const CRisk* risk, int calendar) {
  return risk != nullptr && risk->m_nKind == kRiskKindCalendar && risk->m_nCalendarIndex == calendar;
}

}  // namespace

// Ids are 1-based, positions 0-based: a risk at position 4 has id 5. When the kept position no
// longer matches, the risks are walked up to the first null and the first match is kept; a walk
// without a match empties both kept values.
int CCalendarWrapper::GetCalendarRiskId() {
  CBrenmoDoc* plan = document_.Get();
  const int calendar = GetCalendarIndex();
  if (plan == nullptr || calendar < 0) return -1;
  // The position found last first: deleting other risks moves it.
  if (cachedRiskPosition_ >= 0 && IsRiskOfCalendar(plan->GetRisk(cachedRiskPosition_), calendar))
    return cachedRiskPosition_ + 1;
  for (int i = 0; plan->GetRisk(i) != nullptr; ++i) {
    if (IsRiskOfCalendar(plan->GetRisk(i), calendar)) {
      cachedRiskPosition_ = i;
      cachedRisk_ = plan->GetRisk(i);
      return i + 1;
    }
  }
  cachedRiskPosition_ = -1;
  cachedRisk_ = nullptr;
  return -1;
}

CRisk* CCalendarWrapper::GetCalendarRisk(bool create) {
  CBrenmoDoc* plan = document_.Get();
  const int calendar = GetCalendarIndex();
  if (plan == nullptr || calendar < 0) return nullptr;
  // The kept risk is trusted only while it still stands where it was found
  // as this calendar's.
  if (cachedRisk_ != nullptr && cachedRiskPosition_ >= 0 && plan->GetRisk(cachedRiskPosition_) == cachedRisk_ &&
      IsRiskOfCalendar(cachedRisk_, calendar))
    return cachedRisk_;
  if (GetCalendarRiskId() > 0) return cachedRisk_;
  // Creation is left to the plan, and only on request. Callers that pass false get null for a
  // calendar without a risk, so reading or setting a value never makes one.
  if (!create || plan->GetCalendarRisk(calendar, true) == nullptr) return nullptr;
  // A new risk unmarked would be lost when the plan closes.
  AfterChange();
  // The search above emptied the kept values, so it is run once more to record the new risk's
  // position along with its pointer.
  GetCalendarRiskId();
  return cachedRisk_;
}

bool CCalendarWrapper::DeleteCalendarRisk() {
  const int id = GetCalendarRiskId();
  // Nothing to delete counts as success, so a repeated call also gives true. Past this line the
  // plan is known to exist, because an id is only given out for an open plan.
  if (id < 0) return true;
  CBrenmoDoc* plan = document_.Get();
  if (plan->DeleteRisk(id - 1) != 1) return false;
  // The kept pointer refers to the deleted risk, so it is dropped before the after-change step
  // runs.
  cachedRisk_ = nullptr;
  cachedRiskPosition_ = -1;
  AfterChange();
  return true;
}

bool CCalendarWrapper::SetRiskOn(int on) {
  CRisk* risk = GetCalendarRisk(false);
  if (risk == nullptr) return OutOfRange();
  // Stored as 0 or 1, so a script's true of -1 switches the risk on like any other non-zero value.
  risk->m_bRiskOn = on != 0 ? 1 : 0;
  AfterChange();
  return true;
}

// A calendar without a risk reads as off and records no error, unlike the setter, which refuses
// with 5001.
bool CCalendarWrapper::GetRiskOn() {
  const CRisk* risk = GetCalendarRisk(false);
  return risk != nullptr && risk->m_bRiskOn != 0;
}

bool CCalendarWrapper::SetRiskFunction(const std::string& text) {
  CRisk* risk = GetCalendarRisk(false);
  if (risk == nullptr) return OutOfRange();
  // The plan is marked even when the text is not taken, so the outcome is held in a variable until
  // the after-change step is done.
  const bool taken = SetCalendarEntriesFromText(*risk, text, false);
  AfterChange();
  // The refusal has no number and no text of its own, whatever the marking
  // of the plan left.
  if (!taken) return RefuseWithText(0, std::string());
  return true;
}

std::string CCalendarWrapper::GetRiskFunction() {
  const CRisk* risk = GetCalendarRisk(false);
  return risk != nullptr ? FormatDistribution(*risk) : std::string();
}

bool CCalendarWrapper::SetRiskNotes(const std::string& notes) {
  CRisk* risk = GetCalendarRisk(false);
  if (risk == nullptr) return OutOfRange();
  risk->SetNotes(notes);
  AfterChange();
  return true;
}

std::string CCalendarWrapper::GetRiskNotes() {
  const CRisk* risk = GetCalendarRisk(false);
  return risk != nullptr ? risk->GetNotes() : std::string();
}

std::string CCalendarWrapper::GetRiskDescription() {
  const CRisk* risk = GetCalendarRisk(false);
  return risk != nullptr ? GetDescription(*risk) : std::string();
}

int CCalendarWrapper::AddDateRange() {
  CRisk* risk = GetCalendarRisk(false);
  if (risk == nullptr) return -1;
  risk->m_lstCalendar.emplace_back(std::string(), std::string(), 0.0, 1, 1);
  AfterChange();
  // The new range is the last one: added to twelve, it gets position 12.
  return static_cast<int>(risk->m_lstCalendar.size()) - 1;
}

// The results of the puts are ignored, so a refused value does not stop the others or remove the
// range. With a percent of 150 the range stays and keeps its initial probability. The closing
// AfterChange also clears the error such a put recorded, so a refused value shows only when the
// range is read back.
int CCalendarWrapper::AddDateRange(double fromDate, double toDate, int applyTo, int length, double percent) {
  CRisk* risk = GetCalendarRisk(false);
  if (risk == nullptr) return -1;
  risk->m_lstCalendar.emplace_back(std::string(), std::string(), 0.0, 1, 1);
  const int position = static_cast<int>(risk->m_lstCalendar.size()) - 1;
  // One analysis for the new range, not one per value.
  batchingRanges_ = true;
  SetRangeFromDate(position, fromDate);
  SetRangeToDate(position, toDate);
  SetRangeApplyTo(position, applyTo);
  SetRangeLength(position, length);
  SetRangeProbability(position, percent);
  batchingRanges_ = false;
  AfterChange();
  return position;
}

bool CCalendarWrapper::RemoveDateRange(int position) {
  CRisk* risk = GetCalendarRisk(false);
  // This check covers the missing risk too, since RangeOrRefuse gives null for it; the pointer
  // fetched above may be used only after it.
  if (RangeOrRefuse(position) == nullptr) return false;
  // Later ranges move down by one: after position 2 is removed, the former range 3 answers to 2.
  // Positions and range pointers obtained earlier must be fetched again.
  risk->m_lstCalendar.erase(risk->m_lstCalendar.begin() + position);
  AfterChange();
  return true;
}

CRiskCalendar* CCalendarWrapper::GetDateRange(int position) {
  CRisk* risk = GetCalendarRisk(false);
  if (risk == nullptr || position < 0 || position >= static_cast<int>(risk->m_lstCalendar.size())) return nullptr;
  return &risk->m_lstCalendar[static_cast<std::size_t>(position)];
}

// A range that is found implies an open plan, a calendar and its risk. The setters and getters
// below rely on this when they use the document without a null check, so this call has to come
// first in them.
CRiskCalendar* CCalendarWrapper::RangeOrRefuse(int position) {
  CRiskCalendar* range = GetDateRange(position);
  if (range == nullptr) OutOfRange();
  return range;
}

// The result is true even when the analysis fails, because the value is already stored; the
// failure is then seen only in the error number. During a batch nothing is scheduled here.
bool CCalendarWrapper::RangeChanged() {
  if (!batchingRanges_) AfterChange();
  return true;
}

bool CCalendarWrapper::SetRangeProbability(int position, double percent) {
  CRiskCalendar* range = RangeOrRefuse(position);
  if (range == nullptr) return false;
  // Written as a negated range test so that a NaN, for which both comparisons are false, is
  // refused as well.
  if (!(percent >= 0.0 && percent <= 100.0)) return OutOfRange();
  range->m_dProbability = percent / 100.0;
  return RangeChanged();
}

bool CCalendarWrapper::GetRangeProbability(int position, double& percent) {
  const CRiskCalendar* range = RangeOrRefuse(position);
  if (range == nullptr) return false;
  // Rounding removes the noise of the binary fraction: 7 percent is stored as 0.07, and 0.07 *
  // 100.0 gives slightly more than 7 before it is rounded.
  percent = CCOMHelper::Round4(range->m_dProbability * 100.0);
  return true;
}

bool CCalendarWrapper::SetRangeLength(int position, int length) {
  CRiskCalendar* range = RangeOrRefuse(position);
  if (range == nullptr) return false;
  // The upper limit is the plan's current axis length, asked for at each put; a stored length is
  // not checked again when it is read.
  if (length < 1 || length > document_.Get()->GetTimeAxisLength()) return OutOfRange();
  range->m_nRangeLength = length;
  return RangeChanged();
}

bool CCalendarWrapper::GetRangeLength(int position, int& length) {
  const CRiskCalendar* range = RangeOrRefuse(position);
  if (range == nullptr) return false;
  length = range->m_nRangeLength;
  return true;
}

bool CCalendarWrapper::SetRangeApplyTo(int position, int applyTo) {
  CRiskCalendar* range = RangeOrRefuse(position);
  if (range == nullptr) return false;
  if (applyTo < 0 || applyTo > 1) return OutOfRange();
  range->m_nApplyTo = applyTo;
  return RangeChanged();
}

bool CCalendarWrapper::GetRangeApplyTo(int position, int& applyTo) {
  const CRiskCalendar* range = RangeOrRefuse(position);
  if (range == nullptr) return false;
  // Any non-zero stored value reads as 1, so the caller gets only 0 or 1.
  applyTo = range->m_nApplyTo != 0 ? 1 : 0;
  return true;
}

bool CCalendarWrapper::SetRangeFromDate(int position, double date) {
  CRiskCalendar* range = RangeOrRefuse(position);
  if (range == nullptr) return false;
  // A date off the time axis is stored as the empty text.
  range->m_strFromDate = CCOMHelper::FormatDate(*document_.Get(), date, false);
  return RangeChanged();
}

bool CCalendarWrapper::SetRangeToDate(int position, double date) {
  CRiskCalendar* range = RangeOrRefuse(position);
  if (range == nullptr) return false;
  // The end of a range is formatted in finish sense, the start in start sense. The getters parse
  // and convert in the same sense as the matching put, and the two must be changed together or the
  // date read back could shift.
  range->m_strToDate = CCOMHelper::FormatDate(*document_.Get(), date, true);
  return RangeChanged();
}

bool CCalendarWrapper::GetRangeFromDate(int position, double& date) {
  const CRiskCalendar* range = RangeOrRefuse(position);
  if (range == nullptr) return false;
  const PlanDates& dates = document_.Get()->GetDates();
  // The text is parsed to a plan period and that period is turned into a date, so the result is
  // the start of the stored period and need not equal the exact value that was put.
  date = dates.DateToOleDate(dates.ParseDateValue(range->m_strFromDate, false, false), false, true).GetValue();
  return true;
}

bool CCalendarWrapper::GetRangeToDate(int position, double& date) {
  const CRiskCalendar* range = RangeOrRefuse(position);
  if (range == nullptr) return false;
  const PlanDates& dates = document_.Get()->GetDates();
  date = dates.DateToOleDate(dates.ParseDateValue(range->m_strToDate, false, true), true, true).GetValue();
  return true;
}

}  // namespace quel
