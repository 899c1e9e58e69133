#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>

#include "support/RunProgram.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

// Runs a shell command with its output in `log`; its exit code.
int shell(const std::string& cmd, const fs::path& log) {
    const int status = std::system((cmd + " >'" + log.string() + "' 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The documents every install carries, under `share`: the manual page in section 6 (made from
// --help, so it lists the exit codes), the AppStream metainfo (valid, launching the desktop entry,
// declaring the advertising), the machine-readable copyright file and the changelog.
void expectDocuments(const fs::path& share, const fs::path& scratch) {
    const fs::path out = scratch / "doc.txt";
    ASSERT_EQ(shell("gzip -dc '" + (share / "man/man6/puppy-care.6.gz").string() + "'", out), 0) << test::readFile(out);
    const std::string manual = test::readFile(out);
    EXPECT_EQ(manual.find(".TH PUPPY-CARE \"6\""), manual.find(".TH")) << manual.substr(0, 400);
    for (const char* part : {"\\-\\-version", "Exit codes", "XDG_DATA_HOME"}) EXPECT_NE(manual.find(part), std::string::npos) << part;

    const fs::path metainfo = share / "metainfo/com.puppycare.game.metainfo.xml";
    EXPECT_EQ(shell("appstreamcli validate --no-net '" + metainfo.string() + "'", out), 0) << test::readFile(out);
    const std::string xml = test::readFile(metainfo);
    EXPECT_NE(xml.find("<id>com.puppycare.game</id>"), std::string::npos);
    EXPECT_NE(xml.find("<launchable type=\"desktop-id\">puppy-care.desktop</launchable>"), std::string::npos);
    EXPECT_NE(xml.find("<content_attribute id=\"money-advertising\">intense</content_attribute>"), std::string::npos) << xml;

    const std::string copyright = test::readFile(share / "doc/puppy-care/copyright");
    EXPECT_EQ(copyright.rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0), 0u);
    for (const char* part : {"\nFiles: *\n", "\nFiles: content/art/* content/audio/*\n", "\nLicense: Expat\n", "\nLicense: CC-BY-4.0\n",
                             " Creative Commons Attribution 4.0 International Public License\n", "The Puppy Care authors"})
        EXPECT_NE(copyright.find(part), std::string::npos) << part;
    EXPECT_EQ(copyright.find("\n\n\n"), std::string::npos) << "a blank line inside a licence text ends its paragraph";
    ASSERT_EQ(shell("gzip -dc '" + (share / "doc/puppy-care/changelog.gz").string() + "'", out), 0);
    EXPECT_EQ(test::readFile(out).rfind("puppy-care (", 0), 0u);
}

// `cmake --install` of this build into a fresh prefix (not a system one, so the program goes to
// bin/): the program, its content, the desktop entry, the icon and the documents; the installed
// program runs on the installed content with no --content.
TEST(InstallTest, TheInstalledProgramFindsItsContentAndHasADesktopEntry) {
    test::ScratchDir s("install");
    const fs::path prefix = s.path / "prefix";
    const std::string build = fs::path(PUPPY_PROGRAM).parent_path().string();
    ASSERT_EQ(std::system(("cmake --install '" + build + "' --prefix '" + prefix.string() + "' >'" + s.str() + "/install.log' 2>&1").c_str()), 0)
        << test::readFile(s.path / "install.log");

    const fs::path program = prefix / "bin" / "puppy-care";
    ASSERT_TRUE(fs::is_regular_file(program));
    // The build's content folder is named beside the build's program, never compiled into it.
    EXPECT_EQ(test::readFile(program).find(PUPPY_SOURCE_CONTENT), std::string::npos);
    EXPECT_FALSE(fs::exists(program.parent_path() / "puppy-care-source-content"));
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
    expectDocuments(prefix / "share", s.path);
    EXPECT_FALSE(fs::exists(prefix / "share/puppy-care/content/audio/README.md")) << "notes for developers stay in the source";

    const std::string run = "SDL_VIDEODRIVER=dummy PUPPY_ART_CACHE='" + s.str() + "/cache' '" + program.string() +
                            "' --headless --frames 2 --log-level debug --data-dir '" + s.str() + "/data' 2>'" + s.str() + "/err.txt'";
    EXPECT_EQ(WEXITSTATUS(std::system(run.c_str())), 0) << test::readFile(s.path / "err.txt");
    // Its first start (a new art cache) finds the content as the build checked it.
    EXPECT_NE(test::readFile(s.path / "err.txt").find("scene check skipped: the content is as the build checked it"), std::string::npos)
        << test::readFile(s.path / "err.txt");
    // It is the installed content it reads: with a scene file gone from it, it refuses to start.
    fs::remove(prefix / "share/puppy-care/content/scenes/01-selection.json");
    EXPECT_EQ(WEXITSTATUS(std::system(run.c_str())), 3);
    EXPECT_NE(test::readFile(s.path / "err.txt").find((prefix / "share/puppy-care/content").string()), std::string::npos)
        << test::readFile(s.path / "err.txt");
}

// The Debian package of this build (what scripts/package writes from its own build), unpacked as
// dpkg would: the game in /usr/games runs from the unpacked tree and finds its content there; the
// package holds the desktop entry and the documents, declares the libraries it needs, and lintian
// finds no error and no warning in it.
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
    EXPECT_NE(test::readFile(root / "usr/share/applications/puppy-care.desktop").find("Exec=/usr/games/puppy-care\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(root / "usr/bin"));
    EXPECT_TRUE(fs::is_regular_file(root / "usr/share/icons/hicolor/scalable/apps/puppy-care.svg"));
    expectDocuments(root / "usr/share", s.path);
    EXPECT_EQ(shell("lintian --fail-on error,warning '" + deb.string() + "'", s.path / "lintian.txt"), 0) << test::readFile(s.path / "lintian.txt");
    const std::string run = "SDL_VIDEODRIVER=dummy '" + (root / "usr/games/puppy-care").string() + "' --headless --frames 3 --data-dir '" +
                            s.str() + "/data' --report '" + s.str() + "/r.json' 2>'" + s.str() + "/err.txt'";
    EXPECT_EQ(WEXITSTATUS(std::system(run.c_str())), 0) << test::readFile(s.path / "err.txt");
    EXPECT_NE(test::readFile(s.path / "r.json").find("\"scenes\""), std::string::npos);
}

} // namespace
} // namespace pc
