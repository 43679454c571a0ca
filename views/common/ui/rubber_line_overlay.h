#pragma once
// A line drawn over a view's picture while the mouse drags: a transparent
// child on top of the view that lets the mouse through, so the picture
// under it never needs repainting for the line.
#include <QLine>
#include <QWidget>

#include <optional>

namespace quel {

class RubberLineOverlay final : public QWidget {
 public:
  explicit RubberLineOverlay(QWidget* parent);

  void ShowLine(const QLine& line);
  void HideLine();
  // The line shown; none while hidden.
  const std::optional<QLine>& Line() const { return line_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<QLine> line_;
};

}  // namespace quel
