#pragma once
// The pages after "Columns": the grid's two fonts, its colours and its
// background picture, each picked with Qt's own dialogs and kept on the
// page until Apply writes them to the grid.
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "companions/quelgrid/model/grid_records.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace quel {

class QuelGrid;
class QuelGridWidget;

class FontPageWidget final : public QWidget {
  Q_OBJECT

 public:
  explicit FontPageWidget(QWidget* parent = nullptr);
  void Load(const QuelGrid& grid);
  void Apply(QuelGrid& grid) const;
  // What the pickers chose (also for tests, which do not open the dialogs).
  void Choose(bool fixed, const GridFont& font);

 signals:
  void Edited();

 private:
  void Show();
  GridFont fonts_[2];
  QLabel* shown_[2] = {};
};

class ColorsPageWidget final : public QWidget {
  Q_OBJECT

 public:
  explicit ColorsPageWidget(QWidget* parent = nullptr);
  void Load(const QuelGrid& grid);
  void Apply(QuelGrid& grid) const;
  QListWidget* Properties() const { return list_; }
  // Colour `index` of the list as an RGB value (0x00BBGGRR).
  void Choose(int index, std::int32_t colour);

 signals:
  void Edited();

 private:
  void Show();
  QListWidget* list_ = nullptr;
  std::vector<std::int32_t> colours_;
};

class PicturePageWidget final : public QWidget {
  Q_OBJECT

 public:
  explicit PicturePageWidget(QuelGridWidget& view, QWidget* parent = nullptr);
  void Load(const QuelGrid& grid);
  void Apply(QuelGrid& grid) const;
  // A picture file read for the grid; false (nothing changed) when it is no picture.
  bool ChooseFile(const QString& file);
  void Clear();

 signals:
  void Edited();

 private:
  QuelGridWidget& view_;
  std::shared_ptr<void> picture_;
  QLabel* preview_ = nullptr;
};

}  // namespace quel
