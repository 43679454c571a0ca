#include "companions/arm_risk_loader/ui/frm_load_progress.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

#include "companions/arm_risk_loader/loader_messages.h"

namespace quel::armloader {
namespace {

// Twips as pixels at the usual 15 twips a pixel.
constexpr int Px(int twips) { return twips / 15; }

}  // namespace

frmLoadProgress::frmLoadProgress(RegisterProgress& progress, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      progress_(progress),
      lblProgress_(new QLabel(this)),
      pbProgress_(new QProgressBar(this)) {
  setWindowTitle(QString::fromUtf8(kProgressCaption.data(), static_cast<int>(kProgressCaption.size())));
  setFixedSize(Px(7635), Px(1680));
  lblProgress_->setGeometry(Px(120), Px(360), Px(7335), Px(255));
  pbProgress_->setGeometry(Px(120), Px(960), Px(7335), Px(495));
  pbProgress_->setRange(0, 100);
  pbProgress_->setTextVisible(false);
  progress_.onChanged = [this] { Refresh(); };
  Refresh();
}

frmLoadProgress::~frmLoadProgress() { progress_.onChanged = nullptr; }

void frmLoadProgress::Refresh() {
  const RegisterProgressState& state = progress_.State();
  lblProgress_->setText(QString::fromStdString(state.stepLabel));
  pbProgress_->setValue(static_cast<int>(state.stepValue));
  QApplication::processEvents();
}

void LoadProgressView::Run(RegisterProgress& progress, const std::function<void()>& body) {
  frmLoadProgress window(progress);
  window_ = &window;
  window.show();
  QApplication::processEvents();
  body();
  window.close();
  window_ = nullptr;
}

}  // namespace quel::armloader
