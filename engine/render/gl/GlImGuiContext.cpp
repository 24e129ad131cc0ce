#include "engine/render/gl/GlImGuiContext.h"

#include <filesystem>
#include <system_error>

#include <imgui.h>
// The OpenGL 3 backend of Debian's libimgui; its header sits in the backends folder.
#include <backends/imgui_impl_opengl3.h>

namespace engine::gl {

namespace {
// The UI font (fonts-dejavu-core), rasterised once at this size and scaled for every text size; ImGui's
// own small font where it is missing.
constexpr float kFontPixels = 32.0f;
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}  // namespace

GlImGuiContext::GlImGuiContext() {
    IMGUI_CHECKVERSION();
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    std::error_code ec;
    if (std::filesystem::exists(kFontFile, ec))
        io.Fonts->AddFontFromFileTTF(kFontFile, kFontPixels);
    else
        io.Fonts->AddFontDefault();
    ImGui_ImplOpenGL3_Init("#version 330 core");
    if (previous) ImGui::SetCurrentContext(previous);
}

GlImGuiContext::~GlImGuiContext() {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(context_);
    if (previous && previous != context_) ImGui::SetCurrentContext(previous);
}

}  // namespace engine::gl
