#pragma once
// The companions' small progress window: one message line and a progress
// bar that a long step updates while it runs on the user-interface thread;
// each update lets the window repaint before the step goes on. Showing and
// closing it are the caller's.
#include <QWidget>

class QLabel;
class QProgressBar;

namespace quel {

class frmProgress : public QWidget {
 public:
  explicit frmProgress(QWidget* parent = nullptr);

  void SetPos(int nPos);
  void SetMessage(const QString& str, int nPos);
  // A range of 0 or less changes nothing.
  void SetProgressRange(int nRange, const QString& str);

  QString Message() const;
  int Position() const;
  int Maximum() const;

  // Set by a caller that lets the user stop the step.
  bool m_bCancelled = false;

 protected:
  // The bar's range whatever its value (0 or less: a busy bar).
  void SetRange(int nRange);

 private:
  void ProcessPendingEvents();
  QLabel* txtMessage_;
  QProgressBar* ProgressBar1_;
};

}  // namespace quel
