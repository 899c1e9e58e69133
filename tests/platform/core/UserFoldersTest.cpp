/*
 * Sets the folder variables of the environment for one case at a time and compares the data, cache
 * and art folders derived from them. The scoped setters put the old values back at the end of each
 * round, so cases do not affect one another or later tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/backend/sdl/RasterDiskCache.h"
#include "platform/core/UserFolders.h"

namespace pc {
namespace {

// Sets (or unsets) an environment variable for the test's lifetime.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied before the change, because setenv may invalidate the pointer
        // that getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the test passes literals.
    const char* name_;
    std::optional<std::string> old_;
};

struct FolderCase {
    const char* what;
    // One xdg value serves for both the data and the cache variable.
    std::optional<std::string> xdg, home;
    std::string data, cache;
};

TEST(UserFoldersTest, AbsoluteXdgFoldersWinAndRelativeOrEmptyOnesAreIgnored) {
    const std::optional<std::string> unset;
    const FolderCase cases[] = {
        {"absolute XDG folder", "/x", "/home/a", "/x", "/x"},
        {"relative XDG folder", "rel/dir", "/home/a", "/home/a/.local/share", "/home/a/.cache"},
        {"dot-relative XDG folder", "./here", "/home/a", "/home/a/.local/share", "/home/a/.cache"},
        {"empty XDG folder", "", "/home/a", "/home/a/.local/share", "/home/a/.cache"},
        {"no XDG folder", unset, "/home/a", "/home/a/.local/share", "/home/a/.cache"},
        {"relative home", unset, "home/a", "", ""},
        {"nothing at all", unset, unset, "", ""},
        {"relative XDG folder and no home", "rel", unset, "", ""},
    };
    for (const auto& c : cases) {
        ScopedEnv data("XDG_DATA_HOME", c.xdg), cache("XDG_CACHE_HOME", c.xdg), home("HOME", c.home), art("PUPPY_ART_CACHE", unset);
        EXPECT_EQ(userDataHome(), c.data) << c.what;
        EXPECT_EQ(userCacheHome(), c.cache) << c.what;
        // With no cache home the art folder is empty too, not "/puppy-care/art" at the root of the
        // disk.
        EXPECT_EQ(RasterDiskCache::defaultFolder(), c.cache.empty() ? "" : c.cache + "/puppy-care/art") << c.what;
    }
}

} // namespace
} // namespace pc
