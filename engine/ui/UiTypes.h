#pragma once
// Registers the UI components (RectTransform, Canvas, CanvasGroup, Text, Image, Button, Slider,
// Scrollbar, Tween) and the "Sprite" asset loader. Call once at start-up, after RegisterEngineTypes.
namespace engine {
void RegisterUiTypes();
}
