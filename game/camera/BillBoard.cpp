/*
 * Copies the main camera's rotation onto its object each frame and raises a script error when no
 * main camera exists.
 */
#include "game/camera/BillBoard.h"

#include "engine/core/ScriptError.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

void BillBoard::Update() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) throw engine::ScriptError("there is no main camera to face");
    transform()->SetRotation(camera->transform()->rotation());
}

void BillBoard::Reflect(engine::TypeBuilder<BillBoard>&) {}
