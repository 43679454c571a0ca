#pragma once
// The criticality profile window: the report's chart at the interior's top
// left and its Close button in the band below, laid out again at every
// resize. It shows the form's chart as the report filled it.
#include <QDialog>

#include "modules/criticality_dist_report/criticality_profile_form.h"

class QPushButton;

namespace quel {

class PlotWidget;

class frmCriticalityProfile final : public QDialog {
 public:
  frmCriticalityProfile(CriticalityProfileForm& form, QWidget* parent = nullptr);

  PlotWidget& Chart() { return *chart_; }
  QPushButton& CloseButton() { return *close_; }
  const CriticalityProfileGeometry& Geometry() const { return geometry_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Place();

  PlotWidget* chart_ = nullptr;
  QPushButton* close_ = nullptr;
  CriticalityProfileGeometry geometry_;
};

// Opens the window maximised over `parent` and returns once it closed.
void ShowCriticalityProfile(CriticalityProfileForm& form, QWidget* parent);

}  // namespace quel
