/*
 * Two workers take rasterising jobs through submit() and hand them back through collect(). The
 * threaded one moves jobs singly from queued_ through the rasteriser to done_, and pauses while
 * finished pictures take up too much memory, until collect() empties done_. The main-loop one does
 * its work inside collect(), one job a call, and stands in when no thread can be started.
 */
#include "platform/backend/sdl/RasterWorker.h"

#include "platform/core/Log.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

namespace pc {
namespace {

// What a job's picture will take while it waits to be collected (4 bytes a pixel).
size_t pictureBytes(const RasterJob& j) { return size_t(std::max(0, j.width)) * size_t(std::max(0, j.height)) * 4; }

void freeResults(std::deque<RasterJob>& jobs) {
    for (auto& j : jobs)
        if (j.result) SDL_FreeSurface(j.result);
    jobs.clear();
}

class ThreadRasterWorker final : public RasterWorker {
public:
    ThreadRasterWorker(ArtRasteriser& r, size_t maxWaitingBytes) : rasteriser_(r), maxWaiting_(maxWaitingBytes), thread_([this] { work(); }) {}
    ~ThreadRasterWorker() override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
            queued_.clear();   // nothing started is finished after the frame that wanted it
        }
        wake_.notify_all();
        thread_.join();
        // After the join nothing else touches done_, so no lock is needed; pictures not collected
        // still belong to the worker.
        freeResults(done_);
    }

    void submit(std::vector<RasterJob> jobs) override {
        if (jobs.empty()) return;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            for (auto& j : jobs) queued_.push_back(std::move(j));
        }
        wake_.notify_one();
    }

    void collect(std::vector<RasterJob>& out) override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (done_.empty()) return;
            for (auto& j : done_) out.push_back(std::move(j));
            // Emptied without freeing: the surfaces went to the caller with their jobs.
            done_.clear();
            waiting_ = 0;
        }
        wake_.notify_one();
    }

private:
    void work() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            // With a limit of 10 MB and 8 MB waiting, a 4 MB job stays queued until collect() sets
            // waiting_ to 0. A job larger than the whole limit runs once nothing waits, or it
            // would block the queue for good.
            wake_.wait(lock, [this] { return stopping_ || (!queued_.empty() && (waiting_ == 0 || waiting_ + pictureBytes(queued_.front()) <= maxWaiting_)); });
            if (stopping_) return;
            std::vector<RasterJob> batch{std::move(queued_.front())};
            queued_.pop_front();
            // Unlocked while rasterising, so submit() and collect() need not wait for a picture.
            // The job was moved out first because the destructor may clear queued_ meanwhile.
            lock.unlock();
            rasteriser_.run(batch, 1);   // one thread: the frame keeps the other processors
            lock.lock();
            waiting_ += pictureBytes(batch[0]);
            done_.push_back(std::move(batch[0]));
        }
    }

    ArtRasteriser& rasteriser_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<RasterJob> queued_, done_;
    const size_t maxWaiting_;
    size_t waiting_ = 0;   // bytes of the pictures in done_
    bool stopping_ = false;
    std::thread thread_;   // last: starts once everything it uses stands
};

class MainLoopRasterWorker final : public RasterWorker {
public:
    explicit MainLoopRasterWorker(ArtRasteriser& r) : rasteriser_(r) {}
    void submit(std::vector<RasterJob> jobs) override {
        for (auto& j : jobs) queued_.push_back(std::move(j));
    }
    void collect(std::vector<RasterJob>& out) override {
        if (queued_.empty()) return;
        std::vector<RasterJob> one{std::move(queued_.front())};
        queued_.pop_front();
        rasteriser_.run(one);
        out.push_back(std::move(one[0]));
    }

private:
    ArtRasteriser& rasteriser_;
    std::deque<RasterJob> queued_;
};

} // namespace

std::unique_ptr<RasterWorker> makeThreadRasterWorker(ArtRasteriser& r, size_t maxWaitingBytes) {
    // std::thread throws system_error when it cannot start. The worker's constructor then fails,
    // so its destructor, which would join, does not run.
    try {
        return std::make_unique<ThreadRasterWorker>(r, maxWaitingBytes);
    } catch (const std::system_error& e) {
        Log::error(std::string("cannot start the art rasterising thread (") + e.what() + "); art is rasterised between frames");
        return makeMainLoopRasterWorker(r);
    }
}
std::unique_ptr<RasterWorker> makeMainLoopRasterWorker(ArtRasteriser& r) { return std::make_unique<MainLoopRasterWorker>(r); }

} // namespace pc
