/*
 * Writes small image and sound files byte by byte into a scratch folder and checks the sizes,
 * lengths, paths and errors the catalogue reports for them. The fixture points a new catalogue at
 * that folder before each test and deletes the folder afterwards. The builders for WAV and Ogg
 * data fill in the header fields a length is worked out from and leave others blank. The later
 * tests cover voice lines, where one path with a language mark stands for a clip per language.
 */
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
        // The process id keeps test programs that run at the same time out of each other's folder.
        root = fs::temp_directory_path() / ("assets-" + std::to_string(::getpid()));
        fs::create_directories(root);
        catalogue.setRoot(root.string());
    }
    void TearDown() override { fs::remove_all(root); }
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // catalogue looks. The folder must exist already: a stream that fails to open drops the text
    // without an error.
    void write(const std::string& name, const std::string& bytes) { std::ofstream(root / name, std::ios::binary) << bytes; }
    // Lowest byte first, as WAV headers store numbers: 22050 is 0x5622 and gives 22 56 00 00.
    static std::string le32(uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
    // 22050 Hz mono 16-bit PCM (44100 bytes a second) with `dataBytes` of silence.
    static std::string pcmWav(uint32_t dataBytes) {
        // The underscores fill the place of the RIFF size, so a length must come from the chunks
        // themselves. The short strings carry an explicit count because they contain zero bytes,
        // at which a plain literal would end.
        return "RIFF____WAVEfmt " + le32(16) + std::string("\x01\0\x01\0", 4) + le32(22050) + le32(44100) +
               std::string("\x02\0\x10\0", 4) + "data" + le32(dataBytes) + std::string(dataBytes, '\0');
    }
    fs::path root;
    AssetCatalogue catalogue;
};

TEST_F(AssetsTest, ImageSizesComeFromTheFileHeader) {
    struct Case { const char* name; std::string text; int w, h; };
    // In px.svg the stroke-width of 6 comes first and must not pass for the width, and a height of
    // 56.4 becomes 56. The PNG stops right after its size: bytes 00 00 01 00 are 256 and 00 00 00
    // 80 are 128, highest byte first.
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
    // Dividing the data by the byte rate would give 4096 / 8110, about 0.505 s; the sample count
    // gives 8000 / 16000, exactly 0.5 s.
    wav += "fact" + le32(4) + le32(8000) + "data" + le32(4096) + std::string(4096, '\0');
    write("adpcm.wav", wav);
    std::string err;
    const AssetInfo* a = catalogue.clip("adpcm.wav", err);
    ASSERT_NE(a, nullptr) << err;
    EXPECT_FLOAT_EQ(a->length, 0.5f);
}

// One Ogg page: its header (no checksum: the catalogue reads only the granule position) and one packet.
std::string oggPage(uint64_t granule, const std::string& packet) {
    std::string page = "OggS";
    page += '\0';
    page += '\0';
    // The granule position is written lowest byte first; in a Vorbis stream it counts the samples
    // up to the end of the page.
    for (int i = 0; i < 8; ++i) page += char(granule >> (8 * i));
    page += std::string(12, '\0');   // serial, sequence, checksum
    std::string lacing;
    size_t left = packet.size();
    // A packet's size is stored as a run of 255s closed by one smaller value, which is 0 for an
    // exact multiple. 700 bytes give 255, 255, 190. The count of these values must fit in one
    // byte, so a packet here can have at most 65024 bytes.
    for (; left >= 255; left -= 255) lacing += char(255);
    lacing += char(left);
    return page + char(lacing.size()) + lacing + packet;
}

// A Vorbis identification header at `rate` Hz, mono.
std::string vorbisId(uint32_t rate) {
    std::string id = "\x01vorbis" + std::string(4, '\0') + "\x01";
    // The rate lands in bytes 12 to 15, after the type byte, the word "vorbis", four version bytes
    // and the channel count.
    for (int i = 0; i < 4; ++i) id += char(rate >> (8 * i));
    return id + std::string(13, '\0');
}

TEST_F(AssetsTest, AClipKeptAsOggVorbisAnswersToItsWaveNameWithItsOwnLength) {
    // 66150 samples at 44100 Hz: 1.5 s. The audio pages between carry no length of their own.
    write("c.ogg", oggPage(0, vorbisId(44100)) + oggPage(22050, std::string(3000, 'x')) + oggPage(66150, std::string(700, 'y')));
    std::string err;
    const AssetInfo* a = catalogue.clip("c.wav", err);
    ASSERT_NE(a, nullptr) << err;
    EXPECT_FLOAT_EQ(a->length, 1.5f);
    // The path stays the name that was asked for, while the file is the one found on disk.
    EXPECT_EQ(a->path, "c.wav");
    EXPECT_EQ(a->file, (root / "c.ogg").string());
    // A .wav beside it is the clip itself.
    write("both.wav", pcmWav(11025));
    // This one would last 1.5 s, so the 0.25 s below shows which of the two was read.
    write("both.ogg", oggPage(0, vorbisId(44100)) + oggPage(66150, "z"));
    ASSERT_NE(catalogue.clip("both.wav", err), nullptr) << err;
    EXPECT_FLOAT_EQ(catalogue.clip("both.wav", err)->length, 0.25f);
}

TEST_F(AssetsTest, AnOggFileThatIsNotVorbisOrIsCutShortIsNoClip) {
    struct Case { const char* name; std::string bytes; };
    // The cut file ends two bytes into its first packet, since the page header with its single
    // size value takes 28 bytes. A rate of zero has to be refused before any division by it.
    const Case cases[] = {
        {"opus", oggPage(0, "OpusHead" + std::string(11, '\0')) + oggPage(480, "a")},
        {"cut", oggPage(0, vorbisId(44100)).substr(0, 30)},
        {"no-rate", oggPage(0, vorbisId(0)) + oggPage(100, "a")},
        {"no-pages", "OggS"},
    };
    for (const Case& c : cases) {
        write(std::string(c.name) + ".ogg", c.bytes);
        std::string err;
        EXPECT_EQ(catalogue.clip(std::string(c.name) + ".wav", err), nullptr) << c.name;
        // The message names the .wav that was asked for, although the file that could not be read
        // is the .ogg.
        EXPECT_NE(err.find("cannot read the length of clip '" + std::string(c.name) + ".wav'"), std::string::npos) << c.name << ": " << err;
    }
    std::string err;
    // With neither file there, the error says that it is missing, not that its length cannot be
    // read.
    EXPECT_EQ(catalogue.clip("absent.wav", err), nullptr);
    EXPECT_NE(err.find("no asset file 'absent.wav'"), std::string::npos) << err;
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
    // The folder w gets the English clip alone, so a line there lacks its other languages and the
    // error must name one of the absent files.
    fs::create_directories(root / "w" / "en");
    fs::copy_file(root / "v" / "en" / "hi.wav", root / "w" / "en" / "hi.wav");
    err.clear();
    EXPECT_EQ(catalogue.clip("w/{lang}/hi.wav", err), nullptr);
    EXPECT_NE(err.find("'w/de/hi.wav'"), std::string::npos) << err;
    // Two language marks in one path are refused for the path itself, whatever files exist.
    EXPECT_EQ(catalogue.clip("w/{lang}/{lang}.wav", err), nullptr);
    EXPECT_NE(err.find("names the language once"), std::string::npos) << err;
}

TEST_F(AssetsTest, WhereVoicesArriveLaterALanguageSpeaksEnglishUntilItsClipsCome) {
    std::vector<std::string> asked;
    catalogue.setVoicesArriveLater([&](std::string_view code) { asked.emplace_back(code); });
    // The indices 1 and 2 used below stand for these two codes, and English must be neither of
    // them.
    const std::string en(kLanguageCodes[kEnglish]), here(kLanguageCodes[1]), later(kLanguageCodes[2]);
    for (const std::string& code : {en, here}) fs::create_directories(root / "v" / code);
    // Two lines, so a language's second line comes with its first; English 0.1 s, the others longer.
    for (const char* name : {"hi", "bye"}) {
        write("v/" + en + "/" + name + ".wav", pcmWav(4410));
        write("v/" + here + "/" + name + ".wav", pcmWav(8820));
    }
    std::string err;
    // These two clips are taken once, before the later language has files, and are not looked up
    // again. The checks further down therefore show that a clip already held follows the files
    // when they arrive.
    const AudioClip hi(catalogue.clip("v/{lang}/hi.wav", err)), bye(catalogue.clip("v/{lang}/bye.wav", err));
    ASSERT_TRUE(hi && bye) << err;
    EXPECT_EQ(hi.in(1).path(), "v/" + here + "/hi.wav");
    EXPECT_EQ(hi.in(2).path(), "v/" + en + "/hi.wav");
    EXPECT_FLOAT_EQ(hi.in(2).length(), 0.1f);

    // Heard before its clips came: asked for once, English meanwhile; a packed language is never asked for.
    catalogue.takeArrivedVoices(2);
    catalogue.takeArrivedVoices(2);
    catalogue.takeArrivedVoices(1);
    catalogue.takeArrivedVoices(kEnglish);
    EXPECT_EQ(asked, std::vector<std::string>{later});
    EXPECT_EQ(bye.in(2).path(), "v/" + en + "/bye.wav");

    fs::create_directories(root / "v" / later);
    write("v/" + later + "/hi.wav", pcmWav(13230));
    write("v/" + later + "/bye.wav", pcmWav(17640));
    // 13230 bytes last 0.3 s and 17640 last 0.4 s, so the lengths below tell the new clips from
    // the English ones of 0.1 s. One call brings in both lines.
    catalogue.takeArrivedVoices(2);
    EXPECT_EQ(hi.in(2).path(), "v/" + later + "/hi.wav");
    EXPECT_FLOAT_EQ(hi.in(2).length(), 0.3f);
    EXPECT_FLOAT_EQ(bye.in(2).length(), 0.4f);
    EXPECT_TRUE(hi.in(2).info()->voiceLine);
    // The arrival made no second request.
    EXPECT_EQ(asked.size(), 1u);

    // English is always packed: a line without it is broken, as everywhere.
    fs::remove(root / "v" / en / "hi.wav");
    // The line was already resolved while its English file existed, so the root is set again
    // before it is looked up anew.
    catalogue.setRoot(root.string());
    EXPECT_FALSE(catalogue.clip("v/{lang}/hi.wav", err));
    EXPECT_NE(err.find("'v/" + en + "/hi.wav'"), std::string::npos) << err;
}

TEST_F(AssetsTest, MissingDamagedAndEscapingPathsAreErrors) {
    // The viewBox alone does not count as a size: without width and height the picture is refused.
    write("bad.svg", "<svg viewBox=\"0 0 10 10\">");
    std::string err;
    EXPECT_EQ(catalogue.image("bad.svg", err), nullptr);
    EXPECT_NE(err.find("cannot read the size"), std::string::npos) << err;
    EXPECT_EQ(catalogue.image("none.svg", err), nullptr);
    EXPECT_NE(err.find("no asset file"), std::string::npos) << err;
    // A path that climbs out of the root is refused for that reason, not reported as a missing
    // file.
    EXPECT_EQ(catalogue.file("../etc/passwd", err), nullptr);
    EXPECT_NE(err.find("inside the content folder"), std::string::npos) << err;
}

} // namespace
} // namespace pc
