#include "document/resources/ui/resource_risk_dialog.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QPushButton>

#include "document/brenmo_doc.h"
#include "document/definitions/ui/qt_definition_dialogs.h"
#include "document/resources/resource_risk_panel.h"
#include "document/task_edit/ui/risk_distribution_widget.h"
#include "platform/ui/widgets/grid_widget.h"
#include "platform/ui/widgets/widget_teardown.h"

namespace quel {

namespace {

constexpr int kGridWidth = 150;
constexpr int kButtonWidth = 75;
constexpr int kStartColumnWidth = 30;

}  // namespace

CResourceRiskDlg::CResourceRiskDlg(ResourceRiskPanel& panel, QWidget* parent) : QWidget(parent), panel_(panel) {
  grid_ = new GridWidget(panel_.Grid().Cells(), this);
  grid_->setObjectName(QStringLiteral("2028"));
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->SetUseModelWidths(true);
  frame_ = new QFrame(this);
  frame_->setObjectName(QStringLiteral("1295"));
  frame_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  preview_ = new DistributionPreviewWidget([this]() -> const CRisk* { return panel_.GetRisk(); }, frame_);
  const char* texts[4] = {"&Insert", "&Delete", "&Save...", "&Load.."};
  const char* ids[4] = {"2029", "2030", "1868", "2031"};
  for (int i = 0; i < 4; ++i) {
    buttons_[i] = new QPushButton(QString::fromUtf8(texts[i]), this);
    buttons_[i]->setObjectName(QString::fromUtf8(ids[i]));
  }
  connect(buttons_[0], &QPushButton::clicked, this, [this] { panel_.InsertPoint(); });
  connect(buttons_[1], &QPushButton::clicked, this, [this] { panel_.DeletePoint(); });
  connect(buttons_[2], &QPushButton::clicked, this,
          [this] { WithDialogs([this](IDefinitionDialogs& dialogs) { panel_.SavePoints(dialogs); }); });
  connect(buttons_[3], &QPushButton::clicked, this,
          [this] { WithDialogs([this](IDefinitionDialogs& dialogs) { panel_.LoadPoints(dialogs); }); });

  panel_.onRefresh = [this] { Load(); };
  panel_.onPreview = [this] { preview_->repaint(); };
  grid_->SetFocusCellHook([this](int row, int column) {
    if (row < 0 || column < 0) return;
    panel_.Grid().FocusCell(row, column);
    grid_->ItemModel().CellChanged(row, column);
  });
  // The grid makes its in-place editors: their text reaches the risk as it
  // is typed.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* /*old*/, QWidget* now) {
    if (now != nullptr && grid_->viewport()->isAncestorOf(now)) HookDistributionEditor(now, panel_.Grid(), this);
  });
  Load();
}

CResourceRiskDlg::~CResourceRiskDlg() {
  panel_.onRefresh = nullptr;
  panel_.onPreview = nullptr;
  DetachChildrenFromOwner(*this);
}

QPushButton* CResourceRiskDlg::PointButton(int controlId) const {
  for (QPushButton* button : buttons_)
    if (button->objectName() == QString::number(controlId)) return button;
  return nullptr;
}

void CResourceRiskDlg::WithDialogs(const std::function<void(IDefinitionDialogs&)>& step) {
  if (dialogs_) {
    step(dialogs_());
    return;
  }
  QtDefinitionDialogs dialogs(panel_.Document().Context(), this);
  step(dialogs);
}

void CResourceRiskDlg::Load() {
  const DistributionControls& controls = panel_.Controls();
  grid_->setVisible(controls.gridShown);
  grid_->setEnabled(controls.gridEnabled);
  grid_->ItemModel().Refresh();
  Layout();
  preview_->update();
}

void CResourceRiskDlg::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Layout();
}

void CResourceRiskDlg::Layout() {
  const int buttonHeight = buttons_[0]->sizeHint().height();
  GridCellModel& cells = panel_.Grid().Cells();
  const int gridWidth = DistributionGridWidth(*grid_, cells.GetItemText(0, 1), kGridWidth);
  const ResourceRiskPanelLayout layout = LayoutResourceRiskPanel(width(), height(), 0, gridWidth, kButtonWidth,
                                                                 buttonHeight, panel_.ShowsPointButtons());
  const auto place = [](QWidget* widget, const CanvasRect& r) { widget->setGeometry(r.left, r.top, r.Width(), r.Height()); };
  place(grid_, layout.grid);
  for (int i = 0; i < 4; ++i) {
    buttons_[i]->setVisible(layout.buttonsShown);
    if (layout.buttonsShown) place(buttons_[i], layout.buttons[static_cast<std::size_t>(i)]);
  }
  place(frame_, layout.frame);
  // The preview's rectangle is the frame's, inside the frame.
  const CanvasRect inner = layout.preview.Offset(-layout.frame.left, -layout.frame.top);
  place(preview_, inner);
  if (cells.ColumnCount() >= 2) {
    cells.SetColumnWidth(0, kStartColumnWidth);
    cells.SetColumnWidth(1, kStartColumnWidth);
    cells.ExpandColumnsToFit(DistributionColumnsWidth(*grid_));
    grid_->ApplyLayout();
  }
}

}  // namespace quel
