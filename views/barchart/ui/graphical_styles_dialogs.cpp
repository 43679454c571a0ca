/*
 * Hosts one styles pane in each of two dialogs, the second with a bar above it that is painted
 * from the pane's current style. A caller sets the public mode flags, calls SetStyle, which hands
 * flags and style to the pane, and then runs the dialog. Edits stay in the pane until accept
 * copies them to style_, so after Cancel GetStyle still gives the style passed in.
 */
#include "views/barchart/ui/graphical_styles_dialogs.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPainter>
#include <QVBoxLayout>

#include "platform/drawing/shape_drawing.h"
#include "platform/ui/qt_chart_canvas.h"
#include "views/barchart/ui/styles_pane.h"

namespace quel {

namespace {

constexpr int kPreviewHeight = 28;

// The pane's current style drawn as a bar over the whole button.
class StylePreview final : public QWidget {
 public:
  StylePreview(const CStylesPane& pane, QWidget* parent) : QWidget(parent), pane_(pane) {
    setMinimumHeight(kPreviewHeight);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    QtChartCanvas canvas(painter);
    DrawStyledBar(canvas, nullptr, 0, 0, width(), height(), pane_.GetStyle(), false, false,
                  canvas.DeviceResolution());
  }

 private:
  // Read afresh at each paint, so an edit in the pane needs only an update() of this widget to
  // show.
  const CStylesPane& pane_;
};

QDialogButtonBox* OkCancel(QDialog& dialog) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  // QDialog::accept is virtual, so this connection reaches the dialog's own override, which stores
  // the pane's style before closing.
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  return buttons;
}

}  // namespace

CGraphicalStylesDlg::CGraphicalStylesDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Graphical Styles"));
  auto* layout = new QVBoxLayout(this);
  pane_ = new CStylesPane(false, this);
  layout->addWidget(pane_);
  layout->addWidget(OkCancel(*this));
}

void CGraphicalStylesDlg::SetStyle(const ShapeStyle& style) {
  style_ = style;
  pane_->Model().barMode = barMode;
  pane_->Model().symbolMode = symbolMode;
  pane_->SetStyle(style);
  pane_->UpdateControls();
}

ShapeStyleMerge CGraphicalStylesDlg::GetChangeMask() const { return pane_->GetChangeMask(); }

void CGraphicalStylesDlg::accept() {
  style_ = pane_->GetStyle();
  QDialog::accept();
}

CGraphicalStylesWithPreviewDlg::CGraphicalStylesWithPreviewDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Graphical Styles"));
  auto* layout = new QVBoxLayout(this);
  // Created before the preview, which takes a reference to it, though the layout places it below.
  pane_ = new CStylesPane(false, this);
  auto* group = new QGroupBox(QStringLiteral(" Preview "), this);
  auto* groupLayout = new QVBoxLayout(group);
  preview_ = new StylePreview(*pane_, group);
  groupLayout->addWidget(preview_);
  layout->addWidget(group);
  layout->addWidget(pane_);
  layout->addWidget(OkCancel(*this));
  pane_->SetNotify([this](int) { preview_->update(); });
}

void CGraphicalStylesWithPreviewDlg::SetStyle(const ShapeStyle& style) {
  style_ = style;
  // The flags reach the pane only here; changing one after SetStyle has no effect until the next
  // call.
  StylesPaneModel& model = pane_->Model();
  model.barMode = barMode;
  model.symbolMode = symbolMode;
  model.borderEnabled = borderEnabled;
  model.shadowEnabled = shadowEnabled;
  pane_->SetStyle(style);
  pane_->UpdateControls();
  preview_->update();
}

void CGraphicalStylesWithPreviewDlg::accept() {
  style_ = pane_->GetStyle();
  QDialog::accept();
}

}  // namespace quel
