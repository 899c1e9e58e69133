/*
 * Binds a picture path holding a language placeholder to one sprite per language, using small
 * files written to a temporary folder, and checks what happens when some files are absent. Each
 * file has its own width, so a sprite's pixel size tells which language's picture it holds. The
 * catalogue is told that files may come later, and its callback records the codes asked for.
 * Binding comes first; takeArrived is then called for a language each time it is to be shown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/data/BindContext.h"
#include "platform/data/DataNode.h"
#include "platform/data/Languages.h"
#include "platform/ui/LanguageImage.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

// A picture in every language where the languages' files come after the start (the page's packs).
class LanguagePicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        root = fs::temp_directory_path() / ("language-pictures-" + std::to_string(::getpid()));
        fs::create_directories(root / "p");
        catalogue.setRoot(root.string());
        catalogue.setVoicesArriveLater([&](std::string_view code) { asked.emplace_back(code); });
    }
    void TearDown() override { fs::remove_all(root); }
    // A PNG header with the language's place in the width, so each file is told apart by its size.
    void writePicture(int language) {
        const char w = char(10 + language);
        // The explicit lengths keep the zero bytes, at which a plain C string would end. The first
        // 19 bytes run up to the last byte of the big-endian width, w completes it, and four more
        // give a height of 8. No pixel data follows, so only the size can be read.
        std::ofstream(root / "p" / ("page-" + std::string(kLanguageCodes[size_t(language)]) + ".png"), std::ios::binary)
            << std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0", 19) << w << std::string("\0\0\0\x08", 4);
    }
    bool bind(LanguagePictures& out) {
        const nlohmann::json path = "p/page-{lang}.png";
        BindContext ctx(&catalogue);
        const bool bound = FieldCodec<LanguagePictures>::read(DataNode(&path), out, ctx);
        // Copied out because the context ends with this function, while the tests read the
        // messages afterwards.
        errors = ctx.errors();
        return bound;
    }
    fs::path root;
    AssetCatalogue catalogue;
    std::vector<std::string> asked, errors;
};

TEST_F(LanguagePicturesTest, AMissingLanguageShowsEnglishIsAskedForOnceAndTakesItsPlaceWhenItComes) {
    const int here = 1, later = 2;
    writePicture(kEnglish);
    writePicture(here);
    LanguagePictures pictures;
    ASSERT_TRUE(bind(pictures)) << (errors.empty() ? "" : errors.front());
    ASSERT_EQ(pictures.sprites.size(), kLanguageCodes.size());
    EXPECT_EQ(pictures.sprites[size_t(here)].pixelSize().x, 10.0f + here);
    // Width 10 is the English file's, as language 2 has no file yet and its own would be 12 wide.
    EXPECT_EQ(pictures.sprites[size_t(later)].pixelSize().x, 10.0f) << "English stands in";

    // Shown before its file came: asked for once; a packed language is never asked for.
    pictures.takeArrived(catalogue, later);
    // The second call finds the language already awaited, so it must not ask again.
    pictures.takeArrived(catalogue, later);
    pictures.takeArrived(catalogue, here);
    pictures.takeArrived(catalogue, kEnglish);
    EXPECT_EQ(asked, std::vector<std::string>{std::string(kLanguageCodes[size_t(later)])});
    EXPECT_EQ(pictures.sprites[size_t(later)].pixelSize().x, 10.0f);

    writePicture(later);
    pictures.takeArrived(catalogue, later);
    EXPECT_EQ(pictures.sprites[size_t(later)].pixelSize().x, 10.0f + later);
    // With the file in place the sprite is swapped and the wait is over, without another request.
    EXPECT_FALSE(pictures.awaited[size_t(later)]);
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(LanguagePicturesTest, EnglishIsAlwaysPackedSoAPictureWithoutItIsBroken) {
    writePicture(1);
    LanguagePictures pictures;
    EXPECT_FALSE(bind(pictures));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("page-" + std::string(kLanguageCodes[kEnglish]) + ".png"), std::string::npos) << errors.front();
}

} // namespace
} // namespace pc
