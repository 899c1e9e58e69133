#pragma once
// Rasterises pictures away from the frame that asked for them: a size nobody foresaw (the end
// of a scale tween, a pulsing button) is made while the nearest texture already held is drawn
// in its place, and swapped in when it is ready. The desktop makes them on a thread of its
// own; a browser, which has no threads, makes them on its main loop within a budget of time
// each frame, a large SVG picture in bands of rows over several frames (SvgBands.h).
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
    // Queues jobs ahead of those waiting (a frame holds for them), moving a same job already
    // queued forward rather than adding it twice.
    virtual void submitFirst(std::vector<RasterJob> jobs) { submit(std::move(jobs)); }
    // A new budget for the coming calls (the main loop's; see makeMainLoopRasterWorker).
    virtual void setBudgetMs(double /*ms*/) {}
    // Appends the jobs finished since the last call.
    virtual void collect(std::vector<RasterJob>& done) = 0;
    // Pixels of the largest piece of rasterising the last collect() did on the caller's thread
    // in one go (a band, or a picture made whole); 0 for a thread.
    virtual long largestPiece() const { return 0; }
};

// A band of a picture made on the main loop holds about this many pixels (a few rows of a
// full-screen picture): the piece of work that may run past a frame's budget.
inline constexpr long kMainLoopBandPixels = 24 * 1024;

// A thread that rasterises queued jobs one after another. Finished pictures wait for collect();
// it starts no job that would take them past `maxWaitingBytes` (one always may: a picture
// larger than that alone), so a forecast read from the disk cache in a burst while the frame is
// busy does not sit in memory beside the textures made of it.
constexpr size_t kRasterWorkerWaitingBytes = size_t(8) << 20;
std::unique_ptr<RasterWorker> makeThreadRasterWorker(ArtRasteriser& rasteriser, size_t maxWaitingBytes = kRasterWorkerWaitingBytes);
// No thread: collect() makes queued jobs on the caller's thread. With `budgetMs` above 0 it makes
// them in bands of about kMainLoopBandPixels, stops when that much time is spent (after one step
// at least) and goes on at the next call; else each call makes the next job whole (a picture
// already under way is finished in bands first).
std::unique_ptr<RasterWorker> makeMainLoopRasterWorker(ArtRasteriser& rasteriser, double budgetMs = 0);

} // namespace pc
