#pragma once
// One drawing pass of the PERT chart: summary frames reaching into sight,
// the visible boxes with their highlights, freely placed boxes with their
// rubber links, labels of links to tasks the filter hides, and every link
// routed through lanes of the gaps between the boxes. The view creates a
// painter for each screen paint, the print driver one per page.
#include <array>
#include <string>
#include <string_view>

#include "platform/drawing/canvas_types.h"
#include "platform/log_font.h"
#include "views/pert/pert_geometry.h"
#include "views/pert/pert_lanes.h"

namespace quel {

class CBrenmoDoc;
class ChartCanvas;
class PertLayout;
struct CLink;
class CTask;
struct PertSettings;

inline constexpr int kPertStyleUsedCount = 36;
inline constexpr int kPertBoxFontCount = 8;
inline constexpr int kPertNoCurrentTask = -5;
inline constexpr int kPertNoFocusTask = -100;

// The eight box fonts of a face and height: font i bold with bit 0 of i,
// italic with bit 1, underlined with bit 2.
std::array<LOGFONT, kPertBoxFontCount> MakePertBoxFonts(std::string_view faceName, int height);

// What the view (or the print driver) hands the pass.
struct PertPaintSetup {
  int areaWidth = 0;
  int areaHeight = 0;
  int clipHeight = 0;
  int charWidth = 0;
  int lineHeight = 0;
  int horizontalPosition = 0;  // half cells
  int verticalPosition = 0;
  std::array<LOGFONT, kPertBoxFontCount> boxFonts;
  bool printing = false;
  bool hasFocus = false;  // the view has the keyboard focus
  int currentTask = kPertNoCurrentTask;
  int logicFocusTask = kPertNoFocusTask;
};

// What the view keeps between passes so that no pass allocates once the
// first has sized them: the occupancy grids and the label texts.
struct PertPaintBuffers {
  PertLaneGrids grids;
  std::string startLabel;
  std::string finishLabel;
  std::string lagText;
};

// What a pass gives back: the geometry (the mouse hit-tests with it), the
// styles it used (printing lists them in its legend), and whether the
// current task's box was drawn on screen (the view then refreshes the task
// details box).
struct PertPaintResult {
  PertGeometry geometry;
  std::array<bool, kPertStyleUsedCount> styleUsed{};
  bool currentTaskDrawn = false;
};

class PERTPainter {
 public:
  PERTPainter(ChartCanvas& canvas, const CBrenmoDoc& document, const PertLayout& layout,
              const PertSettings& settings, const PertPaintSetup& setup, PertPaintBuffers& buffers);

  PertPaintResult Paint();

  // One box at (x, y); nothing for an ignored task.
  void DrawBox(int x, int y, int task);
  // The link from the task in (column, row) to the link's successor.
  void DrawLink(int column, int row, const CTask& task, const CLink& link);
  // A short line with the label of links to hidden tasks, above the box
  // (outgoing) or below it (incoming), at its start or finish side.
  void DrawHiddenLinkStub(int column, int row, std::string_view label, bool outgoing, bool startSide);
  // The straight magenta link of a freely placed box.
  void DrawRubberLink(CanvasPoint from, CanvasPoint to, int kind);

 private:
  struct Route;
  void ComputeGeometry();
  void PaintFramesReachingIn();
  void PaintVisibleCells();
  void PaintFreeBoxes();
  void PaintHiddenLinkLabels();
  void PaintRoutedLinks();
  bool RoutesInPass(int pass, int column, int row, int toColumn, int toRow) const;
  void DrawBoxTexts(int x, int y, const CTask& task);
  void DrawDescription(int x, int y, const LOGFONT& font, std::string_view text);
  void DrawSeparator(int x1, int y1, int x2, int y2);
  void SetLinkStyle(const CTask& predecessor, const CTask& successor, const CLink& link);
  void DrawFinishStartLink(int column, int row, int toColumn, int toRow);
  void DrawSideLink(int column, int row, int toColumn, int toRow, const CLink& link);
  void FormatLag(const CLink& link);
  void DrawRoute(const Route& route);
  int ClampX(int x) const;
  int ClampY(int y) const;
  int ChannelLeft(int column) const;
  int BandTop(int row) const;
  bool RowHasTaskBetween(int row, int fromColumn, int toColumn) const;
  bool ColumnHasTaskBetween(int column, int fromRow, int toRow) const;

  ChartCanvas& canvas_;
  const CBrenmoDoc& document_;
  const PertLayout& layout_;
  const PertSettings& settings_;
  const PertPaintSetup& setup_;
  PertPaintBuffers& buffers_;
  PertPaintResult result_;
  PertGeometry& g_;
  LOGFONT linkFont_;
  int textHeight_ = 0;
  int digitWidth_ = 0;
  int cornerCut_ = 0;
  int sideOffset_ = 0;
};

}  // namespace quel
