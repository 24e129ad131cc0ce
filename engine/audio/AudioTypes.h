#pragma once
// Registers the audio components (AudioSource, AudioListener) with the type registry and the
// "AudioClip" asset loader with the AssetRegistry. Call after RegisterEngineTypes().
namespace engine {
void RegisterAudioTypes();
}
