#pragma once
// The picture of its object's Image in the game's language. `picture` names one file per
// language with the code where kLanguageSlot stands ("art/privacy/privacy-{lang}.png"); every
// language's file must be there when the scene binds. It follows a change of language at once.
// The pictures are not art the forecast makes ahead: only the one shown is drawn, so the
// scene data's own sprite on the Image (the English one) is what the loading screen makes.
#include <vector>

#include "platform/data/Assets.h"
#include "platform/data/FieldCodec.h"
#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"

namespace pc {

// One picture per language, in the order of kLanguageCodes.
struct LanguagePictures {
    std::vector<Sprite> sprites;
};

template <>
struct FieldCodec<LanguagePictures> : CodecBase<LanguagePictures> {
    static const char* typeName() { return "picture path with {lang}"; }
    static bool read(const DataNode& n, LanguagePictures& out, BindContext& ctx);
};

class LanguageImage : public Behaviour {
public:
    LanguagePictures picture;

    void onEnable() override { show(); }
    void onUpdate() override { show(); }

    static void describe(ClassInfo<LanguageImage>& c);

private:
    void show();
    int shown_ = -1;
};

} // namespace pc
