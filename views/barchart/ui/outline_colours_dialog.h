#pragma once
// "Outline Colors": the background and text colour of each outline level
// (1 to 9 and 10+) and the switches for the screen and for printing. Works
// on the caller's copy and writes it back only on OK.
#include <QDialog>

#include <array>
#include <functional>

#include "views/barchart/styles/outline_colour_fields.h"

class QCheckBox;

namespace quel {

class ApplicationContext;
class CViewBarchart;
class ColourButton;

class CFormatOutlineDlg final : public QDialog {
 public:
  CFormatOutlineDlg(OutlineColourFields& fields, ApplicationContext* context, QWidget* parent = nullptr);

  void accept() override;

  ColourButton* Background(int level) const { return backgrounds_[static_cast<std::size_t>(level)]; }
  ColourButton* Text(int level) const { return texts_[static_cast<std::size_t>(level)]; }
  QCheckBox* UseScheme() const { return use_; }
  QCheckBox* PrintScheme() const { return print_; }

 private:
  OutlineColourFields& fields_;
  std::array<ColourButton*, OutlineColourFields::kLevels> backgrounds_{};
  std::array<ColourButton*, OutlineColourFields::kLevels> texts_{};
  QCheckBox* use_ = nullptr;
  QCheckBox* print_ = nullptr;
};

// Format > Outline Colors on the view; `exec` replaces the modal run
// (tests) and gives true for OK.
bool FormatOutlineColours(CViewBarchart& view, QWidget* parent,
                          const std::function<bool(CFormatOutlineDlg&)>& exec = {});

}  // namespace quel
