#pragma once
// The record that the start-up check passed, kept beside the art cache so a start that
// changed nothing skips it. It names the program's build, the build order that was checked
// (a record for each content folder, the newest few kept) and every file the check read, each
// with a hash: of the whole file for scene data (scenes, prefabs, clips, meshes: JSON), of its
// size and modification time (whole seconds) for pictures and sounds, of which the check reads only the head.
// While all of it still holds the check would find what it found before. Written to a
// temporary file and renamed into place, so copies of the program sharing one cache never
// read a half-written record; a record that is cut short or damaged does not hold.
// Files under the content folder are named relative to it, so a record the build wrote for its
// content holds for the same content installed elsewhere (pictures and sounds installed with their
// modification times kept).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

class SceneCheckStamp {
public:
    // `file` "" (no cache folder) or `build` "" (unknown build): never holds, never written.
    // `order`: the build-order file whose scenes are checked; `root`: the content folder
    // ("" names every file by its path as given).
    SceneCheckStamp(std::string file, std::string build, std::string order, std::string root = {})
        : file_(std::move(file)), build_(std::move(build)), order_(std::move(order)), root_(std::move(root)) {}

    static constexpr int kRecordsKept = 8;
    // The record file of a build order in a cache folder ("" without a folder).
    static std::string inFolder(const std::string& folder, const std::string& order);

    // Whether the record exists, is this build's and this build order's, and every file it
    // names is unchanged.
    bool holds() const;
    // Records `files` as checked, and removes all but the kRecordsKept newest records beside it;
    // false with the reason when the record cannot be written.
    bool write(const std::vector<std::string>& files, std::string& error) const;

    // The hash the record keeps for a file; false when it cannot be read.
    static bool fingerprint(const std::string& file, uint64_t& hash);

private:
    // A path as the record names it, and back.
    std::string named(const std::string& path) const;
    void located(std::string_view name, std::string& path) const;

    std::string file_, build_, order_, root_;
};

} // namespace pc
