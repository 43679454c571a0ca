#pragma once
// "Precedence Network Styles": the 25 box and link styles (a colour and a
// line style shared by the selected rows), the box contents, the custom
// box, link switches, spacing and the summary frames, on a copy of the
// view's settings.
#include <QDialog>

#include <functional>
#include <vector>

#include "core/colour_ref.h"
#include "views/pert/pert_settings.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace quel {

class ApplicationContext;
class ColourButton;
class CTaskFields;

class CPertBoxBorders final : public QDialog {
 public:
  CPertBoxBorders(PertSettings& settings, const CTaskFields* fields, ApplicationContext* context,
                  QWidget* parent = nullptr);

  void accept() override;

  QListWidget* StyleList() const { return styleList_; }
  ColourButton* StyleColour() const { return styleColour_; }
  QComboBox* LineStyle() const { return lineStyle_; }
  QComboBox* Contents() const { return contents_; }
  QLineEdit* HorizontalSpacing() const { return horizontal_; }
  QLineEdit* VerticalSpacing() const { return vertical_; }
  QPushButton* CustomBoxButton() const { return customBox_; }
  QPushButton* CancelButton() const { return cancel_; }
  // Replace the modal runs (tests): the colour picker (true for a chosen
  // colour) and the custom box dialog (true for OK, on the copy given).
  void SetColourPicker(std::function<bool(ColourRef&)> pick) { pick_ = std::move(pick); }
  void SetCustomBoxRunner(std::function<bool(PertSettings&)> run) { customRun_ = std::move(run); }

  std::vector<int> SelectedRows() const;

 private:
  void ShowSelection();
  void PickStyleColour();
  // A negative spacing is refused with a message and the focus back.
  bool CheckSpacing(QLineEdit* edit);
  void EditCustomBox();
  void StoreControls();

  PertSettings& settings_;
  const CTaskFields* fields_;
  ApplicationContext* context_;
  std::function<bool(ColourRef&)> pick_;
  std::function<bool(PertSettings&)> customRun_;
  QListWidget* styleList_ = nullptr;
  ColourButton* styleColour_ = nullptr;
  QComboBox* lineStyle_ = nullptr;
  QCheckBox* inProgress_ = nullptr;
  QCheckBox* strikeOut_ = nullptr;
  QComboBox* contents_ = nullptr;
  QPushButton* customBox_ = nullptr;
  QCheckBox* leadsAndLags_ = nullptr;
  QCheckBox* linksToHidden_ = nullptr;
  QLineEdit* horizontal_ = nullptr;
  QLineEdit* vertical_ = nullptr;
  QCheckBox* frame_ = nullptr;
  QCheckBox* frameHeader_ = nullptr;
  QRadioButton* likeThis_ = nullptr;
  ColourButton* summaryColour_ = nullptr;
  QComboBox* fillStyle_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  bool checking_ = false;
};

}  // namespace quel
