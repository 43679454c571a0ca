/*
 * Lets the user pick a page and a destination for a chart picture, turns the page into a pixel
 * picture, and puts it on the clipboard or into a file. QtBarchartPictureOutput opens
 * CCopyBarchartDlg, which writes the choice back when it is accepted; the clipboard and file paths
 * then share PictureSource for size and painting. The export prompt is separate: a callable that
 * runs its own save dialog and fills in a path and a type. In both dialogs a cancel leaves the
 * caller's choice unchanged.
 */
#include "views/barchart/printing/ui/barchart_output_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <string>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text_format.h"
#include "document/document_messages.h"
#include "document/files/file_prompt.h"
#include "document/files/native/native_file_header.h"
#include "outputs/common/ui/graph_picture_files.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/outside_program.h"
#include "platform/ui/qt_file_dialog_system.h"
#include "views/string_ids.h"

namespace quel {

namespace {

constexpr int kLargestPageNumber = 999;
// The copied page's resolution: a sharp picture of a moderate size.
constexpr int kPictureDotsPerInch = 150;
constexpr int kTenthsPerInch = 254;

// Yields at least one part, even for empty text: "A#B" gives A and B, and "A#" gives A and an
// empty part. The destination box therefore has an entry to select.
std::vector<std::string> SplitChoices(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t mark = text.find('#', from);
    parts.push_back(text.substr(from, mark == std::string::npos ? std::string::npos : mark - from));
    if (mark == std::string::npos) return parts;
    from = mark + 1;
  }
}

GraphPictureSource PictureSource(const BarchartPagePicture& picture) {
  GraphPictureSource source;
  // Converts tenths of a millimetre to pixels, rounding down: 2100 * 150 / 254 = 1240. The minimum
  // of 1 keeps a tiny page from becoming an empty picture.
  source.width = std::max(picture.width * kPictureDotsPerInch / kTenthsPerInch, 1);
  source.height = std::max(picture.height * kPictureDotsPerInch / kTenthsPerInch, 1);
  source.title = "Gantt Chart";
  // The paint function is copied into the closure, so the source doesn't depend on the picture
  // object. Whatever that function itself refers to must still exist when the canvas is painted.
  source.paint = [paint = picture.paint](ChartCanvas& canvas) { paint(canvas, kPictureDotsPerInch); };
  return source;
}

}  // namespace

// The dialog keeps references to the context and the choice, so both must outlive it. A page count
// below 1 is taken as 1.
CCopyBarchartDlg::CCopyBarchartDlg(ApplicationContext& context, CopyPictureChoice& choice, int pageCount,
                                   QWidget* parent)
    : QDialog(parent), context_(context), choice_(choice), pageCount_(std::max(pageCount, 1)) {
  setWindowTitle(QStringLiteral("Copy Gantt Chart"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  destination_ = new QComboBox(this);
  for (const std::string& entry : SplitChoices(LoadResString(kStrCopyDestinations)))
    destination_->addItem(QString::fromStdString(entry));
  // Destinations are numbered from 1 and box entries from 0. A stored number outside the list
  // moves to its nearest end.
  destination_->setCurrentIndex(std::clamp(choice_.destination, 1, destination_->count()) - 1);
  auto* destinationLabel = new QLabel(QStringLiteral("Copy &to:"), this);
  destinationLabel->setBuddy(destination_);
  grid->addWidget(destinationLabel, 0, 0);
  grid->addWidget(destination_, 0, 1);
  page_ = new QSpinBox(this);
  // The limit is not the page count: a larger number can be typed, and Accept then answers it with
  // a message instead of the box silently correcting it.
  page_->setRange(1, kLargestPageNumber);
  page_->setValue(std::max(choice_.page, 1));
  auto* pageLabel = new QLabel(QStringLiteral("&Page:"), this);
  pageLabel->setBuddy(page_);
  grid->addWidget(pageLabel, 1, 0);
  grid->addWidget(page_, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("of %1").arg(pageCount_), this), 1, 2);
  layout->addLayout(grid);
  // Always in colour: the choice is kept from the user.
  auto* colour = new QCheckBox(QStringLiteral("Copy in color"), this);
  colour->setChecked(true);
  colour->setEnabled(false);
  colour->setVisible(false);
  layout->addWidget(new QLabel(
      QStringLiteral("Copied Gantt Chart can be pasted or inserted into other Windows applications."), this));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  auto* help = new QPushButton(QStringLiteral("Help"), this);
  ok_->setDefault(true);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel);
  buttons->addWidget(help);
  layout->addLayout(buttons);
  // OK goes through Accept, which checks the page, and not straight to QDialog::accept, which
  // would close the dialog unchecked.
  connect(ok_, &QPushButton::clicked, this, [this] { Accept(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [this] { ShowHelpTopic(context_, "c16_CopyBarchartPicture.html"); });
}

void CCopyBarchartDlg::Accept() {
  const int page = page_->value();
  if (page < 1 || page > pageCount_) {
    ShowDocumentMessage(context_, Format(LoadResString(kStrIntegerRange), 1, pageCount_));
    page_->setFocus();
    page_->selectAll();
    return;
  }
  // The choice is written after the check has passed, so a refused page changes nothing in it.
  choice_.destination = destination_->currentIndex() + 1;
  choice_.page = page;
  accept();
}

// The ports are held by reference and must outlive this object. The parent function is asked anew
// for each copy dialog; an empty one gives a dialog without a parent.
QtBarchartPictureOutput::QtBarchartPictureOutput(ApplicationContext& context, ClipboardPort& clipboard,
                                                 IFileDialogSystem& dialogs, FileDialogFolders& folders,
                                                 std::function<QWidget*()> parent)
    : context_(context), clipboard_(clipboard), dialogs_(dialogs), folders_(folders), parent_(std::move(parent)) {}

bool QtBarchartPictureOutput::ChooseCopy(CopyPictureChoice& choice, int pageCount) {
  CCopyBarchartDlg dialog(context_, choice, pageCount, parent_ ? parent_() : nullptr);
  return dialog.exec() == QDialog::Accepted;
}

void QtBarchartPictureOutput::PutOnClipboard(const BarchartPagePicture& picture) {
  CopyGraphPicture(clipboard_, PictureSource(picture));
}

// False stands for a cancelled prompt as well as a failed write; a message is shown just for the
// failed write.
bool QtBarchartPictureOutput::SaveToFile(const BarchartPagePicture& picture) {
  CFilePrompt prompt(context_, dialogs_, folders_);
  const FilePromptResult chosen = prompt.PromptSave(DocTypeChartPicture, {}, {}, -1);
  if (chosen.accepted == 0 || chosen.path.empty()) return false;
  std::string error;
  if (SaveGraphPicture(chosen.path, PictureSource(picture), error)) return true;
  ShowDocumentMessage(context_, error);
  return false;
}

BarchartExportPrompt MakeBarchartExportPrompt(ApplicationContext& context, std::function<QWidget*()> parent) {
  // The returned callable holds the context by reference, so the context must live as long as the
  // prompt is in use; the parent function is moved in.
  return [&context, parent = std::move(parent)](BarchartExportChoice& choice) {
    CQLViewExpDlg dialog(QStringLiteral("export"), kOverwritePrompt,
                         QString::fromStdString(GetDocTypeFilter(DocTypeDelimitedText)), parent ? parent() : nullptr);
    dialog.setWindowTitle(QString::fromStdString(LoadResString(kStrExportViewContentsTitle)));
    dialog.setDirectory(QString::fromStdString(GetDocTypeFolder(context, DocTypeGanttView)));
    if (dialog.exec() != QDialog::Accepted || dialog.GetPathName().isEmpty()) return false;
    choice.path = std::filesystem::path(dialog.GetPathName().toStdString());
    // A filter index other than 2, including 0, counts as the first type.
    choice.typeIndex = dialog.GetFilterIndex() == 2 ? 2 : 1;
    return true;
  };
}

}  // namespace quel
