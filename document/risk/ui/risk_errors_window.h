#pragma once
// The modeless "Risk Errors and Warnings" window: one error or warning at a
// time with Prev and Next, its position ("Record 2 of 5"), and Save, which
// writes the whole list to a text file. OK hides the window; its plan keeps
// it until the next run.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "risk/run/checks/risk_error_list.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace quel {

class ApplicationContext;

class CRiskErrors final : public QDialog {
 public:
  // Asks where to save the list (the proposed name, the title); an empty
  // path: cancelled.
  using SavePathPrompt = std::function<std::string(const std::string& fileName, const std::string& title)>;

  CRiskErrors(ApplicationContext& context, std::vector<std::string> texts, SavePathPrompt savePrompt,
              QWidget* parent = nullptr);

  void ShowCurrent();
  const CRiskErrorList& List() const { return list_; }

  QLabel* PositionText() const { return position_; }
  QPlainTextEdit* TextBox() const { return text_; }
  QPushButton* PrevButton() const { return prev_; }
  QPushButton* NextButton() const { return next_; }
  QPushButton* SaveButton() const { return save_; }
  QPushButton* OkButton() const { return ok_; }

 private:
  void OnSave();
  // The text box as wide as the longest line of the list.
  void FitTextWidth();

  ApplicationContext& context_;
  CRiskErrorList list_;
  SavePathPrompt savePrompt_;
  QLabel* position_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
  QPushButton* prev_ = nullptr;
  QPushButton* next_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace quel
