/*
 * Expands one picture path into a sprite per language and keeps the object's Image on the sprite
 * of the current language. read() fills the list in the order of kLanguageCodes, and show()
 * indexes it with the current language number, so the two orders must agree.
 */
#include "platform/ui/LanguageImage.h"

#include "platform/data/BindContext.h"
#include "platform/data/DataNode.h"
#include "platform/data/Languages.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"

namespace pc {

bool FieldCodec<LanguagePictures>::read(const DataNode& n, LanguagePictures& out, BindContext& ctx) {
    out.sprites.clear();
    if (n.kind() != DataNode::Kind::String) {
        ctx.error("expected a picture path with " + std::string(kLanguageSlot) + ", got " + n.dump());
        return false;
    }
    const std::string path = n.asString();
    const size_t at = path.find(kLanguageSlot);
    // The second search starts one past the first match, so it finds only a further slot.
    if (at == std::string::npos || path.find(kLanguageSlot, at + 1) != std::string::npos) {
        ctx.error("a picture in every language names the language once, as " + std::string(kLanguageSlot) + ": '" + path + "'");
        return false;
    }
    if (!path.ends_with(".png") && !path.ends_with(".svg")) {
        ctx.error("expected a picture (.svg or .png), got '" + path + "'");
        return false;
    }
    // With no asset source the path's form is still checked, but the list stays empty and show()
    // then changes nothing.
    if (!ctx.assets()) return true;
    for (std::string_view code : kLanguageCodes) {
        std::string one = path;
        one.replace(at, kLanguageSlot.size(), code);
        std::string error;
        const AssetInfo* info = ctx.assets()->image(one, error);
        if (!info) {
            ctx.error(error);
            return false;
        }
        out.sprites.emplace_back(info);
    }
    return true;
}

void LanguageImage::show() {
    const int language = service<SpokenLanguage>().current();
    // The cast turns a negative language into a huge index, so this one test rejects both ends.
    // shown_ is left alone then, and the next update tries again.
    if (language == shown_ || size_t(language) >= picture.sprites.size()) return;
    if (Image* image = object().tryGet<Image>()) image->sprite = picture.sprites[size_t(language)];
    shown_ = language;
}

void LanguageImage::describe(ClassInfo<LanguageImage>& c) { c.field("picture", &LanguageImage::picture); }

} // namespace pc
