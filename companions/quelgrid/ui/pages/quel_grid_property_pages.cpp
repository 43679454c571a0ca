/*
 * Builds the dialog around the first selected grid and moves data between it and the pages. The
 * constructor creates the pages, connects their Edited signals to MarkChanged, switches the grid
 * to design time and then loads it. Apply writes the pages back in tab order and disables its
 * button until the next edit. OK applies and closes, while Cancel closes without writing, so what
 * an earlier Apply wrote stays. Without a grid the dialog still opens, but loading, applying and
 * saving do nothing.
 */
#include "companions/quelgrid/ui/pages/quel_grid_property_pages.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "companions/common/application_settings.h"
#include "companions/quelgrid/ui/pages/behavior_page_widget.h"
#include "companions/quelgrid/ui/pages/columns_page_widget.h"
#include "companions/quelgrid/ui/pages/general_page_widget.h"
#include "companions/quelgrid/ui/pages/look_pages.h"
#include "companions/quelgrid/ui/quel_grid_widget.h"
#include "platform/ui/qt_prompt.h"

namespace quel {

QuelGridPropertyPages::QuelGridPropertyPages(std::vector<QuelGridWidget*> selection, IPrompt* prompt, QWidget* parent)
    : QDialog(parent), prompt_(prompt) {
  setWindowTitle("QuelGrid Properties");
  // Without a prompt from the caller the dialog makes its own. prompt_ is the pointer handed to
  // the pages in both cases; ownPrompt_ holds the object just in this one. This has to come before
  // the pages are made, as they receive prompt_.
  if (prompt_ == nullptr) {
    auto qtPrompt = std::make_unique<QtPrompt>();
    qtPrompt->SetParentWindow(this);
    prompt_ = qtPrompt.get();
    ownPrompt_ = std::move(qtPrompt);
  }
  // Only the first grid of the selection is read, written and saved.
  grid_ = selection.empty() ? nullptr : selection.front();
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  layout->addWidget(tabs_, 1);
  general_ = new GeneralPageWidget(prompt_, tabs_);
  behavior_ = new BehaviorPageWidget(prompt_, tabs_);
  columns_ = new ColumnsPageWidget(prompt_, tabs_);
  font_ = new FontPageWidget(tabs_);
  colors_ = new ColorsPageWidget(tabs_);
  tabs_->addTab(general_, "General");
  tabs_->addTab(behavior_, "Behavior");
  tabs_->addTab(columns_, "Columns");
  tabs_->addTab(font_, "Font");
  tabs_->addTab(colors_, "Colors");
  // The picture page needs a view to make pictures with, so without a grid the page and its tab
  // are left out and picture_ stays null.
  if (grid_ != nullptr) {
    picture_ = new PicturePageWidget(*grid_, tabs_);
    tabs_->addTab(picture_, "Picture");
  }
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
  layout->addWidget(buttons_);
  ApplyButton()->setEnabled(false);
  // OK writes the pages even when Apply is still disabled, that is, when nothing was edited.
  connect(OkButton(), &QPushButton::clicked, this, [this] {
    Apply();
    accept();
  });
  connect(CancelButton(), &QPushButton::clicked, this, &QDialog::reject);
  connect(ApplyButton(), &QPushButton::clicked, this, &QuelGridPropertyPages::Apply);
  connect(general_, &GeneralPageWidget::Edited, this, &QuelGridPropertyPages::MarkChanged);
  connect(behavior_, &BehaviorPageWidget::Edited, this, &QuelGridPropertyPages::MarkChanged);
  connect(columns_, &ColumnsPageWidget::Edited, this, &QuelGridPropertyPages::MarkChanged);
  connect(font_, &FontPageWidget::Edited, this, &QuelGridPropertyPages::MarkChanged);
  connect(colors_, &ColorsPageWidget::Edited, this, &QuelGridPropertyPages::MarkChanged);
  if (picture_ != nullptr) connect(picture_, &PicturePageWidget::Edited, this, &QuelGridPropertyPages::MarkChanged);
  // Saving goes straight from the general page's model to the settings; it neither runs Apply nor
  // clears the changed mark.
  connect(general_, &GeneralPageWidget::SaveRequested, this, [this] {
    if (grid_ == nullptr) return;
    ApplicationSettings settings;
    general_->Model().SaveToRegistry(grid_->Grid(), settings);
  });
  // Paired with the destructor, which ends design time however the dialog was closed.
  if (grid_ != nullptr) grid_->SetDesignTime(true);
  Load();
}

QuelGridPropertyPages::~QuelGridPropertyPages() {
  if (grid_ != nullptr) grid_->SetDesignTime(false);
}

QPushButton* QuelGridPropertyPages::ApplyButton() const { return buttons_->button(QDialogButtonBox::Apply); }
QPushButton* QuelGridPropertyPages::OkButton() const { return buttons_->button(QDialogButtonBox::Ok); }
QPushButton* QuelGridPropertyPages::CancelButton() const { return buttons_->button(QDialogButtonBox::Cancel); }

void QuelGridPropertyPages::Load() {
  // This return also guards picture_, which is null exactly when there is no grid.
  if (grid_ == nullptr) return;
  const QuelGrid& grid = grid_->Grid();
  general_->Load(grid);
  behavior_->Load(grid);
  columns_->Load(grid);
  font_->Load(grid);
  colors_->Load(grid);
  picture_->Load(grid);
}

void QuelGridPropertyPages::MarkChanged() { ApplyButton()->setEnabled(true); }

void QuelGridPropertyPages::Apply() {
  if (grid_ == nullptr) return;
  QuelGrid& grid = grid_->Grid();
  // The three models and the three look pages write to the same grid one after another, so where
  // two of them touch the same cells the later one prevails.
  general_->Model().Apply(grid);
  behavior_->Model().Apply(grid);
  columns_->Model().Apply(grid);
  font_->Apply(grid);
  colors_->Apply(grid);
  picture_->Apply(grid);
  // The marks are cleared after the last page has been written, so edits count as pending until
  // then.
  general_->Model().ClearChanged();
  behavior_->Model().ClearChanged();
  columns_->Model().ClearChanged();
  ApplyButton()->setEnabled(false);
  grid_->update();
}

void ShowQuelGridPropertyPages(QuelGridWidget* grid, QWidget* parent) {
  // The dialog lives on the stack: exec blocks until it closes, and the destructor then takes the
  // grid out of design time. The null prompt makes the dialog use its own message boxes.
  QuelGridPropertyPages pages({grid}, nullptr, parent);
  pages.exec();
}

}  // namespace quel
