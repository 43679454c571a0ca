/*
 * Builds one widget for each look whose control the model knows and keeps it by id in a map that
 * the later passes walk. ShowStates copies the model's states into the widgets and CollectStates
 * copies them back. A click on a check box collects, calls the owner's switched callback and shows
 * again, so that dependent controls follow. Changing the scope loads and shows without collecting.
 * OK checks the typed ranges first, then collects, calls the owner's ok callback and closes.
 */
#include "outputs/common/ui/graph_format_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QIntValidator>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text/colour_text.h"
#include "core/text_format.h"
#include "platform/drawing/canvas_types.h"
#include "platform/plot/plot_painter.h"
#include "platform/ui/colour_picker.h"
#include "platform/ui/qt_chart_canvas.h"

namespace quel {

namespace {

constexpr QSize kFillSampleSize(48, 14);

// A fill style's pattern as the graphs paint it, black on white in a frame.
QIcon FillPatternSample(int style) {
  QPixmap sample(kFillSampleSize);
  sample.fill(Qt::white);
  QPainter painter(&sample);
  QtChartCanvas canvas(painter);
  const CanvasRect area{0, 0, kFillSampleSize.width(), kFillSampleSize.height()};
  canvas.FillRect(area, PlotFillBrush(style, 0x000000));
  painter.setPen(Qt::black);
  painter.setBrush(Qt::NoBrush);
  // An outline drawn by QPainter reaches one pixel beyond the given width and height, so 47 by 13
  // keeps the right and bottom edges inside the 48 by 14 sample.
  painter.drawRect(0, 0, kFillSampleSize.width() - 1, kFillSampleSize.height() - 1);
  return QIcon(sample);
}

}  // namespace

GraphFormatDialog::GraphFormatDialog(FormatControlModel& model, const std::vector<FormatControlLook>& looks,
                                     GraphFormatSetup setup, QWidget* parent)
    : QDialog(parent), model_(model), setup_(std::move(setup)) {
  setWindowTitle(setup_.title);
  // Without page names there is still one page, which goes into the dialog directly instead of
  // into a tab.
  const int pageCount = std::max<int>(1, static_cast<int>(setup_.pages.size()));
  std::vector<QFormLayout*> forms;
  std::vector<QWidget*> pageWidgets;
  for (int page = 0; page < pageCount; ++page) {
    auto* widget = new QWidget(this);
    forms.push_back(new QFormLayout(widget));
    pageWidgets.push_back(widget);
  }
  auto* main = new QVBoxLayout(this);
  if (!setup_.pages.empty()) {
    pages_ = new QTabWidget(this);
    for (int page = 0; page < pageCount; ++page) pages_->addTab(pageWidgets[static_cast<std::size_t>(page)], setup_.pages[page]);
    pages_->setCurrentIndex(setup_.initialPage);
    main->addWidget(pages_);
  } else {
    main->addWidget(pageWidgets.front());
  }

  for (const FormatControlLook& look : looks) {
    const FormatControl* control = model_.Find(look.id);
    // A look the model has no control for gets no widget, and Control returns null for its id.
    if (control == nullptr) continue;
    // A page outside the range hides the control: with two pages, both -1 and 2 do. The widget
    // then belongs to the dialog and joins no form, but it stays in the map and is still shown to
    // and collected from like the others.
    const bool hidden = look.page < 0 || look.page >= pageCount;
    QWidget* owner = hidden ? this : pageWidgets[static_cast<std::size_t>(look.page)];
    const QString text = QString::fromStdString(look.text);
    QWidget* widget = nullptr;
    switch (control->kind) {
      case FormatControlKind::check: {
        auto* box = new QCheckBox(text, owner);
        // The clicked signal is used because setCheckState does not send it, so filling the box
        // from the model does not run the callback.
        connect(box, &QCheckBox::clicked, this, [this, id = look.id] {
          if (showing_ || !setup_.switched) return;
          // Collecting comes first because ShowStates overwrites every widget: a text typed but
          // not yet in the model would be lost.
          CollectStates();
          setup_.switched(id);
          ShowStates();
        });
        widget = box;
        break;
      }
      case FormatControlKind::edit: {
        auto* edit = new QLineEdit(owner);
        // A maximum of 0 or less means no range, so the edit gets neither a validator nor the
        // check in accept. The validator alone is not enough: with 10 to 200 it lets a typed 5
        // stand as unfinished input.
        if (look.maximum > 0) {
          edit->setValidator(new QIntValidator(look.minimum, look.maximum, edit));
          ranges_[look.id] = {look.minimum, look.maximum};
        }
        widget = edit;
        break;
      }
      case FormatControlKind::list: {
        auto* list = new QComboBox(owner);
        if (look.fillPatterns) {
          list->setIconSize(kFillSampleSize);
          // The item's position is the fill style, so the current index can go to the model as it
          // is. The style's name appears only as a tool tip.
          for (int style = 0; style < static_cast<int>(look.items.size()); ++style) {
            list->addItem(FillPatternSample(style), QString());
            list->setItemData(style, QString::fromStdString(look.items[static_cast<std::size_t>(style)]), Qt::ToolTipRole);
          }
        } else {
          for (const std::string& item : look.items) list->addItem(QString::fromStdString(item));
        }
        widget = list;
        break;
      }
      case FormatControlKind::colour: {
        auto* button = new ColourButton(owner);
        button->SetEmptyText(std::string(kIndeterminate));
        // Drops every connection to the click, so that ChooseColour alone answers it. The order
        // matters: after the connect below, this would drop that one too.
        disconnect(button, &QPushButton::clicked, nullptr, nullptr);
        connect(button, &QPushButton::clicked, this, [this, id = look.id] { ChooseColour(id); });
        widget = button;
        break;
      }
    }
    // The map holds the control itself, not the row that may be wrapped around it, since the casts
    // by widget type would fail on the row.
    controls_[look.id] = widget;
    QWidget* row = widget;
    if (!look.suffix.empty() && !hidden) {
      // The edit with its unit after it.
      row = new QWidget(owner);
      auto* line = new QHBoxLayout(row);
      line->setContentsMargins(0, 0, 0, 0);
      widget->setParent(row);
      line->addWidget(widget, 1);
      line->addWidget(new QLabel(QString::fromStdString(look.suffix), row));
    }
    if (hidden) {
      // Its parent still owns the widget, so it needs no place in a layout to be deleted with the
      // dialog.
      widget->hide();
    } else if (control->kind == FormatControlKind::check || text.isEmpty()) {
      // A check box carries its own text, so it takes the whole row without a label in front.
      forms[static_cast<std::size_t>(look.page)]->addRow(row);
    } else {
      forms[static_cast<std::size_t>(look.page)]->addRow(text, row);
    }
  }

  if (!setup_.thisGraphText.isEmpty()) {
    thisGraph_ = new QRadioButton(setup_.thisGraphText, this);
    allGraphs_ = new QRadioButton(setup_.allGraphsText, this);
    thisGraph_->setChecked(true);
    main->addWidget(thisGraph_);
    main->addWidget(allGraphs_);
    // Listening to one radio is enough: the two exclude each other, so this one toggles once for a
    // switch in either direction. Listening to both would load the scope twice.
    connect(allGraphs_, &QRadioButton::toggled, this, [this] { ScopeChanged(); });
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  main->addWidget(buttons);
  ShowStates();
}

// Hidden controls are found here as well.
QWidget* GraphFormatDialog::Control(int id) const {
  const auto found = controls_.find(id);
  return found == controls_.end() ? nullptr : found->second;
}
// These four give null for an unknown id and also for a control of another kind, because
// qobject_cast passes null through and fails on a mismatch.
QCheckBox* GraphFormatDialog::Check(int id) const { return qobject_cast<QCheckBox*>(Control(id)); }
QLineEdit* GraphFormatDialog::Edit(int id) const { return qobject_cast<QLineEdit*>(Control(id)); }
QComboBox* GraphFormatDialog::List(int id) const { return qobject_cast<QComboBox*>(Control(id)); }
QPushButton* GraphFormatDialog::Colour(int id) const { return qobject_cast<QPushButton*>(Control(id)); }

void GraphFormatDialog::ShowStates() {
  showing_ = true;
  for (const auto& [id, widget] : controls_) {
    const FormatControlState& state = model_.State(id);
    widget->setEnabled(state.enabled);
    if (auto* box = qobject_cast<QCheckBox*>(widget)) {
      box->setTristate(state.threeState);
      box->setCheckState(state.check == CheckState::third     ? Qt::PartiallyChecked
                         : state.check == CheckState::ticked ? Qt::Checked
                                                             : Qt::Unchecked);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      edit->setText(QString::fromStdString(state.text));
      // Kept as the widget returns it, because accept compares it with the widget's text to tell a
      // typed value from one left alone.
      shownTexts_[id] = edit->text();
    } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
      // The items are replaced before the index is set, since clear drops the current choice and
      // the new count decides whether the selection fits. An empty answer keeps the items the list
      // has.
      if (setup_.listItems) {
        const std::vector<std::string> items = setup_.listItems(id);
        if (!items.empty()) {
          list->clear();
          for (const std::string& item : items) list->addItem(QString::fromStdString(item));
        }
      }
      // A selection past the end shows as no choice: with three items, 3 becomes -1. The next
      // CollectStates takes that -1 into the model.
      list->setCurrentIndex(state.selected < list->count() ? state.selected : -1);
    } else if (auto* button = dynamic_cast<ColourButton*>(widget)) {
      button->SetColour(state.text == kIndeterminate ? -1 : static_cast<int>(HexTextToColour(state.text)));
      // The text carries the value: CollectStates and ChooseColour read it back, not the colour
      // set above.
      button->setText(QString::fromStdString(state.text));
    }
  }
  showing_ = false;
}

// Takes every control in the map, hidden and disabled ones included, whether or not the user
// touched it.
void GraphFormatDialog::CollectStates() {
  for (const auto& [id, widget] : controls_) {
    FormatControlState& state = model_.State(id);
    if (auto* box = qobject_cast<QCheckBox*>(widget)) {
      const Qt::CheckState check = box->checkState();
      state.check = check == Qt::PartiallyChecked ? CheckState::third
                    : check == Qt::Checked        ? CheckState::ticked
                                                  : CheckState::unticked;
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      state.text = edit->text().toStdString();
    } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
      state.selected = list->currentIndex();
    } else if (qobject_cast<QPushButton*>(widget) != nullptr) {
      state.text = qobject_cast<QPushButton*>(widget)->text().toStdString();
    }
  }
}

// Changes only the button. The new colour reaches the model as the button's text at the next
// CollectStates, so cancelling the dialog drops it.
void GraphFormatDialog::ChooseColour(int id) {
  QPushButton* button = Colour(id);
  if (button == nullptr) return;
  // An "Indeterminate" button starts from white.
  const std::string text = button->text().toStdString();
  ColourRef colour = text.size() == 7 && text[0] == '#' ? HexTextToColour(text) : MakeRgb(255, 255, 255);
  const bool chosen = chooser_ ? chooser_(colour, this) : PickColourForControl(this, button, colour);
  if (!chosen) return;
  if (auto* colourButton = dynamic_cast<ColourButton*>(button)) colourButton->SetColour(static_cast<int>(colour));
  button->setText(QString::fromStdString(ColourToHexText(colour)));
}

void GraphFormatDialog::ScopeChanged() {
  // Values typed in the other scope are dropped.
  if (setup_.setScope) setup_.setScope(allGraphs_ != nullptr && allGraphs_->isChecked() ? 1 : 0);
  ShowStates();
}

// All ranges are checked before anything is collected, so a refused value leaves the model
// untouched and the dialog open with what was typed.
void GraphFormatDialog::accept() {
  for (const auto& [id, range] : ranges_) {
    const QLineEdit* edit = Edit(id);
    // An empty edit, a disabled one and one still showing its last shown text are not checked.
    // With a range of 1 to 10, a stored 25 left alone passes, while a typed 30 is refused.
    if (edit == nullptr || edit->text().isEmpty() || !edit->isEnabled() || edit->text() == shownTexts_[id]) continue;
    bool number = false;
    const int value = edit->text().toInt(&number);
    // The conversion also fails for a number too large for an int, which ends in the same warning.
    if (!number || value < range.first || value > range.second) {
      QMessageBox::warning(this, windowTitle(),
                           QString::fromStdString(Format(LoadResString(kStrIntegerRange), range.first, range.second)));
      return;
    }
  }
  CollectStates();
  // The callback runs after collecting, so it finds the final states in the model.
  if (setup_.ok) setup_.ok();
  QDialog::accept();
}

}  // namespace quel
