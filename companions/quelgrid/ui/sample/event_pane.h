#pragma once
// A list of the grid's events in the order its host hears them, newest last;
// a run of pointer moves shows as one line with its count.
#include <QListWidget>

#include <string>

namespace quel {

class QuelGridWidget;

class GridEventPane final : public QListWidget {
 public:
  explicit GridEventPane(QWidget* parent = nullptr);
  void Watch(QuelGridWidget& view);
  // The events listed, one a line.
  QStringList Lines() const;

 private:
  void Add(const QString& line);
  int moves_ = 0;
};

}  // namespace quel
