/*
 * Supplies the values a new PertSettings starts with and counts the blank rows of its custom box.
 * The default tables are purely positional: an entry's index decides which cell, style row or task
 * type it belongs to, and the settings stream stores the entries in the same order.
 */
#include "views/pert/pert_settings.h"

#include <cstddef>

#include "model/fields/task_field_ids.h"

namespace quel {
namespace {

constexpr ColourRef kBlack = MakeRgb(0, 0, 0);
constexpr ColourRef kBlue = MakeRgb(0, 0, 255);
constexpr ColourRef kRed = MakeRgb(255, 0, 0);
constexpr ColourRef kGreen = MakeRgb(0, 128, 0);
constexpr ColourRef kTeal = MakeRgb(0, 128, 128);

}  // namespace

int PertSettings::EmptyCellRows() const {
  int empty = 0;
  // Cell 0 is the description switch, so the pairs are (1,2), (3,4) up to (11,12). The default
  // cells leave the first two pairs blank, which gives 2.
  for (std::size_t cell = 1; cell + 1 < customCells.size(); cell += 2)
    if (customCells[cell] == task_field::kNothing && customCells[cell + 1] == task_field::kNothing) ++empty;
  return empty;
}

std::array<int, kPertCustomCellCount> PertSettings::DefaultCustomCells() {
  using namespace task_field;
  return {1,                             // the description shown
          kNothing,           kNothing,     // rows 1 and 2 show nothing
          kNothing,           kNothing,     //
          kId,                kNothing,     //
          kRemainingDuration, kNothing,     //
          kEarlyStart,        kEarlyFinish,  //
          kLateStart,         kLateFinish};
}

std::array<PertStyle, kPertStyleCount> PertSettings::DefaultStyles() {
  // An entry put in the middle would shift the style of every later row. Line styles have to stay
  // within 1 to 7, because loading turns other values into 1.
  return {{{kBlack, 3}, {kBlue, 1}, {kRed, 1}, {kRed, 1}, {kBlack, 1},            // normal
           {kBlack, 3}, {kBlue, 6}, {kRed, 6}, {kRed, 6}, {kBlack, 6},            // summary
           {kBlack, 1},                                                           // summary frame
           {kBlack, 3}, {kBlue, 7}, {kRed, 7}, {kRed, 7},                         // milestone
           {kBlack, 3}, {kGreen, 7}, {kBlack, 7},                                 // monitor
           {kBlack, 3}, {kTeal, 7}, {kTeal, 7},                                   // hammock
           {kBlack, 3}, {kBlack, 1}, {kRed, 1}, {kRed, 1}}};                      // link
}

std::array<PertFontEntry, kPertFontEntryCount> PertSettings::DefaultFontEntries() {
  return {{{0, MakeRgb(0, 0, 128)},
           {kPertFontBold, MakeRgb(128, 0, 128)},
           {kPertFontBold, kBlue},
           {kPertFontBold | kPertFontItalic, kGreen},
           {kPertFontItalic, kRed},
           {0, kBlack}}};  // finish milestone: plain black, a choice of ours
}

}  // namespace quel
