// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "assets/sound/music_scratch.h"
#include "engine/ports.h"

#include <filesystem>
#include <memory>
#include <vector>

struct Mix_Chunk;

namespace velmo {

// Clips and the free-spin tune through SDL_mixer. Clips play on one mixer channel, so a new
// request cuts off the one in progress; the tune goes through SDL_mixer's FluidSynth MIDI
// player. The device opens when something is to be heard and closes when sound is switched
// off. Without a sound device it falls back to SDL's dummy driver and the game runs silent;
// if even that fails every call does nothing. Only one instance may exist at a time.
//
// SDL_mixer and its forty-odd libraries load on a thread of their own once bindMixer() is called:
// the table calls it after its first paint, so that the loading never holds up the window. What
// is asked for before the mixer is bound is done once it is.
class SdlSound final : public Sound {
public:
    // `scratchBase`: where the scratch directory goes (MusicScratch); empty for the default.
    // `soundFonts`: the General MIDI soundfonts for the tune, the first one present is used;
    // with none present the tune stays silent and one line on stderr says why.
    explicit SdlSound(std::filesystem::path scratchBase = {},
                      std::vector<std::filesystem::path> soundFonts = defaultSoundFonts());
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    void loadClips() override;
    void playSound(SoundId id) override;
    void playSoundRepeating(SoundId id) override;
    void stopSound() override;
    void writeMusicFile() override;
    void removeMusicFile() override;
    std::string musicFilePath() const override;
    bool musicCommand(std::string_view command) override;

    static std::vector<std::filesystem::path> defaultSoundFonts();

    // Starts loading the mixer on its own thread; the owner's event loop hears when it is done.
    void bindMixer();
    // Binds the mixer now if it is not bound, and does what was asked for meanwhile.
    void waitForMixer();

    // Sound off closes the device (unless the tune plays, which ignores the setting); on opens
    // it. A clip asked for while it is closed opens it again, as the exit click is.
    void setSoundOn(bool on);
    bool isDeviceOpen() const;
    // Whether the clip has a buffer (it is decoded into the device's format when first played).
    bool isLoaded(SoundId id) const;
    bool isDecoded(SoundId id) const;
    bool isMusicOpen() const;

private:
    struct Mixer;
    bool openDevice();
    void closeDevice();
    void setSoundFont();
    Mix_Chunk* chunk(SoundId id);
    void play(SoundId id, int loops);
    bool openMusic(const std::string& path, const std::string& alias);
    bool playMusic(const std::string& alias);
    bool closeMusic(const std::string& alias);

    std::unique_ptr<Mixer> m_mixer;
    MusicScratch m_scratch;
};

} // namespace velmo
