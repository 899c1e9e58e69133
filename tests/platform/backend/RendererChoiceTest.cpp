#include "platform/backend/sdl/RendererChoice.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace pc
