/*
 * Receives the operations that tools name in callController: describe ties each name to a method,
 * and the step-done ones log their name and cheer through stepDone. Cheering uses the sounding
 * component on the object called particless, which the scene must contain.
 */
#include "tools/ToolBench.h"

#include "flow/sounding.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace pc {

void ToolBench::stepDone(const char* what) {
    Log::info(std::string("tool bench: ") + what);
    Cheer();
}

void ToolBench::NExtBtnCalling() {
    must(NextBtn, "NextBtn").setActive(false);
    Log::info("tool bench: next button");
    Cheer();
    SpriteRenderer& bar = must(LoadBar, "LoadBar").get<SpriteRenderer>();
    // Progress is the width alone, so 0 empties the bar while its drawn height is kept.
    bar.setSize({0, bar.drawSize().y});
    must(BarBg, "BarBg").setActive(false);
}

void ToolBench::Cheer() { must(world().find("particless")).get<sounding>().all_sound(); }

void ToolBench::Reload() { scenes().loadFile(SceneFile); }

void ToolBench::describe(ClassInfo<ToolBench>& c) {
    // The operation names must match the strings the tools pass, such as ShoweWorkDone, letter for
    // letter.
    c.field("NextBtn", &ToolBench::NextBtn)
        .field("LoadBar", &ToolBench::LoadBar)
        .field("BarBg", &ToolBench::BarBg)
        .field("SceneFile", &ToolBench::SceneFile)
        .op("ShoweWorkDone", &ToolBench::ShoweWorkDone)
        .op("SoapWorkDone", &ToolBench::SoapWorkDone)
        .op("PlauseCallingAfterDone", &ToolBench::PlauseCallingAfterDone)
        .op("ForDrinkingMilk", &ToolBench::ForDrinkingMilk)
        .op("Paintcomplte", &ToolBench::Paintcomplte)
        .op("NExtBtnCalling", &ToolBench::NExtBtnCalling)
        .op("Cheer", &ToolBench::Cheer)
        .op("Reload", &ToolBench::Reload)
        .needs("particless");
}

} // namespace pc
