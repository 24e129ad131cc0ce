/*
 * Enters the camera and small motion components into the type registry, each under the exact
 * spelling of its class name. OrbitSettings has no line here because it is a record, described by
 * its own RecordBuilder and reached through a field of CameraMove. A new component needs both its
 * include and its line.
 */
#include "game/camera/CameraTypes.h"

#include "engine/reflect/TypeBuilder.h"
#include "game/camera/BillBoard.h"
#include "game/camera/CameraMove.h"
#include "game/camera/CameraRotation.h"
#include "game/camera/CameraShake.h"
#include "game/camera/CarCrashPenalty.h"
#include "game/camera/LookAt.h"
#include "game/camera/Player.h"
#include "game/camera/ProjectileObjectRotation.h"
#include "game/camera/Rotate.h"
#include "game/camera/ShowOnEnable.h"
#include "game/camera/TakeScreenshot.h"
#include "game/camera/cameraRoationScript.h"
#include "game/camera/cameraScript.h"
#include "game/camera/rotationScript.h"
#include "game/camera/tazo_rotate.h"

void RegisterCameraTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Register<CameraMove>("CameraMove");
    TypeRegistry::Register<CameraRotation>("CameraRotation");
    // The string follows the class's own spelling; scene data that names the type has to use the
    // same letters, so changing one side alone breaks the match.
    TypeRegistry::Register<cameraRoationScript>("cameraRoationScript");
    TypeRegistry::Register<cameraScript>("cameraScript");
    TypeRegistry::Register<CameraShake>("CameraShake");
    TypeRegistry::Register<LookAt>("LookAt");
    TypeRegistry::Register<ProjectileObjectRotation>("ProjectileObjectRotation");
    TypeRegistry::Register<BillBoard>("BillBoard");
    TypeRegistry::Register<Rotate>("Rotate");
    // A separate type from Rotate and cameraRoationScript, despite the similar names.
    TypeRegistry::Register<rotationScript>("rotationScript");
    TypeRegistry::Register<tazo_rotate>("tazo_rotate");
    TypeRegistry::Register<Player>("Player");
    TypeRegistry::Register<ShowOnEnable>("ShowOnEnable");
    TypeRegistry::Register<TakeScreenshot>("TakeScreenshot");
    TypeRegistry::Register<CarCrashPenalty>("CarCrashPenalty");
}
