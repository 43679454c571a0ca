#pragma once
// The "Link Tasks" dialog: one row per link kind (Finish to Start, Start to
// Start, Finish to Finish, Ladder) with its picture, its radio button and
// its lag boxes with up-down buttons. A lag is checked by the plan's
// duration parser as it changes and when its box is left; OK returns the
// checked kind and its lags.
#include <QDialog>

#include <array>

#include "document/editing/serial_link_lags.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quel {

class CBrenmoDoc;

class CSerialLinkDlg final : public QDialog {
 public:
  CSerialLinkDlg(const CBrenmoDoc& plan, QWidget* parent = nullptr);

  // Set on OK.
  const SerialLinkChoice& GetChoice() const { return choice_; }

  // Rows: finish to start, start to start, finish to finish, ladder.
  QRadioButton* KindButton(int kind) const { return kinds_[static_cast<std::size_t>(kind)]; }
  // Boxes: the three single lags, then Ladder's "SS" and "FF".
  QLineEdit* LagBox(int box) const { return lags_[static_cast<std::size_t>(box)]; }
  // The up (true) or down button of a box.
  QPushButton* StepButton(int box, bool up) const;
  QPushButton* OkButton() const { return ok_; }

  void accept() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static constexpr int kBoxCount = 5;
  // The kind whose row holds the box.
  static int KindOfBox(int box) { return box < 3 ? box : kSerialLinkLadder; }
  void CheckOnly(int kind);
  void EnableRow(int kind);
  void OnLagChanged(int box);
  // Leaving the box: false when its text was refused or shown in the
  // plan's form (the focus then goes back to it).
  bool LeaveLag(int box);

  const CBrenmoDoc& plan_;
  std::array<QRadioButton*, 4> kinds_{};
  std::array<QLineEdit*, kBoxCount> lags_{};
  std::array<QPushButton*, 2 * kBoxCount> steps_{};
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  bool initialised_ = false;
  // A message of the change check is showing: leaving the box is not
  // checked again meanwhile.
  bool checking_ = false;
  // The box the focus left for OK, which OK then checks.
  int leftForOk_ = -1;
  SerialLinkChoice choice_;
};

// Shows the dialog modally; true on OK with `choice` filled in.
bool RunSerialLinkDialog(const CBrenmoDoc& plan, QWidget* parent, SerialLinkChoice& choice);

}  // namespace quel
