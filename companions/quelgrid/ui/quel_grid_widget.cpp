/*
 * Puts a grid model on screen as a Qt widget. Qt events and scroll bar actions go into grid_,
 * which decides what happens and calls back through ViewHost; the host turns those calls into
 * repaints, bar placement, editor handling and Qt signals. The grid works in client coordinates
 * that start inside the border, so code that places children or paints adds FrameWidth. The widget
 * also keeps off-screen picture surfaces by handle, and pictures copied onto the grid wait in a
 * queue for the next paint.
 */
#include "companions/quelgrid/ui/quel_grid_widget.h"

#include <QFrame>
#include <QImage>
#include <QPalette>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

#include "companions/common/application_settings.h"
#include "companions/quelgrid/model/grid_host.h"
#include "companions/quelgrid/persist/grid_saved_defaults.h"
#include "companions/quelgrid/ui/quel_grid_about.h"
#include "platform/ui/dib_image.h"
#include "platform/ui/qt_chart_canvas.h"

namespace quel {

namespace {

// A wheel notch moves this many lines, as list views do.
constexpr int kWheelLines = 3;

// Maps the grid's raster operations to Qt's. Copy leaves the switch and, like a value not listed,
// ends as a plain overwrite.
QPainter::CompositionMode CompositionOf(GridRasterOp op) {
  switch (op) {
    case GridRasterOp::And: return QPainter::RasterOp_SourceAndDestination;
    case GridRasterOp::Or: return QPainter::RasterOp_SourceOrDestination;
    case GridRasterOp::Xor: return QPainter::RasterOp_SourceXorDestination;
    case GridRasterOp::Copy: break;
  }
  return QPainter::CompositionMode_Source;
}

}  // namespace

// The grid's way back to its widget. Most calls become a signal or a call on the view; arguments
// the grid passes by reference go out as pointers, so a handler must run during the emit, as with
// a direct connection, for its answer to reach the grid.
class QuelGridWidget::ViewHost final : public GridHost {
 public:
  explicit ViewHost(QuelGridWidget& view) : view_(view) {}
  // The cell is not used: the whole view is scheduled for repainting, and Qt merges several such
  // requests into one paint.
  void RepaintCell(std::int16_t, std::int16_t) override { view_.update(); }
  void RepaintGrid() override { view_.update(); }
  void LayOut() override { view_.PlaceBars(); }
  void PropertyChanged(std::string_view) override {}
  // The area inside the border on both sides: a view 200 wide with a 2 pixel frame reports 196.
  void ClientSize(std::int32_t& width, std::int32_t& height) const override {
    const int frame = view_.FrameWidth();
    width = view_.width() - 2 * frame;
    height = view_.height() - 2 * frame;
  }
  bool IsDesignTime() const override { return view_.designTime_; }
  void Scrolled() override { emit view_.Scroll(); }
  void ScrollTrackCol(std::int16_t col) override { emit view_.ScrollTrackCol(col); }
  void ScrollTrackRow(std::int16_t row) override { emit view_.ScrollTrackRow(row); }
  void DrawCell(std::int16_t row, std::int16_t col, ChartCanvas& canvas, bool& cancel) override {
    // Without a drawer the cancel flag keeps the value the grid passed in.
    if (view_.drawer_) view_.drawer_(row, col, canvas, cancel);
  }
  // Finds the bitmap behind an opaque picture pointer by comparing addresses with the pictures
  // MakePicture registered. Null or an unknown pointer matches nothing and gives null. The result
  // is a plain pointer, valid only while somebody still holds the picture's shared pointer.
  const CDIB* PictureBitmap(const void* picture) const override {
    for (const std::weak_ptr<const CDIB>& known : view_.pictures_) {
      const std::shared_ptr<const CDIB> bitmap = known.lock();
      if (bitmap && bitmap.get() == picture) return bitmap.get();
    }
    return nullptr;
  }
  void EditorsChanged() override { view_.ShowEditors(); }
  void FocusEditor(GridEditorKind kind) override { view_.FocusEditor(kind); }
  void FocusGrid() override { view_.setFocus(Qt::OtherFocusReason); }
  void HideCustomWindow(std::int32_t handle) override {
    if (QWidget* editor = view_.CustomEditor(handle)) editor->hide();
  }
  void ShowCustomWindow(std::int32_t handle, std::int16_t x, std::int16_t y, std::int16_t width,
                        std::int16_t height) override {
    QWidget* editor = view_.CustomEditor(handle);
    if (editor == nullptr) return;
    // The grid gives client coordinates while child widgets are placed in widget coordinates, so
    // the frame is added.
    const int f = view_.FrameWidth();
    editor->setGeometry(f + x, f + y, width, height);
    editor->show();
    // Raised above sibling widgets and shown before it gets the focus, since a hidden widget
    // cannot take the focus at once.
    editor->raise();
    editor->setFocus(Qt::OtherFocusReason);
  }
  void BeforeEdit(std::int16_t row, std::int16_t col) override { emit view_.BeforeEdit(row, col); }
  void BeforeCustom(std::int16_t row, std::int16_t col, std::int16_t& x, std::int16_t& y, std::int16_t& width,
                    std::int16_t& height) override {
    if (view_.beforeCustom_) view_.beforeCustom_(row, col, x, y, width, height);
  }
  void AfterEdit(std::int16_t row, std::int16_t col) override { emit view_.AfterEdit(row, col); }
  void TextChange(std::int16_t row, std::int16_t col) override { emit view_.TextChange(row, col); }
  void MouseDown(std::int16_t button, std::int16_t shift, std::int32_t x, std::int32_t y) override {
    emit view_.MouseDown(button, shift, x, y);
  }
  void MouseMove(std::int16_t button, std::int16_t shift, std::int32_t x, std::int32_t y) override {
    emit view_.MouseMove(button, shift, x, y);
  }
  void MouseUp(std::int16_t button, std::int16_t shift, std::int32_t x, std::int32_t y) override {
    emit view_.MouseUp(button, shift, x, y);
  }
  void Click() override { emit view_.Click(); }
  void DblClick() override { emit view_.DblClick(); }
  void CellOver(std::int16_t row, std::int16_t col) override { emit view_.CellOver(row, col); }
  void CellOut(std::int16_t row, std::int16_t col) override { emit view_.CellOut(row, col); }
  void CellDown(std::int16_t row, std::int16_t col) override { emit view_.CellDown(row, col); }
  void CellUp(std::int16_t row, std::int16_t col) override { emit view_.CellUp(row, col); }
  void CellClick(std::int16_t row, std::int16_t col) override { emit view_.CellClick(row, col); }
  void CellDblClick(std::int16_t row, std::int16_t col) override { emit view_.CellDblClick(row, col); }
  void CellChange(std::int16_t row, std::int16_t col, bool& cancel) override { emit view_.CellChange(row, col, &cancel); }
  void ValidateRow() override { emit view_.ValidateRow(); }
  // The key code goes out as a pointer and can be changed by a handler; shift goes by value, so a
  // change to it does not come back.
  void KeyDown(std::int16_t& keyCode, std::int16_t& shift) override { emit view_.KeyDown(&keyCode, shift); }
  void KeyPress(std::int16_t& keyAscii) override { emit view_.KeyPress(&keyAscii); }
  void KeyUp(std::int16_t& keyCode, std::int16_t& shift) override { emit view_.KeyUp(&keyCode, shift); }
  void ResizeCol(std::int16_t col, std::int16_t& width) override { emit view_.ResizeCol(col, &width); }
  void ResizeRow(std::int16_t row, std::int16_t& height) override { emit view_.ResizeRow(row, &height); }
  void SplitColsChanged(std::int16_t cols) override { emit view_.SplitCols(cols); }
  void ShowSizer(GridSizer sizer) override { view_.ShowSizer(sizer); }
  void OLEStartDrag(std::string& text, std::int32_t& allowedEffects) override {
    // The signal carries Qt types, so text and effects are copied into locals, offered to the
    // handlers and copied back after the emit. OLEDragDrop and OLECompleteDrag work the same way.
    QString shown = QString::fromStdString(text);
    int allowed = allowedEffects;
    emit view_.OLEStartDrag(&shown, &allowed);
    text = shown.toStdString();
    allowedEffects = allowed;
  }
  std::int32_t RunDrag(const std::string& text, std::int32_t allowedEffects) override {
    return view_.RunDrag(text, allowedEffects);
  }
  void OLEDragDrop(std::string& text, std::int32_t& effect, std::int16_t button, std::int16_t shift, std::int32_t x,
                   std::int32_t y) override {
    QString shown = QString::fromStdString(text);
    int chosen = effect;
    emit view_.OLEDragDrop(&shown, &chosen, button, shift, x, y);
    text = shown.toStdString();
    effect = chosen;
  }
  void OLECompleteDrag(std::int32_t& effect) override {
    int chosen = effect;
    emit view_.OLECompleteDrag(&chosen);
    effect = chosen;
  }
  void StartTimer(std::int32_t milliseconds) override { view_.timer_->start(milliseconds); }
  // Uses the view's own prompt when none has been set, so the grid gets a usable one in either
  // case.
  IPrompt* Prompt() override { return view_.prompt_ != nullptr ? view_.prompt_ : &view_.ownPrompt_; }
  void SearchResult(std::int16_t idSearch, std::int16_t& pos) override { emit view_.SearchResult(idSearch, &pos); }
  void PopulateGrid(std::int32_t offset, std::int16_t startRow, std::int16_t endRow) override {
    emit view_.PopulateGrid(offset, startRow, endRow);
  }
  void ShowAbout() override { ShowQuelGridAbout(&view_); }
  const TextMeasurer* Measurer() const override { return &view_.fonts_; }
  // Lets the grid draw on an off-screen surface with a canvas prepared like the one for the
  // screen. An unknown handle returns false and paint is not called.
  bool PaintOnPicture(std::int32_t handle, const std::function<void(ChartCanvas&)>& paint) override {
    QImage* surface = view_.SurfaceImage(handle);
    if (surface == nullptr) return false;
    QPainter painter(surface);
    QtChartCanvas canvas(painter, view_.fonts_);
    view_.PrepareCanvas(canvas);
    paint(canvas);
    return true;
  }
  // Queues part of a surface to be drawn over the cells at the next paint. The pixels are copied
  // now, so later drawing on the surface, or removing it, does not alter what appears. An empty
  // target still returns true but queues nothing.
  bool CopyToGrid(std::int32_t handle, const GridPixelRect& to, std::int32_t sourceX, std::int32_t sourceY,
                  GridRasterOp op) override {
    QImage* surface = view_.SurfaceImage(handle);
    if (surface == nullptr) return false;
    if (to.width > 0 && to.height > 0) {
      view_.pendingPictures_.push_back({surface->copy(sourceX, sourceY, to.width, to.height),
                                        QRect(to.x, to.y, to.width, to.height), op});
      view_.update();
    }
    return true;
  }
  bool CopyFromGrid(std::int32_t handle, const GridPixelRect& from, GridRasterOp op) override {
    QImage* surface = view_.SurfaceImage(handle);
    if (surface == nullptr) return false;
    if (from.width <= 0 || from.height <= 0) return true;
    const int f = view_.FrameWidth();
    // Render delivers the whole widget with its frame, so the client rectangle is shifted by the
    // frame before it is cut out: with a 2 pixel frame, client x 10 is image x 12.
    const QImage drawn = view_.Render().copy(f + from.x, f + from.y, from.width, from.height);
    QPainter painter(surface);
    painter.setCompositionMode(CompositionOf(op));
    // The cut-out lands at the surface's top left corner, combined with what is there by the
    // raster operation.
    painter.drawImage(0, 0, drawn);
    return true;
  }

 private:
  QuelGridWidget& view_;
};

// The grid is given the host on construction and calls the view through it from then on. Child
// widgets, editors and input are set up before InitProperties, because loading the defaults may
// call back into them.
QuelGridWidget::QuelGridWidget(QWidget* parent)
    : QWidget(parent), host_(std::make_unique<ViewHost>(*this)), grid_(*host_) {
  setFocusPolicy(Qt::StrongFocus);
  // Tells Qt not to clear the background before a paint, so paintEvent itself has to cover the
  // frame and the client area.
  setAttribute(Qt::WA_OpaquePaintEvent);
  hBar_ = new QScrollBar(Qt::Horizontal, this);
  vBar_ = new QScrollBar(Qt::Vertical, this);
  corner_ = new QWidget(this);
  corner_->setAutoFillBackground(true);
  splitBox_ = new QWidget(this);
  splitBox_->setAutoFillBackground(true);
  splitBox_->setCursor(Qt::SplitHCursor);
  auto* splitBar = new QFrame(this);
  splitBar->setFrameStyle(QFrame::Panel | QFrame::Raised);
  splitBar->setLineWidth(1);
  splitBar->setAutoFillBackground(true);
  splitBar->setCursor(Qt::SplitHCursor);
  splitBar_ = splitBar;
  // The parts stay hidden until PlaceBars has worked out where they belong.
  for (QWidget* part : {static_cast<QWidget*>(hBar_), static_cast<QWidget*>(vBar_), corner_, splitBox_, splitBar_}) {
    part->hide();
  }
  // Steps and pages arrive through actionTriggered, a dragged thumb through sliderMoved and its
  // end through sliderReleased. valueChanged is not connected, so values set by PlaceBars do not
  // scroll the grid.
  connect(hBar_, &QAbstractSlider::actionTriggered, this, [this](int action) { BarAction(hBar_, action); });
  connect(vBar_, &QAbstractSlider::actionTriggered, this, [this](int action) { BarAction(vBar_, action); });
  connect(hBar_, &QAbstractSlider::sliderMoved, this, [this](int value) { grid_.HThumbTrack(value); });
  connect(vBar_, &QAbstractSlider::sliderMoved, this, [this](int value) { grid_.VThumbTrack(value); });
  connect(hBar_, &QAbstractSlider::sliderReleased, this, [this] { grid_.HThumbRelease(); });
  connect(vBar_, &QAbstractSlider::sliderReleased, this, [this] { grid_.VThumbRelease(); });
  MakeEditors();
  MakeInput();
  ownPrompt_.SetParentWindow(this);
  // A new grid starts from the defaults saved in the property pages, in the
  // font of the window that holds it.
  grid_.InitProperties(GridFontOf(font()), ReadSavedGridDefaults(ApplicationSettings()));
}

QuelGridWidget::~QuelGridWidget() {
  ApplicationSettings settings;
  // Done in the destructor's body, where the grid, its host and the child widgets still exist for
  // any callback.
  TerminateGrid(grid_, settings);
}

// The reverse of the property pages' font conversion.
GridFont QuelGridWidget::GridFontOf(const QFont& font) {
  GridFont grid;
  grid.Name = font.family().toStdString();
  // Qt reports a point size of -1 for a font set in pixels; 8 points then stands in.
  grid.Size = font.pointSizeF() > 0 ? font.pointSizeF() : 8.0;
  grid.Bold = font.bold();
  grid.Italic = font.italic();
  grid.Underline = font.underline();
  grid.Strikethrough = font.strikeOut();
  return grid;
}

void QuelGridWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  grid_.Show();
}

// Passes a bar's step or page on to the grid, then shows the position the grid settled on.
void QuelGridWidget::BarAction(QScrollBar* bar, int action) {
  GridBarAction step = GridBarAction::LineForward;
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: step = GridBarAction::LineForward; break;
    case QAbstractSlider::SliderSingleStepSub: step = GridBarAction::LineBack; break;
    case QAbstractSlider::SliderPageStepAdd: step = GridBarAction::PageForward; break;
    case QAbstractSlider::SliderPageStepSub: step = GridBarAction::PageBack; break;
    default: return;  // the thumb comes through sliderMoved and sliderReleased
  }
  if (bar == hBar_) {
    grid_.HBarAction(step);
  } else {
    grid_.VBarAction(step);
  }
  // The grid decides where the bar stands, not the bar's own step.
  const GridScrollBar& state = bar == hBar_ ? grid_.Layout().HBar() : grid_.Layout().VBar();
  // Qt takes the slider position as the bar's new value once actionTriggered returns, so setting
  // it here replaces the bar's own step. The blocker keeps this from triggering another action and
  // coming back into this method.
  const QSignalBlocker quiet(bar);
  bar->setSliderPosition(state.Value);
}

// Brings the scroll bars, the corner, the split box and the split bar in line with the grid's
// layout. The two bars go first, since the other parts are shown depending on them.
void QuelGridWidget::PlaceBars() {
  // Before the constructor has made the bars there is nothing to place.
  if (hBar_ == nullptr) return;
  const GridLayout& layout = grid_.Layout();
  const int f = FrameWidth();
  const auto place = [f](QScrollBar* bar, const GridScrollBar& state, int page, bool enabled) {
    // A bar the layout calls visible but gives no area is hidden.
    const bool shown = state.Visible && state.Width > 0 && state.Height > 0;
    if (shown) {
      // Changing the range can move the value, so signals are held back while the bar is brought
      // up to date.
      const QSignalBlocker quiet(bar);
      bar->setGeometry(f + state.Left, f + state.Top, state.Width, state.Height);
      // The maximum is kept from falling below the minimum; with Min 1 and Max 0 the range becomes
      // 1 to 1.
      bar->setRange(state.Min, std::max(state.Min, state.Max));
      bar->setSingleStep(std::max(state.SmallChange, 1));
      bar->setPageStep(std::max(page, 1));
      // A dragged thumb stays where the pointer holds it.
      if (!bar->isSliderDown()) bar->setValue(state.Value);
      bar->setEnabled(enabled);
    }
    bar->setVisible(shown);
  };
  // In smooth mode the horizontal page comes from the layout's LargeChange. Otherwise it is the
  // number of columns from first to last: columns 3 to 7 make a page of 5. The vertical bar counts
  // rows in this way in both modes.
  const bool smooth = grid_.ScrollHBar() == kGridScrollSmooth;
  place(hBar_, layout.HBar(), smooth ? layout.HBar().LargeChange : layout.LastCol() - layout.FirstCol() + 1,
        grid_.ScrollHEnabled());
  place(vBar_, layout.VBar(), layout.LastRow() - layout.FirstRow() + 1, grid_.ScrollVEnabled());
  const GridBox& corner = layout.Corner();
  if (corner.Left >= 0 && corner.Height > 0) {
    corner_->setGeometry(f + corner.Left, f + corner.Top, corner.Width, corner.Height);
  }
  // isVisibleTo asks whether the part would show if this view did, so the answer is right even
  // before the view itself is on screen.
  corner_->setVisible(corner.Left >= 0 && corner.Height > 0 && hBar_->isVisibleTo(this) && vBar_->isVisibleTo(this));
  const bool split = layout.SplitBoxShown() && hBar_->isVisibleTo(this);
  if (split) splitBox_->setGeometry(f, f + layout.GridHeight(), GridLayout::kSplitBoxWidth, layout.HBarHeight());
  splitBox_->setVisible(split);
  // Split columns: a bar straddles the frozen edge from 3 pixels left of it.
  const bool bar = grid_.ShowSplit() && grid_.SplitColumns() > 0 && hBar_->isVisibleTo(this);
  if (bar) {
    const int top = layout.CaptionHeight();
    // With a fixed width of 100 and a 2 pixel frame the bar covers widget x 99 to 103. It starts
    // below the caption, and the height is held at zero when the caption is taller than the grid.
    splitBar_->setGeometry(f + layout.FixedWidth() - 3, f + top, 5, std::max(layout.GridHeight() - top, 0));
  }
  splitBar_->setVisible(bar);
  update();  // the frame may have changed
}

// Border thickness in pixels for the grid's border style; other styles have no frame. Painting,
// placing and copying use this one value, so they agree on where the client area starts.
int QuelGridWidget::FrameWidth() const {
  switch (grid_.BorderStyle()) {
    case 1: return 2;
    case 2: return 1;
    default: return 0;
  }
}

void QuelGridWidget::PaintFrame(QPainter& painter) const {
  const int f = FrameWidth();
  if (f == 0) return;
  const QPalette& colours = palette();
  const int w = width();
  const int h = height();
  // Sunken: shadow on the top and left, light on the bottom and right.
  const auto ring = [&](int inset, const QColor& dark, const QColor& light) {
    painter.fillRect(inset, inset, w - 2 * inset, 1, dark);
    painter.fillRect(inset, inset, 1, h - 2 * inset, dark);
    painter.fillRect(inset, h - 1 - inset, w - 2 * inset, 1, light);
    painter.fillRect(w - 1 - inset, inset, 1, h - 2 * inset, light);
  };
  ring(0, colours.color(QPalette::Dark), colours.color(QPalette::Light));
  // The 2 pixel frame has a second ring just inside the first, in its own pair of colours.
  if (f == 2) ring(1, colours.color(QPalette::Shadow), colours.color(QPalette::Midlight));
}

// Gives a new canvas the view's image and text caches and puts it in the mode the grid is drawn
// with. It is called for canvases on the screen, on surfaces and in PictureCells.
void QuelGridWidget::PrepareCanvas(QtChartCanvas& canvas) {
  canvas.UseImageCache(images_);
  canvas.UseTextPixels(textPixels_);
  canvas.DrawAlone();
}

// Paints the frame, then the grid inside it, then pictures waiting to go on top. The whole client
// area is redrawn whatever region the event names.
void QuelGridWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  PaintFrame(painter);
  const int f = FrameWidth();
  const QRect client(0, 0, width() - 2 * f, height() - 2 * f);
  // The buffer is sized in logical pixels, so it matches the screen one to one at a ratio of 1.0
  // only. At other ratios the grid is drawn straight onto the widget, which avoids stretching an
  // image.
  if (devicePixelRatio() == 1.0 && !client.isEmpty()) {
    // Painted onto an image of its own and put on screen whole: there the
    // canvas copies the texts it drew before and writes plain fills itself,
    // where on the widget Qt would blend every glyph and clip every cell anew.
    if (back_.size() != client.size()) back_ = QImage(client.size(), QImage::Format_RGB32);
    // The buffer still holds the last paint, so it is cleared to the background first.
    back_.fill(palette().color(backgroundRole()));
    {
      // The inner block ends this painter before back_ is drawn on the widget.
      QPainter backPainter(&back_);
      QtChartCanvas canvas(backPainter, fonts_);
      PrepareCanvas(canvas);
      grid_.PaintGrid(canvas);
    }
    painter.drawImage(f, f, back_);
  } else {
    // Moves the origin inside the frame, so the grid's client coordinates fit and the clip keeps
    // cells off the border.
    painter.translate(f, f);
    painter.setClipRect(client);
    QtChartCanvas canvas(painter, fonts_);
    PrepareCanvas(canvas);
    grid_.PaintGrid(canvas);
  }
  if (!pendingPictures_.empty()) {
    // The canvas leaves its own clip and mapping behind.
    painter.setTransform(QTransform::fromTranslate(f, f));
    painter.setClipRect(client);
    PaintPendingPictures(painter);
  }
}

void QuelGridWidget::PaintPendingPictures(QPainter& painter) {
  // Put over the cells once: the next painting of the grid covers them.
  for (const PendingPicture& picture : pendingPictures_) {
    // Saving and restoring around a picture keeps its raster operation from carrying over to later
    // drawing.
    painter.save();
    painter.setCompositionMode(CompositionOf(picture.op));
    painter.drawImage(picture.to.topLeft(), picture.image);
    painter.restore();
  }
  // A picture of the view taken meanwhile leaves them for the screen.
  if (!rendering_) pendingPictures_.clear();
}

// Makes a white surface and returns its handle. A size below 1 is raised to 1, because Qt makes a
// null image of an empty size and nothing could be painted on it. Handles count upwards, so
// removing a surface does not free its number for another.
std::int32_t QuelGridWidget::AddPictureSurface(int width, int height) {
  QImage surface(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
  surface.fill(Qt::white);
  surfaces_.emplace(nextSurface_, std::move(surface));
  return nextSurface_++;
}

std::int32_t QuelGridWidget::AddPictureSurface(const CDIB& bitmap) {
  // Converted to the format of the blank surfaces, so painting and raster operations meet the same
  // pixel layout.
  QImage surface = DibToImage(bitmap.Bitmap()).convertToFormat(QImage::Format_RGB32);
  // A bitmap that gives no image becomes a white 1 by 1 surface, so the caller still gets a
  // working handle.
  if (surface.isNull()) return AddPictureSurface(1, 1);
  surfaces_.emplace(nextSurface_, std::move(surface));
  return nextSurface_++;
}

// Returns a copy of a surface as a bitmap; an unknown handle gives a CDIB on which no bitmap was
// set.
CDIB QuelGridWidget::PictureSurface(std::int32_t handle) const {
  CDIB bitmap;
  const auto found = surfaces_.find(handle);
  if (found != surfaces_.end()) bitmap.SetBitmap(ImageToDib(found->second));
  return bitmap;
}

void QuelGridWidget::RemovePictureSurface(std::int32_t handle) { surfaces_.erase(handle); }

// The pointer leads into the map and holds until RemovePictureSurface erases the entry; null means
// an unknown handle.
QImage* QuelGridWidget::SurfaceImage(std::int32_t handle) {
  const auto found = surfaces_.find(handle);
  return found != surfaces_.end() ? &found->second : nullptr;
}

// Wraps a bitmap as the opaque picture the grid stores. The caller receives the owning pointer
// while the view keeps a weak one for PictureBitmap to search, so the bitmap is freed once its
// last holder lets go. Entries of freed pictures are dropped first, which keeps the list from
// growing.
std::shared_ptr<void> QuelGridWidget::MakePicture(CDIB bitmap) {
  std::erase_if(pictures_, [](const std::weak_ptr<const CDIB>& known) { return known.expired(); });
  auto picture = std::make_shared<const CDIB>(std::move(bitmap));
  pictures_.push_back(picture);
  return std::const_pointer_cast<CDIB>(picture);
}

// Draws a range of cells into a bitmap of its own. The image has the range's natural size and is
// scaled only when both width and height are positive, without keeping proportions. A range with
// no area returns the bitmap unset.
CDIB QuelGridWidget::PictureCells(std::int16_t row1, std::int16_t col1, std::int16_t row2, std::int16_t col2,
                                  int width, int height) {
  const GridPoint size = grid_.CellRangeSize(row1, col1, row2, col2);
  CDIB picture;
  if (size.x <= 0 || size.y <= 0) return picture;
  QImage image(size.x, size.y, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // The block ends the painter before the image is scaled and replaced.
    QPainter painter(&image);
    QtChartCanvas canvas(painter, fonts_);
    PrepareCanvas(canvas);
    grid_.PaintCellRange(canvas, row1, col1, row2, col2);
  }
  if (width > 0 && height > 0) image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  picture.SetBitmap(ImageToDib(image));
  return picture;
}

// Takes a picture of the whole view, frame and child widgets included. render runs paintEvent
// before it returns, so rendering_ is set for just that time and the waiting pictures remain
// queued for the screen.
QImage QuelGridWidget::Render() {
  QImage image(size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  rendering_ = true;
  render(&image);
  rendering_ = false;
  return image;
}

void QuelGridWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  grid_.ClientResized();
}

void QuelGridWidget::wheelEvent(QWheelEvent* event) {
  const QPoint delta = event->angleDelta();
  // A mainly sideways movement scrolls columns, and so does a vertical wheel while Shift is held.
  const bool horizontal = std::abs(delta.x()) > std::abs(delta.y()) || (event->modifiers() & Qt::ShiftModifier);
  // With Shift and no sideways movement the vertical amount drives the horizontal scrolling.
  const int amount = horizontal && delta.x() != 0 ? delta.x() : delta.y();
  // A notch is 120 units and a negative amount means forward: -240 gives -6, so six LineForward
  // steps follow.
  const int lines = amount / 120 * kWheelLines;
  const GridBarAction step = lines < 0 ? GridBarAction::LineForward : GridBarAction::LineBack;
  for (int i = 0; i < std::abs(lines); ++i) {
    if (horizontal) {
      grid_.HBarAction(step);
    } else {
      grid_.VBarAction(step);
    }
  }
  // Accepted even when nothing moved, so the wheel does not go on to scroll a parent widget.
  event->accept();
}

void QuelGridWidget::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // The grid learns of the focus before FocusEntered runs, which may hand it straight on to an
  // editor.
  grid_.SetHasFocus(true);
  // An open editor takes the keyboard back.
  grid_.FocusEntered();
}

void QuelGridWidget::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  grid_.SetHasFocus(false);
}

}  // namespace quel
