#pragma once
// The Header and Footer tabs of the Page Setup dialog: one header or footer
// block as a grid of cells (spans, per-edge border lines, rows and columns
// added and removed), and the editor of the selected cell: formatted text
// with tokens, a picture, or a legend. The grid holds the cells while the
// dialog is open; StoreToBlock writes them into the block.
#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

#include "document/print/header_grid_model.h"
#include "document/print/print_legend.h"

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;

namespace quel {

class ColourButton;
class IPrintDialogHost;
class IPrompt;
class RichTextEditor;

class CPageSetupHeader final : public QWidget {
 public:
  // The editor groups, as the Contents list orders them.
  enum Group : int { kTextGroup = 0, kPictureGroup = 1, kLegendGroup = 2 };

  CPageSetupHeader(CHeaderFooter& block, std::int32_t pageSetupKind, IPrintDialogHost& host, IPrompt& prompt,
                   QWidget* parent = nullptr);

  // Loads the block into the grid and resets the editors: at the start and
  // after a page setup was loaded.
  void FillFromBlock();
  // Writes the editor into its cell, then the grid into the block.
  void StoreToBlock();
  // The editor's state into the selected cell, when one cell is selected.
  void StoreCellEditor();

  const HeaderGridModel& Model() const { return model_; }
  QTableWidget* Grid() const { return grid_; }
  QComboBox* ShowOnBox() const { return showOn_; }
  QLineEdit* HeightEdit() const { return height_; }
  QComboBox* ContentsBox() const { return contents_; }
  QPushButton* MergeButton() const { return merge_; }
  QPushButton* DemergeButton() const { return demerge_; }
  QPushButton* AddRowButton() const { return addRow_; }
  QPushButton* DeleteRowButton() const { return deleteRow_; }
  QPushButton* AddColumnButton() const { return addColumn_; }
  QPushButton* DeleteColumnButton() const { return deleteColumn_; }
  // Left, right, top, bottom.
  QCheckBox* BorderBox(int edge) const { return borders_[edge]; }
  RichTextEditor* Editor() const { return editor_; }
  QCheckBox* BoldBox() const { return bold_; }
  QCheckBox* ItalicBox() const { return italic_; }
  QCheckBox* UnderlineBox() const { return underline_; }
  // Left, centre, right.
  QPushButton* AlignButton(int index) const { return align_[index]; }
  QFontComboBox* FontBox() const { return font_; }
  QComboBox* SizeBox() const { return size_; }
  QPushButton* AddFieldButton() const { return addField_; }
  QPushButton* PictureButton() const { return picture_; }
  QRadioButton* AutoLegendRadio() const { return autoLegend_; }
  QRadioButton* CustomLegendRadio() const { return customLegendRadio_; }
  QPushButton* DefineButton() const { return define_; }
  QPushButton* LegendFontButton() const { return legendFontButton_; }
  // The group the editor shows.
  int ShownGroup() const;
  // The selection as a range of cells; merged blocks it touches included.
  GridRange Selection() const;
  bool OneCellSelected() const;

  // A picture file read into the selected cell: false, with the user told
  // and the cell unchanged, when the file is not a readable picture.
  bool LoadPictureFile(const std::string& path);
  // The cell's picture as the preview draws it.
  const std::string& PictureBytes() const { return pictureBytes_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* MakeTextGroup();
  QWidget* MakePictureGroup();
  QWidget* MakeLegendGroup();
  // The grid widget from the model: counts, sizes, spans, texts.
  void RebuildGrid();
  void RefreshCellTexts();
  void FitGridSizes();
  void OnSelectionChanged();
  void LoadCellEditor(int row, int column);
  void StoreCellEditorInto(int row, int column);
  void ShowEmptyText();
  void ApplyContents(int index);
  void ApplyLegendControls();
  void LeaveHeight();
  void ShowSelectionFormat();
  void SetBordersOfSelection();
  void ChoosePicture();
  void EditLegendFont();
  void DefineLegend();

  CHeaderFooter& block_;
  std::int32_t kind_;
  IPrintDialogHost& host_;
  IPrompt& prompt_;
  HeaderGridModel model_;
  // The cell the editor was loaded from; -1 when none.
  int editedRow_ = -1;
  int editedColumn_ = -1;
  bool rebuilding_ = false;
  // The legend cell being edited.
  int legendCustom_ = 0;
  LegendFont legendFont_;
  std::vector<CustomLegendEntry> customLegend_;
  std::string pictureBytes_;
  ColourRef textColour_ = 0;

  QTableWidget* grid_ = nullptr;
  QComboBox* showOn_ = nullptr;
  QLineEdit* height_ = nullptr;
  QSpinBox* heightSpin_ = nullptr;
  QComboBox* contents_ = nullptr;
  QPushButton* merge_ = nullptr;
  QPushButton* demerge_ = nullptr;
  QPushButton* addRow_ = nullptr;
  QPushButton* deleteRow_ = nullptr;
  QPushButton* addColumn_ = nullptr;
  QPushButton* deleteColumn_ = nullptr;
  QCheckBox* borders_[4] = {};
  QStackedWidget* groups_ = nullptr;
  RichTextEditor* editor_ = nullptr;
  QFontComboBox* font_ = nullptr;
  QComboBox* size_ = nullptr;
  ColourButton* colour_ = nullptr;
  QCheckBox* bold_ = nullptr;
  QCheckBox* italic_ = nullptr;
  QCheckBox* underline_ = nullptr;
  QPushButton* align_[3] = {};
  QPushButton* addField_ = nullptr;
  QPushButton* picture_ = nullptr;
  QWidget* picturePreview_ = nullptr;
  QLabel* autoLegendLabel_ = nullptr;
  QRadioButton* autoLegend_ = nullptr;
  QRadioButton* customLegendRadio_ = nullptr;
  QPushButton* define_ = nullptr;
  QPushButton* legendFontButton_ = nullptr;
};

}  // namespace quel
