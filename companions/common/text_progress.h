#pragma once
// The checklist of a long job (`frmTextProgress`): one line per step, the
// current line, finished lines greyed, and the percentage of the step's
// inner loop. The state is here; the window shows it and lets its pending
// events run after each change.
#include <string>
#include <vector>

namespace quel {

class ITextProgress {
 public:
  virtual ~ITextProgress() = default;
  virtual void AddToDo(const std::string& text) = 0;
  // Index 0: the current line, and the current line moves to the next.
  virtual void Done(int index, const std::string& text) = 0;
  virtual void UpdateToDo(int index, const std::string& text) = 0;
  virtual void InitialisePercentComplete(int total) = 0;
  virtual void UpdatePercentComplete() = 0;
};

class TextProgressState : public ITextProgress {
 public:
  struct Line {
    std::string text;
    bool done = false;
  };

  void AddToDo(const std::string& text) override;
  void Done(int index, const std::string& text) override;
  void UpdateToDo(int index, const std::string& text) override;
  void InitialisePercentComplete(int total) override;
  void UpdatePercentComplete() override;

  const std::vector<Line>& Lines() const { return lines_; }
  // 1-based; the line shown selected.
  int CurrentLine() const { return current_; }
  int SelectedLine() const { return selected_; }
  const std::string& PercentText() const { return percent_; }

 protected:
  // After every change: the window repaints and lets pending events run.
  virtual void Changed() {}

 private:
  Line* LineAt(int index);
  std::vector<Line> lines_;
  int current_ = 1;
  int selected_ = 0;
  int itemsDone_ = 0;
  int itemsTotal_ = 0;
  std::string percent_;
};

}  // namespace quel
