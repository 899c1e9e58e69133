#include <gtest/gtest.h>

#include <string>

#include "platform/render/DrawList.h"
#include "platform/backend/sdl/SdlImageDecoder.h"
#include "support/RunProgram.h"

namespace pc {
namespace {

bool decode(const std::string& bytes, PixelImage& out, std::string& error) {
    return SdlImageDecoder().decodeBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 2048, out, error);
}

TEST(ImageBytesDecoder, DecodesAPictureAtItsHeaderSize) {
    PixelImage picture;
    std::string error;
    ASSERT_TRUE(decode(test::readFile(std::string(PUPPY_TEST_FIXTURES) + "/promotion/picture.png"), picture, error)) << error;
    EXPECT_GT(picture.width, 0);
    EXPECT_EQ(picture.rgba.size(), size_t(picture.width) * size_t(picture.height) * 4);
}

TEST(ImageBytesDecoder, BytesThatAreNotThePictureTheirHeaderNamesAreRefused) {
    const std::string png = test::readFile(std::string(PUPPY_TEST_FIXTURES) + "/promotion/picture.png");
    const std::vector<std::pair<const char*, std::string>> cases = {
        // Found by fuzzing: a 1x17 GIF header over a body holding "<svg", once decoded as an SVG
        // drawing of 3 GB.
        {"GIF header over a drawing",
         std::string("GIF89a\x01\x00\x11\x00\x80\x00\x00\xff\x00\xff\x00\x00\x00\x00,\x00\x00\x00\x00<svg\x00\x02\x02" "D\x01\x00;", 36)},
        // Found by fuzzing: a 126x1 GIF whose first image claims 65350x65496 (4 GB).
        {"GIF image larger than the side cap",
         std::string("GIF89a~\x00\x01\x00%\x80\x00\x04\x01\x00K\x00\x00,\x00\x00GIF\xff\xd8\xff\xe0\x00\x10" "D\x01\x00K\x01\x00;", 38)},
        // Found by fuzzing: a 29-byte GIF on which SDL_image's decoder frees memory it never
        // allocated; no GIF is decoded since.
        {"GIF that breaks the decoder's memory",
         std::string("GIF89a\x01\x00\x01\x00\x00\x0b\x00,\x00\x00\x0b\x00,\x00\x01\x00\x00\x02\x02\xbc\xff\x00;", 29)},
        // Found by fuzzing: a 1x1 GIF with a broken first image, after which the decoder read a
        // second image claiming 63000x63000 (4 GB).
        {"GIF with a broken first image",
         std::string("GIF89a\x01\x00\x01\x00\x80!\xf9\x04\x01\x00\x00\x02\x00,\x00\x00\xff\xff\x1f\x00)\x00!\xf9,\x00\x00\x00\x00"
                     "\x01\xf6\x00\xf8\x00\x00\x00\x00\x00*;", 46)},
        {"PNG cut after its header", png.substr(0, 40)},
        // Found by fuzzing: a chunk claiming 16 MB in a short body kept the decoder busy for minutes.
        {"PNG chunk longer than the body", png.substr(0, 33) + std::string("\x00\xff\xc5\x06" "bKGD", 8) + png.substr(33)},
        {"drawing", "<svg xmlns='http://www.w3.org/2000/svg' width='99999' height='99999'/>"},
    };
    for (const auto& [what, bytes] : cases) {
        PixelImage picture;
        std::string error;
        EXPECT_FALSE(decode(bytes, picture, error)) << what;
        EXPECT_FALSE(error.empty()) << what;
        EXPECT_TRUE(picture.rgba.empty()) << what;
    }
}

} // namespace
} // namespace pc
