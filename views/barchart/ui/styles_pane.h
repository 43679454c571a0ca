#pragma once
// The styles pane: the controls that edit one ShapeStyle (interior colours,
// fill, background, bar style or symbol, border, shadow, transparency),
// embedded by the style dialogs. Every edit is reported to the owner with
// its change code.
#include <QWidget>

#include <functional>

#include "views/styles/styles_pane_model.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace quel {

class ColourButton;

class CStylesPane final : public QWidget {
 public:
  CStylesPane(bool defaultAllowed, QWidget* parent = nullptr);

  // Told after each change, with the change code.
  void SetNotify(std::function<void(int)> notify) { notify_ = std::move(notify); }
  // Sets the current and the initial style; call UpdateControls after it
  // and after setting the modes.
  void SetStyle(const ShapeStyle& style) { model_.SetStyle(style); }
  const ShapeStyle& GetStyle() const { return model_.GetStyle(); }
  ShapeStyleMerge GetChangeMask() const { return model_.GetChangeMask(); }
  StylesPaneModel& Model() { return model_; }
  void UpdateControls();

  QComboBox* List(PaneList list) const;
  // Value n of the style (a colour).
  ColourButton* ColourOf(int n) const;
  // The "Default" button of change code 0, 1 or 2.
  QPushButton* DefaultButton(int code) const;
  QLabel* BarStyleLabel() const { return barLabel_; }
  QLabel* SymbolLabel() const { return symbolLabel_; }

 private:
  QComboBox* MakeList(PaneList list, QWidget* parent);
  ColourButton* MakeColour(int n, QWidget* parent);
  QPushButton* MakeDefault(int code, QWidget* parent);
  void Chose(PaneList list, int index);
  void Notify(int code);

  StylesPaneModel model_;
  std::function<void(int)> notify_;
  bool updating_ = false;
  QComboBox* fill_ = nullptr;
  QComboBox* barStyle_ = nullptr;
  QComboBox* symbol_ = nullptr;
  QComboBox* borderSize_ = nullptr;
  QComboBox* shadow_ = nullptr;
  QComboBox* transparency_ = nullptr;
  QLabel* barLabel_ = nullptr;
  QLabel* symbolLabel_ = nullptr;
  ColourButton* colour1_ = nullptr;
  ColourButton* colour2_ = nullptr;
  ColourButton* colour3_ = nullptr;
  ColourButton* backColour_ = nullptr;
  ColourButton* borderColour_ = nullptr;
  QPushButton* interiorDefault_ = nullptr;
  QPushButton* backDefault_ = nullptr;
  QPushButton* borderDefault_ = nullptr;
};

}  // namespace quel
