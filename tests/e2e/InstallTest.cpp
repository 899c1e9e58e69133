#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>

#include "support/RunProgram.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

// `cmake --install` of this build into a fresh prefix: the program, its content, the desktop
// entry and the icon; the installed program runs on the installed content with no --content.
TEST(InstallTest, TheInstalledProgramFindsItsContentAndHasADesktopEntry) {
    test::ScratchDir s("install");
    const fs::path prefix = s.path / "prefix";
    const std::string build = fs::path(PUPPY_PROGRAM).parent_path().string();
    ASSERT_EQ(std::system(("cmake --install '" + build + "' --prefix '" + prefix.string() + "' >'" + s.str() + "/install.log' 2>&1").c_str()), 0)
        << test::readFile(s.path / "install.log");

    const fs::path program = prefix / "bin" / "puppy-care";
    ASSERT_TRUE(fs::is_regular_file(program));
    const std::string entry = test::readFile(prefix / "share/applications/puppy-care.desktop");
    EXPECT_NE(entry.find("Exec=" + program.string()), std::string::npos) << entry;
    EXPECT_NE(entry.find("Icon=puppy-care"), std::string::npos) << entry;
    EXPECT_NE(entry.find("Name=Puppy Care"), std::string::npos) << entry;
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/icons/hicolor/scalable/apps/puppy-care.svg"));
    SDL_Surface* icon = IMG_Load((prefix / "share/icons/hicolor/256x256/apps/puppy-care.png").c_str());
    ASSERT_NE(icon, nullptr) << "the PNG icon is made with rsvg-convert (scripts/install-deps)";
    EXPECT_EQ(icon->w, 256);
    EXPECT_EQ(icon->h, 256);
    SDL_FreeSurface(icon);

    const std::string run = "SDL_VIDEODRIVER=dummy '" + program.string() + "' --headless --frames 2 --data-dir '" + s.str() + "/data' 2>'" +
                            s.str() + "/err.txt'";
    EXPECT_EQ(WEXITSTATUS(std::system(run.c_str())), 0) << test::readFile(s.path / "err.txt");
    // It is the installed content it reads: with a scene file gone from it, it refuses to start.
    fs::remove(prefix / "share/puppy-care/content/scenes/01-selection.json");
    EXPECT_EQ(WEXITSTATUS(std::system(run.c_str())), 3);
    EXPECT_NE(test::readFile(s.path / "err.txt").find((prefix / "share/puppy-care/content").string()), std::string::npos)
        << test::readFile(s.path / "err.txt");
}

// The Debian package of this build (what scripts/package writes), unpacked as dpkg would: the
// program runs from the unpacked tree and finds its content there; the package holds the desktop
// entry and declares the libraries it needs.
TEST(InstallTest, TheDebianPackageUnpacksIntoAProgramThatRunsAndDeclaresItsDependencies) {
    test::ScratchDir s("package");
    const std::string build = fs::path(PUPPY_PROGRAM).parent_path().string();
    const std::string log = s.str() + "/cpack.log";
    ASSERT_EQ(std::system(("cd '" + build + "' && cpack -G DEB -B '" + s.str() + "/out' >'" + log + "' 2>&1").c_str()), 0)
        << test::readFile(log);
    fs::path deb;
    for (auto& e : fs::directory_iterator(s.path / "out"))
        if (e.path().extension() == ".deb") deb = e.path();
    ASSERT_FALSE(deb.empty()) << test::readFile(log);

    ASSERT_EQ(std::system(("dpkg-deb -f '" + deb.string() + "' Depends >'" + s.str() + "/depends.txt'").c_str()), 0);
    const std::string depends = test::readFile(s.path / "depends.txt");
    for (const char* lib : {"libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-mixer-2.0-0", "libsdl2-ttf-2.0-0", "libbox2d2", "fonts-dejavu-core"})
        EXPECT_NE(depends.find(lib), std::string::npos) << lib << " in " << depends;

    const fs::path root = s.path / "root";
    ASSERT_EQ(std::system(("dpkg -x '" + deb.string() + "' '" + root.string() + "'").c_str()), 0);
    EXPECT_NE(test::readFile(root / "usr/share/applications/puppy-care.desktop").find("Exec=/usr/bin/puppy-care"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(root / "usr/share/icons/hicolor/scalable/apps/puppy-care.svg"));
    const std::string run = "SDL_VIDEODRIVER=dummy '" + (root / "usr/bin/puppy-care").string() + "' --headless --frames 3 --data-dir '" +
                            s.str() + "/data' --report '" + s.str() + "/r.json' 2>'" + s.str() + "/err.txt'";
    EXPECT_EQ(WEXITSTATUS(std::system(run.c_str())), 0) << test::readFile(s.path / "err.txt");
    EXPECT_NE(test::readFile(s.path / "r.json").find("\"scenes\""), std::string::npos);
}

} // namespace
} // namespace pc
