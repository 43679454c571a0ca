/*
 * Three dialogs set the look of the reports: colours, fonts and logo. Each loads its stored values
 * in the constructor, keeps a working copy in a member and redraws its widgets from that copy
 * after a change. Picking and resetting touch the working copy, and the settings are stored when
 * OK runs the dialog's Accept, so Cancel leaves the stored colours, fonts or logo path alone. The
 * row number ties a button to its widget and its value, so the tables and arrays indexed by it
 * must keep the same order.
 */
#include "companions/report_organizer/ui/frm_appearance.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

#include "companions/common/tool_box.h"
#include "platform/ui/qt_file_dialog_system.h"

namespace quel {

namespace {

// Red is in the lowest byte, then green, then blue, the reverse of the usual RGB hex order:
// 0x00FF8000 gives red 0, green 128 and blue 255.
QColor ToQColor(std::uint32_t colour) {
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

// The exact reverse of ToQColor for the three colour bytes; alpha is dropped and the top byte
// stays zero.
std::uint32_t FromQColor(const QColor& colour) {
  return static_cast<std::uint32_t>(colour.red()) | (static_cast<std::uint32_t>(colour.green()) << 8) |
         (static_cast<std::uint32_t>(colour.blue()) << 16);
}

// OK and Cancel at the bottom of an appearance dialog.
QHBoxLayout* OkCancel(QDialog* dialog, const std::function<void()>& accept) {
  // The layout has no parent yet; the caller's addLayout takes ownership, while the buttons belong
  // to the dialog from the start.
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
  ok->setObjectName(QStringLiteral("cmdOK"));
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  // The callback stands in for QDialog::accept, so it has to close the dialog itself after
  // storing. With the dialog as context, the connection ends when the dialog is destroyed.
  QObject::connect(ok, &QPushButton::clicked, dialog, accept);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  return buttons;
}

constexpr Qt::WindowFlags kFixedDialog = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                         Qt::MSWindowsFixedSizeDialogHint;

}  // namespace

// The parameter has been moved from when the colours are loaded, so the call reads the member;
// programKey_ must therefore be declared before colours_, as members are initialised in order of
// declaration.
frmColours::frmColours(std::string programKey, QWidget* parent)
    : QDialog(parent, kFixedDialog), programKey_(std::move(programKey)), colours_(LoadReportColours(programKey_)) {
  setObjectName(QStringLiteral("frmColours"));
  setWindowTitle(QStringLiteral("Colors used on reports"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  const char* names[][3] = {{"colBackground", "cmdBgColor", "The background color."},
                            {"colHeaders", "cmdTHColor", "The table header color."},
                            {"colTableBody", "cmdTBColor", "The table body color."},
                            {"colTableBorder", "cmdBTColor", "The border color used for tables, rows or cells."}};
  // The rows are background, headers, table body and table border. ShowSwatches and PickColour
  // list their values in this order, so a new or moved row must be changed in all three places.
  for (int row = 0; row < 4; ++row) {
    auto* swatch = new QLabel(this);
    swatch->setObjectName(QString::fromUtf8(names[row][0]));
    swatch->setFixedSize(40, 20);
    swatch->setFrameShape(QFrame::Box);
    // Without this the label would not paint the Window colour that ShowSwatches sets in its
    // palette.
    swatch->setAutoFillBackground(true);
    swatches_[static_cast<std::size_t>(row)] = swatch;
    auto* button = new QPushButton(QStringLiteral("..."), this);
    button->setObjectName(QString::fromUtf8(names[row][1]));
    button->setFixedWidth(30);
    // The row is captured by value, since the loop variable is gone when the button is clicked.
    connect(button, &QPushButton::clicked, this, [this, row] { PickColour(row); });
    grid->addWidget(swatch, row, 0);
    grid->addWidget(button, row, 1);
    grid->addWidget(new QLabel(QString::fromUtf8(names[row][2]), this), row, 2);
  }
  layout->addLayout(grid);
  auto* reset = new QPushButton(QStringLiteral("Reset all colors to their defaults"), this);
  reset->setObjectName(QStringLiteral("cmdReset"));
  connect(reset, &QPushButton::clicked, this, [this] { ResetColours(); });
  layout->addWidget(reset);
  layout->addLayout(OkCancel(this, [this] { Accept(); }));
  ShowSwatches();
}

void frmColours::ShowSwatches() {
  const std::uint32_t values[] = {colours_.background, colours_.headers, colours_.tableBody, colours_.tableBorder};
  // Counts by swatches_, so that array must not grow beyond the four values above.
  for (std::size_t i = 0; i < swatches_.size(); ++i) {
    QPalette palette = swatches_[i]->palette();
    palette.setColor(QPalette::Window, ToQColor(values[i]));
    swatches_[i]->setPalette(palette);
    swatches_[i]->setToolTip(QString::fromStdString(ColourText(values[i])));
  }
}

void frmColours::PickColour(int swatch) {
  // Pointers into colours_, so that a pick is written straight to the chosen member.
  std::uint32_t* values[] = {&colours_.background, &colours_.headers, &colours_.tableBody, &colours_.tableBorder};
  // The picker's custom colours are this dialog's, kept for all four swatches.
  for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, ToQColor(colours_.custom[static_cast<std::size_t>(i)]));
  const QColor chosen = QColorDialog::getColor(ToQColor(*values[swatch]), this, QString());
  // Read back before the choice is checked, so custom colours defined in the picker are kept in
  // the working copy even if the picker is cancelled.
  for (int i = 0; i < 16; ++i) colours_.custom[static_cast<std::size_t>(i)] = FromQColor(QColorDialog::customColor(i));
  // An invalid colour means the picker was cancelled, and the swatch keeps its value.
  if (chosen.isValid()) *values[swatch] = FromQColor(chosen);
  ShowSwatches();
}

void frmColours::ResetColours() {
  colours_.ResetSwatches();
  ShowSwatches();
}

void frmColours::Accept() {
  // Stores first, as accept() ends the dialog.
  StoreReportColours(programKey_, colours_);
  accept();
}

frmFonts::frmFonts(std::string programKey, QWidget* parent)
    : QDialog(parent, kFixedDialog), programKey_(std::move(programKey)), fonts_(LoadReportFonts(programKey_)) {
  setObjectName(QStringLiteral("frmFonts"));
  setWindowTitle(QStringLiteral("Fonts used inside the reports"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  const char* names[][3] = {{"txtTitle", "cmdRTFont", "The title font."},
                            {"txtHeaders", "cmdTHFont", "The table headers font."},
                            {"txtBody", "cmdTBFont", "The table body font."}};
  // Row 0 is the title, 1 the headers and 2 the body, as FontOf and the sample texts in PickFont
  // count them.
  for (int row = 0; row < 3; ++row) {
    auto* sample = new QLineEdit(this);
    sample->setObjectName(QString::fromUtf8(names[row][0]));
    sample->setReadOnly(true);
    sample->setMinimumWidth(200);
    samples_[static_cast<std::size_t>(row)] = sample;
    auto* button = new QPushButton(QStringLiteral("..."), this);
    button->setObjectName(QString::fromUtf8(names[row][1]));
    button->setFixedWidth(30);
    connect(button, &QPushButton::clicked, this, [this, row] { PickFont(row); });
    grid->addWidget(sample, row, 0);
    grid->addWidget(button, row, 1);
    grid->addWidget(new QLabel(QString::fromUtf8(names[row][2]), this), row, 2);
  }
  layout->addLayout(grid);
  auto* reset = new QPushButton(QStringLiteral("Reset all fonts to their defaults"), this);
  reset->setObjectName(QStringLiteral("cmdReset"));
  connect(reset, &QPushButton::clicked, this, [this] { ResetFonts(); });
  layout->addWidget(reset);
  layout->addLayout(OkCancel(this, [this] { Accept(); }));
  ShowSamples();
}

// Returns a reference into fonts_, through which PickFont changes the working copy. A row other
// than 0 or 1 gives the body font.
ReportFont& frmFonts::FontOf(int row) { return row == 0 ? fonts_.title : row == 1 ? fonts_.headers : fonts_.body; }

void frmFonts::ShowSamples() {
  for (int row = 0; row < 3; ++row) {
    const ReportFont& font = FontOf(row);
    QFont shown(QString::fromStdString(font.name));
    // Qt accepts only point sizes above zero, so a stored size of 0 or less is shown at 1 point.
    shown.setPointSizeF(font.size > 0 ? font.size : 1);
    shown.setBold(font.bold);
    shown.setItalic(font.italic);
    samples_[static_cast<std::size_t>(row)]->setFont(shown);
    samples_[static_cast<std::size_t>(row)]->setText(QString::fromStdString(font.sample));
  }
}

void frmFonts::PickFont(int row) {
  ReportFont& font = FontOf(row);
  const QFont start = samples_[static_cast<std::size_t>(row)]->font();
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, start, this);
  // On Cancel the font the sample already shows is taken, so both outcomes run through the same
  // assignments.
  const QFont& taken = ok ? chosen : start;
  font.name = taken.family().toStdString();
  // Sizes are kept as whole points: 8.25 becomes 8, and under the default rounding mode a half
  // goes to the even number, so 10.5 becomes 10 and 11.5 becomes 12.
  font.size = std::nearbyint(taken.pointSizeF());
  font.bold = taken.bold();
  font.italic = taken.italic();
  const char* samples[] = {"report title", "table headers", "table body"};
  font.sample = samples[row];
  ShowSamples();
}

void frmFonts::ResetFonts() {
  // The defaults are those a newly made ReportFonts carries; all three fonts and their sample
  // texts are replaced at once.
  fonts_ = ReportFonts{};
  ShowSamples();
}

void frmFonts::Accept() {
  StoreReportFonts(programKey_, fonts_);
  accept();
}

frmLogo::frmLogo(std::string programKey, const std::filesystem::path& programFolder, QWidget* parent)
    : QDialog(parent, kFixedDialog), programKey_(std::move(programKey)), choice_(programFolder) {
  setObjectName(QStringLiteral("frmLogo"));
  setWindowTitle(QStringLiteral("Logo used in reports"));
  auto* layout = new QVBoxLayout(this);
  picture_ = new QLabel(this);
  picture_->setObjectName(QStringLiteral("picLogo"));
  // Slightly larger than the ideal logo of 200 by 60. The picture is not scaled, so a bigger one
  // is cut off at the right and bottom.
  picture_->setFixedSize(205, 65);
  picture_->setFrameShape(QFrame::Box);
  picture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  layout->addWidget(picture_);
  layout->addWidget(new QLabel(QStringLiteral("NB : Ideal logo size is 200 pixels by 60 pixels.  This is the size of the "
                                              "preview pane."),
                               this));
  layout->addWidget(new QLabel(QStringLiteral("Logo path"), this));
  auto* row = new QHBoxLayout;
  path_ = new QLineEdit(this);
  path_->setObjectName(QStringLiteral("txtLogoDir"));
  // Sends the box's key and focus events through eventFilter, which shows the typed logo.
  path_->installEventFilter(this);
  auto* open = new QPushButton(this);
  open->setObjectName(QStringLiteral("cmdOpenLogo"));
  open->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  connect(open, &QPushButton::clicked, this, [this] { OpenLogo(); });
  row->addWidget(path_);
  row->addWidget(open);
  layout->addLayout(row);
  auto* reset = new QPushButton(QStringLiteral("Reset logo"), this);
  reset->setObjectName(QStringLiteral("cmdReset"));
  connect(reset, &QPushButton::clicked, this, [this] { ResetLogo(); });
  layout->addWidget(reset);
  layout->addLayout(OkCancel(this, [this] { Accept(); }));
  // Loaded after the widgets exist, because ShowCurrent writes to both path_ and picture_.
  choice_.Load(programKey_);
  ShowCurrent();
}

void frmLogo::ShowCurrent() {
  // The box is rewritten from choice_ as well, so after ShowTyped it holds the path choice_
  // settled on. An empty path clears the picture.
  path_->setText(QString::fromStdString(choice_.CurrentPath()));
  picture_->setPixmap(choice_.CurrentPath().empty() ? QPixmap()
                                                    : QPixmap(QString::fromStdString(choice_.CurrentPath())));
}

void frmLogo::ShowTyped() {
  choice_.Show(path_->text().toStdString());
  ShowCurrent();
}

void frmLogo::OpenLogo() {
  QtFileDialogSystem dialogs(this);
  const std::string chosen = FileDialog(dialogs, "Logo", choice_.RememberedFolder(), "*.jpg", "*.jpg", "", false);
  // An empty answer and a bare ".jpg" both count as no file chosen, and the current logo stays.
  if (chosen.empty() || chosen == ".jpg") return;
  // The next OpenLogo starts in this folder.
  choice_.SetRememberedFolder(FolderOf(chosen));
  choice_.Show(chosen);
  ShowCurrent();
}

void frmLogo::ResetLogo() {
  choice_.Reset();
  ShowCurrent();
}

void frmLogo::Accept() {
  // Takes the path from the box, not from choice_.
  StoreLogoPath(programKey_, path_->text().toStdString());
  accept();
}

bool frmLogo::eventFilter(QObject* watched, QEvent* event) {
  if (watched == path_) {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        ShowTyped();
        // Swallows the key, which would otherwise go on to the dialog and press its default
        // button; Enter here only previews the path.
        return true;
      }
    } else if (event->type() == QEvent::FocusOut) {
      // Leaving the box shows the typed logo too. The event is passed on, as the line edit needs
      // it for its own focus handling.
      ShowTyped();
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace quel
