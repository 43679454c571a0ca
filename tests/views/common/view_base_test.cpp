/*
 * Checks what plan views share: default names and print options, which synchronisation hints a
 * pane takes, the drawing of splitters and heading cells, the stored form of a view, the making of
 * views by kind, and the moving of sheet dividers. A bare view with no document stands in where
 * the base behaviour is wanted, and panes are put into real splitter sheets where the sheet
 * matters. Drawing is checked by the commands or mappings a canvas records, in the order in which
 * they were drawn. Stored views are checked by the exact bytes written. The tests share no state
 * and can run in any order.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/archive.h"
#include "platform/drawing/canvas_mapping.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "tests/support/archive_test_support.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/stored_view_placeholder.h"
#include "views/common/view_factory.h"
#include "views/common/view_sync_hints.h"

namespace quel {
namespace {

// The least a concrete view needs: it has no document and supplies just the serialisation, so what
// the tests see otherwise is the behaviour of the base class.
class PlainView final : public CViewBase {
 public:
  PlainView() : CViewBase(nullptr) {}
  void SerializeWorkspace(CArchive& archive, int source) override { SerializeWithClassRecord(archive, source); }
};

TEST(ViewBase, AViewWithoutSortOrFilterNamesNeitherAndKeepsItsPrintOptions) {
  PlainView view;
  std::string name;
  // The getter returns a pointer to a string, which is why the result is dereferenced; a view
  // without a sort answers with "N/A" and not with an empty text.
  EXPECT_EQ(*view.GetSortName(&name), "N/A");
  EXPECT_EQ(*view.GetFilterName(&name), "N/A");
  view.m_printOptions.rangeKind = PrintOptions::kPageRange;
  view.m_printOptions.toPage = 4;
  PrintOptions copy;
  EXPECT_EQ(*view.GetPrintOptions(&copy), view.m_printOptions);
  EXPECT_EQ(view.GetViewType(), -1);
  EXPECT_EQ(view.m_nPrinterDpi, 300);
}

// Hints 9 and 10 pass only between synchronising panes of one sheet.
TEST(ViewBase, SynchronisationHintsAreTakenOnlyFromTheSameSheet) {
  ViewFactory factory;
  CQuelSplitterView sheet(nullptr, factory);
  CQuelSplitterView other(nullptr, factory);
  // The sheet owns the pane it is given, and the raw pointer stays good while the sheet lives. Two
  // sheets are needed because belonging to the same one is part of the test.
  CViewBase* receiver = sheet.AddPane(std::make_unique<PlainView>(), -1, true);
  CViewBase* sameSheet = sheet.AddPane(std::make_unique<PlainView>(), -1, true);
  CViewBase* otherSheet = other.AddPane(std::make_unique<PlainView>(), -1, true);
  // The flag acceptNoSender decides alone when there is no sender, whatever m_bSynchronise says.
  // With a sender it has no effect: the receiver must synchronise, and the sender must be another
  // pane of the same sheet.
  const struct {
    const char* name;
    bool synchronise;
    const IDocumentView* sender;
    bool acceptNoSender;
    bool accepted;
  } cases[] = {
      {"no sender, broadcast", false, nullptr, true, true},
      {"no sender, not a broadcast hint", true, nullptr, false, false},
      {"same sheet, synchronised", true, sameSheet, true, true},
      {"same sheet, not synchronised", false, sameSheet, true, false},
      {"another sheet", true, otherSheet, true, false},
      {"itself", true, receiver, true, false},
  };
  for (const auto& c : cases) {
    receiver->m_bSynchronise = c.synchronise;
    EXPECT_EQ(receiver->AcceptsSyncHint(c.sender, c.acceptNoSender), c.accepted) << c.name;
  }
}

TEST(ViewBase, TheSplitterIsFourLinesDrawnGreyBlackBlackWhite) {
  FixedTextMeasurer measurer;
  RecordingCanvas canvas(measurer);
  CViewBase::DrawSplitter(canvas, 100, 10, 50);
  ASSERT_EQ(canvas.Commands().size(), 4u);
  // The entries are in drawing order, not from left to right. By position the bar reads black at
  // 100, white at 101, grey at 102 and black at 103, which gives it its raised look.
  const int xs[] = {102, 100, 103, 101};
  const ColourRef colours[] = {MakeRgb(128, 128, 128), 0, 0, MakeRgb(255, 255, 255)};
  for (std::size_t i = 0; i < 4; ++i) {
    const CanvasCommand& line = canvas.Commands()[i];
    EXPECT_EQ(line.points.front(), (CanvasPoint{xs[i], 10}));
    EXPECT_EQ(line.points.back(), (CanvasPoint{xs[i], 50}));
    EXPECT_EQ(canvas.PenOf(line).colour, colours[i]) << i;
  }
}

TEST(ViewBase, HeadingCellsArePlainWhiteOrAGradientWithTheirBorder) {
  PlainView view;
  FixedTextMeasurer measurer;
  // The rectangle reaches one unit past the given size on the right and at the bottom: 10 + 50 + 1
  // = 61 and 20 + 20 + 1 = 41.
  const CanvasRect cell{10, 20, 61, 41};
  {
    RecordingCanvas canvas(measurer);
    // The three flags are, in order, selected, plain and printing. A plain cell is one rectangle,
    // whose brush and pen give the white ground and the grey border together.
    CViewBase::DrawHeadingCell(canvas, view, 10, 20, 50, 20, false, true, false);
    ASSERT_EQ(canvas.Commands().size(), 1u);
    EXPECT_EQ(canvas.Commands()[0].rect, cell);
    EXPECT_EQ(canvas.BrushOf(canvas.Commands()[0]).colour, MakeRgb(255, 255, 255));
    EXPECT_EQ(canvas.PenOf(canvas.Commands()[0]).colour, MakeRgb(128, 128, 128));
  }
  for (const bool selected : {false, true}) {
    RecordingCanvas canvas(measurer);
    CViewBase::DrawHeadingCell(canvas, view, 10, 20, 50, 20, selected, false, true);
    // A gradient cell takes two commands, first the fill and then the border.
    ASSERT_EQ(canvas.Commands().size(), 2u);
    const CanvasBrush& fill = canvas.BrushOf(canvas.Commands()[0]);
    EXPECT_EQ(fill.kind, BrushKind::linearGradient);
    EXPECT_FALSE(fill.vertical);
    EXPECT_EQ(fill.stops[0], selected ? MakeRgb(0x55, 0x83, 0xD3) : MakeRgb(0xCD, 0xD7, 0xF4));
    EXPECT_EQ(fill.stops[1], selected ? MakeRgb(0x04, 0x39, 0x94) : MakeRgb(0x9C, 0xA3, 0xBA));
    const CanvasCommand& outline = canvas.Commands()[1];
    EXPECT_EQ(outline.rect, cell);
    // The null brush leaves the inside of the border unpainted; any other would cover the gradient
    // drawn just before.
    EXPECT_EQ(canvas.BrushOf(outline).kind, BrushKind::null);
    EXPECT_EQ(canvas.PenOf(outline).colour, 0u) << "black when printing";
  }
}

// Notes the mapping each fill and outline is drawn under.
class MappingNotingCanvas final : public ChartCanvas {
 public:
  explicit MappingNotingCanvas(const TextMeasurer& measurer) : ChartCanvas(measurer) {}
  void Polyline(std::span<const CanvasPoint>) override {}
  void Polygon(std::span<const CanvasPoint>) override {}
  // The mapping is copied at the moment of the call, so a change that is undone before
  // DrawHeadingCell returns still shows. Borders arrive here and gradients in FillRect; both add
  // to one list.
  void Rectangle(const CanvasRect&) override { mappings.push_back(Mapping()); }
  void RoundRect(const CanvasRect&, int, int) override {}
  void Ellipse(const CanvasRect&) override {}
  void Arc(const CanvasRect&, double, double) override {}
  void Pie(const CanvasRect&, double, double) override {}
  void FillRect(const CanvasRect&, const CanvasBrush&) override { mappings.push_back(Mapping()); }
  void DrawText(const CanvasRect&, std::string_view, unsigned) override {}
  bool DrawImage(const CanvasRect&, const CanvasRect&, const CDIB&) override { return true; }
  std::vector<CanvasMapping> mappings;

 protected:
  void StateChanged(unsigned) override {}
  void ClipChanged(const CanvasRect*) override {}
  void DrawLine(CanvasPoint, CanvasPoint) override {}
};

// On paper the gradient of a heading cell lies under its border: both are
// drawn in the page's own mapping (its margins and scale), not in one of
// the printer's resolution alone.
TEST(ViewBase, APrintedHeadingCellsGradientIsDrawnInThePagesMapping) {
  PlainView view;
  // The view's own resolution is 600 while the page has 600 by 1200 and a shifted origin. A
  // mapping made from the view's resolution alone would differ from the page's, so the comparison
  // below would catch it.
  view.m_nPrinterDpi = 600;
  FixedTextMeasurer measurer;
  MappingNotingCanvas canvas(measurer);
  CanvasMapping page = CanvasMapping::ForResolution(600, 1200);
  page.deviceOrigin = {150, 200};
  canvas.SetMapping(page);
  CViewBase::DrawHeadingCell(canvas, view, 10, 20, 50, 20, false, false, true);
  ASSERT_EQ(canvas.mappings.size(), 2u);
  EXPECT_EQ(canvas.mappings[0], page) << "the gradient";
  EXPECT_EQ(canvas.mappings[1], page) << "the border";
  EXPECT_EQ(canvas.Mapping(), page);
}

// The class record gives the kind and the length of the settings block,
// which follows raw; a placeholder writes back the block it read.
TEST(ViewBase, AStoredViewIsItsClassRecordThenItsSettingsBlock) {
  // The length is given because the second byte is zero and would end an ordinary C string. 3
  // bytes and the 8 letters make 11, the number the class record must state.
  const std::string settings = std::string("\x01\x00\xFFsettings", 11);
  CArchive in = CArchive::ForLoading(settings);
  CStoredViewPlaceholder placeholder(nullptr, StoredViewKind::Pert);
  // The input holds only the settings, without a class record: on loading, the placeholder takes
  // the block and does not look for the record in front of it.
  placeholder.SerializeWorkspace(in, 0);
  EXPECT_EQ(placeholder.StoredSettings(), settings);

  CArchive out = CArchive::ForStoring();
  placeholder.SerializeWorkspace(out, 0);
  // On storing, the record is written too: kind 3 for this view, then the length 11, then the
  // bytes unchanged, the zero byte included.
  EXPECT_EQ(out.GetBuffer(), ArchiveText("3") + ArchiveText("11") + settings);
}

TEST(ViewFactory, UnregisteredKindsArePlaceholdersAndRegisteredOnesTheirViews) {
  ViewFactory factory;
  auto made = factory.Make(StoredViewKind::ResourceSheet, nullptr);
  EXPECT_EQ(made->GetViewType(), 2);
  // Registering changes the one kind named. The plain view answers -1 where the placeholder
  // answered 2, which tells them apart, and the bar chart is still a placeholder of type 0.
  factory.Register(StoredViewKind::ResourceSheet, [](CBrenmoDoc*) { return std::make_unique<PlainView>(); });
  EXPECT_EQ(factory.Make(StoredViewKind::ResourceSheet, nullptr)->GetViewType(), -1);
  EXPECT_EQ(factory.Make(StoredViewKind::Barchart, nullptr)->GetViewType(), 0);
}

// A drag that has not ended moves only the outline; the final position moves
// the divider the hint names, never the other one.
TEST(SplitterHint, OnlyAFinalHintMovesTheDividerItNames) {
  // A dropped divider is held at least 40 from the other: 660 becomes 674 - 40 = 634, and 270
  // becomes 261 + 40 = 301. The last case names divider 0, which moves the second one just as 2
  // does.
  const struct {
    const char* name;
    int divider;
    bool final;
    int position;
    SheetDividers expected;
  } cases[] = {
      {"dragging the first", 1, false, 300, {261, 674, 300}},
      {"dragging the second", 2, false, 500, {261, 674, 500}},
      {"first dropped", 1, true, 300, {300, 674, std::nullopt}},
      {"first dropped too near the second", 1, true, 660, {634, 674, std::nullopt}},
      {"second dropped", 2, true, 700, {261, 700, std::nullopt}},
      {"second dropped too near the first", 0, true, 270, {261, 301, std::nullopt}},
  };
  for (const auto& c : cases) {
    // The outline starts at 123 so that both effects show: a drag overwrites it with the new
    // position, and a final hint clears it.
    SheetDividers dividers{261, 674, 123};
    CViewSynchronizeSplitters hint;
    hint.m_nDivider = c.divider;
    hint.m_bFinal = c.final;
    hint.m_nPosition = c.position;
    TakeSplitterHint(hint, dividers);
    EXPECT_EQ(dividers, c.expected) << c.name;
  }
}

}  // namespace
}  // namespace quel
