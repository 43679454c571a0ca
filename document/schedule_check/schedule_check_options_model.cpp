/*
 * Keeps the state behind the schedule check options and the rationale text of the current check.
 * The options are read from the profile on construction, edited in place and written back by
 * RunCheck, which refuses when CanRun finds nothing selected. Rationale texts live in an XML
 * working document that LoadRationale fills from the user's copy or the default one. Until that
 * has happened, RationaleText returns nothing and an existing user copy cannot be saved to.
 * ChooseRationale, SaveRationaleEdit and Apply share currentCheck_, where 0 means that no check is
 * shown.
 */
#include "document/schedule_check/schedule_check_options_model.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/document_messages.h"
#include "document/schedule_check/schedule_check.h"
#include "document/string_ids.h"
#include "platform/profile/profile.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {
namespace {

// The error_code overload keeps an unreadable path from throwing; it simply counts as no file.
bool RationaleFileExists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// A line feed not already after a carriage return gets one: the lines of a
// rationale as its edit shows them.
std::string WithEditLineEnds(const std::string& text) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // "a\nb" becomes "a\r\nb", while "a\r\nb" stays as it is, so text that has already been
    // through the edit and was saved does not gain a second carriage return.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) shown += '\r';
    shown += text[i];
  }
  return shown;
}

}  // namespace

ScheduleCheckOptionsModel::ScheduleCheckOptionsModel(ApplicationContext& context, std::filesystem::path userFolder)
    : context_(context), userFolder_(std::move(userFolder)), rationale_(&context) {
  options.Read(context_.GetProfile(), true);
}

std::vector<int ScheduleCheckOptions::*> ScheduleCheckOptionsModel::CheckListFlags() {
  using O = ScheduleCheckOptions;
  // SelectAllChecks, AllChecksSelected and CanRun all work through this one list, so a check-list
  // flag left out here is missed by all three.
  return {&O::ChkConstraint,  &O::ChkOutOfSequence, &O::ChkNegativeLags, &O::ChkPosLags,
          &O::CHkSFLinks,     &O::ChkSummaryLinks,  &O::ChkOpenEnded,    &O::ChkLackingPred,
          &O::ChkLackingSucc, &O::ChkIgnoreTasks,   &O::ChkLagsLonger,   &O::ChkLagsBetween,
          &O::ChkFS,          &O::ChkSS,            &O::ChkFF,           &O::ChkDurUncertainty};
}

bool ScheduleCheckOptionsModel::AllChecksSelected() const {
  const auto flags = CheckListFlags();
  return std::all_of(flags.begin(), flags.end(), [this](int ScheduleCheckOptions::*flag) { return options.*flag != 0; });
}

void ScheduleCheckOptionsModel::SelectAllChecks(bool on) {
  for (int ScheduleCheckOptions::*flag : CheckListFlags()) options.*flag = on ? 1 : 0;
}

std::vector<std::string> ScheduleCheckOptionsModel::RationaleListItems() {
  std::vector<std::string> items;
  const std::string list = LoadResString(kStrRationaleChecks);
  std::size_t start = 0;
  // The <= lets an empty piece after a last '#' be visited and dropped, and start then passes the
  // size and ends the loop. "B #A#" gives "A" and "B".
  while (start <= list.size()) {
    std::size_t end = list.find('#', start);
    if (end == std::string::npos) end = list.size();
    std::string item = list.substr(start, end - start);
    while (!item.empty() && item.back() == ' ') item.pop_back();
    if (!item.empty()) items.push_back(item);
    start = end + 1;
  }
  // RationaleCheckNumber maps positions in this sorted order, so a changed item text that sorts
  // elsewhere also needs a changed table there.
  std::sort(items.begin(), items.end());
  return items;
}

int ScheduleCheckOptionsModel::RationaleCheckNumber(int position) {
  // Indexed by position in the sorted list: position 0 is check 1, position 1 is check 10,
  // position 9 is check 5.
  static constexpr int kNumbers[] = {1, 10, 9, 4, 6, 3, 7, 2, 8, 5};
  return position >= 0 && position < 10 ? kNumbers[position] : 0;
}

std::filesystem::path ScheduleCheckOptionsModel::UserCopy() const { return userFolder_ / kScheduleRationaleFile; }

std::filesystem::path ScheduleCheckOptionsModel::DefaultCopy() const {
  return context_.m_strProgramFolder / "Others" / kScheduleRationaleFile;
}

void ScheduleCheckOptionsModel::ShowMissingRationale() const {
  ShowDocumentMessage(context_, LoadResString(kStrRationaleFileMissing));
}

bool ScheduleCheckOptionsModel::LoadRationale() {
  const std::filesystem::path chosen = RationaleFileExists(UserCopy()) ? UserCopy() : DefaultCopy();
  // The old document is dropped before the file is looked for, so a failed load does not leave
  // earlier texts behind.
  rationale_ = CXmlDocumentWrapper(&context_);
  if (!RationaleFileExists(chosen)) {
    loaded_ = false;
    ShowMissingRationale();
    return false;
  }
  loaded_ = rationale_.Load(chosen.string());
  return loaded_;
}

std::string ScheduleCheckOptionsModel::RationaleText(int number) const {
  if (!loaded_ || number <= 0) return {};
  const CXmlNodeWrapper node = rationale_.GetRoot().FindNode(Format("Checks/Check[@name=\"%d\"]", number));
  return node.IsValid() ? node.GetText() : std::string();
}

std::string ScheduleCheckOptionsModel::ShownRationaleText(int number) const {
  return WithEditLineEnds(RationaleText(number));
}

std::string ScheduleCheckOptionsModel::ChooseRationale(int position, const std::string& editText) {
  // Must run before currentCheck_ changes, as the edit text still belongs to the check shown until
  // now. On the first choice there is none, and the edit text is ignored.
  if (currentCheck_ != 0) SaveRationaleEdit(editText);
  currentCheck_ = RationaleCheckNumber(position);
  return ShownRationaleText(currentCheck_);
}

bool ScheduleCheckOptionsModel::SaveRationaleEdit(const std::string& text) {
  if (currentCheck_ == 0) return false;
  if (!RationaleFileExists(UserCopy())) {
    if (!RationaleFileExists(DefaultCopy())) {
      ShowMissingRationale();
      return false;
    }
    std::error_code error;
    std::filesystem::create_directories(userFolder_, error);
    // This call sets the error anew, so a folder that could not be created shows up here as a
    // failed copy.
    std::filesystem::copy_file(DefaultCopy(), UserCopy(), std::filesystem::copy_options::overwrite_existing, error);
    if (error) return false;
    rationale_ = CXmlDocumentWrapper(&context_);
    // The working document now stands for the new user copy; the edit below is added to it and
    // saved over that file.
    loaded_ = rationale_.Load(UserCopy().string());
  }
  if (!loaded_) return false;
  CXmlNodeWrapper root = rationale_.GetRoot();
  CXmlNodeWrapper checks = root.FindNode("Checks");
  // A file without the Checks element, or without an entry for this check, gets them added instead
  // of losing the edit.
  if (!checks.IsValid()) checks = root.SetChildText("Checks", {});
  CXmlNodeWrapper check = checks.FindNode(Format("Check[@name=\"%d\"]", currentCheck_));
  if (!check.IsValid()) {
    check = checks.SetChildText("Check", {});
    check.SetAttributeInt("name", currentCheck_);
  }
  check.SetText(text);
  return rationale_.Save(UserCopy());
}

bool ScheduleCheckOptionsModel::ResetRationale(std::string& defaultText) {
  if (!RationaleFileExists(DefaultCopy())) {
    ShowMissingRationale();
    return false;
  }
  // Read into a separate document, so the working one and the user copy keep their text until the
  // returned default is saved as an edit.
  CXmlDocumentWrapper defaults(&context_);
  if (!defaults.Load(DefaultCopy().string())) return false;
  const CXmlNodeWrapper node = defaults.GetRoot().FindNode(Format("Checks/Check[@name=\"%d\"]", currentCheck_));
  defaultText = node.IsValid() ? WithEditLineEnds(node.GetText()) : std::string();
  return true;
}

bool ScheduleCheckOptionsModel::ResetAllRationale() {
  if (!RationaleFileExists(UserCopy())) return false;
  std::error_code error;
  std::filesystem::remove(UserCopy(), error);
  LoadRationale();
  return true;
}

bool ScheduleCheckOptionsModel::CanRun() const {
  const auto flags = CheckListFlags();
  const bool any = std::any_of(flags.begin(), flags.end(), [this](int ScheduleCheckOptions::*flag) { return options.*flag != 0; }) ||
                   options.BookMark != 0 || options.IncludeRationale != 0 || options.AddToPlan != 0;
  if (!any) ShowDocumentMessage(context_, LoadResString(kStrSelectOneScheduleCheck));
  return any;
}

bool ScheduleCheckOptionsModel::RunCheck() {
  if (!CanRun()) return false;
  Profile* profile = context_.GetProfile();
  return profile != nullptr && options.Write(*profile);
}

bool ScheduleCheckOptionsModel::Apply(const std::string& rationaleEdit) {
  if (!RunCheck()) return false;
  // The edit text is stored under the check at RationaleIndex, so that index must match the text
  // on show. An index outside 0 to 9 gives check 0, and the save is skipped; the result is true
  // either way, since the options are already written.
  currentCheck_ = RationaleCheckNumber(options.RationaleIndex);
  SaveRationaleEdit(rationaleEdit);
  return true;
}

}  // namespace quel
