// Sound and music settings on the real menu scene: the stored state applied on start (including values
// other than 0 and 1, which leave the scene's state), and the toggles, which never touch each other's
// effect.
#include <gtest/gtest.h>

#include <optional>

#include "engine/audio/AudioSource.h"
#include "tests/game/frontend/MenuTestSupport.h"

namespace {

// Checks that two stored numbers and the SoundFunction codes lead to matching buttons, flags and
// audible effects. A stored 1 means off and 0 means on, with an absent key treated as 0. Sound
// acts on the global listener volume, while music acts on the AudioSource of the main camera.
// Codes 1 and 2 turn sound off and on, 3 and 4 do the same for music, and 5 closes the settings.
class SoundSettingsTest : public menutest::MenuFixture {
  protected:
    engine::Button& Btn(const char* name) {
        return Widget<engine::Button>(std::string("Canvas/Settings/") + name);
    }
    engine::AudioSource& Music() { return Widget<engine::AudioSource>("Main Camera"); }
};

TEST_F(SoundSettingsTest, StartAppliesTheStoredState) {
    // The scene leaves all four buttons usable; the listener starts at 0.5 to show when it is untouched.
    struct Row {
        // An empty optional leaves the key unwritten, which is a different case from storing 0.
        std::optional<int> sound, music;
        // soundOn and soundOff are the interactable states of the two buttons, and the usable one
        // matches the current state: a stored 1 gives false, true.
        bool soundOn, soundOff, isSoundOff;
        float volume;
        bool musicOn, musicOff, isMusicOff, musicEnabled;
    };
    const Row rows[] = {
        {{}, {}, true, false, false, 1.0f, true, false, false, true},
        {0, 0, true, false, false, 1.0f, true, false, false, true},
        {1, 1, false, true, true, 0.0f, false, true, true, false},
        {1, 0, false, true, true, 0.0f, true, false, false, true},
        {2, 1, true, true, false, 0.5f, false, true, true, false},
        {0, -1, true, false, false, 1.0f, true, true, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("Sound " + (row.sound ? std::to_string(*row.sound) : std::string("absent")) +
                     ", Music " + (row.music ? std::to_string(*row.music) : std::string("absent")));
        // No key may survive from the row before, or an absent value would not be absent.
        engine::Prefs::DeleteAll();
        if (row.sound) engine::Prefs::SetInt("Sound", *row.sound);
        if (row.music) engine::Prefs::SetInt("Music", *row.music);
        // The volume is static and outlives a menu start. Without this line the row with Sound 2
        // would find the 0 left by the row before it instead of 0.5.
        engine::AudioListener::volume = 0.5f;
        // A new start for each row also renews the buttons: the row with Sound 2 expects SoundOn
        // usable right after a row that disabled it.
        StartMenu();
        EXPECT_EQ(Btn("SoundOn").interactable, row.soundOn);
        EXPECT_EQ(Btn("SoundOff").interactable, row.soundOff);
        EXPECT_EQ(Field("isSoundOff").asBool(), row.isSoundOff);
        EXPECT_FLOAT_EQ(engine::AudioListener::volume, row.volume);
        EXPECT_EQ(Btn("MusicOn").interactable, row.musicOn);
        EXPECT_EQ(Btn("MusicOff").interactable, row.musicOff);
        EXPECT_EQ(Field("isMusicOff").asBool(), row.isMusicOff);
        EXPECT_EQ(static_cast<bool>(Music().enabled), row.musicEnabled);
        EXPECT_EQ(Music().isPlaying(), row.musicEnabled);
    }
}

TEST_F(SoundSettingsTest, SoundAndMusicToggleIndependently) {
    StartMenu();
    ui->Main_Menu(2);
    // The result is dropped so that the sounds of opening the settings stay out of the check at
    // the end.
    Sounds();
    ui->SoundFunction(3);
    EXPECT_FALSE(Music().enabled);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume, 1.0f) << "music off leaves the volume";
    ui->SoundFunction(1);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume, 0.0f);
    ui->SoundFunction(4);
    EXPECT_TRUE(Music().enabled);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume, 0.0f) << "music on leaves the volume";
    ui->SoundFunction(2);
    EXPECT_TRUE(Music().enabled) << "sound on leaves the music";
    ui->SoundFunction(1);
    EXPECT_TRUE(Music().enabled) << "sound off never stops the music source";
    // The last sound code was 1 and the last music code was 4, hence 1 (off) and 0 (on).
    EXPECT_EQ(engine::Prefs::GetInt("Sound"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("Music"), 0);
    for (const std::string& clip : Sounds()) EXPECT_EQ(clip, "MenuMusic") << "codes 1 to 4 play no click";
}

TEST_F(SoundSettingsTest, CloseReappliesTheFlagsButCodeNineDoesNot) {
    StartMenu();
    ui->Main_Menu(2);
    ui->SoundFunction(1);
    ui->SoundFunction(3);
    // Something else changes the effects behind the settings' back.
    engine::AudioListener::volume = 1.0f;
    Music().enabled = true;
    // Code 9 applies nothing, so the values set from outside stay although both flags still say
    // off.
    ui->Main_Menu(9);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume, 1.0f);
    EXPECT_TRUE(Music().enabled);
    ui->Main_Menu(2);
    // The stored values now contradict the flags. Closing goes by the flags: it silences both
    // effects and writes 1 back over each 0.
    engine::Prefs::SetInt("Sound", 0);
    engine::Prefs::SetInt("Music", 0);
    ui->SoundFunction(5);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume, 0.0f);
    EXPECT_FALSE(Music().enabled);
    EXPECT_EQ(engine::Prefs::GetInt("Sound"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("Music"), 1);
    EXPECT_TRUE(Active("Canvas/MainMenu"));
    EXPECT_FALSE(Active("Canvas/Settings"));
}

}  // namespace
