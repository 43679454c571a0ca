#pragma once
// The cost-distribution panel of the "Resources" dialog: the points grid
// on the left, the point buttons for the user-defined shapes, and the
// preview in its frame on the right.
#include <QWidget>

#include <functional>

class QFrame;
class QPushButton;

namespace quel {

class DistributionPreviewWidget;
class GridWidget;
class IDefinitionDialogs;
class ResourceRiskPanel;

class CResourceRiskDlg final : public QWidget {
 public:
  CResourceRiskDlg(ResourceRiskPanel& panel, QWidget* parent);
  ~CResourceRiskDlg() override;

  // The named-definition dialogs Save... and Load.. ask (the program's by
  // default).
  void SetDefinitionDialogs(std::function<IDefinitionDialogs&()> dialogs) { dialogs_ = std::move(dialogs); }

  GridWidget* Grid() const { return grid_; }
  QPushButton* PointButton(int controlId) const;
  QFrame* Frame() const { return frame_; }
  DistributionPreviewWidget* Preview() const { return preview_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Shows the panel's controls and lays them out.
  void Load();
  void Layout();
  // Runs the button's step with the dialogs to ask.
  void WithDialogs(const std::function<void(IDefinitionDialogs&)>& step);

  ResourceRiskPanel& panel_;
  GridWidget* grid_ = nullptr;
  QFrame* frame_ = nullptr;
  DistributionPreviewWidget* preview_ = nullptr;
  QPushButton* buttons_[4] = {};
  std::function<IDefinitionDialogs&()> dialogs_;
};

}  // namespace quel
