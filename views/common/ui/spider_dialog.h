#pragma once
// "Logic View Settings": whether a Gantt or PERT view is a logic view, the
// levels of predecessors and successors it shows, its options and the
// highlighter colour of the traced task.
#include <QDialog>

#include <array>

#include "views/common/follow/logic_view_settings.h"

class QCheckBox;
class QSpinBox;

namespace quel {

class CBrenmoDoc;
class ColourButton;

class CSpiderDlg final : public QDialog {
 public:
  // The caller fills `values` before exec and reads them after OK.
  CSpiderDlg(CBrenmoDoc& document, QWidget* parent = nullptr);
  // Shows `values` in the controls (exec does this first).
  void LoadValues();
  int exec() override;
  void accept() override;

  LogicViewSettings values;

  QCheckBox* LogicSwitch() const { return logic_; }
  QCheckBox* ShowParents() const { return parents_; }
  QSpinBox* Backward() const { return backward_; }
  QSpinBox* Forward() const { return forward_; }
  QCheckBox* Option(int index) const { return options_[static_cast<std::size_t>(index)]; }
  ColourButton* Highlighter() const { return highlighter_; }

 private:
  void EnableControls();
  // False, with the reason shown and the count focused, for a count out of range.
  bool CheckLevels(QSpinBox& box);

  CBrenmoDoc& document_;
  QCheckBox* logic_ = nullptr;
  QCheckBox* parents_ = nullptr;
  QSpinBox* backward_ = nullptr;
  QSpinBox* forward_ = nullptr;
  std::array<QCheckBox*, 4> options_{};
  ColourButton* highlighter_ = nullptr;
};

}  // namespace quel
