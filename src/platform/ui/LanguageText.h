#pragma once
// The words of its object's Text in the game's language: `texts` holds one per language, in
// the order of kLanguageCodes (English first). It follows a change of language at once.
#include <string>
#include <vector>

#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class LanguageText : public Behaviour {
public:
    std::vector<std::string> texts;

    void onEnable() override { show(); }
    void onUpdate() override { show(); }

    static void describe(ClassInfo<LanguageText>& c);

private:
    void show();
    int shown_ = -1;
};

} // namespace pc
