#pragma once
// The "Bars" dialog over a DefaultTaskStyles working copy: the bar styles
// list with the styles pane, the task fonts grid, and one tab per task kind
// of its texts around the bar, its two symbols and its sheet text. Nothing
// reaches the view before the caller applies the copy.
#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabBar;
class QTabWidget;

namespace quel {

class ApplicationContext;
class CDefaultTaskTabFont;
class CFontDlg;
class CGraphicalStylesDlg;
class CStylesPane;
class CTaskFields;
class CViewBarchart;
class DefaultTaskStyles;
struct ShapeStyle;

class CDefaultTaskStyles final : public QDialog {
 public:
  CDefaultTaskStyles(DefaultTaskStyles& styles, const CTaskFields* fields, ApplicationContext* context,
                     QWidget* parent = nullptr);

  void accept() override;

  QTabWidget* Tabs() const { return tabs_; }
  // Bar Styles page.
  QListWidget* BarList() const { return barList_; }
  CStylesPane* Pane() const { return pane_; }
  // Task Fonts page, by task kind.
  CDefaultTaskTabFont* FontsPage() const { return fontsPage_; }
  QLineEdit* FontText() const;
  QPushButton* FontButton() const;
  QCheckBox* StyleBox(int kind, int bit) const;
  // Task Text and Symbols page.
  QTabBar* KindTabs() const { return kindTabs_; }
  // 0 top, 1 left, 2 right, 3 inside, 4 and 5 the symbols' dates, 6 the
  // sheet text.
  QComboBox* TextCombo(int which) const { return textCombos_.at(static_cast<std::size_t>(which)); }
  QPushButton* SymbolButton(int which) const { return symbolButtons_.at(static_cast<std::size_t>(which)); }
  // Replace the modal runs (tests); true for OK.
  void SetFontDialogRunner(std::function<bool(CFontDlg&)> exec);
  void SetStyleDialogRunner(std::function<bool(CGraphicalStylesDlg&)> exec) { styleExec_ = std::move(exec); }

  static constexpr int kBold = 0;
  static constexpr int kItalic = 1;
  static constexpr int kUnderline = 2;

 private:
  QWidget* MakeBarsPage();
  QWidget* MakeFontsPage();
  QWidget* MakeTextPage();
  void ShowSelection();
  void ShowKind(int kind);
  void ChangeSymbol(int which);

  DefaultTaskStyles& styles_;
  const CTaskFields* fields_;
  ApplicationContext* context_;
  std::function<bool(CGraphicalStylesDlg&)> styleExec_;
  QTabWidget* tabs_ = nullptr;
  QListWidget* barList_ = nullptr;
  CStylesPane* pane_ = nullptr;
  CDefaultTaskTabFont* fontsPage_ = nullptr;
  QTabBar* kindTabs_ = nullptr;
  int shownKind_ = 0;
  bool showing_ = false;
  std::array<QComboBox*, 7> textCombos_{};
  std::array<QPushButton*, 2> symbolButtons_{};
  // The shown kind's two symbols, as the symbol buttons draw them.
  const ShapeStyle* shownSymbol1_ = nullptr;
  const ShapeStyle* shownSymbol2_ = nullptr;
};

// Format > Bars...: the dialog on the view's styles; OK is one undo step.
// `exec` replaces the modal run (tests); true for OK.
bool FormatDefaultTaskStyles(CViewBarchart& view, QWidget* parent,
                             const std::function<bool(CDefaultTaskStyles&)>& exec = {});

}  // namespace quel
