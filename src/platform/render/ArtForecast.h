#pragma once
// The pictures a scene will draw, and their sizes, before it loads. The loading screen names
// the scene that comes next (SceneManager::foresee); a host that draws takes the forecast and
// makes those textures while the bar fills, so the scene's first frames, the ends of its
// entrance tweens and its animations' end poses draw from textures already made.
//
// The forecast is built from the scene's own data: a scratch copy of it is built in the world,
// never woken (no script runs), measured and destroyed within the call. It holds every sprite,
// sprite mesh and UI image of every object, active or not, at the size the scene data gives it
// on the current screen; an object placed at zero scale (it pops in) at scale 1 as well; every
// scale an animator's clip ends a state on, and every picture a clip switches to; where a
// picture may come to rest at a size that depends on when the player acts, every grid size
// (SizeGrid.h) it may rest at: a bar growing from nothing, a small looping scale of a clip or of
// a script (ClassInfo::scales) stopped by a press; and which of a script's pictures stand in for
// one another (ArtAlternates). A size nobody
// foresaw is still made by the raster worker while the nearest texture is drawn in its place.
#include <vector>

namespace pc {

class SceneHost;
class DrawList;
struct AssetInfo;

// Pictures a script chooses among as it plays (the nail polish's colours): each list holds the
// pictures of one of its fields that have one own size, any of which may be drawn at whatever
// size one of them is drawn. The game picks one; a later game may pick another.
using ArtAlternates = std::vector<std::vector<const AssetInfo*>>;

// When a scene was foreseen since the last call, fills `out` with one command for each
// picture and size it will draw (unsorted, duplicates possible), `alternates` (when given)
// with its scripts' choices of pictures and `resting` (when given, else `out`) with the sizes a
// picture may come to rest at (a bar's lengths, a pulse's sizes: which one, a game does not say
// ahead), and returns its build-order index; else -1.
int takeArtForecast(SceneHost& host, DrawList& out, ArtAlternates* alternates = nullptr, DrawList* resting = nullptr);

} // namespace pc
