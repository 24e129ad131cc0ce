/*
 * Makes the audio components and the clip loader known by name to the reflection and asset
 * registries. Most AudioSource fields come from its Reflect; isPlaying is built by hand here
 * because it has a getter but no stored member behind it.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/AssetRegistry.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {

void RegisterAudioTypes() {
    TypeInfo& source = TypeRegistry::Register<AudioSource>("AudioSource");
    // Read-only: the console reads it; data and `set` get a message instead of a silent no-op.
    FieldInfo playing;
    playing.name = "isPlaying";
    playing.type = FieldTraits<bool>::Desc();
    playing.get = [](const Component* c) { return Value(static_cast<const AudioSource*>(c)->isPlaying()); };
    playing.set = [](Component*, const Value&, std::string& error) {
        error = "isPlaying is read-only (call Play() or Stop())";
        return false;
    };
    // There is no member to point at, so locating the field always fails.
    playing.locate = [](const Component*, const void*, std::string&) { return false; };
    source.fields.push_back(std::move(playing));

    TypeRegistry::Register<AudioListener>("AudioListener");
    AssetRegistry::SetLoader(AudioClip::kAssetType, &AudioClipLoader::Load);
}

}  // namespace engine
