#pragma once
// The "Notes" sub-page of the qualitative page, its engine half: the
// heading, the notes text of the risk in focus and whether it may be edited.
#include <string>

namespace quel {

class CQualitativeRisk;
class CRiskRegisterDlg;

class CRiskRegisterQualFallback {
 public:
  explicit CRiskRegisterQualFallback(CRiskRegisterDlg& owner) : register_(owner) {}

  void ShowRisk(CQualitativeRisk* risk);
  // The edit was left with this text: the risk shown takes it.
  void OnNotesLeft(const std::string& text);

  CQualitativeRisk* Risk() const { return m_pRisk; }
  const std::string& Heading() const { return heading_; }
  const std::string& Text() const { return text_; }
  // Hidden without a risk; locked for a deleted one.
  bool Shown() const { return m_pRisk != nullptr; }
  bool Editable() const { return editable_; }

 private:
  CRiskRegisterDlg& register_;
  CQualitativeRisk* m_pRisk = nullptr;
  std::string heading_;
  std::string text_;
  bool editable_ = false;
};

}  // namespace quel
