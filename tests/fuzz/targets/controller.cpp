// An animator controller file (data/anim/*.json) through ControllerReader::Read, and, when it reads,
// through an Animator that plays it for a second of frames with every parameter set on the way and every
// state crossed into, so what the reader accepts is also something the state machine can run.
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ControllerData.h"
#include "engine/anim/ControllerReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/fuzz/FuzzGame.h"
#include "tests/fuzz/FuzzScratch.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

constexpr int kFrames = 60;
constexpr float kFrameStep = 1.0f / 60.0f;  // s

void Play(const std::shared_ptr<const engine::ControllerData>& data) {
    static engine::World* world = new engine::World();  // for the whole run, never torn down
    engine::GameObject* object = world->CreateGameObject("Fuzzed");
    auto* animator = object->AddComponent<engine::Animator>();
    animator->controller = engine::AnimatorController(data);
    for (int frame = 0; frame < kFrames; ++frame) {
        if (!data->parameters.empty()) {
            const engine::AnimParameter& p = data->parameters[frame % data->parameters.size()];
            switch (p.type) {
                case engine::AnimParameterType::Trigger: animator->SetTrigger(p.hash); break;
                case engine::AnimParameterType::Bool: animator->SetBool(p.hash, frame % 2 == 0); break;
                case engine::AnimParameterType::Float: animator->SetFloat(p.hash, frame * 0.5f - 10.0f); break;
                case engine::AnimParameterType::Int: animator->SetInteger(p.hash, frame - 30); break;
            }
        }
        if (frame % 15 == 7)
            for (const engine::AnimLayer& layer : data->layers)
                if (!layer.states.empty())
                    animator->CrossFade(layer.states[frame % layer.states.size()].fullPath, 0.25f);
        world->Frame(kFrameStep);
    }
    world->Destroy(object);
    world->Frame(kFrameStep);
}

void Run(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzGame::Start();
    const std::filesystem::path file = fuzz::FuzzScratch::Write("anim/Fuzzed.json", data, size);
    std::string error;
    std::shared_ptr<const engine::ControllerData> controller = engine::ControllerReader::Read(file, error);
    if (controller) Play(controller);
}

const bool added = fuzz::FuzzTarget::Add("controller", &Run);

}  // namespace
