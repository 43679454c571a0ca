#pragma once
// The quick risk frame: it holds the duration page and, once one is made
// for it, the templated page, shows one of them, takes its caption and
// size, and sends Enter to the shown page's OK action. The pages do the
// work and end the frame with OK or Cancel.
#include <QDialog>

#include <functional>
#include <string>

#include "document/risk/quick/quick_risk_scope.h"

class QKeyEvent;

namespace quel {

class CBrenmoDoc;
class CRiskQuickDlg;
class CRiskQuickDlgSimple;

// A page of the frame.
class CRiskQuickPage : public QWidget {
 public:
  explicit CRiskQuickPage(QWidget* parent) : QWidget(parent) {}
  // What the page's OK button and the frame's Enter key do.
  virtual void OnOK() = 0;
};

class CRiskQuickDlg final : public QDialog {
 public:
  // Makes the templated page for the frame with the template to open
  // (empty: none); without one the frame shows only the duration page.
  using TemplatedPageFactory =
      std::function<CRiskQuickPage*(CRiskQuickDlg& frame, CBrenmoDoc& plan, const QuickRiskViewScope& view,
                                    const std::string& templateName)>;

  // The frame opens on the templated page when `templatedMode` is set and
  // there is one, else on the duration page.
  CRiskQuickDlg(CBrenmoDoc& plan, QuickRiskViewScope view, bool templatedMode, std::string templateName = {},
                TemplatedPageFactory templatedPage = {}, QWidget* parent = nullptr);
  ~CRiskQuickDlg() override;

  bool IsTemplatedMode() const { return templatedMode_; }
  // Shows the other page (the frame's private message in the original
  // program): caption, size and whether the frame can be resized follow it.
  void SwitchMode();
  // Enter: the shown page's OK action.
  void OnOK();

  CRiskQuickDlgSimple* DurationPage() const { return durationPage_; }
  CRiskQuickPage* TemplatedPage() const { return templatedPage_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowPage(CRiskQuickPage* shown, CRiskQuickPage* hidden, unsigned int caption, bool resizable);

  bool templatedMode_;
  CRiskQuickDlgSimple* durationPage_ = nullptr;
  CRiskQuickPage* templatedPage_ = nullptr;
};

}  // namespace quel
