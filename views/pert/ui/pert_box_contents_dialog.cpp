/*
 * Runs the dialog that lays out the custom task box, with a live preview. Every control writes
 * straight into the settings passed in and then asks the preview, which reads the same settings by
 * reference, to repaint. Cancel restores nothing, so the caller hands over a copy, as
 * CPertBoxBorders::EditCustomBox does. Cell 0 holds the description switch and the cells from 1 on
 * hold field numbers, two to a row.
 */
#include "views/pert/ui/pert_box_contents_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/application_context.h"
#include "model/fields/task_field.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_fields.h"
#include "platform/outside_program.h"
#include "views/pert/pert_style_edit.h"

namespace quel {
namespace {

constexpr int kCellRows = 6;
// Used by the preview and by the grid of controls, so both show the description between the third
// and fourth rows.
constexpr int kDescriptionAfterRow = 3;
constexpr int kTextInset = 5;

// The box as the chart draws it: rows of one centred or two side names,
// rows of two "<Nothing>" taking no space, the description's two lines
// after the third row.
class CustomBoxPreview final : public QWidget {
 public:
  CustomBoxPreview(const PertSettings& settings, const CTaskFields* fields, QWidget* parent)
      : QWidget(parent), settings_(settings), fields_(fields) {
    setMinimumSize(360, 160);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const QFontMetrics metrics = painter.fontMetrics();
    const int line = metrics.height() + 2;
    const int boxWidth = settings_.customWidth * metrics.averageCharWidth();
    std::vector<std::array<int, 2>> rows;
    // A first pass counts the lines, as the height is needed to centre the box. It must skip the
    // same rows as the drawing pass below, or text and frame drift apart. Three filled rows plus
    // the description make 5 lines.
    int lines = 0;
    for (int row = 0; row < kCellRows; ++row) {
      // Tested before the row itself, so the description appears even when the fourth row is
      // empty.
      if (row == kDescriptionAfterRow && settings_.ShowDescription()) lines += 2;
      const int left = settings_.customCells[static_cast<std::size_t>(1 + 2 * row)];
      const int right = settings_.customCells[static_cast<std::size_t>(2 + 2 * row)];
      if (left == task_field::kNothing && right == task_field::kNothing) continue;
      ++lines;
    }
    // A box wider than the widget gets a negative left edge: 400 in 360 starts at -20 and is cut
    // equally on both sides.
    const QRect box((width() - boxWidth) / 2, (height() - lines * line) / 2, boxWidth, lines * line);
    painter.setClipRect(rect());
    painter.drawRect(box);
    int y = box.top();
    for (int row = 0; row < kCellRows; ++row) {
      if (row == kDescriptionAfterRow && settings_.ShowDescription()) {
        painter.drawText(QRect(box.left(), y, box.width(), 2 * line), Qt::AlignCenter, Name(task_field::kDescription));
        y += 2 * line;
      }
      const int left = settings_.customCells[static_cast<std::size_t>(1 + 2 * row)];
      const int right = settings_.customCells[static_cast<std::size_t>(2 + 2 * row)];
      if (left == task_field::kNothing && right == task_field::kNothing) continue;
      // The inset applies on both sides, so a box 200 wide leaves 190 for text.
      const QRect text(box.left() + kTextInset, y, box.width() - 2 * kTextInset, line);
      if (left == task_field::kNothing || right == task_field::kNothing) {
        painter.drawText(text, Qt::AlignCenter, Name(left == task_field::kNothing ? right : left));
      } else {
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, Name(left));
        painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter, Name(right));
      }
      // Reached only for rows that take space; skipped ones leave y alone, so the next row closes
      // up.
      y += line;
    }
  }

 private:
  QString Name(int field) const {
    // Unknown field numbers and missing fields give a blank text instead of a failed lookup. A
    // cell set to kEmptySpace also draws nothing, but its row still takes a line because it is not
    // kNothing.
    if (fields_ == nullptr || field < 0 || field >= fields_->GetCount() || field == task_field::kEmptySpace) return {};
    return QString::fromStdString(fields_->GetField(field).LongName);
  }

  const PertSettings& settings_;
  const CTaskFields* fields_;
};

}  // namespace

CPertBoxContents::CPertBoxContents(PertSettings& settings, const CTaskFields* fields, ApplicationContext* context,
                                   QWidget* parent)
    : QDialog(parent), settings_(settings), fields_(fields), context_(context) {
  setWindowTitle(QStringLiteral("Precedence Network - Custom Task Box"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  // Starts at 1 to leave out the description switch; cells_ is therefore shifted by one.
  for (int cell = 1; cell < kPertCustomCellCount; ++cell) {
    auto* combo = new QComboBox(this);
    if (fields_ != nullptr)
      for (int id = 0; id < fields_->GetCount(); ++id)
        if (fields_->GetField(id).OfferBoxContents)
          combo->addItem(QString::fromStdString(fields_->GetField(id).LongName), id);
    // A stored field that is not on offer gives -1: the combo box stays blank, and the setting is
    // kept until the user picks something.
    combo->setCurrentIndex(combo->findData(settings_.customCells[static_cast<std::size_t>(cell)]));
    cells_[static_cast<std::size_t>(cell - 1)] = combo;
    const int row = (cell - 1) / 2;
    // Grid row 3 stays free for the description box. Cell 6 goes to row 2, column 1, and cell 7 to
    // row 4, column 0.
    grid->addWidget(combo, row + (row >= kDescriptionAfterRow ? 1 : 0), (cell - 1) % 2);
    // The preview is created further down; this handler can name it already because activated
    // comes only from the user.
    connect(combo, &QComboBox::activated, this, [this, combo, cell](int index) {
      settings_.customCells[static_cast<std::size_t>(cell)] = combo->itemData(index).toInt();
      preview_->update();
    });
  }
  description_ = new QCheckBox(QStringLiteral("Show &Description"), this);
  // Set before the handler is connected, as toggled would otherwise reach for a preview that has
  // not been created.
  description_->setChecked(settings_.ShowDescription());
  grid->addWidget(description_, kDescriptionAfterRow, 0, 1, 2);
  connect(description_, &QCheckBox::toggled, this, [this](bool on) {
    settings_.customCells[0] = on ? 1 : 0;
    preview_->update();
  });
  auto* widthRow = new QHBoxLayout;
  width_ = new QSpinBox(this);
  // The spin box lets the user type any number; OK clamps it.
  width_->setRange(-999, 999);
  width_->setValue(settings_.customWidth);
  auto* widthLabel = new QLabel(QStringLiteral("Box width (characters):"), this);
  widthLabel->setBuddy(width_);
  widthRow->addWidget(widthLabel);
  widthRow->addWidget(width_);
  layout->addLayout(widthRow);
  auto* previewGroup = new QGroupBox(QStringLiteral("Preview"), this);
  auto* previewLayout = new QVBoxLayout(previewGroup);
  preview_ = new CustomBoxPreview(settings_, fields_, previewGroup);
  previewLayout->addWidget(preview_);
  layout->addWidget(previewGroup);
  connect(width_, &QSpinBox::valueChanged, this, [this](int width) {
    // The spin box keeps the number as typed while the setting and preview use the clamped one.
    settings_.customWidth = ClampPertCustomWidth(width);
    preview_->update();
  });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &CPertBoxContents::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CPertBoxContents::reject);
  connect(help, &QPushButton::clicked, this, [this] {
    if (context_ != nullptr) ShowHelpTopic(*context_, "dlgf_pertCustomBox.html");
  });
  layout->addWidget(buttons);
}

void CPertBoxContents::accept() {
  // The first value was set before valueChanged was connected, so a width that came in out of
  // range and was never touched is clamped only here.
  settings_.customWidth = ClampPertCustomWidth(width_->value());
  QDialog::accept();
}

}  // namespace quel
