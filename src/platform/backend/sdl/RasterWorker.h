#pragma once
// Rasterises pictures away from the frame that asked for them: a size nobody foresaw (the end
// of a scale tween, a pulsing button) is made while the nearest texture already held is drawn
// in its place, and swapped in when it is ready. The desktop makes them on a thread of its
// own; a browser, which has no threads, makes one picture in each frame on its main loop.
// Uploading stays with the caller (the renderer's thread).
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/backend/sdl/ArtRasteriser.h"

namespace pc {

class RasterWorker {
public:
    virtual ~RasterWorker() = default;
    // Queues jobs; each comes back from collect(), in order, with its result set (null when it
    // failed; the caller frees it).
    virtual void submit(std::vector<RasterJob> jobs) = 0;
    // Appends the jobs finished since the last call.
    virtual void collect(std::vector<RasterJob>& done) = 0;
};

// A thread that rasterises queued jobs one after another. Finished pictures wait for collect();
// it starts no job that would take them past `maxWaitingBytes` (one always may: a picture
// larger than that alone), so a forecast read from the disk cache in a burst while the frame is
// busy does not sit in memory beside the textures made of it.
constexpr size_t kRasterWorkerWaitingBytes = size_t(8) << 20;
std::unique_ptr<RasterWorker> makeThreadRasterWorker(ArtRasteriser& rasteriser, size_t maxWaitingBytes = kRasterWorkerWaitingBytes);
// No thread: each collect() makes the next queued job first, on the caller's thread.
std::unique_ptr<RasterWorker> makeMainLoopRasterWorker(ArtRasteriser& rasteriser);

} // namespace pc
