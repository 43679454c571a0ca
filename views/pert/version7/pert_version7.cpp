/*
 * Fills a network view's settings from a stored block in two passes. The settings text is read
 * first and reports which groups it supplied; the fixed byte record follows and skips those
 * groups, so the text wins for box contents and style colours. Logic view values are taken from
 * the text whatever the options say, while the record is read only with the PERT option on.
 */
#include "views/pert/version7/pert_version7.h"

#include <cstdint>
#include <string>

#include "core/dates/number_conversion.h"
#include "views/common/version7/retrieve_view_options.h"
#include "views/common/version7/view_block7.h"
#include "views/pert/pert_settings.h"
#include "views/pert/view_pert.h"

namespace quel {

namespace {

// Offsets in the block's 90 network bytes.
constexpr std::size_t kContentsAt = 5;
// Line styles have bytes 18 to 42 and their colours 43 to 67. The switches start at 68, and the
// last integer read from there fills bytes 86 to 89, the end of the block.
constexpr std::size_t kStyleValuesAt = 18;
constexpr std::size_t kStyleColoursAt = 43;
constexpr std::size_t kSwitchesAt = 68;

// The settings text's network values. Gives whether the record part's box
// contents and colours still stand.
struct PertTokenOutcome {
  // Both start as true, so an empty settings text leaves these groups to the record.
  bool contentsFromBlock = true;
  bool coloursFromBlock = true;
};

PertTokenOutcome ReadTokens(PertSettings& settings, const View7Settings& tokens, bool pert, bool barStyles) {
  PertTokenOutcome outcome;
  if (tokens.Empty()) return outcome;
  // The indices below count from k, except for the bar fonts and the summary colour, which the
  // tokens object locates itself.
  const int k = tokens.First();
  // The logic view settings are always taken (the Gantt chart's 1 to 7 and 9).
  const auto flag = [&](int index, bool& value) {
    // A value that is not given leaves the setting as it was; any number but zero means on.
    if (tokens.Given(index)) value = tokens.Int(index) != 0;
  };
  flag(k + 15, settings.filterPredecessors);
  flag(k + 16, settings.filterSuccessors);
  flag(k + 17, settings.logicView);
  if (tokens.Given(k + 18)) settings.backwardRelationships = tokens.Int(k + 18);
  if (tokens.Given(k + 19)) settings.forwardRelationships = tokens.Int(k + 19);
  flag(k + 20, settings.showParentTasks);
  if (tokens.Given(k + 21)) settings.highlighterColour = static_cast<ColourRef>(tokens.Int(k + 21));
  flag(k + 23, settings.trackLogicWithinItself);
  flag(k + 25, settings.strikeOutCompleted);
  // The Gantt chart's font numbers of the task kinds are the network's too.
  for (int kind = 0; barStyles && kind < kPertFontEntryCount; ++kind)
    if (tokens.Given(tokens.BarFontNumbers() + kind))
      settings.fonts[static_cast<std::size_t>(kind)].style =
          static_cast<std::uint8_t>(tokens.Int(tokens.BarFontNumbers() + kind));
  // The values below need the PERT option, while the font numbers above depend on BARSTYLES alone.
  if (!pert) return outcome;
  // The first cell stands for the whole group: once it is given, all cells come from the text and
  // the record's are skipped.
  if (tokens.Given(k + 39)) {
    outcome.contentsFromBlock = false;
    for (int cell = 0; cell < kPertCustomCellCount; ++cell)
      settings.customCells[static_cast<std::size_t>(cell)] = tokens.Int(k + 39 + cell);
  }
  if (tokens.Given(k + 59)) {
    outcome.coloursFromBlock = false;
    for (int style = 0; style < kPertStyleCount; ++style)
      settings.styles[static_cast<std::size_t>(style)].colour =
          static_cast<ColourRef>(ParseIntegerPrefix(tokens.At(k + 59 + style)));
  }
  if (tokens.Given(tokens.NetworkSummaryColour()))
    settings.summaryColour = static_cast<ColourRef>(ParseIntegerPrefix(tokens.At(tokens.NetworkSummaryColour())));
  return outcome;
}

void ReadRecord(PertSettings& settings, const std::string& bytes, const PertTokenOutcome& tokens) {
  // The unsigned cast keeps bytes above 127 positive where char is signed: 0xFF reads as 255, not
  // -1.
  const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); };
  settings.contentsKind = View7Int32(bytes, 0);
  settings.customWidth = byte(4);
  if (tokens.contentsFromBlock)
    for (std::size_t cell = 0; cell < kPertCustomCellCount; ++cell)
      settings.customCells[cell] = byte(kContentsAt + cell);
  for (std::size_t style = 0; style < kPertStyleCount; ++style) {
    settings.styles[style].lineStyle = byte(kStyleValuesAt + style);
    // The record has one byte for a colour, which View7Colour turns into a ColourRef; the text
    // holds the colour as a number.
    if (tokens.coloursFromBlock) settings.styles[style].colour = View7Colour(byte(kStyleColoursAt + style));
  }
  settings.inProgressStyles = byte(kSwitchesAt) != 0;
  settings.showLeadsAndLags = byte(kSwitchesAt + 1) != 0;
  settings.showLinksToHidden = byte(kSwitchesAt + 2) != 0;
  settings.horizontalSpacing = View7Int32(bytes, kSwitchesAt + 3);
  settings.verticalSpacing = View7Int32(bytes, kSwitchesAt + 7);
  settings.frameAroundSubTasks = byte(kSwitchesAt + 11) != 0;
  settings.frameHeader = byte(kSwitchesAt + 12) != 0;
  settings.frameHeaderLikeThis = byte(kSwitchesAt + 13) != 0;
  // The summary colour shares the switch of the style colours, so the record's value is skipped
  // when the text supplied those.
  if (tokens.coloursFromBlock) settings.summaryColour = View7Colour(View7Int32(bytes, kSwitchesAt + 14));
  settings.summaryFillStyle = View7Int32(bytes, kSwitchesAt + 18);
}

}  // namespace

void ReadVersion7Pert(CViewBase& view, const View7Block& block, const RetrieveViewOptions& options) {
  auto* pert = dynamic_cast<CViewPERT*>(&view);
  if (pert == nullptr) return;
  PertSettings& settings = pert->Settings();
  const bool on = options.Get("PERT") != 0;
  const PertTokenOutcome tokens =
      ReadTokens(settings, View7Settings(block.settings), on, options.Get("BARSTYLES") != 0);
  if (on) ReadRecord(settings, block.pert, tokens);
}

}  // namespace quel
