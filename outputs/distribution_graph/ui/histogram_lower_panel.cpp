/*
 * Shows the model's bar widths, bar colour and highlighters and passes the user's changes back to
 * it. The constructor creates the controls empty and connects them; Show fills them from the model
 * with signals blocked, so that only the user's own changes reach the handlers. Changes to the two
 * lists are delivered through the event queue, because the model's answer may refill the very list
 * that is still reporting.
 */
#include "outputs/distribution_graph/ui/histogram_lower_panel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>

#include <vector>

#include "core/resource_strings.h"
#include "platform/ui/colour_picker.h"
#include "outputs/common/distribution_graph_settings.h"
#include "outputs/distribution_graph/histogram_window.h"
#include "outputs/string_ids.h"

namespace quel {
namespace {

QString ResText(unsigned int id) { return QString::fromStdString(LoadResString(id)); }

}  // namespace

HistogramLowerPanel::HistogramLowerPanel(CHistogramDlg& model, QWidget* parent)
    : QGroupBox(ResText(kStrHistogram), parent), model_(model) {
  barWidths_ = new QComboBox(this);
  colour_ = new ColourButton(this);
  colour_->setMinimumWidth(60);
  highlighters_ = new QListWidget(this);
  highlighters_->setMaximumHeight(90);

  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(ResText(kStrBarWidth), this), 0, 0);
  layout->addWidget(barWidths_, 0, 1);
  layout->addWidget(new QLabel(ResText(kStrColour), this), 1, 0);
  layout->addWidget(colour_, 1, 1, Qt::AlignLeft);
  layout->addWidget(new QLabel(ResText(kStrHighlighters), this), 0, 2);
  // Spans both rows beside the width and colour controls; its column takes the spare width.
  layout->addWidget(highlighters_, 0, 3, 2, 1);
  layout->setColumnStretch(3, 1);

  // The model redraws and this panel is filled again: that waits until
  // the list has finished reporting the change.
  connect(
      barWidths_, &QComboBox::currentIndexChanged, this,
      [this](int item) {
        // The index is -1 when the box has no current item, which is not a choice. The model gets
        // the row in the list, not the data stored with the item.
        if (item >= 0) model_.OnBarWidthChange(item);
      },
      Qt::QueuedConnection);
  // The button runs the colour dialog first; a colour kept as it was
  // changes nothing.
  connect(colour_, &QPushButton::clicked, this, [this] {
    const auto chosen = static_cast<ColourRef>(colour_->Colour());
    // A negative value from the button is not passed on as a colour.
    if (colour_->Colour() >= 0 && chosen != model_.Settings().GetTabColour(CHistogramTabSettings::kBarFillColor))
      model_.OnBarColourChosen(chosen);
  });
  // Queued for the same reason: a refill clears the list and deletes its items, which must not
  // happen while one of them is emitting the signal.
  connect(highlighters_, &QListWidget::itemChanged, this, [this] { OnHighlighterChanged(); }, Qt::QueuedConnection);
}

void HistogramLowerPanel::Show() {
  {
    // Without the blocker, clearing and refilling would report index changes, and the model would
    // take them for a new bar width.
    const QSignalBlocker blocker(barWidths_);
    barWidths_->clear();
    const HistogramBarWidthList& list = model_.BarWidthList();
    for (const HistogramBarWidthItem& item : list.items) barWidths_->addItem(QString::fromStdString(item.text), item.data);
    barWidths_->setCurrentIndex(list.selected);
  }
  colour_->SetColour(static_cast<int>(model_.Settings().GetTabColour(CHistogramTabSettings::kBarFillColor)));
  colour_->setToolTip(QString::fromStdString(model_.GetBarColourText()));
  {
    const QSignalBlocker blocker(highlighters_);
    highlighters_->clear();
    for (const CHistogramDlg::HighlighterListItem& entry : model_.FillHighlighterList()) {
      auto* item = new QListWidgetItem(QString::fromStdString(entry.label), highlighters_);
      // The item is already in the list here, so setting its flags and check state would emit
      // itemChanged if the signals were not blocked.
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(entry.checked ? Qt::Checked : Qt::Unchecked);
    }
  }
}

// Sends the state of the whole list, one entry per row in the order of FillHighlighterList. With
// three rows and only the second checked, the model gets false, true, false.
void HistogramLowerPanel::OnHighlighterChanged() {
  std::vector<bool> checked;
  for (int row = 0; row < highlighters_->count(); ++row)
    checked.push_back(highlighters_->item(row)->checkState() == Qt::Checked);
  model_.OnHighlighterCheck(checked);
}

}  // namespace quel
