#pragma once
// The grid control on screen: a QWidget that owns the grid engine, paints it
// through the Qt canvas, shows the layout's two scroll bars, their corner and
// the split box, and turns the bars' line, page and thumb actions and the
// wheel into the engine's calls. Repaint requests become update() calls. The
// in-place editors are a frame with a line box, two multi-line boxes and a
// combo box, made once and shown as the engine's editor state says; what the
// user types goes back to the engine at every change.
#include <QPointer>
#include <QWidget>

#include <QImage>
#include <QRect>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "companions/quelgrid/quel_grid.h"
#include "platform/drawing/dib.h"
#include "platform/ui/qt_image_cache.h"
#include "platform/ui/qt_prompt.h"
#include "platform/ui/qt_text_measurer.h"
#include "platform/ui/raster/qt_text_pixels.h"

class QComboBox;
class QFont;
class QFrame;
class QLineEdit;
class QPainter;
class QPlainTextEdit;
class QScrollBar;
class QTimer;

namespace quel {

class QtChartCanvas;

class QuelGridWidget final : public QWidget {
  Q_OBJECT

 public:
  explicit QuelGridWidget(QWidget* parent = nullptr);
  ~QuelGridWidget() override;

  QuelGrid& Grid() { return grid_; }
  const QuelGrid& Grid() const { return grid_; }
  QScrollBar* HorizontalBar() const { return hBar_; }
  QScrollBar* VerticalBar() const { return vBar_; }
  QWidget* SplitBox() const { return splitBox_; }
  // The bar on the frozen columns' right edge while columns are split.
  QWidget* SplitBar() const { return splitBar_; }

  // Handle numbers the host may pass on: the view's and its drawing surface's.
  std::intptr_t hWnd() const { return reinterpret_cast<std::intptr_t>(this); }
  std::intptr_t hDC() const { return reinterpret_cast<std::intptr_t>(static_cast<const QPaintDevice*>(this)); }

  // The host's drawing of custom-drawn cells (public indexes, a canvas whose
  // origin is the cell's corner and which is clipped to it).
  using CellDrawer = std::function<void(std::int16_t row, std::int16_t col, ChartCanvas& canvas, bool& cancel)>;
  void SetCellDrawer(CellDrawer drawer) { drawer_ = std::move(drawer); }

  // A picture object for the grid's picture setters (SetPicture,
  // SetCellPicture, SetColPicture) that this view draws as `bitmap`.
  std::shared_ptr<void> MakePicture(CDIB bitmap);

  // A picture of a range of cells (public indexes, corners in any order) at
  // its natural size, or stretched to width x height when both are positive.
  CDIB PictureCells(std::int16_t row1, std::int16_t col1, std::int16_t row2, std::int16_t col2, int width = 0,
                    int height = 0);

  // While the property pages are open the grid is in design-time mode.
  void SetDesignTime(bool designTime) { designTime_ = designTime; }
  bool DesignTime() const { return designTime_; }
  // The grid's messages go to `prompt` (none: message boxes over this view).
  void SetPrompt(IPrompt* prompt) { prompt_ = prompt; }
  // A Qt font as the grid takes it (the container's font of a new grid).
  static GridFont GridFontOf(const QFont& font);

  // The grid as the widget shows it, at its current size.
  QImage Render();

  // Picture surfaces the grid's picture members take by handle (what a
  // script passes as a device context): made white or from a bitmap, read
  // back as a bitmap (none for an unknown handle), dropped.
  std::int32_t AddPictureSurface(int width, int height);
  std::int32_t AddPictureSurface(const CDIB& bitmap);
  CDIB PictureSurface(std::int32_t handle) const;
  void RemovePictureSurface(std::int32_t handle);

  // The in-place editors (the same widgets for every edit).
  QWidget* EditFrame() const;
  QLineEdit* LineEditor() const { return line_; }
  QPlainTextEdit* MultiLineEditor(bool rightAligned) const { return rightAligned ? multiRight_ : multi_; }
  QComboBox* ComboEditor() const { return combo_; }
  // A host's own editor for custom cells: made a child of the grid and
  // hidden; the number is the handle the grid knows it by (CustomhWnd).
  std::int32_t RegisterCustomEditor(QWidget* editor);
  // Registers the editor if need be and makes it the grid's CustomhWnd.
  void SetCustomEditor(QWidget* editor);
  QWidget* CustomEditor(std::int32_t handle) const;
  // BeforeCustom's rectangle (grid client pixels), which the handler may change.
  using CustomPlacer = std::function<void(std::int16_t row, std::int16_t col, std::int16_t& x, std::int16_t& y,
                                          std::int16_t& width, std::int16_t& height)>;
  void SetBeforeCustom(CustomPlacer placer) { beforeCustom_ = std::move(placer); }

 signals:
  void Scroll();
  void ScrollTrackCol(int col);
  void ScrollTrackRow(int row);
  // The edit events, public indexes; the handlers run before the grid goes on.
  void BeforeEdit(int row, int col);
  void AfterEdit(int row, int col);
  void TextChange(int row, int col);
  // The mouse and keyboard events, in the order the grid raises them
  // (public indexes, client pixels; buttons 1 left, 2 right, 4 middle;
  // shift 1 Shift, 2 Ctrl, 4 Alt). What a pointer argument holds the
  // handler may change: a cancel, a key code (0 stops the key), a size.
  void MouseDown(int button, int shift, int x, int y);
  void MouseMove(int button, int shift, int x, int y);
  void MouseUp(int button, int shift, int x, int y);
  void Click();
  void DblClick();
  void CellOver(int row, int col);
  void CellOut(int row, int col);
  void CellDown(int row, int col);
  void CellUp(int row, int col);
  void CellClick(int row, int col);
  void CellDblClick(int row, int col);
  void CellChange(int row, int col, bool* cancel);
  void ValidateRow();
  void KeyDown(std::int16_t* keyCode, int shift);
  void KeyPress(std::int16_t* keyAscii);
  void KeyUp(std::int16_t* keyCode, int shift);
  void ResizeCol(int col, std::int16_t* width);
  void ResizeRow(int row, std::int16_t* height);
  void SplitCols(int cols);
  // Dragging texts (effects 1 copy, 2 move): a drag the grid starts, a drop
  // the host handles (manual drop mode, or on an editor), the drag's end.
  void OLEStartDrag(QString* text, int* allowedEffects);
  void OLEDragDrop(QString* text, int* effect, int button, int shift, int x, int y);
  void OLECompleteDrag(int* effect);
  // Searching and the virtual page: a hit whose place the handler may move
  // on, and the page rows startRow..endRow to fill from record `offset` on.
  void SearchResult(int idSearch, std::int16_t* pos);
  void PopulateGrid(int offset, int startRow, int endRow);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The grid's port to this view.
  class ViewHost;
  friend class ViewHost;
  void PlaceBars();
  // The frame BorderStyle asks for: 2 pixels sunken (1), 1 pixel thin (2), none.
  int FrameWidth() const;
  void PaintFrame(QPainter& painter) const;

  void BarAction(QScrollBar* bar, int action);
  void MakeEditors();
  // Shows the engine's editor state; the user's own changes come back meanwhile only when they differ.
  void ShowEditors();
  void FocusEditor(GridEditorKind kind);
  QWidget* EditorWidget(GridEditorKind kind) const;
  void ReportText(GridEditorKind kind);
  void ReportSelection(GridEditorKind kind);
  // The input side (quel_grid_widget_input.cpp).
  void MakeInput();
  void ShowSizer(GridSizer sizer);
  QPoint ClientPoint(const QPoint& widgetPoint) const;
  void FeedMove(const QMouseEvent& event, const QPoint& client);
  bool EditorEvent(GridEditorKind kind, QEvent* event);
  bool SplitBarEvent(QEvent* event);
  bool EditorDrop(QWidget* editor, QEvent* event);
  std::int32_t RunDrag(const std::string& text, std::int32_t allowedEffects);
  std::optional<GridEditorKind> EditorKindOf(QObject* watched) const;

  QtTextMeasurer fonts_;
  QtImageCache images_;
  QtTextPixels textPixels_;
  // What the grid painted last, put on screen whole.
  QImage back_;
  void PrepareCanvas(QtChartCanvas& canvas);
  QScrollBar* hBar_ = nullptr;
  QScrollBar* vBar_ = nullptr;
  QWidget* corner_ = nullptr;
  QWidget* splitBox_ = nullptr;
  QWidget* splitBar_ = nullptr;
  CellDrawer drawer_;
  QFrame* frame_ = nullptr;
  QLineEdit* line_ = nullptr;
  QPlainTextEdit* multi_ = nullptr;
  QPlainTextEdit* multiRight_ = nullptr;
  QComboBox* combo_ = nullptr;
  bool showingEditors_ = false;
  std::vector<QPointer<QWidget>> customEditors_;
  CustomPlacer beforeCustom_;
  // The bitmaps of the pictures made here, by the picture object's address.
  std::vector<std::weak_ptr<const CDIB>> pictures_;
  // Picture surfaces by handle, and the surfaces put over the cells until the next painting.
  struct PendingPicture {
    QImage image;
    QRect to;
    GridRasterOp op;
  };
  QImage* SurfaceImage(std::int32_t handle);
  void PaintPendingPictures(QPainter& painter);
  std::map<std::int32_t, QImage> surfaces_;
  std::int32_t nextSurface_ = 1;
  std::vector<PendingPicture> pendingPictures_;
  bool rendering_ = false;
  QTimer* timer_ = nullptr;
  QWidget* splitGhost_ = nullptr;
  bool pressedHere_ = false;
  bool afterDoubleClick_ = false;
  QPoint lastMove_{-1, -1};
  QtPrompt ownPrompt_;
  IPrompt* prompt_ = nullptr;
  bool designTime_ = false;
  std::unique_ptr<ViewHost> host_;
  QuelGrid grid_;
};

}  // namespace quel
