#include "platform/backend/Host.h"

#include "platform/app/Screen.h"
#include "platform/scene/Engine.h"

namespace pc {
namespace {

// No device: a fixed 60 frames a second of game time, as fast as the machine runs. Input
// comes only from the script driver.
class HeadlessHost : public Host {
public:
    bool open(Engine& engine, const HostOptions& o, std::string&) override {
        engine.screen().setSize(o.width, o.height);
        return true;
    }
    bool pollInput(Engine&) override { return true; }
    float frameSeconds() override { return 1.0f / 60.0f; }
    void present(Engine&) override {}
    bool screenshot(Engine&, const std::string&, std::string& error) override {
        error = "screenshots are not available in this build yet";
        return false;
    }
};

} // namespace

std::unique_ptr<Host> makeHeadlessHost() { return std::make_unique<HeadlessHost>(); }

} // namespace pc
