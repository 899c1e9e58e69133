#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/app/Language.h"
#include "platform/data/Assets.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("assets-" + std::to_string(::getpid()));
        fs::create_directories(root);
        catalogue.setRoot(root.string());
    }
    void TearDown() override { fs::remove_all(root); }
    void write(const std::string& name, const std::string& bytes) { std::ofstream(root / name, std::ios::binary) << bytes; }
    static std::string le32(uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
    // 22050 Hz mono 16-bit PCM (44100 bytes a second) with `dataBytes` of silence.
    static std::string pcmWav(uint32_t dataBytes) {
        return "RIFF____WAVEfmt " + le32(16) + std::string("\x01\0\x01\0", 4) + le32(22050) + le32(44100) +
               std::string("\x02\0\x10\0", 4) + "data" + le32(dataBytes) + std::string(dataBytes, '\0');
    }
    fs::path root;
    AssetCatalogue catalogue;
};

TEST_F(AssetsTest, ImageSizesComeFromTheFileHeader) {
    struct Case { const char* name; std::string text; int w, h; };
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
    write("c.wav", pcmWav(11025));   // a quarter second
    std::string err;
    const AssetInfo* a = catalogue.clip("c.wav", err);
    ASSERT_NE(a, nullptr) << err;
    EXPECT_FLOAT_EQ(a->length, 0.25f);
}

TEST_F(AssetsTest, ACompressedClipsLengthComesFromItsSampleCount) {
    // MS ADPCM at 16000 Hz: the byte rate is an average, the fact chunk's 8000 samples are exact.
    std::string wav = "RIFF____WAVEfmt " + le32(20) + std::string("\x02\0\x01\0", 4) + le32(16000) + le32(8110) +
                      std::string("\0\x01\x04\0\x02\0\xf4\x01", 8);
    wav += "fact" + le32(4) + le32(8000) + "data" + le32(4096) + std::string(4096, '\0');
    write("adpcm.wav", wav);
    std::string err;
    const AssetInfo* a = catalogue.clip("adpcm.wav", err);
    ASSERT_NE(a, nullptr) << err;
    EXPECT_FLOAT_EQ(a->length, 0.5f);
}

TEST_F(AssetsTest, AVoiceLineIsOneClipPerLanguageAndNeedsEveryOne) {
    // Language i's clip lasts (i + 1) / 10 s, so each resolves to its own file.
    for (size_t i = 0; i < kLanguageCodes.size(); ++i) {
        fs::create_directories(root / "v" / std::string(kLanguageCodes[i]));
        write("v/" + std::string(kLanguageCodes[i]) + "/hi.wav", pcmWav(uint32_t(4410 * (i + 1))));
    }
    std::string err;
    const AssetInfo* line = catalogue.clip("v/{lang}/hi.wav", err);
    ASSERT_NE(line, nullptr) << err;
    const AudioClip clip(line);
    EXPECT_EQ(clip.path(), "v/{lang}/hi.wav");
    EXPECT_FLOAT_EQ(clip.length(), 0.1f);   // English wherever one clip is asked for
    for (size_t i = 0; i < kLanguageCodes.size(); ++i) {
        EXPECT_EQ(clip.in(int(i)).path(), "v/" + std::string(kLanguageCodes[i]) + "/hi.wav");
        EXPECT_FLOAT_EQ(clip.in(int(i)).length(), 0.1f * float(i + 1));
    }
    EXPECT_EQ(clip.in(int(kLanguageCodes.size())).path(), clip.path());   // no such language: the line itself

    write("plain.wav", pcmWav(10));
    const AudioClip plain(catalogue.clip("plain.wav", err));
    EXPECT_EQ(plain.in(3), plain);   // an effect sounds the same in every language

    fs::remove(root / "v" / "pl" / "hi.wav");
    fs::remove(root / "v" / "de" / "hi.wav");
    fs::create_directories(root / "w" / "en");
    fs::copy_file(root / "v" / "en" / "hi.wav", root / "w" / "en" / "hi.wav");
    err.clear();
    EXPECT_EQ(catalogue.clip("w/{lang}/hi.wav", err), nullptr);
    EXPECT_NE(err.find("'w/de/hi.wav'"), std::string::npos) << err;
    EXPECT_EQ(catalogue.clip("w/{lang}/{lang}.wav", err), nullptr);
    EXPECT_NE(err.find("names the language once"), std::string::npos) << err;
}

TEST_F(AssetsTest, MissingDamagedAndEscapingPathsAreErrors) {
    write("bad.svg", "<svg viewBox=\"0 0 10 10\">");
    std::string err;
    EXPECT_EQ(catalogue.image("bad.svg", err), nullptr);
    EXPECT_NE(err.find("cannot read the size"), std::string::npos) << err;
    EXPECT_EQ(catalogue.image("none.svg", err), nullptr);
    EXPECT_NE(err.find("no asset file"), std::string::npos) << err;
    EXPECT_EQ(catalogue.file("../etc/passwd", err), nullptr);
    EXPECT_NE(err.find("inside the content folder"), std::string::npos) << err;
}

} // namespace
} // namespace pc
