/*
 * Keeps the object's Text on the string for the current language, after checking at bind time that
 * there is one valid label per language. show() runs on enabling and on each update, but writes
 * only when the language differs from the one last shown.
 */
#include "platform/ui/LanguageText.h"

#include "platform/data/FieldCodec.h"
#include "platform/data/Languages.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"

namespace pc {
namespace {

bool checkTexts(const std::vector<std::string>& texts, BindContext& ctx) {
    if (texts.size() != kLanguageCodes.size()) {
        ctx.error("one text per language (" + std::to_string(kLanguageCodes.size()) + ", in the order of the language codes: " + languageCodeList(" ", " ") + "), got " +
                  std::to_string(texts.size()));
        return false;
    }
    for (auto& t : texts)
        if (!checkLabelText(t, ctx)) return false;
    return true;
}

} // namespace

void LanguageText::show() {
    const int language = service<SpokenLanguage>().current();
    // An index outside the list, negative ones included through the cast, leaves the label as it
    // is.
    if (language == shown_ || size_t(language) >= texts.size()) return;
    if (Text* text = object().tryGet<Text>()) text->text = texts[size_t(language)];
    shown_ = language;
}

void LanguageText::describe(ClassInfo<LanguageText>& c) { c.field("texts", &LanguageText::texts, &checkTexts); }

} // namespace pc
