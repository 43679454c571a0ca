/*
 * Edits a private copy of a calendar risk and assigns it to the real risk only when Accept
 * succeeds. The editor works directly on that copy, so after the entries or the on flag change
 * here, the editor is told to fill its controls again. Profile text is built and parsed as UTF-8
 * and converted to the ANSI code page only where a file is written or read. Questions and errors
 * go through the plan's prompt.
 */
#include "document/risk/summary/risk_calendar_dialog_model.h"

#include <cstdlib>
#include <vector>

#include "core/application_context.h"
#include "core/text/text_lines.h"
#include "core/text/text_trim.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/risk/document_risk_calendar_dates.h"
#include "document/risk/document_risk_plan.h"
#include "document/string_ids.h"
#include "platform/files/atomic_file.h"
#include "platform/text/ansi_code_page.h"
#include "risk/inputs/risk_calendar_editor.h"
#include "risk/risk.h"
#include "risk/texts/risk_calendar_texts.h"

namespace quel {

namespace {

PromptResult AskPlan(CBrenmoDoc& plan, unsigned text, PromptButtons buttons, PromptIcon icon,
                     PromptResult defaultResult = PromptResult::Ok) {
  PromptRequest request;
  request.text = LoadResString(text);
  request.caption = LoadResString(kStrApplicationTitle);
  request.buttons = buttons;
  request.icon = icon;
  request.defaultResult = defaultResult;
  return plan.Context().Prompt().Ask(request).result;
}

void ShowFileError(CBrenmoDoc& plan, unsigned text, const std::string& path, const std::string& error) {
  PromptRequest request;
  request.text = Format(LoadResString(text), path, error);
  request.caption = LoadResString(kStrApplicationTitle);
  request.icon = PromptIcon::Error;
  plan.Context().Prompt().Ask(request);
}

// A line with too few fields still gives an entry: with two fields, the apply-to value becomes 1
// and the range length 0.
std::string_view Field(const std::vector<std::string_view>& fields, std::size_t at) {
  return at < fields.size() ? fields[at] : std::string_view();
}

}  // namespace

// The editor holds on to the copy and the date source, so both are declared before it in the
// class: members are built in that order and destroyed in reverse.
RiskCalendarDialogModel::RiskCalendarDialogModel(CRisk& risk, CBrenmoDoc& plan)
    : risk_(risk),
      plan_(plan),
      copy_(std::make_unique<CRisk>(risk)),
      dates_(std::make_unique<DocumentRiskCalendarDates>(plan)),
      editor_(std::make_unique<RiskCalendarEditor>(*copy_, plan.GetRiskPlan(), *dates_)) {}

// Defined here because the header only forward-declares the owned types, and unique_ptr needs them
// complete to delete them.
RiskCalendarDialogModel::~RiskCalendarDialogModel() = default;

void RiskCalendarDialogModel::Open() {
  editor_->FillCalendarControls();
  SelectLine(0);
}

std::string RiskCalendarDialogModel::CalendarName() const {
  const std::vector<std::string> names = plan_.GetCalendarNames();
  const int at = copy_->m_nCalendarIndex;
  return at >= 0 && at < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(at)] : std::string();
}

bool RiskCalendarDialogModel::BlockSizeInSubUnits() const { return plan_.GetSubUnitsPerDay() > 1; }

void RiskCalendarDialogModel::SetRiskOn(bool on) {
  copy_->m_bRiskOn = on ? 1 : 0;
  editor_->FillCalendarControls();
}

void RiskCalendarDialogModel::SelectLine(int line) {
  editor_->SetSelection(line);
  editor_->SetFilling(true);
  editor_->ShowCalendarEntry();
  editor_->SetFilling(false);
}

bool RiskCalendarDialogModel::Accept() {
  // Checked first, so the user is not asked about an empty list when OK cannot succeed anyway.
  if (plan_.IsRiskRunning(true)) return false;
  if (copy_->m_lstCalendar.empty() &&
      AskPlan(plan_, kStrNoCalendarRiskDates, PromptButtons::YesNo, PromptIcon::Question, PromptResult::Yes) !=
          PromptResult::Yes)
    return false;
  // Assigns into the existing object, so pointers to the risk held elsewhere stay valid.
  risk_ = *copy_;
  return true;
}

std::string RiskCalendarDialogModel::ProfileText() const {
  std::string text(kCalendarProfileHeader);
  text += "\r\n";
  for (const CRiskCalendar& entry : copy_->m_lstCalendar) {
    // The editor's list text separates its fields with tabs; turning each into a comma gives the
    // layout that ReadProfileText splits.
    std::string line = FormatList(entry, copy_->m_pDoc);
    for (char& c : line)
      if (c == '\t') c = ',';
    text += line + "\r\n";
  }
  return text;
}

bool RiskCalendarDialogModel::ReadProfileText(std::string_view text) {
  const std::vector<std::string_view> lines = SplitTextLines(text);
  if (lines.empty()) {
    AskPlan(plan_, kStrCalendarProfileNoData, PromptButtons::Ok, PromptIcon::Information);
    return false;
  }
  // The header is checked before the delete question, so a file of another kind cannot cost the
  // user any entries.
  if (TrimView(lines.front(), " \t\r\n") != kCalendarProfileHeader) {
    AskPlan(plan_, kStrCalendarProfileWrongHeader, PromptButtons::Ok, PromptIcon::Warning);
    return false;
  }
  // No does not cancel the import: the existing entries stay and the ones read are appended after
  // them.
  if (AskPlan(plan_, kStrCalendarProfileDeleteExisting, PromptButtons::YesNo, PromptIcon::Question,
              PromptResult::No) == PromptResult::Yes)
    copy_->m_lstCalendar.clear();
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    std::vector<std::string_view> fields;
    std::string_view rest = lines[i];
    for (;;) {
      const std::size_t comma = rest.find(',');
      // Without a further comma the position is npos and substr takes the whole rest, so the last
      // field is kept too. "a,,b" gives "a", an empty field and "b".
      fields.push_back(rest.substr(0, comma));
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
    CRiskCalendar entry;
    entry.m_strFromDate = std::string(Field(fields, 0));
    entry.m_strToDate = std::string(Field(fields, 1));
    const std::string_view applyTo = Field(fields, 2);
    // Only the first letter counts: "C" or "c" gives 0, anything else, an empty field included,
    // gives 1.
    entry.m_nApplyTo = !applyTo.empty() && (applyTo.front() == 'C' || applyTo.front() == 'c') ? 0 : 1;
    // The field is a view into the line without a terminator, so it is copied for atoi, which
    // yields 0 when there is no number.
    entry.m_nRangeLength = std::atoi(std::string(Field(fields, 3)).c_str());
    // The text holds a percentage and the entry a fraction: a parsed 25 is stored as 0.25.
    entry.m_dProbability = plan_.ParseNumber(Field(fields, 4), true) / 100.0;
    copy_->m_lstCalendar.push_back(std::move(entry));
  }
  editor_->FillCalendarControls();
  return true;
}

bool RiskCalendarDialogModel::SaveProfile(const std::string& path) {
  std::string error;
  if (WriteFileAtomically(path, Utf8ToAnsi(ProfileText()), error)) return true;
  ShowFileError(plan_, kStrPointFileNotWritten, path, error);
  return false;
}

bool RiskCalendarDialogModel::LoadProfile(const std::string& path) {
  std::string bytes;
  std::string error;
  if (!ReadWholeFile(path, bytes, error)) {
    ShowFileError(plan_, kStrPointFileNotRead, path, error);
    return false;
  }
  return ReadProfileText(AnsiToUtf8(bytes));
}

}  // namespace quel
