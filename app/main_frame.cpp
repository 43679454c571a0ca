#include "app/main_frame.h"

#include <QString>

#include "core/resource_strings.h"

namespace {
constexpr unsigned int kProductNameString = 6566;
}

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QString::fromStdString(quel::LoadResString(kProductNameString)));
  resize(1024, 768);
}
