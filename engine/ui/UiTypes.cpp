/*
 * Registers the UI component types under the names given here and sets the loader for Sprite
 * assets. The order of the calls matters wherever one type derives from another.
 */
#include "engine/ui/UiTypes.h"

#include "engine/reflect/AssetRegistry.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DragArea.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"

namespace engine {

void RegisterUiTypes() {
    TypeRegistry::Register<RectTransform>("RectTransform");
    TypeRegistry::Register<Canvas>("Canvas");
    TypeRegistry::Register<CanvasGroup>("CanvasGroup");
    // Bases first: their subclasses inherit the fields.
    TypeRegistry::Register<Graphic>("Graphic");
    TypeRegistry::Register<Text>("Text");
    TypeRegistry::Register<Image>("Image");
    // Must stay ahead of Button, Slider and Scrollbar, which derive from it, just as Graphic
    // precedes Text and Image.
    TypeRegistry::Register<Selectable>("Selectable");
    TypeRegistry::Register<Button>("Button");
    TypeRegistry::Register<Slider>("Slider");
    TypeRegistry::Register<Scrollbar>("Scrollbar");
    TypeRegistry::Register<ScrollRect>("ScrollRect");
    TypeRegistry::Register<Tween>("Tween");
    TypeRegistry::Register<DragArea>("DragArea");
    // Sprite goes to the asset registry instead: it is loaded through this function and is not
    // registered as a component type here.
    AssetRegistry::SetLoader("Sprite", &Sprite::LoadAsset);
}

}  // namespace engine
