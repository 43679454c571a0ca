#include "document/task_edit/ui/task_box_widget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/resource_strings.h"
#include "document/task_edit/ui/general_page_widget.h"
#include "model/fields/task_field_ids.h"

namespace quel {

namespace {

constexpr unsigned int kUnsupportedString = 1680;
constexpr int kPageSlot = 0;
constexpr int kNoticeSlot = 1;

}  // namespace

TaskBoxWidget::TaskBoxWidget(ApplicationContext& context, QWidget* parent) : QWidget(parent), box_(context) {
  setObjectName(QStringLiteral("2042"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* previous = new QPushButton(QStringLiteral("&<<"), this);
  previous->setObjectName(QStringLiteral("122"));
  auto* next = new QPushButton(QStringLiteral("&>>"), this);
  next->setObjectName(QStringLiteral("120"));
  id_ = new QLineEdit(this);
  id_->setObjectName(QStringLiteral("2018"));
  description_ = new QLineEdit(this);
  description_->setObjectName(QStringLiteral("2017"));
  top->addWidget(previous);
  top->addWidget(next);
  top->addWidget(new QLabel(QStringLiteral("ID:"), this));
  top->addWidget(id_);
  top->addWidget(new QLabel(QStringLiteral("Description:"), this));
  top->addWidget(description_, 1);
  layout->addLayout(top);
  tabs_ = MakeGroup(box_.Box(), this);
  layout->addWidget(tabs_, 1);

  connect(previous, &QPushButton::clicked, this, [this] {
    if (stepTask) stepTask(false);
  });
  connect(next, &QPushButton::clicked, this, [this] {
    if (stepTask) stepTask(true);
  });
  connect(id_, &QLineEdit::editingFinished, this, [this] {
    if (!loading_) box_.CommitFieldText(id_->text().toStdString(), task_field::kId);
  });
  connect(description_, &QLineEdit::editingFinished, this, [this] {
    if (!loading_) box_.CommitFieldText(description_->text().toStdString(), task_field::kDescription);
  });
  Reload();
}

TaskBoxWidget::~TaskBoxWidget() = default;

QTabWidget* TaskBoxWidget::MakeGroup(TaskPageGroup& group, QWidget* parent) {
  auto* tabs = new QTabWidget(parent);
  for (const TaskPageGroup::Page& page : group.Pages()) {
    auto* place = new QStackedWidget(tabs);
    QWidget* content = nullptr;
    if (page.group != nullptr) {
      QTabWidget* inner = MakeGroup(*page.group, place);
      groups_[static_cast<std::size_t>(page.number - task_pages::kRiskGroup)] = inner;
      content = inner;
    } else if (page.number == task_pages::kGeneral) {
      general_ = new GeneralPageWidget(generalPage_, place);
      content = general_;
    } else {
      content = new QWidget(place);
    }
    place->insertWidget(kPageSlot, content);
    auto* notice = new QLabel(QString::fromStdString(LoadResString(kUnsupportedString)), place);
    notice->setObjectName(QStringLiteral("1680"));
    notice->setAlignment(Qt::AlignCenter);
    place->insertWidget(kNoticeSlot, notice);
    places_[static_cast<std::size_t>(page.number)] = place;
    tabs->addTab(place, QString::fromStdString(page.label));
  }
  connect(tabs, &QTabWidget::currentChanged, this, [this, &group](int tab) {
    if (loading_) return;
    group.ShowPageAt(tab, true);
    Reload();
  });
  return tabs;
}

QTabWidget* TaskBoxWidget::GroupTabs(int groupPage) const {
  const int slot = groupPage - task_pages::kRiskGroup;
  return slot >= 0 && slot < static_cast<int>(groups_.size()) ? groups_[static_cast<std::size_t>(slot)] : nullptr;
}

bool TaskBoxWidget::ShowsNotice(int page) const {
  const QStackedWidget* place = places_.at(static_cast<std::size_t>(page));
  return place != nullptr && place->currentIndex() == kNoticeSlot;
}

void TaskBoxWidget::Follow(const TaskBoxViewState& view) {
  box_.Follow(view);
  Reload();
}

void TaskBoxWidget::GoToPage(int page) {
  box_.GoToPage(page);
  Reload();
}

void TaskBoxWidget::ShowGroup(TaskPageGroup& group, QTabWidget& tabs) {
  const int active = group.FindPage(group.GetCurrentPage());
  if (active >= 0) tabs.setCurrentIndex(active);
  for (const TaskPageGroup::Page& page : group.Pages())
    places_[static_cast<std::size_t>(page.number)]->setCurrentIndex(page.supported ? kPageSlot : kNoticeSlot);
  // Only the page shown is loaded.
  const int shown = group.GetCurrentPage();
  if (shown == task_pages::kGeneral && group.IsPageSupported(shown)) {
    generalPage_.SetTask(box_.GetDocument(), box_.GetTaskIndex());
    general_->Load();
  }
  for (const TaskPageGroup::Page& page : group.Pages())
    if (page.group != nullptr && page.number == shown) ShowGroup(*page.group, *GroupTabs(page.number));
}

void TaskBoxWidget::Reload() {
  loading_ = true;
  const bool showing = box_.IsShowingTask();
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->setVisible(showing);
  if (showing) {
    const QString id = QString::fromStdString(box_.GetFieldText(task_field::kId));
    const QString description = QString::fromStdString(box_.GetFieldText(task_field::kDescription));
    if (id_->text() != id) id_->setText(id);
    if (description_->text() != description) description_->setText(description);
    ShowGroup(box_.Box(), *tabs_);
  } else {
    id_->clear();
    description_->clear();
  }
  loading_ = false;
}

}  // namespace quel
