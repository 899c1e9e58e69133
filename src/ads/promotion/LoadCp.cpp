#include "ads/promotion/LoadCp.h"

#include "ads/promotion/cpManager.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace pc {

void LoadCp::onStart() {
    must(YourRawImage, "YourRawImage").setEnabled(false);
    Links& r = cpManager::record(CpID);
    if (r.CpTexture) {
        showPicture(r);
    } else {
        picture_.start(*this, FetchKind::Texture, r.ImageUrl, [this](HttpResponse&& got) {
            // The record is looked up again when the response arrives, not held by reference from
            // onStart; if the manager is gone by then, record throws Missing inside the engine's
            // callback boundary.
            Links& now = cpManager::record(CpID);
            now.CpTexture = std::move(got.texture);
            showPicture(now);
        });
    }
    if (r.Link) {
        link = *r.Link;
    } else {
        link_.start(*this, FetchKind::Text, r.TextUrl, [this](HttpResponse&& got) {
            Log::info(forLog(got.text));
            cpManager::record(CpID).Link = std::move(got.text);
        });
    }
}

void LoadCp::showPicture(const Links& r) {
    RawImage& image = must(YourRawImage, "YourRawImage");
    image.runtimeTexture = r.CpTexture;
    // Enabled only after the texture is set, so the tile does not appear without its picture.
    image.setEnabled(true);
    must(image.object().tryGet<Button>(), "Button on YourRawImage").interactable = true;
    image.object().child(0).setActive(true);
}

namespace {
// Most text files end in a newline: the address is the text without its surrounding white space.
std::string trimmed(const std::string& text) {
    const char* space = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(space);
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(space) - first + 1);
}
} // namespace

// A link that has not arrived opens nothing; one that is not an http or https address is
// refused (and logged) by the platform.
void LoadCp::OpenLink() {
    const Links& r = cpManager::record(CpID);
    Log::info("link is " + forLog(r.Link.value_or("")));
    if (!r.Link) {
        Log::info("promotion " + std::to_string(CpID) + " has no link yet; nothing opened");
        return;
    }
    app().openLink(trimmed(*r.Link));   // after the parents' gate, when it is on
}

void LoadCp::describe(ClassInfo<LoadCp>& c) {
    c.field("CpID", &LoadCp::CpID).field("YourRawImage", &LoadCp::YourRawImage).op("OpenLink", &LoadCp::OpenLink);
}

} // namespace pc
