#include "platform/ui/LanguageImage.h"

#include "platform/data/BindContext.h"
#include "platform/data/DataNode.h"
#include "platform/data/Languages.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"

namespace pc {
namespace {

std::string inLanguage(std::string path, int language) {
    return path.replace(path.find(kLanguageSlot), kLanguageSlot.size(), kLanguageCodes[size_t(language)]);
}

} // namespace

bool FieldCodec<LanguagePictures>::read(const DataNode& n, LanguagePictures& out, BindContext& ctx) {
    out.sprites.clear();
    out.awaited.clear();
    if (n.kind() != DataNode::Kind::String) {
        ctx.error("expected a picture path with " + std::string(kLanguageSlot) + ", got " + n.dump());
        return false;
    }
    const std::string path = n.asString();
    const size_t at = path.find(kLanguageSlot);
    if (at == std::string::npos || path.find(kLanguageSlot, at + 1) != std::string::npos) {
        ctx.error("a picture in every language names the language once, as " + std::string(kLanguageSlot) + ": '" + path + "'");
        return false;
    }
    if (!path.ends_with(".png") && !path.ends_with(".svg")) {
        ctx.error("expected a picture (.svg or .png), got '" + path + "'");
        return false;
    }
    out.path = path;
    if (!ctx.assets()) return true;
    AssetCatalogue& assets = *ctx.assets();
    for (size_t language = 0; language < kLanguageCodes.size(); ++language) {
        std::string error;
        const AssetInfo* info = assets.image(inLanguage(path, int(language)), error);
        const bool later = !info && int(language) != kEnglish && assets.languagesArriveLater();
        if (!info && !later) {
            ctx.error(error);
            return false;
        }
        out.sprites.emplace_back(later ? out.sprites.front() : Sprite(info));
        out.awaited.push_back(later);
    }
    return true;
}

void LanguagePictures::takeArrived(AssetCatalogue& assets, int language) {
    if (size_t(language) >= awaited.size() || !awaited[size_t(language)]) return;
    std::string missing;
    const AssetInfo* info = assets.image(inLanguage(path, language), missing);
    if (!info) {
        assets.askForLanguage(language);
        return;
    }
    sprites[size_t(language)] = Sprite(info);
    awaited[size_t(language)] = false;
}

void LanguageImage::show() {
    const int language = service<SpokenLanguage>().current();
    if (size_t(language) >= picture.sprites.size()) return;
    const bool standIn = picture.awaited[size_t(language)];
    if (standIn) picture.takeArrived(service<AssetCatalogue>(), language);
    if (language == shown_ && standIn == picture.awaited[size_t(language)]) return;
    if (Image* image = object().tryGet<Image>()) image->sprite = picture.sprites[size_t(language)];
    shown_ = language;
}

void LanguageImage::describe(ClassInfo<LanguageImage>& c) { c.field("picture", &LanguageImage::picture); }

} // namespace pc
