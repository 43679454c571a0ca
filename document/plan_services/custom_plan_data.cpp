/*
 * Keeps the chosen name, its text and an unsaved flag for the dialog, and reads and stores texts
 * through the plan's GetPlanTexts(). The names are read once, from the first stored string.
 */
#include "document/plan_services/custom_plan_data.h"

#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "model/plan_texts.h"

namespace quel {

CCustomDataDlg::CCustomDataDlg(CBrenmoDoc& plan) : plan_(plan) {
  const StringArray& strings = plan.GetPlanTexts().Strings();
  if (!strings.empty()) {
    const std::string& directory = strings.front();
    const int count = CountTokens(directory, '#');
    // Token 0 is skipped: with a count of 3, tokens 1 and 2 become the names.
    for (int i = 1; i < count; ++i) names_.push_back(GetToken(directory, i, '#'));
  }
  if (!names_.empty()) selected_ = names_.front();
  Show();
}

bool CCustomDataDlg::Select(int position) {
  if (dirty_ || position < 0 || position >= static_cast<int>(names_.size())) return false;
  selected_ = names_[static_cast<std::size_t>(position)];
  Show();
  return true;
}

void CCustomDataDlg::EditText(std::string_view text) {
  text_ = std::string(text);
  dirty_ = true;
}

void CCustomDataDlg::Save() {
  // With no name chosen nothing is stored, yet the unsaved flag is still cleared.
  if (!selected_.empty()) plan_.GetPlanTexts().SetPlanData(selected_, text_);
  dirty_ = false;
}

void CCustomDataDlg::Ok() { Save(); }

void CCustomDataDlg::Show() {
  text_ = selected_.empty() ? std::string() : plan_.GetPlanTexts().GetPlanData(selected_);
  dirty_ = false;
}

}  // namespace quel
