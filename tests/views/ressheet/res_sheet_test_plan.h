#pragma once
// A real plan for the resource sheet's tests: R1 (supply 2 when limited) on
// three tasks that start together, analysed, and a sheet view of it painted
// on the recording canvas with 7-pixel characters and 63-pixel days.
#include <memory>
#include <string>
#include <vector>

#include "tests/views/resgraph/res_graph_test_plan.h"
#include "views/ressheet/view_res_sheet.h"

namespace quel {

class ResSheetTestPlan : public ResGraphTestPlan {
 protected:
  CViewResSheet& MakeSheet() {
    sheet = std::make_unique<CViewResSheet>(document.get());
    sheet->Settings().widthFactors[1] = 3.0;
    sheet->OnSize(kClientWidth, kClientHeight);
    sheet->OnInitialUpdate();
    return *sheet;
  }
  void PaintSheet() {
    canvas.Clear();
    sheet->OnDraw(canvas);
  }
  // The texts drawn, each with its colour and rectangle.
  std::vector<const CanvasCommand*> Texts(const std::string& text) const {
    std::vector<const CanvasCommand*> found;
    for (const CanvasCommand* command : Commands(CanvasCommandKind::text))
      if (command->text == text) found.push_back(command);
    return found;
  }
  // The left x of a time's day cell.
  int CellLeft(int time) const {
    return static_cast<int>(sheet->Settings().fixedAreaWidth + 3 +
                            (time - sheet->Settings().firstVisibleDate) * sheet->PixelsPerSubUnit());
  }
  // The text drawn in the cell starting at `left` on the line whose top is
  // `top`; null when none.
  const CanvasCommand* CellAt(int left, int top) const {
    for (const CanvasCommand* command : Commands(CanvasCommandKind::text))
      if (command->rect.left == left && command->rect.top == top) return command;
    return nullptr;
  }
  int LineTop(int line) const { return line * sheet->Metrics().lineHeight + sheet->Metrics().headerHeight + 2; }

  std::unique_ptr<CViewResSheet> sheet;
};

}  // namespace quel
