#pragma once
// The Existence Risk page's controls over its engine page: "On", the
// probability edit with its spin buttons (0 to 100; a typed value stays as
// typed), the two links options with their pictures, and the notes.
#include <QWidget>

#include <vector>

#include "document/task_edit/risk/risk_existence_page.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QToolButton;

namespace quel {

class RiskExistenceWidget final : public QWidget {
 public:
  RiskExistenceWidget(CTaskBoxRiskTaskExists& page, QWidget* parent);
  ~RiskExistenceWidget() override;

  // Shows the page's state (after its UpdatePage).
  void Load();

  QCheckBox* On() const { return on_; }
  QLineEdit* Probability() const { return probability_; }
  const std::vector<QToolButton*>& SpinButtons() const { return spin_; }
  QRadioButton* KeepLinks() const { return keep_; }
  QRadioButton* RemoveLinks() const { return remove_; }
  QPlainTextEdit* Notes() const { return notes_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Layout();

  CTaskBoxRiskTaskExists& page_;
  QCheckBox* on_ = nullptr;
  QLabel* label_ = nullptr;
  QWidget* spinRow_ = nullptr;
  QLineEdit* probability_ = nullptr;
  std::vector<QToolButton*> spin_;
  QLabel* percent_ = nullptr;
  QRadioButton* keep_ = nullptr;
  QRadioButton* remove_ = nullptr;
  QLabel* keepPicture_ = nullptr;
  QLabel* removePicture_ = nullptr;
  QLabel* notesLabel_ = nullptr;
  QPlainTextEdit* notes_ = nullptr;
  bool loading_ = false;
};

}  // namespace quel
