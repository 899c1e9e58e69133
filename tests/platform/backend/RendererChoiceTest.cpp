#include "platform/backend/sdl/RendererChoice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "support/RunProgram.h"

namespace pc {
namespace {

// GL_RENDERER strings as drivers report them: the software rasterisers whatever their case and
// version text, and hardware drivers (whose names must not be mistaken for one).
TEST(RendererChoiceTest, OnlySoftwareRasterisersAreTakenForSoftwareGl) {
    const struct {
        const char* glRenderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Google SwiftShader", true},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", true},
        {"Mesa X11 software rasterizer", true},
        {"LLVMPIPE", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},   // LLVM, but not llvmpipe
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"Apple M1", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isSoftwareGl(c.glRenderer), c.software) << c.glRenderer;
}

// A device folder with what each kind of machine has: a GPU's DRM nodes, NVIDIA's own devices,
// or neither (a container, a virtual machine without a display adapter, a machine with an empty
// dri folder).
TEST(RendererChoiceTest, AGpuDeviceIsADrmCardOrRenderNodeOrAnNvidiaDevice) {
    const struct {
        const char* name;
        std::vector<const char*> files;
        bool gpu;
    } cases[] = {
        {"render node", {"dri/renderD128"}, true},
        {"card only", {"dri/card0", "dri/by-path/x"}, true},
        {"nvidia", {"nvidiactl", "nvidia0"}, true},
        {"empty dri folder", {"dri/by-path/x", "null", "tty0"}, false},
        {"nothing", {"null"}, false},
    };
    for (const auto& c : cases) {
        test::ScratchDir dev(std::string("dev-") + c.name);
        for (const char* f : c.files) {
            std::filesystem::create_directories((dev.path / f).parent_path());
            std::ofstream(dev.path / f).put('\n');
        }
        EXPECT_EQ(hasGpuDevice(dev.str()), c.gpu) << c.name;
    }
    EXPECT_FALSE(hasGpuDevice("/no/such/folder"));
}

} // namespace
} // namespace pc
