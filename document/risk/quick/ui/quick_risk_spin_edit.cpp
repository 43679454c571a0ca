/*
 * Holds the number solely as the text of the line edit, so typed text stays as it is until a step
 * is made. A step parses that text, clamps the result to the step range and writes it back with
 * the box's own decimal symbol. Code that reads Text() has to check the range itself.
 */
#include "document/risk/quick/ui/quick_risk_spin_edit.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>

#include <algorithm>
#include <utility>

namespace quel {

QuickRiskSpinEdit::QuickRiskSpinEdit(int stepMinimum, int stepMaximum, QWidget* parent, QString decimalSymbol)
    : QAbstractSpinBox(parent),
      stepMinimum_(stepMinimum),
      stepMaximum_(stepMaximum),
      decimalSymbol_(std::move(decimalSymbol)) {
  setKeyboardTracking(true);
}

QString QuickRiskSpinEdit::Text() const { return lineEdit()->text(); }

void QuickRiskSpinEdit::SetText(const QString& text) { lineEdit()->setText(text); }

void QuickRiskSpinEdit::stepBy(int steps) {
  QString text = Text().trimmed();
  text.replace(decimalSymbol_, QStringLiteral("."));
  bool read = false;
  double value = text.toDouble(&read);
  if (!read) value = 0.0;
  // With limits of -10000 and 10000, 12.5 stepped up once becomes 13.5, while a typed 20000 drops
  // to 10000.
  value = std::clamp(value + steps, static_cast<double>(stepMinimum_), static_cast<double>(stepMaximum_));
  QString shown = QString::number(value, 'g', 15);
  shown.replace(QStringLiteral("."), decimalSymbol_);
  SetText(shown);
}

QSize QuickRiskSpinEdit::sizeHint() const {
  QSize size = QAbstractSpinBox::sizeHint();
  const int text = fontMetrics().horizontalAdvance(QStringLiteral("-100000.00"));
  size.setWidth(std::max(size.width(), text + 2 * style()->pixelMetric(QStyle::PM_SpinBoxFrameWidth, nullptr, this) +
                                           style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this)));
  return size;
}

QSize QuickRiskSpinEdit::minimumSizeHint() const { return sizeHint(); }

// Both buttons stay enabled at a limit, where the clamp in stepBy holds the value.
QAbstractSpinBox::StepEnabled QuickRiskSpinEdit::stepEnabled() const { return StepUpEnabled | StepDownEnabled; }

}  // namespace quel
