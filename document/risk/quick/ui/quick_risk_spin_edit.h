#pragma once
// A number box whose spin buttons step inside a range of their own while
// typing may go beyond it: the dialog checks what was typed on OK.
#include <QAbstractSpinBox>
#include <QString>

namespace quel {

class QuickRiskSpinEdit final : public QAbstractSpinBox {
 public:
  // `decimalSymbol` is how the box writes and reads a fraction.
  QuickRiskSpinEdit(int stepMinimum, int stepMaximum, QWidget* parent = nullptr,
                    QString decimalSymbol = QStringLiteral("."));

  QString Text() const;
  void SetText(const QString& text);
  // The number the text holds (0 when it holds none) moved by whole steps
  // and held inside the step range.
  void stepBy(int steps) override;
  // Wide enough for the longest number the dialogs take.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  StepEnabled stepEnabled() const override;

 private:
  int stepMinimum_;
  int stepMaximum_;
  QString decimalSymbol_;
};

}  // namespace quel
