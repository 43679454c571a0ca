#pragma once
// The "Custom Legend" dialog: the entries of a custom printed legend, each
// a style sample and a text, inserted, deleted, renamed and restyled in a
// working list; only OK hands the entries back.
#include <QDialog>

#include <functional>
#include <utility>
#include <memory>
#include <vector>

#include "document/print/print_legend.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace quel {

class CustomLegendList;

class CLegendCustom final : public QDialog {
 public:
  // `defineStyle` edits a style in the graphical styles dialog; false when
  // the user cancels it.
  using StyleEditor = std::function<bool(ShapeStyle& style, QWidget* parent)>;

  CLegendCustom(const std::vector<CustomLegendEntry>& entries, StyleEditor defineStyle, QWidget* parent = nullptr);
  ~CLegendCustom() override;

  // After OK: the entries in list order.
  const std::vector<CustomLegendEntry>& Entries() const { return result_; }
  const CustomLegendList& List() const { return *list_; }

  QListWidget* ListWidget() const { return view_; }
  QLineEdit* TextEdit() const { return text_; }
  QPushButton* InsertButton() const { return insert_; }
  QPushButton* DeleteButton() const { return delete_; }
  QPushButton* DefineButton() const { return define_; }
  QPushButton* HelpButton() const { return help_; }
  // What the Help button opens.
  void SetHelp(std::function<void()> help) { showHelp_ = std::move(help); }

  void accept() override;

 private:
  void Rebuild();

  std::unique_ptr<CustomLegendList> list_;
  StyleEditor defineStyle_;
  std::vector<CustomLegendEntry> result_;
  QListWidget* view_ = nullptr;
  QLineEdit* text_ = nullptr;
  QPushButton* insert_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* define_ = nullptr;
  QPushButton* help_ = nullptr;
  std::function<void()> showHelp_;
  bool rebuilding_ = false;
};

}  // namespace quel
