#pragma once
// Builds a frame's draw list from the world, in the order things are drawn:
//   - sprites (SpriteRenderer, SpriteMeshRenderer) and every enabled DrawSource component
//     (particles, the mask canvas) through the main camera's orthographic projection, on
//     layer 0 by sorting order; world-space canvases draw on that layer too, by their order;
//   - screen-space canvases on layer 1, over every sprite, by canvas sorting order, and within
//     a canvas in tree order (a parent under its children).
// Equal orders keep creation order. Only active objects and enabled components draw; what
// lies wholly outside the view, is fully transparent or has no size is left out.
#include <vector>

namespace pc {

class Camera;
class SceneHost;
class SceneObject;
class World;
class DrawList;
struct AssetInfo;

void buildDrawList(const SceneHost& host, DrawList& out);

// Appends the pictures `object` itself draws once it shows, at the sizes its transform and the
// screen give them now, whatever its state: active or not, its renderers enabled or not, on
// screen or not, faded out or not, a filled image full (ArtForecast.h). Text, particles and
// run-time pictures are left out.
void addForeseenArt(const SceneHost& host, const Camera& camera, const SceneObject& object, DrawList& out);

// Every picture that an object of a loaded scene can show (active or not): the images of its
// renderers, UI images and particle systems. Textures of anything else can be freed.
void collectSceneImages(const World& world, std::vector<const AssetInfo*>& out);

} // namespace pc
