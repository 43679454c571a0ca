#pragma once
// The pictures of the tornado's scroll buttons: a triangle pointing up or
// down inside a circle, 24 x 24 pixels, grey as normally shown and black
// while pressed.
namespace quel {

class CDIB;

inline constexpr int kTornadoScrollButtonSize = 24;

CDIB TornadoScrollButtonImage(bool up, bool pressed);

}  // namespace quel
