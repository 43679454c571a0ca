// The three tabs of the designer's window and what their controls do.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>

#include "companions/quelgrid/ui/quel_grid_widget.h"
#include "companions/report_designer/ui/frm_report_form.h"

namespace quel {

namespace {

// Twips to pixels at 15 to a pixel, as on a 96 dpi screen. The division drops the remainder, so
// 2640 gives 176, 2000 gives 133 and 330 gives 22.
constexpr int Tw(int twips) { return twips / 15; }

// A small drawing of a report page: paragraphs for the standard layout,
// rows of cells for the tabular one.
QPixmap LayoutPicture(bool tabular) {
  QPixmap picture(72, 56);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setPen(QColor(0x80, 0x80, 0x80));
  painter.drawRect(0, 0, 71, 55);
  // Six rows 7 pixels apart start at y = 8 and the last starts at 43. A cell is 7 high, so the
  // rows of the table touch and the drawing ends at 50, inside the border at 55.
  for (int line = 0; line < 6; ++line) {
    const int y = 8 + line * 7;
    if (tabular) {
      for (int cell = 0; cell < 4; ++cell) painter.drawRect(6 + cell * 15, y, 15, 7);
    } else {
      // The third and the sixth line stop at x = 40 instead of 64, like the last line of a
      // paragraph, so the page shows two paragraphs.
      painter.drawLine(6, y + 3, line % 3 == 2 ? 40 : 64, y + 3);
    }
  }
  return picture;
}

}  // namespace

// Places the controls at fixed positions and keeps plain pointers to those used later. The frame
// is the parent of them all and deletes them, while the frame itself has no parent yet, so the
// caller must give it one. The shared parent also makes the three radio buttons exclude each
// other.
QWidget* frmReportForm::MakeLayoutTab() {
  auto* frame = new QWidget;
  frame->setObjectName(QStringLiteral("fraContent"));
  const auto option = [&](const char* name, const char* caption, int top) {
    auto* button = new QRadioButton(QString::fromUtf8(caption), frame);
    button->setObjectName(QString::fromUtf8(name));
    button->setGeometry(12, top, 200, 22);
    return button;
  };
  const auto box = [&](const char* name, const char* caption, int left, int top) {
    auto* check = new QCheckBox(QString::fromUtf8(caption), frame);
    check->setObjectName(QString::fromUtf8(name));
    check->setGeometry(left, top, 260, 22);
    return check;
  };
  optStdLayout_ = option("optStdLayout", "Standard layout", 10);
  imgStdLayout_ = new QLabel(frame);
  imgStdLayout_->setPixmap(LayoutPicture(false));
  imgStdLayout_->setGeometry(30, 36, 72, 56);
  // The index in boxes_ decides which engine flag a box sets: 0 to 3 belong to the standard
  // layout, 4 and 5 to the tabular one, 6 to the page breaks. Keep it in step with the values
  // table in the toggled handler below.
  boxes_[0] = box("chkStdIndepthRiskInfo", "Include in depth risk information", 120, 34);
  boxes_[1] = box("chkStdRiskAssessment", "Include risk assessment information", 120, 56);
  boxes_[2] = box("chkStdMitActions", "Include mitigation actions", 390, 34);
  boxes_[3] = box("chkStdImpactedTasks", "Include impacts upon tasks", 390, 56);
  optTabLayout_ = option("optTabLayout", "Tabular layout", 104);
  imgTabLayout_ = new QLabel(frame);
  imgTabLayout_->setPixmap(LayoutPicture(true));
  imgTabLayout_->setGeometry(30, 130, 72, 56);
  boxes_[4] = box("chkTabMitActions", "Include mitigation actions", 120, 128);
  boxes_[5] = box("chkTabImpactedTasks", "Include impacts upon tasks", 120, 150);
  optCustLayout_ = option("optCustLayout", "Custom layout", 198);
  cmdCustChangeStyleSheet_ = new QPushButton(frame);
  cmdCustChangeStyleSheet_->setObjectName(QStringLiteral("cmdCustChangeStyleSheet"));
  cmdCustChangeStyleSheet_->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  cmdCustChangeStyleSheet_->setGeometry(30, 224, 32, 28);
  lblStyleSheet_ = new QLabel(frame);
  lblStyleSheet_->setObjectName(QStringLiteral("lblStyleSheet"));
  lblStyleSheet_->setWordWrap(true);
  lblStyleSheet_->setGeometry(72, 222, 400, 34);
  cmdAdvanced_ = new QPushButton(QStringLiteral("Click here for advanced options."), frame);
  cmdAdvanced_->setObjectName(QStringLiteral("cmdAdvanced"));
  cmdAdvanced_->setGeometry(30, 262, 240, 26);
  boxes_[6] = new QCheckBox(QStringLiteral("Include page breaks"), frame);
  boxes_[6]->setObjectName(QStringLiteral("chkIncludePageBreaks"));
  // Right to left puts the caption before the tick box.
  boxes_[6]->setLayoutDirection(Qt::RightToLeft);
  boxes_[6]->setGeometry(12, 304, 160, 22);

  // A radio button sends clicked for the user's action but not when code calls setChecked, so
  // these handlers need no test of refreshing_.
  connect(optStdLayout_, &QRadioButton::clicked, this, [this] { Run([this] { designer_->ChooseStandardLayout(); }); });
  connect(optTabLayout_, &QRadioButton::clicked, this, [this] { Run([this] { designer_->ChooseTabularLayout(); }); });
  connect(optCustLayout_, &QRadioButton::clicked, this, [this] { Run([this] { designer_->ChooseCustomLayout(); }); });
  connect(cmdCustChangeStyleSheet_, &QPushButton::clicked, this,
          [this] { Run([this] { designer_->PickCustomStyleSheet(); }); });
  connect(cmdAdvanced_, &QPushButton::clicked, this, [this] { EditAdvancedOptions(); });
  // A check box sends toggled for changes made by code as well. Without the refreshing_ test,
  // filling the boxes from the engine's state would write back into that state halfway through.
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    connect(boxes_[i], &QCheckBox::toggled, this, [this, i](bool checked) {
      if (refreshing_) return;
      // The layout is fetched and the table built again at each toggle, so no pointer into the
      // engine's data outlives the handler. Box 4, for example, writes chkTabMitActions.
      LayoutControls& layout = designer_->EditLayout();
      bool* values[] = {&layout.chkStdIndepthRiskInfo, &layout.chkStdRiskAssessment, &layout.chkStdMitActions,
                        &layout.chkStdImpactedTasks,   &layout.chkTabMitActions,     &layout.chkTabImpactedTasks,
                        &layout.chkIncludePageBreaks};
      *values[i] = checked;
    });
  }
  return frame;
}

// Stacks five filter grids in one tall frame inside a scroll area. Grid numbers run from 1 to 5
// and the arrays from 0 to 4, hence the number - 1 throughout.
QWidget* frmReportForm::MakeFilterTab() {
  auto* scroll = new QScrollArea;
  auto* frame = new QWidget;
  frame->setObjectName(QStringLiteral("fraFilter"));
  constexpr int kGridStep = Tw(2640);
  // The height is 8 + 4 * 176 + 133 + 8 = 853 pixels, four steps and one last grid with a margin
  // at both ends. The size is fixed because the children are placed by hand, with no layout to
  // report how much room they need.
  frame->setFixedSize(Tw(9900) + 24, 8 + 4 * kGridStep + Tw(2000) + 8);
  for (int number = 1; number <= 5; ++number) {
    const std::size_t i = static_cast<std::size_t>(number - 1);
    auto* grid = new QuelGridWidget(frame);
    grid->setObjectName(QStringLiteral("QuelGrid%1").arg(number));
    // Grid 1 starts at 8, grid 2 at 184 and grid 5 at 712. Each is 133 high in a step of 176,
    // which leaves 43 pixels for the label and the box of the next grid.
    grid->setGeometry(Tw(40), 8 + (number - 1) * kGridStep, Tw(9900), Tw(2000));
    grids_[i] = grid;
    auto* label = new QLabel(QStringLiteral("\"And\" where"), frame);
    label->setObjectName(QStringLiteral("lblGrid%1").arg(number));
    // The label starts 22 pixels above its grid and the box 24 above: for grid 2 that is y = 162
    // and y = 160, below the end of grid 1 at 141.
    label->setGeometry(Tw(40), 8 + (number - 1) * kGridStep - Tw(330), 80, 20);
    auto* any = new QComboBox(frame);
    any->setObjectName(QStringLiteral("ComboGrid%1").arg(number));
    any->setEditable(true);
    any->addItems({QStringLiteral("ANY"), QStringLiteral("ALL")});
    any->setGeometry(Tw(40) + 80, 8 + (number - 1) * kGridStep - Tw(360), 80, 22);
    anyAll_[i] = any;
    gridLabels_[i] = label;
    // The first grid has no earlier one to be joined to, and its label would start above the frame
    // at y = -14. Both controls are still made and stored, so anyAll_ and gridLabels_ have no null
    // entry.
    if (number == 1) {
      label->hide();
      any->hide();
    }
  }
  // The scroll area takes ownership of the frame and so of all the grids in it.
  scroll->setWidget(frame);
  return scroll;
}

QWidget* frmReportForm::MakeFieldsTab() {
  auto* frame = new QWidget;
  frame->setObjectName(QStringLiteral("fraFields"));
  levels_ = new QComboBox(frame);
  levels_->setObjectName(QStringLiteral("comboLevels"));
  levels_->setGeometry(12, 10, 240, 24);
  available_ = new QListWidget(frame);
  available_->setObjectName(QStringLiteral("listAvailableItems"));
  available_->setGeometry(12, 44, 260, 270);
  selected_ = new QListWidget(frame);
  selected_->setObjectName(QStringLiteral("listSelectedItems"));
  selected_->setGeometry(340, 44, 260, 270);
  // The command comes in as a member pointer, so the six buttons share one handler and each goes
  // through Run. The pointer is captured by value because the connection lives on after this call.
  const auto button = [&](const char* name, const char* caption, const char* tip, int left, int top,
                          void (ReportDesigner::*command)()) {
    auto* pushButton = new QPushButton(QString::fromUtf8(caption), frame);
    pushButton->setObjectName(QString::fromUtf8(name));
    pushButton->setToolTip(QString::fromUtf8(tip));
    pushButton->setGeometry(left, top, 48, 26);
    // unique_ptr has no ->* operator, hence the get().
    connect(pushButton, &QPushButton::clicked, this, [this, command] { Run([this, command] { (designer_.get()->*command)(); }); });
  };
  button("cmdAddAll", ">>", "Add all fields.", 282, 90, &ReportDesigner::AddAll);
  button("cmdAddOne", ">", "Add selected field.", 282, 124, &ReportDesigner::AddOne);
  button("cmdRemoveOne", "<", "Remove selected field.", 282, 158, &ReportDesigner::RemoveOne);
  button("cmdRemoveAll", "<<", "Remove all fields.", 282, 192, &ReportDesigner::RemoveAll);
  button("cmdMoveUp", "^", "", 610, 140, &ReportDesigner::MoveUp);
  button("cmdMoveDown", "v", "", 610, 174, &ReportDesigner::MoveDown);
  // The activated signal comes from the user's choice and not from filling the box in code, so
  // refreshing_ is not tested here. The engine is given the level's text, not its index.
  connect(levels_, &QComboBox::activated, this, [this](int index) {
    const std::string name = levels_->itemText(index).toStdString();
    Run([this, name] { designer_->PickLevel(name); });
  });
  // This signal also fires while the list is cleared and filled again, with -1 when no row is
  // current. The test keeps those passing rows from replacing the engine's own current row.
  connect(available_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!refreshing_) designer_->SetAvailableCurrent(row);
  });
  connect(selected_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!refreshing_) designer_->SetSelectedCurrent(row);
  });
  // The first press of the double click has already made the row current and reported it through
  // the handler above, so AddOne takes no row. The selected list works the same way with
  // RemoveOne.
  connect(available_, &QListWidget::itemDoubleClicked, this, [this] { Run([this] { designer_->AddOne(); }); });
  connect(selected_, &QListWidget::itemDoubleClicked, this, [this] { Run([this] { designer_->RemoveOne(); }); });
  return frame;
}

}  // namespace quel
