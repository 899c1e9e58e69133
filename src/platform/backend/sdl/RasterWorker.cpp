#include "platform/backend/sdl/RasterWorker.h"

#include "platform/backend/sdl/Stopwatch.h"
#include "platform/backend/sdl/SvgBands.h"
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
            done_.clear();
            waiting_ = 0;
        }
        wake_.notify_one();
    }

private:
    void work() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || (!queued_.empty() && (waiting_ == 0 || waiting_ + pictureBytes(queued_.front()) <= maxWaiting_)); });
            if (stopping_) return;
            std::vector<RasterJob> batch{std::move(queued_.front())};
            queued_.pop_front();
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
    MainLoopRasterWorker(ArtRasteriser& r, double budgetMs) : rasteriser_(r), budgetMs_(budgetMs) {}
    ~MainLoopRasterWorker() override { freeResults(queued_); }
    void submit(std::vector<RasterJob> jobs) override {
        for (auto& j : jobs) queued_.push_back(std::move(j));
    }
    void submitFirst(std::vector<RasterJob> jobs) override {
        // The picture under way goes on first.
        const auto same = [](const RasterJob& a, const RasterJob& b) {
            return a.owner == b.owner && a.width == b.width && a.height == b.height && a.file == b.file && a.format == b.format;
        };
        std::erase_if(jobs, [&](const RasterJob& j) { return started_ && same(queued_.front(), j); });
        for (auto& j : jobs) {
            const auto queued = std::find_if(queued_.begin() + (started_ ? 1 : 0), queued_.end(), [&](const RasterJob& q) { return same(q, j); });
            if (queued != queued_.end()) queued_.erase(queued);
        }
        queued_.insert(queued_.begin() + (started_ ? 1 : 0), std::make_move_iterator(jobs.begin()), std::make_move_iterator(jobs.end()));
    }
    void setBudgetMs(double ms) override { budgetMs_ = ms; }
    void collect(std::vector<RasterJob>& out) override {
        largest_ = 0;
        const bool budgeted = budgetMs_ > 0;
        if (!budgeted && !started_) return finishOne(out);
        const Stopwatch spent;
        for (bool firstStep = true; !queued_.empty(); firstStep = false) {
            RasterJob& job = queued_.front();
            if (!started_) {
                // Reading and parsing the picture is a step of its own.
                started_ = true;
                bandMs_ = 0;
                if (rasteriser_.startBands(job, bands_)) largest_ = std::max(largest_, long(job.width) * job.height);
            } else if (bands_) {
                // A band is begun only where it fits in the budget left, if it takes as long as the last.
                if (budgeted && !firstStep && spent.ms() + bandMs_ > budgetMs_) break;
                const int rows = int(std::max<long>(1, kMainLoopBandPixels / bands_->width()));
                const int before = bands_->rowsDone();
                const Stopwatch band;
                bands_->drawRows(rows);
                bandMs_ = band.ms();
                largest_ = std::max(largest_, long(bands_->rowsDone() - before) * bands_->width());
            }
            const bool finished = !bands_ || bands_->done();
            if (finished) {
                if (bands_) rasteriser_.finishBands(job, *bands_);
                bands_.reset();
                started_ = false;
                out.push_back(std::move(job));
                queued_.pop_front();
            }
            if (budgeted ? spent.ms() >= budgetMs_ : finished) break;
        }
    }
    long largestPiece() const override { return largest_; }

private:
    // Without a budget: the next picture made whole, as the rasteriser makes it for a thread.
    void finishOne(std::vector<RasterJob>& out) {
        if (queued_.empty()) return;
        std::vector<RasterJob> one{std::move(queued_.front())};
        queued_.pop_front();
        rasteriser_.run(one, 1);
        largest_ = long(one[0].width) * one[0].height;
        out.push_back(std::move(one[0]));
    }

    ArtRasteriser& rasteriser_;
    double budgetMs_;
    std::deque<RasterJob> queued_;
    bool started_ = false;            // the front job is under way
    std::unique_ptr<SvgBands> bands_;  // its bands, when it is an SVG being drawn
    double bandMs_ = 0;               // how long its last band took
    long largest_ = 0;
};

} // namespace

std::unique_ptr<RasterWorker> makeThreadRasterWorker(ArtRasteriser& r, size_t maxWaitingBytes) {
    try {
        return std::make_unique<ThreadRasterWorker>(r, maxWaitingBytes);
    } catch (const std::system_error& e) {
        Log::error(std::string("cannot start the art rasterising thread (") + e.what() + "); art is rasterised between frames");
        return makeMainLoopRasterWorker(r);
    }
}
std::unique_ptr<RasterWorker> makeMainLoopRasterWorker(ArtRasteriser& r, double budgetMs) {
    return std::make_unique<MainLoopRasterWorker>(r, budgetMs);
}

} // namespace pc
