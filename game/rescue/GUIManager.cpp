/*
 * Draws the map at a size taken from the current screen on each call, so it follows a resolution
 * change.
 */
#include "game/rescue/GUIManager.h"

#include "engine/platform/Screen.h"
#include "engine/ui/GUI.h"

void GUIManager::Awake() {
    offset = 10.0f;
}

engine::Rect GUIManager::MapRect(float screenWidth, float screenHeight) {
    // On a 1920 x 1080 screen this gives x 57.6, y 54, width 345.6, height 302.4.
    return {0.03f * screenWidth, 0.05f * screenHeight, 0.18f * screenWidth, 0.28f * screenHeight};
}

void GUIManager::OnGUI() {
    const engine::Rect rect =
        MapRect(static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height));
    // Other GUI events reach this handler too; they draw nothing.
    if (engine::GUI::currentEvent().type == engine::GUIEventType::Repaint)
        engine::GUI::DrawTexture(rect, MiniMapTexture, MiniMapMaterial, "GUIManager");
}

void GUIManager::Reflect(engine::TypeBuilder<GUIManager>& t) {
    t.field<&GUIManager::MiniMapTexture>("MiniMapTexture")
        .field<&GUIManager::MiniMapMaterial>("MiniMapMaterial")
        .field<&GUIManager::offset>("offset");
}
