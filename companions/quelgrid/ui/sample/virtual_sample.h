#pragma once
// The sample's "Virtual" page: a grid of a million records and twenty
// columns of which it holds one page of 100 rows, filled as records scroll
// in, with a "Go to record" box.
#include <QWidget>

#include <cstdint>

class QLabel;
class QPushButton;
class QSpinBox;

namespace quel {

class QuelGridWidget;

class VirtualSample final : public QWidget {
 public:
  explicit VirtualSample(QWidget* parent = nullptr);

  QuelGridWidget& GridView() const { return *view_; }
  QSpinBox* RecordBox() const { return record_; }
  QPushButton* GoButton() const { return go_; }
  // How many rows the host was asked to fill so far.
  std::int64_t RowsFilled() const { return rowsFilled_; }

  static constexpr std::int32_t kRecords = 1000000;
  static constexpr std::int16_t kColumns = 20;
  static constexpr std::int16_t kPageRows = 100;
  // What record `record` shows in column `col` (0: its number from 1).
  static std::string RecordText(std::int32_t record, std::int16_t col);

 private:
  void Fill(std::int32_t offset, std::int16_t startRow, std::int16_t endRow);

  QuelGridWidget* view_ = nullptr;
  QSpinBox* record_ = nullptr;
  QPushButton* go_ = nullptr;
  QLabel* where_ = nullptr;
  std::int64_t rowsFilled_ = 0;
};

}  // namespace quel
