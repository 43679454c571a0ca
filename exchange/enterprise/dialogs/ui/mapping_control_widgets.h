#pragma once
// The Qt faces of the import settings' list controls: a drop-down list of
// mapping items widened to fit its titles when it drops down, and a
// multiple-selection list of ObjectId items. Each shows its engine control
// and hands the user's choice back.
#include <QComboBox>
#include <QListWidget>

namespace quel::enterprise {

class MappingBox;
class ItemList;

class MappingComboBox final : public QComboBox {
 public:
  explicit MappingComboBox(QWidget* parent);
  void Show(const MappingBox& box);
  void Take(MappingBox& box) const;
  void showPopup() override;
};

class ItemListWidget final : public QListWidget {
 public:
  explicit ItemListWidget(QWidget* parent);
  void Show(const ItemList& list);
  void Take(ItemList& list) const;
};

}  // namespace quel::enterprise
