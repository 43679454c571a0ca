/*
 * Holds the notes of the risk in focus and writes an edit back to it, marking the register
 * modified only when the text differs.
 */
#include "register/qualitative/risk_notes_page.h"

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "register/qualitative_risk.h"
#include "register/string_ids.h"
#include "register/window/risk_register_dlg.h"

namespace quel {

void CRiskRegisterQualFallback::ShowRisk(CQualitativeRisk* risk) {
  m_pRisk = risk;
  if (risk == nullptr) {
    heading_ = LoadResString(kStrNotesHeading);
    text_.clear();
    editable_ = false;
    return;
  }
  heading_ = Format(LoadResString(kStrNotesForRisk), risk->ID, risk->Title);
  text_ = risk->Notes;
  // The lock is fixed here: a later status change reaches OnNotesLeft only after the next
  // ShowRisk.
  editable_ = risk->Status != kRiskDeleted;
}

void CRiskRegisterQualFallback::OnNotesLeft(const std::string& text) {
  if (m_pRisk == nullptr || !editable_) return;
  text_ = text;
  if (m_pRisk->Notes == text) return;
  m_pRisk->Notes = text;
  register_.SetModified(true);
}

}  // namespace quel
