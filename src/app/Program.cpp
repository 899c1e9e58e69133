#include "app/Program.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "app/Backend.h"
#include "app/CommandLine.h"
#include "app/StartupCheck.h"
#include "autoplay/Autoplayer.h"
#include "driver/Driver.h"
#include "flow/feedback/PointingHand.h"
#include "flow/sounding.h"
#include "driver/Script.h"
#include "game/Scripts.h"
#include "platform/audio/AudioService.h"
#include "platform/ads/AdNetworks.h"
#include "platform/app/Application.h"
#include "platform/app/DataFolderLock.h"
#include "platform/app/Language.h"
#include "platform/engine/FrameLoop.h"
#include "platform/app/SettingsStore.h"
#include "platform/core/ClassState.h"
#include "platform/core/FileText.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/UserFolders.h"
#include "platform/data/Assets.h"
#include "platform/data/BuildOrder.h"
#include "platform/data/Registry.h"
#include "platform/app/Report.h"
#include "platform/data/SceneCheckStamp.h"
#include "platform/data/SceneLoader.h"
#include "platform/net/HttpClient.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/time/FrameClock.h"
#include "platform/ui/Canvas.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

// The process's resident memory (VmRSS) in kB, or -1 where the system does not say.
long residentKilobytes() {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long kb = -1;
    // A blank in the format matches any run of tabs and spaces, so "VmRSS:   51200 kB" gives
    // 51200. Without a match kb stays -1.
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) break;
    std::fclose(f);
    return kb;
}

// Written by the build beside the program it builds; never installed.
constexpr const char* kSourceContentFile = "puppy-care-source-content";
// The record of the check the build made of its content: beside the program in a build folder,
// beside the content folder where it is installed.
constexpr const char* kBuildCheckFile = "puppy-care-scenes-checked";
constexpr const char* kInstalledCheckFile = "scenes-checked";

// Process exit codes. kContent covers a bad build order, a scene that fails validation and a start
// scene that does not load; kScriptFailed is shared by a failed script and a stuck autoplay.
enum Exit { kDone = 0, kInternal = 1, kUsage = 2, kContent = 3, kScriptFailed = 4, kFolderInUse = 5 };

// Empty when the link cannot be read; findContent's installed path then becomes relative to the
// working directory.
fs::path executableDir() {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : p.parent_path();
}

// --content, else the installed content beside the program, else the source tree's that a build
// folder names in a file beside the program it built (so no build path is compiled in).
std::string findContent(const Options& o) {
    if (!o.contentDir.empty()) return o.contentDir;
    const fs::path dir = executableDir();
    const fs::path installed = dir / ".." / "share" / "puppy-care" / "content";
    std::error_code ec;
    if (fs::exists(installed / "scenes" / "build-order.json", ec)) return fs::weakly_canonical(installed, ec).string();
    std::string source;
    FileTextError error;
    if (readFileText((dir / kSourceContentFile).string(), 4096, source, error)) {
        while (!source.empty() && (source.back() == '\n' || source.back() == '\r')) source.pop_back();
        return source;
    }
#ifdef PUPPY_SOURCE_CONTENT
    return PUPPY_SOURCE_CONTENT;   // a build that places its content at a fixed path of its own
#else
    return installed.string();
#endif
}

std::string defaultDataDir() {
    const std::string base = userDataHome();
    return base.empty() ? "puppy-care-data" : base + "/puppy-care";
}

// An object's rectangle in view pixels: a UI element's, else its collider's bounds.
bool viewRect(const SceneObject& o, Camera* cam, Rect& rect) {
    if (auto* rt = o.tryGet<RectTransform>(); rt && rt->canvas()) {
        rect = rt->screenRect();
        return true;
    }
    if (auto* col = o.tryGet<Collider2D>(); col && cam) {
        const Rect b = col->worldBounds();
        const Vec3 a = cam->worldToScreenPoint({b.x, b.y + b.h, 0});
        const Vec3 c = cam->worldToScreenPoint({b.x + b.w, b.y, 0});
        rect = {a.x, a.y, c.x - a.x, c.y - a.y};
        return true;
    }
    return false;
}

// What the scene's hint hand points at, while the hand shows inside the view.
const SceneObject* handTarget(World& world, Camera* cam) {
    const PointingHand* hand = pointingHand(world);
    if (!hand || !cam || !hand->object().activeInHierarchy()) return nullptr;
    const Vec3 at = hand->transform().position();
    const Rect view = cam->viewRect();
    if (at.x < view.x || at.y < view.y || at.x > view.x + view.w || at.y > view.y + view.h) return nullptr;
    const SceneObject* target = hand->pointsAt();
    return target && target->activeInHierarchy() ? target : nullptr;
}

RunReport makeReport(Engine& engine, const FrameLoop& loop, const std::string& result, const std::string& message) {
    RunReport r;
    const uint64_t frames = loop.frames();
    r.frameMs = loop.times().summary();
    r.scenes = engine.scenes().history();
    r.settings = engine.settings().values();
    r.frames = frames;
    r.gameSeconds = engine.clock().unscaledTime();
    const auto counts = Log::counts();
    r.logInfo = counts.info, r.logError = counts.error, r.logDebug = counts.debug;
    for (auto& m : engine.missing()) r.missing.push_back({m.object, m.className, m.operation, m.count});
    r.result = result;
    r.message = message;
    r.cheers = sounding::played();
    r.sounds = engine.audio().starts();
    r.openedUrls = engine.app().openedUrls();
    r.ads = engine.ads().ledger();
    Camera* cam = engine.mainCamera();
    Rect rect;
    for (auto& o : engine.world().objects()) {
        if (!o->activeInHierarchy() || o->destroying()) continue;
        if (viewRect(*o, cam, rect)) r.objects.push_back({o->name(), engine.scenes().indexOfHandle(o->scene()), rect});
    }
    if (const SceneObject* target = handTarget(engine.world(), cam); target && viewRect(*target, cam, rect))
        r.hint = RunReport::Hint{target->name(), rect};
    return r;
}

// One run of the program: set-up, then one step a frame (the frame, then one resume of the run's
// controller: the script, the built-in player, or nothing), then the finish (screenshot,
// report, exit code). The desktop calls step() in a loop, the browser from its animation frames.
class ProgramRun {
public:
    ~ProgramRun() {
        // The host's devices (the mixer) go before the host does; the engine may outlive both.
        if (engine_) engine_->audio().setMixer(nullptr);
    }
    // Everything before the first frame: the exit code when the run ends here, else nothing.
    std::optional<int> setUp(int argc, char** argv);
    // One frame and what the controller does after it; false once the run is over.
    bool step();
    // The exit code, once the run is over.
    int finish();

private:
    FrameTask<void> playScript();
    FrameTask<void> autoplay();
    FrameTask<void> plainFrames();
    void takeScreenshot();

    Options o_;
    Script script_;
    DataFolderLock lock_;
    Registry registry_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Host> host_;
    std::unique_ptr<FrameLoop> loop_;
    std::unique_ptr<Driver> driver_;
    std::unique_ptr<Autoplayer> scriptPlayer_;   // the script's "autoplay" command
    FrameTask<void> controller_;
    bool started_ = false;
    int startIndex_ = 0;
    long long limit_ = -1;
    bool shotTaken_ = false, shotFailed_ = false;
    std::string result_ = "done", message_, error_;
    int code_ = kDone;
};

// "autoplay [S]": the built-in player plays the current scene until it changes (or S seconds).
FrameTask<std::string> autoplayCommand(Autoplayer& player, std::vector<std::string> words) {
    float seconds = 0;
    if (!words.empty() && !Script::readSeconds(words[0], seconds)) co_return "'autoplay' takes seconds";
    std::string why;
    const auto outcome = co_await player.oneScene(seconds, why);
    co_return outcome == Autoplayer::Outcome::NoPlayer || outcome == Autoplayer::Outcome::Stuck ? why : "";
}

} // namespace

std::optional<int> ProgramRun::setUp(int argc, char** argv) {
    Options& o = o_;
    bool exitNow = false;
    if (int code = parseCommandLine(argc, argv, o, exitNow); exitNow) return code;

    Log::setMinimumLevel(o.logLevel == "debug" ? LogLevel::Debug : o.logLevel == "error" ? LogLevel::Error : LogLevel::Info);

    // Files named on the command line are checked before anything runs: a usage error, not a
    // failure found after the whole run.
    std::string error;
    if (!o.script.empty() && !script_.load(o.script, error)) {
        std::fprintf(stderr, "usage: puppy-care [options]; --script: %s\n", escapeInvalidUtf8(error).c_str());
        return kUsage;
    }

    const std::string content = findContent(o);
    const std::string buildOrderFile = content + "/scenes/build-order.json";
    std::vector<SceneEntry> order;
    if (!readBuildOrder(buildOrderFile, order, error)) {
        Log::error(error);
        return kContent;
    }

    const std::string dataDir = o.dataDir.empty() ? defaultDataDir() : o.dataDir;
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    // After the data folder exists, so that a report inside a new data folder can be written.
    if (!o.report.empty() && !checkReportPath(o.report, error)) {
        std::fprintf(stderr, "usage: puppy-care [options]; --report: %s\n", escapeInvalidUtf8(error).c_str());
        return kUsage;
    }
    if (!lock_.acquire(dataDir, error)) {
        if (lock_.busy()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return kFolderInUse;
        }
        // A folder that cannot be used is no reason to refuse play; only saving is off.
        Log::error(error + "; this run plays on without saving");
    }
    if (lock_.held() && !Log::openFile(dataDir + "/puppy-care.log")) Log::error("cannot write the log file in " + dataDir);

    registerAllScripts(registry_);
    Devices devices = makeBackendDevices();
    // Offline no request goes out: each fails at once, and the web transport never starts.
    if (o.offline) devices.web = nullptr;
    engine_ = std::make_unique<Engine>(registry_, std::move(devices));
    Engine* engine = engine_.get();
    attachGameSystems(*engine);
    engine->assets().setRoot(content);
    engine->loader().setScenesFolder(content + "/scenes");
    if (lock_.held()) engine->settings().open(dataDir);
    engine->screen().setSize(o.width, o.height);
    engine->random().setSeed(o.seed);
    engine->app().setIdentifier(o.appId);
    engine->app().setStoreAddress(o.storeUrl);
    engine->http().setBaseAddress(o.promoUrl);
    // Headless game time runs faster than the clock; a frame waits a little for answers in flight.
    if (o.headless) engine->setNetworkWaitMs(16);
    engine->app().setHeadless(o.headless);
    engine->app().reachability().forceOffline(o.offline);
    engine->app().language().setLocale(environmentLanguage());
    if (!o.lang.empty()) engine->app().language().setForRun(languageOfCode(o.lang));
    engine->scenes().setBuildOrder(order);
    // Headless, a full-screen ad closes by itself once played, so nothing waits on an ad.
    engine->ads().configure({AdConfig::parseFill(o.ads).value_or(AdFill::Fill), o.headless});

    // Every scene of the build order is bound at start, so a broken file never starts; a start
    // where nothing changed since the last check passed (here, or in the build) skips it, and
    // so does content that was checked when it was packed.
    if (!o.recordCheck.empty())
        return checkBuildOrder(engine->loader(), engine->world(), order, buildOrderFile, {content, o.recordCheck, {}}) ? kDone : kContent;
    const CheckRecords records{content, SceneCheckStamp::inFolder(artCacheFolder(), buildOrderFile),
                               {(executableDir() / kBuildCheckFile).string(), (fs::path(content).parent_path() / kInstalledCheckFile).string()}};
    if (!contentCheckedWhenPacked() && !checkBuildOrder(engine->loader(), engine->world(), order, buildOrderFile, records)) return kContent;
    bool broken = false;

    // The start scene: an index, a name, or a file outside the build order.
    startIndex_ = order.empty() ? 0 : order.front().index;
    std::string startFile;
    if (!o.scene.empty()) {
        int n = 0;
        const SceneArg kind = sceneIndex(o.scene, n);
        if (kind != SceneArg::Other) {
            if (kind == SceneArg::BadIndex || !engine->scenes().entry(n)) {
                std::fprintf(stderr, "usage: puppy-care [options]; --scene %s: no such index in the build order\n", o.scene.c_str());
                return kUsage;
            }
            startIndex_ = n;
        } else if (const SceneEntry* e = engine->scenes().entry(o.scene)) {
            startIndex_ = e->index;
        } else if (fs::is_regular_file(o.scene, ec)) {
            startFile = fs::absolute(o.scene).string();
            for (auto& msg : engine->loader().validate(engine->world(), startFile, &order)) {
                Log::error(msg);
                broken = true;
            }
            if (broken) return kContent;
        } else {
            std::fprintf(stderr, "usage: puppy-care [options]; --scene %s: not an index, a scene name or a scene file\n", o.scene.c_str());
            return kUsage;
        }
    }

    host_ = makeBackendHost(o.headless);
    HostOptions hostOptions;
    hostOptions.width = o.headless || o.sizeGiven ? o.width : 1280;
    hostOptions.height = o.headless || o.sizeGiven ? o.height : 853;
    hostOptions.fullscreen = o.fullscreen;
    hostOptions.mute = o.mute;
    hostOptions.iconFile = content + "/art/common/icon.svg";
    if (!host_->open(*engine, hostOptions, error)) {
        Log::error(error);
        return kInternal;
    }

    engine->app().runStartupHooks();
    if (startFile.empty()) engine->scenes().load(startIndex_);
    else engine->scenes().loadFile(startFile);
    if (!engine->scenes().applyPending()) return kContent;
    // Where voices arrive later (the page), the language spoken is asked for now, so the first
    // line a child hears is already in it.
    engine->assets().takeArrivedVoices(engine->app().language().current());

    if (o.frames) limit_ = *o.frames;
    if (o.seconds) limit_ = std::llround(*o.seconds * 60.0);
    loop_ = std::make_unique<FrameLoop>(*engine, *host_);
    loop_->setFrameLimit(limit_);
    loop_->times().setMeasure(host_->realTime() ? FrameTimes::Measure::Interval : FrameTimes::Measure::Work);
    // --screenshot: the frame at --screenshot-at seconds of unscaled game time, else the last.
    loop_->setAfterFrame([this] {
        if (!o_.screenshot.empty() && o_.screenshotAt && !shotTaken_ && engine_->clock().unscaledTime() + 1e-9 >= *o_.screenshotAt)
            takeScreenshot();
    });
    driver_ = std::make_unique<Driver>(*engine, [this] { return loop_->step(); });
    controller_ = !o.script.empty() ? playScript() : o.autoplay ? autoplay() : plainFrames();
    return std::nullopt;
}

void ProgramRun::takeScreenshot() {
    shotTaken_ = true;
    std::string why;
    if (!host_->screenshot(*engine_, o_.screenshot, why)) {
        Log::error(why);
        shotFailed_ = true;
    }
}

bool ProgramRun::step() {
    // The first step starts the controller: it sets up the first frame's input before it runs.
    if (!started_) {
        started_ = true;
        controller_.resume();
        return !controller_.done();
    }
    const bool ran = loop_->step();
    controller_.resume(ran);
    return !controller_.done();
}

FrameTask<void> ProgramRun::playScript() {
    scriptPlayer_ = std::make_unique<Autoplayer>(*engine_, *driver_, !o_.headless);
    script_.addCommand("autoplay", [this](Moves&, std::vector<std::string> words) { return autoplayCommand(*scriptPlayer_, std::move(words)); });
    const Script::Outcome outcome = co_await script_.play(driver_->moves(), error_);
    switch (outcome) {
    case Script::Outcome::Quit: result_ = "quit"; break;
    case Script::Outcome::Failed:
        result_ = "script-failed";
        message_ = escapeInvalidUtf8(error_);
        code_ = kScriptFailed;
        Log::error("script " + message_);
        break;
    case Script::Outcome::Stopped:
        if (engine_->app().quitRequested()) result_ = "quit";  // the game itself quit (the exit pop-up)
        break;
    case Script::Outcome::Done: break;
    }
    if (result_ == "done" && limit_ >= 0) co_await framesToTheEnd();
}

FrameTask<void> ProgramRun::autoplay() {
    bool again = true;
    for (int round = 1; round <= o_.loops && again; ++round) {
        if (round > 1) {
            // Again from a fresh store and the first scene, in the same process.
            engine_->settings().clear();
            engine_->scenes().load(startIndex_);
        }
        Autoplayer player(*engine_, *driver_, !o_.headless);
        again = false;
        const Autoplayer::Outcome outcome = co_await player.wholeGame(message_);
        switch (outcome) {
        case Autoplayer::Outcome::Done: again = true; break;
        case Autoplayer::Outcome::Stuck:
            result_ = "stuck";
            code_ = kScriptFailed;
            Log::error("autoplay " + message_);
            break;
        default:   // the frame or time limit, or a quit
            if (engine_->app().quitRequested()) result_ = "quit";
            break;
        }
        if (again && o_.loops > 1)
            Log::info("autoplay loop " + std::to_string(round) + " of " + std::to_string(o_.loops) + " done, resident memory " +
                      std::to_string(residentKilobytes()) + " kB");
    }
}

FrameTask<void> ProgramRun::plainFrames() {
    co_await framesToTheEnd();
    if (engine_->app().quitRequested()) result_ = "quit";
}

int ProgramRun::finish() {
    if (!o_.screenshot.empty() && !shotTaken_) takeScreenshot();
    if (shotFailed_ && code_ == kDone) code_ = kInternal;
    engine_->app().runQuittingHooks();

    if (!o_.report.empty()) {
        RunReport r = makeReport(*engine_, *loop_, result_, message_);
        if (!writeReport(r, o_.report, error_)) {
            Log::error(error_);
            if (code_ == kDone) code_ = kInternal;
        }
    }
    // The host goes first, while the log is open: its last lines say what drawing made.
    engine_->audio().setMixer(nullptr);
    host_.reset();
    engine_.reset();
    Log::closeFile();
    return code_;
}

int runProgram(int argc, char** argv) {
    auto run = std::make_shared<ProgramRun>();
    if (std::optional<int> code = run->setUp(argc, argv)) return *code;
    return runFrames([run] { return run->step(); }, [run] { return run->finish(); });
}

} // namespace pc
