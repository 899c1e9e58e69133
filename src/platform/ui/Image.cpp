/*
 * Binds the picture and label classes to scene data and lets tweens animate their values. The
 * describe functions tie data names to members, and the label's text and font size also carry a
 * check function.
 */
#include "platform/ui/Image.h"

#include <array>

#include "platform/tween/TweenRunner.h"

namespace pc {

std::span<const std::pair<const char*, ImageType>> enumNames(ImageType) {
    static const std::array<std::pair<const char*, ImageType>, 2> names{{{"simple", ImageType::Simple}, {"filled", ImageType::Filled}}};
    return names;
}

void Image::describe(ClassInfo<Image>& c) {
    c.field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("raycastTarget", &Image::raycastTarget)
        .field("imageType", &Image::type)
        .field("fillAmount", &Image::fillAmount);
}

void RawImage::describe(ClassInfo<RawImage>& c) {
    c.field("texture", &RawImage::texture).field("color", &RawImage::color).field("raycastTarget", &RawImage::raycastTarget);
}

void Text::describe(ClassInfo<Text>& c) {
    c.field("text", &Text::text, &checkLabelText).field("fontSize", &Text::fontSize, &checkFontSize).field("color", &Text::color).field("raycastTarget", &Text::raycastTarget);
}

TweenChannel colorChannel(Graphic& g) { return colorChannelOf(g); }

// The two lambdas capture nothing and recover the element from target, so the Image must be alive
// whenever read or write runs. Only v[0] is touched, hence size 1.
TweenChannel fillChannel(Image& i) {
    TweenChannel ch;
    ch.target = &i;
    ch.size = 1;
    ch.read = [](void* t, float* v) { v[0] = static_cast<Image*>(t)->fillAmount; };
    ch.write = [](void* t, const float* v) { static_cast<Image*>(t)->fillAmount = v[0]; };
    return ch;
}

} // namespace pc
