#pragma once
// A component that draws something of its own (particles, a mask canvas) adds its quads to
// the frame's draw list through this interface; the draw-list builder asks every active,
// enabled component that implements it.
namespace pc {

class DrawList;
class Camera;
class Screen;

class DrawSource {
public:
    virtual ~DrawSource() = default;
    virtual void addDrawCommands(DrawList& list, const Camera& camera, const Screen& screen) const = 0;
};

} // namespace pc
