/*
 * Builds the run report as one JSON text in memory, then puts it on disk, and can test the
 * destination beforehand. writeReport gathers the data and hands the finished text to writeWhole,
 * which chooses between writing in place and going through a temporary file. Failures come back as
 * false with a message made from errno, which is why errno is copied before clean-up calls can
 * change it. checkReportPath shares no state with the writing, and its yes does not promise that
 * the later write succeeds.
 */
#include "platform/app/Report.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace pc {

namespace {

// The flush pushes buffered bytes out now, so a full disk can show up here and not only at fclose.
bool writeTo(FILE* out, const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0;
}

// A regular file (or a new one) is written beside itself and renamed over, so a write that
// fails (a full disk) leaves no truncated file: the old one, or none. A device or FIFO the user
// named is written in place.
bool writeWhole(const std::string& file, const std::string& text, std::string& error) {
    auto fail = [&](int code) {
        error = "cannot write the report to " + file + ": " + std::strerror(code);
        return false;
    };
    struct stat st {};
    // lstat does not follow links: a symbolic link is not a regular file, so it is written through
    // rather than replaced by the rename.
    const bool inPlace = ::lstat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
    if (inPlace) {
        FILE* out = std::fopen(file.c_str(), "w");
        if (!out) return fail(errno);
        const bool written = writeTo(out, text);
        const int writeErrno = errno;
        // fclose runs even after a failed write and may change errno, so the write's own error is
        // the one reported.
        if (std::fclose(out) != 0 || !written) return fail(written ? errno : writeErrno);
        return true;
    }
    // Kept in the target's folder because rename cannot cross file systems; mkostemp fills in the
    // X's.
    std::string temp = file + ".tmp-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return fail(errno);
    // mkostemp makes the file private to its owner, and umask tells the old mask only while
    // setting a new one, hence set and restore. With mask 022 the report ends up 0644, like an
    // ordinary new file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    // Once this succeeds the stream owns fd and fclose closes it; only a failed fdopen leaves it
    // to be closed by hand.
    FILE* out = ::fdopen(fd, "wb");
    if (!out) {
        const int code = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return fail(code);
    }
    bool written = writeTo(out, text);
    int code = errno;
    if (std::fclose(out) != 0 && written) {
        written = false;
        code = errno;
    }
    if (written && std::rename(temp.c_str(), file.c_str()) != 0) {
        written = false;
        code = errno;
    }
    if (!written) {
        ::unlink(temp.c_str());
        return fail(code);
    }
    return true;
}

} // namespace

bool writeReport(const RunReport& r, const std::string& file, std::string& error) {
    nlohmann::json j;
    j["scenes"] = r.scenes;
    // Created empty first, so a run without settings still gives {} and not an absent member.
    j["settings"] = nlohmann::json::object();
    for (auto& [k, v] : r.settings) j["settings"][k] = v;
    j["frames"] = r.frames;
    j["gameSeconds"] = r.gameSeconds;
    j["log"] = {{"info", r.logInfo}, {"error", r.logError}, {"debug", r.logDebug}};
    j["missing"] = nlohmann::json::array();
    for (auto& m : r.missing)
        j["missing"].push_back({{"object", m.object}, {"class", m.className}, {"operation", m.operation}, {"count", m.count}});
    j["result"] = r.result;
    if (!r.message.empty()) j["message"] = r.message;
    j["objects"] = nlohmann::json::array();
    for (auto& o : r.objects)
        j["objects"].push_back({{"name", o.name}, {"scene", o.scene}, {"rect", {o.rect.x, o.rect.y, o.rect.w, o.rect.h}}});
    j["hint"] = r.hint ? nlohmann::json{{"object", r.hint->object},
                                        {"rect", {r.hint->rect.x, r.hint->rect.y, r.hint->rect.w, r.hint->rect.h}}}
                       : nlohmann::json(nullptr);
    j["cheers"] = r.cheers;
    j["ads"] = {{"interstitialsShown", {{"main", r.ads.mainInterstitialsShown}, {"second", r.ads.altInterstitialsShown}}},
                {"bannerLoads", r.ads.bannerLoads},
                {"bigBannerLoads", r.ads.bigBannerLoads},
                {"bigBannersShown", r.ads.bigBannersShown},
                {"bigBannersHidden", r.ads.bigBannersHidden},
                {"consent", r.ads.consent ? nlohmann::json(*r.ads.consent) : nlohmann::json(nullptr)}};
    j["openedUrls"] = r.openedUrls;
    j["frameMs"] = nlohmann::json::object();
    // JSON member names are text, so scene 3 is stored under "3".
    for (auto& [scene, f] : r.frameMs)
        j["frameMs"][std::to_string(scene)] = {{"p50", f.p50}, {"p99", f.p99}, {"max", f.max}, {"frames", f.frames}};
    j["sounds"] = nlohmann::json::object();
    for (auto& [clip, n] : r.sounds) j["sounds"][clip] = n;
    // Text the run met (a script's object name) may not be UTF-8; it was escaped where it was
    // quoted, and anything left is replaced rather than failing the whole report.
    const std::string text = j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    return writeWhole(file, text, error);
}

bool checkReportPath(const std::string& file, std::string& error) {
    namespace fs = std::filesystem;
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            error = file + " is a folder";
            return false;
        }
        // Opened without creating or truncating; O_NONBLOCK: a FIFO without a reader is refused, not waited on.
        const int fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            error = "cannot write " + file + ": " + std::strerror(errno);
            return false;
        }
        ::close(fd);
        return true;
    }
    // ENOENT also covers a missing parent folder, which the checks below tell apart.
    if (errno != ENOENT) {
        error = "cannot write " + file + ": " + std::strerror(errno);
        return false;
    }
    fs::path parent = fs::path(file).parent_path();
    // A bare name such as "report.json" has an empty parent, meaning the current folder.
    if (parent.empty()) parent = ".";
    if (::stat(parent.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        error = "cannot write " + file + ": no folder " + parent.string();
        return false;
    }
    // Making a new entry in a folder needs both write and search permission on it.
    if (::access(parent.c_str(), W_OK | X_OK) != 0) {
        error = "cannot write " + file + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace pc
