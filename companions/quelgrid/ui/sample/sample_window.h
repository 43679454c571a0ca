#pragma once
// quelgrid_sample's main window: the pages of grids ("Editing", "Looks",
// "Long list", "Virtual") under a Find box, Tools > Grid Properties... for
// the grid in view and Help > About QuelGrid. A heading click on the
// "Looks" and "Long list" grids sorts them by that column, a second click
// the other way round.
#include <QMainWindow>

#include <cstdint>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace quel {

class EditSample;
class QuelGridWidget;
class VirtualSample;

class SampleWindow final : public QMainWindow {
 public:
  explicit SampleWindow(QWidget* parent = nullptr);

  QTabWidget* Pages() const { return pages_; }
  EditSample& Editing() const { return *editing_; }
  QuelGridWidget& Looks() const { return *looks_; }
  QuelGridWidget& LongList() const { return *longList_; }
  VirtualSample& Virtual() const { return *virtual_; }
  QLineEdit* FindBox() const { return find_; }
  QPushButton* FindButton() const { return findButton_; }
  QLabel* FindStatus() const { return findStatus_; }
  QAction* PropertiesAction() const { return properties_; }
  QAction* AboutAction() const { return about_; }
  // The grid of the page in view.
  QuelGridWidget& CurrentGrid() const;

 private:
  void SortOnHeading(QuelGridWidget& view, int row, int col);
  // Searches the current column of the grid in view for the Find box's text
  // ("*" at either end: any rest) and moves to the first hit.
  void Find();

  QTabWidget* pages_ = nullptr;
  EditSample* editing_ = nullptr;
  QuelGridWidget* looks_ = nullptr;
  QuelGridWidget* longList_ = nullptr;
  VirtualSample* virtual_ = nullptr;
  QLineEdit* find_ = nullptr;
  QPushButton* findButton_ = nullptr;
  QLabel* findStatus_ = nullptr;
  QAction* properties_ = nullptr;
  QAction* about_ = nullptr;
};

}  // namespace quel
