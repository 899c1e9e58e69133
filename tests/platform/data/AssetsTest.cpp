/*
 * Writes small files into a scratch content folder and checks what the catalogue reads from their
 * headers: picture sizes, clip length, and the errors for files it cannot use. The files hold
 * little more than a header, so sizes have to come from there and not from decoding the picture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/data/Assets.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folder.
        root = fs::temp_directory_path() / ("assets-" + std::to_string(::getpid()));
        fs::create_directories(root);
        catalogue.setRoot(root.string());
    }
    void TearDown() override { fs::remove_all(root); }
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the catalogue reads it.
    void write(const std::string& name, const std::string& bytes) { std::ofstream(root / name, std::ios::binary) << bytes; }
    fs::path root;
    AssetCatalogue catalogue;
};

TEST_F(AssetsTest, ImageSizesComeFromTheFileHeader) {
    struct Case { const char* name; std::string text; int w, h; };
    // The second SVG has stroke-width ahead of width, single quotes, a unit and a fraction: 40px
    // gives 40 and 56.4 gives 56. The PNG holds its size as big-endian numbers, 0x100 = 256 and
    // 0x80 = 128; its length of 24 is given because the text contains zero bytes.
    const Case cases[] = {
        {"plain.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="200" viewBox="0 0 300 200">)", 300, 200},
        {"px.svg", "<?xml version=\"1.0\"?>\n<svg stroke-width=\"6\" width='40px'\n height=\"56.4\">", 40, 56},
        {"png.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\x00\0\0\0\x80", 24), 256, 128},
    };
    for (const Case& c : cases) {
        write(c.name, c.text);
        std::string err;
        const AssetInfo* a = catalogue.image(c.name, err);
        ASSERT_NE(a, nullptr) << c.name << ": " << err;
        EXPECT_EQ(a->width, c.w) << c.name;
        EXPECT_EQ(a->height, c.h) << c.name;
    }
}

TEST_F(AssetsTest, ClipLengthComesFromTheWaveHeader) {
    // 22050 Hz mono 16-bit: 44100 bytes a second; 11025 bytes of samples are a quarter second.
    std::string wav = "RIFF____WAVEfmt ";
    // WAVE numbers are stored lowest byte first.
    auto le32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    wav += le32(16) + std::string("\x01\0\x01\0", 4) + le32(22050) + le32(44100) + std::string("\x02\0\x10\0", 4);
    wav += "data" + le32(11025) + std::string(11025, '\0');
    write("c.wav", wav);
    std::string err;
    const AssetInfo* a = catalogue.clip("c.wav", err);
    ASSERT_NE(a, nullptr) << err;
    EXPECT_FLOAT_EQ(a->length, 0.25f);
}

TEST_F(AssetsTest, MissingDamagedAndEscapingPathsAreErrors) {
    // A viewBox without width and height is not accepted as a size.
    write("bad.svg", "<svg viewBox=\"0 0 10 10\">");
    std::string err;
    EXPECT_EQ(catalogue.image("bad.svg", err), nullptr);
    EXPECT_NE(err.find("cannot read the size"), std::string::npos) << err;
    EXPECT_EQ(catalogue.image("none.svg", err), nullptr);
    EXPECT_NE(err.find("no asset file"), std::string::npos) << err;
    // Refused for leaving the content folder, with a message different from that for a missing
    // file.
    EXPECT_EQ(catalogue.file("../etc/passwd", err), nullptr);
    EXPECT_NE(err.find("inside the content folder"), std::string::npos) << err;
}

} // namespace
} // namespace pc
