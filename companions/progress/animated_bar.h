#pragma once
// The "please wait" bar of the built-in page: a run of square blocks, each
// fainter than the one before, sliding right across a box and starting
// again from the left; every third pass runs the bar's action.
#include <string>

namespace quel {

struct AnimatedBarParameters {
  int width = 250;
  int height = 15;
  std::string background = "white";
  int borderWidth = 1;
  std::string borderColour = "black";
  std::string blockColour = "red";
  int stepMilliseconds = 85;
  int blocks = 7;
  int passesPerAction = 3;
  std::string action;
};

class AnimatedBar {
 public:
  explicit AnimatedBar(AnimatedBarParameters parameters = {});

  const AnimatedBarParameters& Parameters() const { return parameters_; }
  // Where the run starts: two blocks and a pixel left of the box.
  int StartOrigin() const { return -(2 * parameters_.height + 1); }
  int Origin() const { return origin_; }
  int Passes() const { return passes_; }
  int ActionsRun() const { return actionsRun_; }

  // One step: 16 pixels right, or back to the start when the run has left
  // the box (a pass). True when this step ran the action.
  bool Step();

  // Block i (from 0) sits (size + 1) · i left of the origin.
  int BlockLeft(int block) const { return origin_ - (parameters_.height + 1) * block; }
  // Per cent: 100 − i · 100 / blocks.
  int BlockOpacity(int block) const { return 100 - block * 100 / parameters_.blocks; }

 private:
  AnimatedBarParameters parameters_;
  int origin_ = 0;
  int passes_ = 0;
  int actionsRun_ = 0;
};

}  // namespace quel
