#pragma once
// UI pictures: Image (sprite, colour, optional horizontal fill from the left) and RawImage
// (a texture, such as a downloaded picture). A raycast target takes presses over it.
#include <memory>
#include <span>
#include <utility>

#include "platform/data/Assets.h"
#include "platform/data/Registry.h"
#include "platform/scene/Component.h"

namespace pc {

struct TweenChannel;
struct PixelImage;

enum class ImageType { Simple, Filled };
std::span<const std::pair<const char*, ImageType>> enumNames(ImageType);

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
};

class Image : public Graphic {
public:
    Sprite sprite;
    ImageType type = ImageType::Simple;
    float fillAmount = 1;    // 0..1 of the width, shown from the left, in filled mode

    static void describe(ClassInfo<Image>& c);
};

class RawImage : public Graphic {
public:
    Texture texture;
    // A picture decoded at run time (a download); takes the place of `texture` when set.
    std::shared_ptr<const PixelImage> runtimeTexture;

    static void describe(ClassInfo<RawImage>& c);
};

// A text label drawn with the game's font.
class Text : public Graphic {
public:
    std::string text;
    float fontSize = 64;     // reference pixels

    static void describe(ClassInfo<Text>& c);
};

TweenChannel colorChannel(Graphic& g);
TweenChannel fillChannel(Image& i);

} // namespace pc
