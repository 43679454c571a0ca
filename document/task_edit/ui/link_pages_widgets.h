#pragma once
// The Links and Resources pages of the task details box over their engine
// pages: the grids show and edit the pages' cell models, the Links page's
// buttons run its commands.
#include <QWidget>

class QPushButton;

namespace quel {

class CLinkGrid3;
class CTaskBoxLinks;
class CTaskBoxResources;
class GridWidget;

class LinksPageWidget final : public QWidget {
 public:
  LinksPageWidget(CTaskBoxLinks& page, QWidget* parent);
  ~LinksPageWidget() override;

  // Shows the page's grids again (after the page filled them).
  void Load();
  // "&Columns...": the Links Column Setup dialog, then both grids rebuilt.
  void ChooseColumns();
  GridWidget& Predecessors() const { return *predecessors_; }
  GridWidget& Successors() const { return *successors_; }
  QPushButton& GotoButton() const { return *goto_; }
  QPushButton& DeleteButton() const { return *delete_; }
  QPushButton& ColumnsButton() const { return *columns_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  GridWidget* MakeGrid(CLinkGrid3& grid);
  // Columns at their default widths widen to show their headings whole.
  void FitDefaultWidthsToHeadings(CLinkGrid3& links) const;

  CTaskBoxLinks& page_;
  GridWidget* predecessors_ = nullptr;
  GridWidget* successors_ = nullptr;
  QPushButton* goto_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* columns_ = nullptr;
};

class ResourcesPageWidget final : public QWidget {
 public:
  ResourcesPageWidget(CTaskBoxResources& page, QWidget* parent);
  ~ResourcesPageWidget() override;

  void Load();
  GridWidget& Grid() const { return *grid_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  CTaskBoxResources& page_;
  GridWidget* grid_ = nullptr;
};

}  // namespace quel
