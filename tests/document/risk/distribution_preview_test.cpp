// The distribution preview on the recording canvas: what each type draws,
// the fallbacks and the message wrap.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/colour_ref.h"
#include "document/brenmo_doc.h"
#include "document/risk/distribution_preview.h"
#include "model/records/task_record.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "risk/risk.h"
#include "risk/texts/risk_text_forms.h"
#include "tests/document/document_test_context.h"

namespace quel {
namespace {

// Draws risk previews on a canvas that only records its commands and then reads the picture back
// from that record. In the first fixture Draw clears the canvas and fills it again, and Bars,
// Texts, FindText and HasGradient filter what the last draw left, so they have to be called after
// it. The correlation tests draw on a fresh canvas and work on a copy of its commands. Text is
// measured at a fixed 7 units a character, which turns the expected positions and wraps into exact
// numbers.
constexpr ColourRef kBarFill = MakeRgb(72, 151, 128);
constexpr ColourRef kLightGreyFill = MakeRgb(192, 192, 192);

class PreviewTest : public ::testing::Test {
 protected:
  PreviewTest() : canvas(measurer) {}

  // The triangle type is only a starting value; SetFromText puts the parsed distribution over it.
  // A text that fails is reported with EXPECT_TRUE, because ASSERT_TRUE returns void and cannot
  // stand in a function that has a result.
  CRisk Make(int kind, const std::string& text) {
    CRisk risk(nullptr, kind, kRiskTypeTriangle);
    EXPECT_TRUE(SetFromText(risk, text, false)) << text;
    return risk;
  }
  // Clearing first lets a test draw twice and see only the second picture.
  void Draw(const CRisk& risk, int w = 135, int h = 100) {
    canvas.Clear();
    DrawDistributionPreview(risk, canvas, w, h);
  }
  // A rectangle counts as a bar when its brush has the bar colour and it is exactly 4 wide, which
  // keeps the background box of a message out of the list.
  std::vector<CanvasCommand> Bars() const {
    std::vector<CanvasCommand> bars;
    for (const CanvasCommand& command : canvas.Commands())
      if (command.kind == CanvasCommandKind::rectangle && canvas.BrushOf(command).colour == kBarFill &&
          command.rect.Width() == 4)
        bars.push_back(command);
    return bars;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const CanvasCommand& command : canvas.Commands())
      if (command.kind == CanvasCommandKind::text) texts.push_back(command.text);
    return texts;
  }
  // The pointer leads into the canvas's own command list, so it can be used only until the next
  // Draw clears that list. The whole text has to match, so a message split over two lines is not
  // found by its full wording.
  const CanvasCommand* FindText(const std::string& text) const {
    for (const CanvasCommand& command : canvas.Commands())
      if (command.kind == CanvasCommandKind::text && command.text == text) return &command;
    return nullptr;
  }
  bool HasGradient() const {
    return std::any_of(canvas.Commands().begin(), canvas.Commands().end(), [this](const CanvasCommand& command) {
      return command.kind == CanvasCommandKind::fillRect && canvas.BrushOf(command).kind == BrushKind::linearGradient;
    });
  }

  // Stands before the canvas because members are built in order of declaration and the canvas is
  // constructed with the measurer.
  FixedTextMeasurer measurer{7, 14};
  RecordingCanvas canvas;
};

TEST_F(PreviewTest, NarrowItemShowsOnlyBackgroundFrameAndAxes) {
  // The uniform test below finds the labels between 20 and 125 of a width of 135, so the margins
  // take 30. Of a width of 34 that leaves 4 for the plot.
  Draw(Make(kRiskKindAssignment, "Triangle(1;2;3)"), 34, 100);
  EXPECT_TRUE(HasGradient());
  EXPECT_TRUE(Bars().empty());
  EXPECT_TRUE(Texts().empty());
}

TEST_F(PreviewTest, UniformFillsThePlotWithFullBarsAndLabelsItsEnds) {
  Draw(Make(kRiskKindAssignment, "Uniform(10;20)"), 135, 100);
  const std::vector<CanvasCommand> bars = Bars();
  ASSERT_EQ(bars.size(), 20u);
  for (const CanvasCommand& bar : bars) {
    // In a height of 100 the plot runs from 30 down to the base line at 80, so a full bar is 50
    // high.
    EXPECT_EQ(bar.rect.top, 30);
    EXPECT_EQ(bar.rect.bottom, 80);
  }
  const CanvasCommand* left = FindText("10");
  const CanvasCommand* right = FindText("20");
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  // The left label is held by its left edge and the right one by its right edge, 10 short of the
  // item's width, so the length of the number does not move either of them.
  EXPECT_EQ(left->rect.left, 20);
  EXPECT_EQ(right->rect.right, 125);
}

TEST_F(PreviewTest, FlatTriangleDrawsEveryBarToTheTop) {
  Draw(Make(kRiskKindAssignment, "Triangle(5;5;5)"));
  // The loop below would pass on an empty list, so the bars must first be shown to exist although
  // the range has no width.
  ASSERT_FALSE(Bars().empty());
  for (const CanvasCommand& bar : Bars()) EXPECT_EQ(bar.rect.top, 30);
}

TEST_F(PreviewTest, RiskThatIsOffHasNoGradientAndGreyMessages) {
  // A general distribution with a range but no points has nothing to draw, which brings up the
  // message. The risk is built by hand since no text is parsed here.
  CRisk risk(nullptr, kRiskKindAssignment, kRiskTypeGeneral);
  risk.SetParam(kRiskParamMin, 0);
  risk.SetParam(kRiskParamMax, 10);
  risk.m_bRiskOn = 0;
  // The message has 25 characters, 175 units at 7 each, so it needs the wider item to stay on one
  // line and be found whole.
  Draw(risk, 300, 100);
  EXPECT_FALSE(HasGradient());
  const auto& commands = canvas.Commands();
  const auto box = std::find_if(commands.begin(), commands.end(), [this](const CanvasCommand& command) {
    return command.kind == CanvasCommandKind::rectangle && command.rect == CanvasRect{0, 0, 300, 100};
  });
  ASSERT_NE(box, commands.end());
  EXPECT_EQ(canvas.BrushOf(*box).colour, kLightGreyFill);
  EXPECT_NE(FindText("Distribution not defined!"), nullptr);

  // Only the switch changes between the two draws, so the gradient and the white box come from it
  // alone.
  risk.m_bRiskOn = 1;
  Draw(risk, 300, 100);
  EXPECT_TRUE(HasGradient());
  const auto& onCommands = canvas.Commands();
  const auto onBox = std::find_if(onCommands.begin(), onCommands.end(), [](const CanvasCommand& command) {
    return command.kind == CanvasCommandKind::rectangle && command.rect == CanvasRect{0, 0, 300, 100};
  });
  ASSERT_NE(onBox, onCommands.end());
  EXPECT_EQ(canvas.BrushOf(*onBox).colour, MakeRgb(255, 255, 255));
}

TEST_F(PreviewTest, MessagesOfKindsAndEmptyPointLists) {
  // The kind decides before the type: the triangle type set here does not lead to a triangle.
  CRisk existence(nullptr, kRiskKindExistence, kRiskTypeTriangle);
  existence.m_bRiskOn = 1;
  Draw(existence);
  EXPECT_NE(FindText("Not a distribution"), nullptr);

  CRisk discrete(nullptr, kRiskKindAssignment, kRiskTypeDiscrete);
  discrete.m_bRiskOn = 1;
  // This message takes 27 times 7, or 189 units, and would be split at the default width of 135.
  // "Not a distribution" above takes 126 and fits.
  Draw(discrete, 300, 100);
  EXPECT_NE(FindText("There are no points defined"), nullptr);
}

TEST_F(PreviewTest, WideMessageIsSplitInTwoLinesAtASpace) {
  CRisk trigen = Make(kRiskKindAssignment, "Trigen(10;11;12;49;51)");
  Draw(trigen, 135, 100);
  const std::vector<std::string> texts = Texts();
  ASSERT_EQ(texts.size(), 2u) << "one message, two lines";
  // The space at the split stays at the start of the second line, so joining the two lines gives
  // the message back unchanged.
  EXPECT_EQ(texts[0] + texts[1], "Could not create a triangle with the specified probable percentages");
  EXPECT_EQ(texts[1].front(), ' ');
  // Of the possible tails " percentages" takes 84 units and " probable percentages" 147, so only
  // the split before the last word passes. The first line is not held to the item's width.
  EXPECT_LT(measurer.TextWidth(canvas.Fonts().back(), texts[1]), 135);
}

TEST_F(PreviewTest, SymmetricModifiedBetaPertDrawsTheSampledCurveWithoutWarning) {
  Draw(Make(kRiskKindAssignment, "Modified BetaPert(0;5;10;6)"));
  const std::vector<CanvasCommand> bars = Bars();
  ASSERT_EQ(bars.size(), 20u);
  // alpha = beta = 4: f(t) = t^3 (1 - t)^3, peak at t = 0.5 (bar 10).
  const int height = 50;
  // Height of bar i above the base line at 80.
  const auto k = [&](int i) { return 80 - bars[static_cast<std::size_t>(i)].rect.top; };
  EXPECT_EQ(k(10), height);
  const double t = 0.25;
  // Bar 5 of 20 stands for t = 0.25. The curve there is 0.75 cubed, or 0.421875, of its peak, and
  // 50 times that is 21.09, cut to 21.
  EXPECT_EQ(k(5), static_cast<int>(height * (t * t * t * (1 - t) * (1 - t) * (1 - t)) / (0.5 * 0.5 * 0.5 * 0.5 * 0.5 * 0.5)));
  for (const std::string& text : Texts()) EXPECT_EQ(text.find("Warning"), std::string::npos);
}

TEST_F(PreviewTest, UndefinedPreviewFillsTheItem) {
  DrawUndefinedPreview(canvas, 80, 60);
  ASSERT_EQ(canvas.Commands().size(), 1u);
  EXPECT_EQ(canvas.Commands()[0].rect, (CanvasRect{0, 0, 80, 60}));
}

TEST_F(PreviewTest, CorrelationMessageDefaultsToNoCorrelation) {
  DrawCorrelationMessage(canvas, 300, 100, "");
  EXPECT_NE(FindText("This risk has no correlation"), nullptr);
}

}  // namespace
}  // namespace quel

namespace quel {
namespace {

TEST(DurationPreview, NormalAroundZeroPeaksAtTheLeftEndFromDurationZero) {
  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan = context.MakeNewPlan();
  const int task = plan->AppendNewTask(false);
  plan->GetTask(task)->RemainingDuration = 10;
  ASSERT_EQ(plan->AddQuickTaskRisk(task), 1);
  // The risk has to belong to a task of a plan to be drawn as a duration, so it is reached through
  // the index that AddQuickTaskRisk left in the task.
  CRisk& risk = *plan->GetRisk(plan->GetTask(task)->DurationRisk);
  ASSERT_TRUE(SetFromText(risk, "Normal(0;2)", false));
  FixedTextMeasurer measurer{7, 14};
  RecordingCanvas canvas(measurer);
  DrawDistributionPreview(risk, canvas, 135, 100);
  std::vector<CanvasCommand> bars;
  std::vector<std::string> texts;
  for (const CanvasCommand& command : canvas.Commands()) {
    if (command.kind == CanvasCommandKind::rectangle && command.rect.Width() == 4) bars.push_back(command);
    if (command.kind == CanvasCommandKind::text) texts.push_back(command.text);
  }
  ASSERT_FALSE(bars.empty());
  EXPECT_EQ(bars.front().rect.left, 20);
  // Half of Normal(0;2) lies below zero. A duration starts at zero, so the plot begins in the
  // middle of the bell and the highest bar comes first.
  EXPECT_EQ(bars.front().rect.top, 30) << "the bell's peak is the first bar";
  for (const CanvasCommand& bar : bars) EXPECT_GE(bar.rect.top, 30);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front(), risk.FormatValue(0, true));
}

}  // namespace
}  // namespace quel

namespace quel {
namespace {

class CorrelationPreviewTest : public ::testing::Test {
 protected:
  CorrelationPreviewTest() {
    EXPECT_TRUE(SetFromText(mine, "Triangle(1;5;9)", false));
    EXPECT_TRUE(SetFromText(theirs, "Uniform(10;20)", false));
    // The coefficient is stored only in this risk, under the key of the other one.
    mine.m_mapCorrelations.Set(theirs.m_strKey, 0.8);
  }
  std::vector<CanvasCommand> Draw(const CRisk* other) {
    // A new canvas for a draw means nothing carries over from the one before; the commands are
    // returned by value because the canvas ends with the call.
    RecordingCanvas canvas(measurer);
    DrawCorrelationPreview(mine, other, canvas, 300, 200);
    return canvas.Commands();
  }
  static std::vector<std::string> TextsOf(const std::vector<CanvasCommand>& commands) {
    std::vector<std::string> texts;
    for (const CanvasCommand& command : commands)
      if (command.kind == CanvasCommandKind::text) texts.push_back(command.text);
    return texts;
  }

  FixedTextMeasurer measurer{7, 14};
  CRisk mine{nullptr, kRiskKindAssignment, kRiskTypeTriangle};
  CRisk theirs{nullptr, kRiskKindAssignment, kRiskTypeTriangle};
};

TEST_F(CorrelationPreviewTest, ScatterIsTheSameOnEveryRedraw) {
  const std::vector<CanvasCommand> first = Draw(&theirs);
  const auto dots = std::count_if(first.begin(), first.end(),
                                  [](const CanvasCommand& command) { return command.kind == CanvasCommandKind::ellipse; });
  EXPECT_EQ(dots, 100);
  const std::vector<CanvasCommand> second = Draw(&theirs);
  ASSERT_EQ(first.size(), second.size());
  // Dots at equal places on both draws mean the scatter does not change when the window repaints.
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].rect, second[i].rect);
  const std::vector<std::string> texts = TextsOf(first);
  ASSERT_FALSE(texts.empty());
  // rfind with position 0 looks only at the start, so this tests the prefix and leaves the
  // coefficient's digits open.
  EXPECT_EQ(texts[0].rfind("Pearson's: ", 0), 0u);
}

TEST_F(CorrelationPreviewTest, MessagesInsteadOfAScatter) {
  EXPECT_EQ(TextsOf(Draw(nullptr)), std::vector<std::string>{"This risk has no correlation"});
  // Switching off the other risk is enough to replace the scatter.
  theirs.m_bRiskOn = 0;
  EXPECT_EQ(TextsOf(Draw(&theirs)), std::vector<std::string>{"The risk is turned off"});
}

TEST_F(CorrelationPreviewTest, LongMessageWrapsAtHalfItsWidth) {
  RecordingCanvas canvas(measurer);
  DrawCorrelationMessage(canvas, 100, 80, "one two three four");
  const std::vector<std::string> texts = TextsOf(canvas.Commands());
  // " three four" would be wider than half the text (63 of 126 pixels).
  EXPECT_EQ(texts, (std::vector<std::string>{"one two three", " four"}));
}

}  // namespace
}  // namespace quel
