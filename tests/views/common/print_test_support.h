#pragma once
// What the printing tests print on: text whose letters are half as wide as
// the font is high, and a printer that keeps each page's drawing.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/app/printer_port.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"

namespace quel {

// Every character is half the font's height wide (at least 1); a line is
// the font's height.
class ProportionalMeasurer final : public TextMeasurer {
 public:
  int TextWidth(const LOGFONT& font, std::string_view text) const override {
    return static_cast<int>(text.size()) * std::max(std::abs(font.lfHeight) / 2, 1);
  }
  FontMetrics Metrics(const LOGFONT& font) const override {
    const int height = std::abs(font.lfHeight);
    return {height, height * 4 / 5, height - height * 4 / 5};
  }
};

// A printer of A4 paper at 254 dots per inch (one dot per 0.1 mm): 2100 x
// 2970 with a printable area of 2000 x 2870.
class RecordingPrinter final : public PrinterPort {
 public:
  bool TakeCopies(int copies) override {
    if (!takesCopies) return false;
    copyCount = copies;
    return true;
  }
  bool BeginDocument(const std::string& name) override {
    if (refuseDocument) {
      error = "refused";
      return false;
    }
    title = name;
    NewCanvas();
    return true;
  }
  bool NewPage() override {
    if (refusePageAfter >= 0 && static_cast<int>(pages.size()) >= refusePageAfter) {
      error = "out of paper";
      return false;
    }
    NewCanvas();
    return true;
  }
  bool EndDocument() override {
    ended = true;
    return true;
  }
  void Abort() override { aborted = true; }
  ChartCanvas* PageCanvas() override { return pages.empty() ? nullptr : pages.back().get(); }
  PrinterPage Page() const override { return {2100, 2970, 50, 50, 2000, 2870, 254}; }
  std::string PrinterName() const override { return "Test Printer"; }
  const std::string& LastError() const override { return error; }

  ProportionalMeasurer measurer;
  std::vector<std::unique_ptr<RecordingCanvas>> pages;
  std::string title;
  std::string error;
  bool refuseDocument = false;
  // A printer whose driver makes the copies.
  bool takesCopies = false;
  int copyCount = 1;
  int refusePageAfter = -1;
  bool ended = false;
  bool aborted = false;

 private:
  void NewCanvas() {
    pages.push_back(std::make_unique<RecordingCanvas>(measurer));
    pages.back()->SetDeviceResolution(254);
  }
};

// A port handing every call to a printer the test keeps.
class ForwardingPort final : public PrinterPort {
 public:
  explicit ForwardingPort(PrinterPort& target) : target_(target) {}
  bool TakeCopies(int copies) override { return target_.TakeCopies(copies); }
  bool BeginDocument(const std::string& title) override { return target_.BeginDocument(title); }
  bool NewPage() override { return target_.NewPage(); }
  bool EndDocument() override { return target_.EndDocument(); }
  void Abort() override { target_.Abort(); }
  ChartCanvas* PageCanvas() override { return target_.PageCanvas(); }
  PrinterPage Page() const override { return target_.Page(); }
  std::string PrinterName() const override { return target_.PrinterName(); }
  const std::string& LastError() const override { return target_.LastError(); }

 private:
  PrinterPort& target_;
};

}  // namespace quel
