#pragma once
// The grid's property pages in one dialog: "General", "Behavior",
// "Columns", then "Font", "Colors" and "Picture", with OK, Cancel and
// Apply. They work on the first grid of their selection, which is in
// design-time mode while they are open (the Default* settings then rewrite
// its existing cells too).
#include <QDialog>

#include <memory>
#include <vector>

class QDialogButtonBox;
class QPushButton;
class QTabWidget;

namespace quel {

class BehaviorPageWidget;
class ColorsPageWidget;
class ColumnsPageWidget;
class FontPageWidget;
class GeneralPageWidget;
class IPrompt;
class PicturePageWidget;
class QuelGridWidget;

class QuelGridPropertyPages final : public QDialog {
 public:
  // `prompt`: where the pages' messages go (none: message boxes over the dialog).
  QuelGridPropertyPages(std::vector<QuelGridWidget*> selection, IPrompt* prompt, QWidget* parent = nullptr);
  ~QuelGridPropertyPages() override;

  QTabWidget* Tabs() const { return tabs_; }
  GeneralPageWidget& General() const { return *general_; }
  BehaviorPageWidget& Behavior() const { return *behavior_; }
  ColumnsPageWidget& Columns() const { return *columns_; }
  FontPageWidget& Font() const { return *font_; }
  ColorsPageWidget& Colors() const { return *colors_; }
  PicturePageWidget& Picture() const { return *picture_; }
  QPushButton* ApplyButton() const;
  QPushButton* OkButton() const;
  QPushButton* CancelButton() const;
  // Writes every page to the grid and clears the changed mark.
  void Apply();

 private:
  void Load();
  void MarkChanged();

  QuelGridWidget* grid_ = nullptr;
  IPrompt* prompt_ = nullptr;
  std::unique_ptr<IPrompt> ownPrompt_;
  QTabWidget* tabs_ = nullptr;
  GeneralPageWidget* general_ = nullptr;
  BehaviorPageWidget* behavior_ = nullptr;
  ColumnsPageWidget* columns_ = nullptr;
  FontPageWidget* font_ = nullptr;
  ColorsPageWidget* colors_ = nullptr;
  PicturePageWidget* picture_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};

// Opens the pages modally for one grid view.
void ShowQuelGridPropertyPages(QuelGridWidget* grid, QWidget* parent);

}  // namespace quel
