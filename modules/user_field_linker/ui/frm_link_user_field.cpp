/*
 * Mirrors a link form in a window: user actions go straight to the form, and the form calls back
 * into ShowForm when the window has to follow. The lists and categories carry version numbers, so
 * they are rebuilt only when the form's number differs from the one last shown. The form's end and
 * the window's end are tied together in both directions: the form's end callback closes the
 * window, and closing the window ends a form that is still running. The two name dialogs run
 * modally between a Begin and an End call on the form.
 */
#include "modules/user_field_linker/ui/frm_link_user_field.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "modules/user_field_linker/link_lists.h"
#include "modules/user_field_linker/link_user_field_window.h"
#include "modules/user_field_linker/names_windows.h"
#include "modules/user_field_linker/ui/frm_user_field_names.h"
#include "modules/user_field_linker/ui/frm_user_type_names.h"
#include "platform/ui/widgets/progress_dialog.h"

namespace quel::userfields {

namespace {

// Column widths arrive in twips; a width of 1500 becomes 100 pixels.
constexpr int kTwipsPerPixel = 15;

// This name hides Qt's own namespace inside quel::userfields, which is why the code below writes
// ::Qt for it.
QString Qt(const std::string& text) { return QString::fromStdString(text); }

// The cast is unchecked, so the window passed in must really be a LinkUserFieldWindow.
LinkUserFieldWindow& FormOf(ModuleWindow& window) { return static_cast<LinkUserFieldWindow&>(window); }

}  // namespace

// Relies on owned_ being declared before form_: the pointer is moved in first, and form_ then
// refers to the object it holds. The signals are connected before the first ShowForm, and
// FillCategories runs ahead of it so that the category index has entries to point at.
frmLinkUserField::frmLinkUserField(std::unique_ptr<ModuleWindow> form, QWidget* parent)
    : QWidget(parent, ::Qt::Window | ::Qt::Tool),
      owned_(std::move(form)),
      form_(FormOf(*owned_)),
      SSTabLinks_(new QTabWidget(this)),
      edtTask_(new QLineEdit),
      btnPreviousTask_(new QPushButton(QStringLiteral("<<"))),
      btnNextTask_(new QPushButton(QStringLiteral(">>"))),
      cmbUserType_(new QComboBox),
      btnClose_(new QPushButton(QStringLiteral("Close"))),
      btnUserFields_(new QPushButton(QStringLiteral("User Fields..."))),
      btnCategories_(new QPushButton(QStringLiteral("Categories..."))),
      btnImport_(new QPushButton(QStringLiteral("Import from Excel..."))),
      btnExport_(new QPushButton(QStringLiteral("Export to Excel"))) {
  setWindowTitle(QString::fromUtf8(kLinkUserFieldCaption));
  // Closing also deletes the window, and with it the form, so nobody else has to free either one.
  setAttribute(::Qt::WA_DeleteOnClose);
  auto* fields = new QGroupBox(QStringLiteral("Link User Fields"));
  auto* fieldGrid = new QGridLayout(fields);
  for (int i = 0; i < 5; ++i) {
    lblUF_[static_cast<std::size_t>(i)] = new QLabel(QStringLiteral("Text-%1").arg(i + 1));
    edtUF_[static_cast<std::size_t>(i)] = new QLineEdit;
    fieldGrid->addWidget(lblUF_[static_cast<std::size_t>(i)], i, 0);
    fieldGrid->addWidget(edtUF_[static_cast<std::size_t>(i)], i, 1);
    // textEdited is sent for the user's typing but not for setText, so ShowForm can fill the boxes
    // without editing the link. The form counts fields from 1, the arrays from 0.
    connect(edtUF_[static_cast<std::size_t>(i)], &QLineEdit::textEdited, this,
            [this, i](const QString& text) { form_.EditField(i + 1, text.toStdString()); });
  }
  fieldGrid->addWidget(btnUserFields_, 5, 1, ::Qt::AlignRight);

  auto* selected = new QWidget;
  auto* taskLine = new QHBoxLayout;
  edtTask_->setReadOnly(true);
  taskLine->addWidget(new QLabel(QStringLiteral("Task:")));
  taskLine->addWidget(edtTask_, 1);
  taskLine->addWidget(btnPreviousTask_);
  taskLine->addWidget(btnNextTask_);
  auto* selectedLayout = new QVBoxLayout(selected);
  selectedLayout->addLayout(taskLine);
  for (std::size_t tab = 0; tab < 2; ++tab) {
    QTreeWidget* list = new QTreeWidget;
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->header()->setSectionsClickable(true);
    list->header()->setSortIndicatorShown(true);
    lists_[tab] = list;
    const int at = static_cast<int>(tab);
    // Row numbers in the widget and in the form are the same, because FillList adds the rows in
    // the form's order and the widget does not sort them itself.
    connect(list, &QTreeWidget::itemClicked, this, [this, at, list](QTreeWidgetItem* item) {
      form_.ChooseRow(at, list->indexOfTopLevelItem(item));
    });
    // The form does the sorting; the header only reports the click and shows the arrow.
    connect(list->header(), &QHeaderView::sectionClicked, this, [this, at](int column) { form_.SortList(at, column); });
  }
  selectedLayout->addWidget(lists_[0], 1);
  SSTabLinks_->addTab(selected, QStringLiteral("&Selected Task Links"));
  SSTabLinks_->addTab(lists_[1], QStringLiteral("All Links"));

  auto* categories = new QGroupBox(QStringLiteral("Link Category"));
  auto* categoryLine = new QHBoxLayout(categories);
  categoryLine->addWidget(cmbUserType_, 1);
  categoryLine->addWidget(btnCategories_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btnImport_);
  buttons->addWidget(btnExport_);
  buttons->addStretch();
  buttons->addWidget(btnClose_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(SSTabLinks_, 1);
  layout->addWidget(fields);
  layout->addWidget(categories);
  layout->addLayout(buttons);
  resize(720, 560);

  // ShowForm switches tabs itself, which sends this signal too; showing_ keeps that from going
  // back to the form as a user's choice.
  connect(SSTabLinks_, &QTabWidget::currentChanged, this, [this](int tab) {
    if (!showing_) form_.ChangeTab(tab);
  });
  // activated comes from the user's choice alone, so setCurrentIndex in ShowForm needs no guard
  // here.
  connect(cmbUserType_, &QComboBox::activated, this, [this](int index) { form_.ChooseCategory(index); });
  connect(btnPreviousTask_, &QPushButton::clicked, this, [this] { form_.PreviousTask(); });
  connect(btnNextTask_, &QPushButton::clicked, this, [this] { form_.NextTask(); });
  connect(btnClose_, &QPushButton::clicked, this, [this] { form_.Close(); });
  connect(btnUserFields_, &QPushButton::clicked, this, [this] { EditFieldNames(); });
  connect(btnCategories_, &QPushButton::clicked, this, [this] { EditCategoryNames(); });
  connect(btnImport_, &QPushButton::clicked, this, [this] { form_.ImportFromExcel(); });
  connect(btnExport_, &QPushButton::clicked, this, [this] {
    // Lives on the stack, so the progress window goes away as soon as the export returns.
    CProgressDlg progress(this);
    progress.show();
    form_.ExportToExcel(&progress);
  });
  form_.SetWindowCalls([this] { ShowForm(); },
                       [this] {
                         // The form has ended: the window goes once the call that ended it is over.
                         hide();
                         // Closing at once could delete the window and the form while a method of
                         // that form is still running. The zero timer waits for the event loop,
                         // and with this as its context it does nothing if the window is already
                         // gone.
                         QTimer::singleShot(0, this, [this] { close(); });
                       });
  FillCategories();
  ShowForm();
}

void frmLinkUserField::FillCategories() {
  cmbUserType_->clear();
  for (const std::string& entry : form_.CategoryEntries()) cmbUserType_->addItem(Qt(entry));
  // Remembered so that ShowForm refills the box only after the form's category version has moved
  // on.
  shownCategories_ = form_.CategoryVersion();
}

void frmLinkUserField::EditFieldNames() {
  frmUserFieldNames dialog(form_.BeginFieldNames(), this);
  dialog.exec();
  // Called after OK and Cancel alike; the dialog has already told the names form which it was.
  form_.EndFieldNames();
}

void frmLinkUserField::EditCategoryNames() {
  // Declared before the dialog, which holds a reference to it, and still alive for
  // EndCategoryNames.
  const std::unique_ptr<CategoryNamesWindow> names = form_.BeginCategoryNames();
  frmUserTypeNames dialog(*names, this);
  dialog.exec();
  form_.EndCategoryNames(*names);
}

// The callbacks capture this window. They are cleared here because the form is destroyed later,
// with the members, and must not call a window that is half gone.
frmLinkUserField::~frmLinkUserField() { form_.SetWindowCalls({}, {}); }

void frmLinkUserField::FillList(int tab) {
  QTreeWidget* list = lists_[static_cast<std::size_t>(tab)];
  const LinkList& rows = form_.List(tab);
  list->clear();
  QStringList titles;
  for (const LinkListColumn& column : rows.Columns()) titles << Qt(column.title);
  list->setColumnCount(static_cast<int>(titles.size()));
  list->setHeaderLabels(titles);
  for (std::size_t c = 0; c < rows.Columns().size(); ++c) {
    const int width = rows.Columns()[c].width;
    // A column of width 0 is hidden, not left out, so column numbers still match the form's when a
    // header is clicked.
    list->setColumnHidden(static_cast<int>(c), width == 0);
    if (width > 0) list->setColumnWidth(static_cast<int>(c), width / kTwipsPerPixel);
  }
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(rows.Rows().size()));
  for (const auto& row : rows.Rows()) {
    QStringList cells;
    for (const std::string& cell : row) cells << Qt(cell);
    items.push_back(new QTreeWidgetItem(cells));
  }
  // Added in one call, which spares the view an update for each row.
  list->addTopLevelItems(items);
  if (rows.SortColumn() >= 0)
    list->header()->setSortIndicator(rows.SortColumn(), rows.Ascending() ? ::Qt::AscendingOrder : ::Qt::DescendingOrder);
  shownVersions_[static_cast<std::size_t>(tab)] = form_.ListVersion(tab);
}

void frmLinkUserField::ShowForm() {
  // A form that has ended is not read again; the window is about to close.
  if (form_.Ended()) return;
  showing_ = true;
  const std::vector<std::string> titles = form_.Titles();
  for (int field = 1; field <= 5; ++field) {
    FieldLabel(field)->setText(Qt(titles[static_cast<std::size_t>(field - 1)]));
    // Written only when the text differs, since setText moves the cursor to the end and would
    // disturb the user's typing.
    if (Field(field)->text().toStdString() != form_.FieldText(field)) Field(field)->setText(Qt(form_.FieldText(field)));
    Field(field)->setEnabled(form_.FieldsEnabled());
  }
  edtTask_->setText(Qt(form_.TaskText()));
  btnPreviousTask_->setEnabled(form_.PreviousEnabled());
  btnNextTask_->setEnabled(form_.NextEnabled());
  // Must come before setCurrentIndex, as refilling the box loses its current entry.
  if (shownCategories_ != form_.CategoryVersion()) FillCategories();
  cmbUserType_->setEnabled(form_.FieldsEnabled());
  cmbUserType_->setCurrentIndex(form_.CategoryIndex());
  for (int tab = 0; tab < 2; ++tab) {
    if (shownVersions_[static_cast<std::size_t>(tab)] != form_.ListVersion(tab)) {
      FillList(tab);
    } else if (const int row = form_.CurrentRow(tab); row >= 0 && row < lists_[static_cast<std::size_t>(tab)]->topLevelItemCount()) {
      // The current row's cells follow the boxes and the category.
      QTreeWidgetItem* item = lists_[static_cast<std::size_t>(tab)]->topLevelItem(row);
      const auto& cells = form_.List(tab).Rows()[static_cast<std::size_t>(row)];
      // With an unchanged version only this row is rewritten, which keeps the scroll position and
      // avoids a rebuild on each keystroke.
      for (std::size_t c = 0; c < cells.size(); ++c) item->setText(static_cast<int>(c), Qt(cells[c]));
    }
    const int row = form_.CurrentRow(tab);
    QTreeWidget* list = lists_[static_cast<std::size_t>(tab)];
    // A row outside the list, such as -1, leaves the list without a current item.
    list->setCurrentItem(row >= 0 && row < list->topLevelItemCount() ? list->topLevelItem(row) : nullptr);
  }
  SSTabLinks_->setCurrentIndex(form_.CurrentTab());
  showing_ = false;
}

void frmLinkUserField::closeEvent(QCloseEvent* event) {
  // Reached from the title bar with the form still running, or from the end callback with the form
  // already ended; the test keeps Close from being called a second time.
  if (!form_.Ended()) form_.Close();
  event->accept();
}

void ShowLinkUserFieldWindow(std::unique_ptr<ModuleWindow> form, QWidget* parent) {
  // Not a leak: the window deletes itself when it is closed.
  auto* window = new frmLinkUserField(std::move(form), parent);
  window->show();
}

}  // namespace quel::userfields
