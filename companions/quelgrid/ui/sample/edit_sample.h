#pragma once
// The sample's editing grid: a register of risk factors whose cells open the
// single-line box, the multi-line box, the right-aligned box (a formatted
// cost), the drop-down and list combos and the sample's own rating editor,
// with a "Go to cell" box and Edit and Exit buttons above it and the list of
// the grid's events beside it.
#include <QWidget>

#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace quel {

class GridEventPane;
class QuelGridWidget;

class EditSample final : public QWidget {
 public:
  explicit EditSample(QWidget* parent = nullptr);

  QuelGridWidget& GridView() const { return *view_; }
  QLineEdit* GoToCellBox() const { return goTo_; }
  QPushButton* EditButton() const { return edit_; }
  QPushButton* ExitButton() const { return exit_; }
  QSpinBox* RatingEditor() const { return rating_; }
  QLabel* Status() const { return status_; }
  // The grid's events as the host hears them.
  GridEventPane* Events() const { return events_; }

  // The columns, in public indexes.
  static constexpr std::int16_t kFactorCol = 0;
  static constexpr std::int16_t kNotesCol = 1;
  static constexpr std::int16_t kCostCol = 2;
  static constexpr std::int16_t kHiddenCol = 3;
  static constexpr std::int16_t kOwnerCol = 4;
  static constexpr std::int16_t kCategoryCol = 5;
  static constexpr std::int16_t kRatingCol = 6;

 private:
  void FillGrid();
  // "row, column" counted from 1 as the grid lists them, hidden columns included.
  void GoToCell();
  void PrepareEdit(std::int16_t row, std::int16_t col);

  QuelGridWidget* view_ = nullptr;
  QLineEdit* goTo_ = nullptr;
  QPushButton* edit_ = nullptr;
  QPushButton* exit_ = nullptr;
  QLabel* status_ = nullptr;
  QSpinBox* rating_ = nullptr;
  GridEventPane* events_ = nullptr;
  std::int16_t ratingRow_ = -1;
};

}  // namespace quel
