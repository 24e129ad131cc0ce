#pragma once
// GUIManager: paints the map camera's picture in the upper-left corner of the screen, in the repaint
// pass of the immediate-mode UI: from (3 %, 5 %) of the screen, 18 % wide and 28 % tall.
#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Rect.h"

class GUIManager : public engine::Component {
  public:
    engine::RenderTexture MiniMapTexture;
    engine::Material MiniMapMaterial;

  private:
    float offset = 0.0f;  // set on wake; nothing reads it

  public:
    void Awake() override;
    void OnGUI() override;

    // The map's rectangle on a screen of this size, in pixels from the top-left corner.
    static engine::Rect MapRect(float screenWidth, float screenHeight);

    static void Reflect(engine::TypeBuilder<GUIManager>& t);
};
