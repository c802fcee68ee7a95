// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/sound/sdl_sound.h"

#include "assets/sound/music_command.h"
#include "assets/sound/sound_resources.h"
#include "ui/log_categories.h"

#include <QFile>
#include <QObject>
#include <QResource>

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <future>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace velmo {

namespace {
constexpr int kClipChannel = 0;
constexpr int kDeviceRate = 44100;
constexpr int kDeviceFrames = 1024;
// What the device still holds after the mixer has let go of a clip.
constexpr Uint32 kDeviceLatencyMs = 2 * kDeviceFrames * 1000 / kDeviceRate;
// The exit waits for the clip in progress, but never for long.
constexpr Uint32 kMaxExitWaitMs = 500;

// The mixer is bound when the sound is made, on a thread of its own: it brings some forty
// libraries (the synthesiser, codecs, sound servers) that would otherwise load before the
// program's first line and hold up the table's first paint.
#define VELMO_SDL_FUNCTIONS(F)                                                                                  \
    F(SDL_SetHint) F(SDL_InitSubSystem) F(SDL_QuitSubSystem) F(SDL_GetTicks) F(SDL_Delay) F(SDL_setenv)          \
    F(SDL_RWFromConstMem) F(Mix_Quit) F(Mix_OpenAudio) F(Mix_CloseAudio) F(Mix_QuerySpec)             \
    F(Mix_AllocateChannels) F(Mix_SetSoundFonts) F(Mix_GetSoundFonts) F(Mix_LoadWAV_RW) F(Mix_FreeChunk)          \
    F(Mix_PlayChannelTimed) F(Mix_Playing) F(Mix_HaltChannel) F(Mix_LoadMUS) F(Mix_FreeMusic) F(Mix_PlayMusic)    \
    F(Mix_PlayingMusic) F(Mix_HaltMusic) F(SDL_GetError)

struct SdlApi {
#define VELMO_SDL_MEMBER(name) decltype(&::name) name = nullptr;
    VELMO_SDL_FUNCTIONS(VELMO_SDL_MEMBER)
#undef VELMO_SDL_MEMBER
};

extern "C" void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

// ALSA writes its own complaints to stderr when there is no card; a table without sound
// should start as quietly as one with it.
void silenceAlsa()
{
    void* lib = ::dlopen("libasound.so.2", RTLD_LAZY);
    if (!lib)
        return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(::dlsym(lib, "snd_lib_error_set_handler")))
        set(&quietAlsa);
    // The library stays loaded: SDL uses it, and the handler must outlive this call.
}

// Without the mixer the game runs silent, as without a device.
std::optional<SdlApi> bindSdl()
{
    // Loaded for the life of the program, as a linked library would be.
    void* lib = ::dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_GLOBAL);
    if (!lib) {
        std::fprintf(stderr, "velmo: no sound: %s\n", ::dlerror());
        return std::nullopt;
    }
    SdlApi api;
    bool complete = true;
#define VELMO_SDL_BIND(name)                                                                                    \
    api.name = reinterpret_cast<decltype(api.name)>(::dlsym(lib, #name));                                        \
    complete = complete && api.name;
    VELMO_SDL_FUNCTIONS(VELMO_SDL_BIND)
#undef VELMO_SDL_BIND
    if (!complete)
        return std::nullopt;
    silenceAlsa();
    // The MIDI player (the synthesiser and its settings) is loaded with the tune, at the first
    // free spins: a table that never plays them is 0.4 MB lighter.
    return api;
}

bool openDevice(const SdlApi& sdl)
{
    // The program handles SIGTERM and SIGINT itself (its exit saves the record); SDL must not
    // take them over.
    sdl.SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (sdl.SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (sdl.Mix_OpenAudio(kDeviceRate, AUDIO_S16SYS, 2, kDeviceFrames) == 0)
        return true;
    sdl.SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

// How long a clip sounds, from its samples in the device's format.
Uint32 lengthMs(const SdlApi& sdl, const Mix_Chunk* chunk)
{
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!chunk || !sdl.Mix_QuerySpec(&rate, &format, &channels) || rate <= 0 || channels <= 0)
        return 0;
    const Uint32 frameBytes = Uint32(SDL_AUDIO_BITSIZE(format) / 8 * channels);
    return frameBytes == 0 ? 0 : Uint32(std::uint64_t(chunk->alen) / frameBytes * 1000 / Uint32(rate));
}
} // namespace

struct SdlSound::Mixer {
    // Hears of the binding's end on the owner's thread. Before the binding: its future waits for
    // the thread when it goes, so the thread never posts to a gone object.
    QObject owner;
    std::future<std::optional<SdlApi>> binding;
    std::optional<SdlApi> sdl;
    bool bound = false;
    // The bound mixer; null before the binding and without one.
    const SdlApi* api() const { return sdl ? &*sdl : nullptr; }
    // What was asked for before the mixer was bound, done once it is: the clip asked for last
    // (one channel: a newer request cuts off an older one anyway) and the tune.
    std::optional<std::pair<SoundId, int>> clip;
    struct Tune {
        std::string path, alias;
        bool plays = false;
    };
    std::optional<Tune> tune;
    bool open = false;
    bool dummyOnly = false;   // no real device: the dummy driver stands in
    bool soundOn = true;
    std::set<int> available;             // clips with a buffer
    std::map<int, Mix_Chunk*> decoded;   // in the device's format, decoded when first played
    Mix_Music* music = nullptr;
    std::string alias;
    // The clip last started: the exit lets it sound to its end.
    Uint32 clipStarted = 0;
    Uint32 clipLength = 0;
    bool clipRepeats = false;
    std::vector<std::filesystem::path> soundFonts;
    bool toldNoFont = false;
};

std::vector<std::filesystem::path> SdlSound::defaultSoundFonts()
{
    return {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2"};
}

SdlSound::SdlSound(std::filesystem::path scratchBase, std::vector<std::filesystem::path> soundFonts)
    : m_mixer(std::make_unique<Mixer>()), m_scratch(std::move(scratchBase))
{
    m_mixer->soundFonts = std::move(soundFonts);
}

void SdlSound::bindMixer()
{
    if (m_mixer->bound || m_mixer->binding.valid())
        return;
    m_mixer->binding = std::async(std::launch::async, [this, owner = &m_mixer->owner] {
        std::optional<SdlApi> api = bindSdl();
        QMetaObject::invokeMethod(owner, [this] { waitForMixer(); }, Qt::QueuedConnection);
        return api;
    });
}

void SdlSound::waitForMixer()
{
    if (m_mixer->bound)
        return;
    bindMixer();
    m_mixer->sdl = m_mixer->binding.get();
    m_mixer->bound = true;
    if (m_mixer->soundOn)
        openDevice();
    if (const auto tune = std::exchange(m_mixer->tune, std::nullopt); tune && openMusic(tune->path, tune->alias) && tune->plays)
        playMusic(tune->alias);
    if (const auto clip = std::exchange(m_mixer->clip, std::nullopt))
        play(clip->first, clip->second);
}

SdlSound::~SdlSound()
{
    // Something asked for still sounds, the exit click above all.
    if (m_mixer->binding.valid() || m_mixer->clip || m_mixer->tune)
        waitForMixer();
    const SdlApi* sdl = m_mixer->api();
    if (!sdl)
        return;
    if (m_mixer->open && !m_mixer->clipRepeats && sdl->Mix_Playing(kClipChannel)) {
        // The exit click (or whatever sounds last) is heard whole: the mixer is given the rest
        // of the clip and the device the time to play out what it holds.
        const Uint32 end = m_mixer->clipStarted + m_mixer->clipLength + kDeviceLatencyMs;
        const Uint32 now = sdl->SDL_GetTicks();
        if (end > now)
            sdl->SDL_Delay(std::min(end - now, kMaxExitWaitMs));
    }
    closeDevice();
    sdl->Mix_Quit();
}

bool SdlSound::openDevice()
{
    if (m_mixer->open)
        return true;
    const SdlApi* sdl = m_mixer->api();
    if (!sdl)
        return false;
    if (!m_mixer->dummyOnly && !velmo::openDevice(*sdl)) {
        qCDebug(lcSound) << "no audio device:" << sdl->SDL_GetError() << "- playing to none";
        m_mixer->dummyOnly = true;
        sdl->SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (m_mixer->dummyOnly && !velmo::openDevice(*sdl)) {
        qCDebug(lcSound) << "no audio at all:" << sdl->SDL_GetError();
        return false;
    }
    qCDebug(lcSound) << "audio device open";
    m_mixer->open = true;
    sdl->Mix_AllocateChannels(1);
    setSoundFont();
    return true;
}

void SdlSound::setSoundFont()
{
    const SdlApi& sdl = *m_mixer->api();   // the device is open
    std::error_code ec;
    const auto& fonts = m_mixer->soundFonts;
    const auto font = std::find_if(fonts.begin(), fonts.end(),
                                   [&ec](const std::filesystem::path& p) { return std::filesystem::is_regular_file(p, ec); });
    if (font != fonts.end()) {
        sdl.Mix_SetSoundFonts(font->c_str());
        return;
    }
    // The mixer's own search may still find one elsewhere; otherwise the game goes on without
    // the tune, and says so once.
    sdl.Mix_SetSoundFonts(nullptr);
    if (sdl.Mix_GetSoundFonts() || m_mixer->toldNoFont)
        return;
    m_mixer->toldNoFont = true;
    std::fprintf(stderr, "velmo: no General MIDI soundfont (%s): the free-spin tune stays silent; install "
                         "timgm6mb-soundfont\n",
                 fonts.empty() ? "none given" : fonts.front().c_str());
}

void SdlSound::closeDevice()
{
    if (!m_mixer->open)
        return;
    const SdlApi& sdl = *m_mixer->api();
    sdl.Mix_HaltChannel(-1);
    if (m_mixer->music) {
        sdl.Mix_HaltMusic();
        sdl.Mix_FreeMusic(m_mixer->music);
        m_mixer->music = nullptr;
        m_mixer->alias.clear();
    }
    for (auto& [id, chunk] : m_mixer->decoded)
        sdl.Mix_FreeChunk(chunk);
    m_mixer->decoded.clear();
    sdl.Mix_CloseAudio();
    sdl.SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_mixer->open = false;
}

void SdlSound::setSoundOn(bool on)
{
    m_mixer->soundOn = on;
    if (!m_mixer->bound)
        return;
    // Silent, the device only wakes its mixing thread for nothing; the tune, which plays
    // whatever the setting, keeps it open until it closes.
    if (on)
        openDevice();
    else if (!m_mixer->music)
        closeDevice();
}

bool SdlSound::isDeviceOpen() const { return m_mixer->open; }

bool SdlSound::isDecoded(SoundId id) const { return m_mixer->decoded.contains(int(id)); }

bool SdlSound::isLoaded(SoundId id) const { return m_mixer->available.contains(int(id)); }

bool SdlSound::isMusicOpen() const { return m_mixer->music != nullptr; }

void SdlSound::loadClips()
{
    // The clips stay in the program's own resources until first played: decoding all of them
    // at start-up cost time and more memory than the table itself. Their names are read from
    // the resource tree: opening each clip would page in the start of every one (some 1.3 MB).
    struct Folder : QResource {
        using QResource::QResource;
        using QResource::children;
    };
    const QStringList embedded = Folder(clipFolder()).children();
    for (SoundId id : kStartupClips)
        if (embedded.contains(QString::fromStdString(resourceName(id))))
            m_mixer->available.insert(int(id));
}

Mix_Chunk* SdlSound::chunk(SoundId id)
{
    if (const auto it = m_mixer->decoded.find(int(id)); it != m_mixer->decoded.end())
        return it->second;
    if (!m_mixer->available.contains(int(id)))
        return nullptr;
    const QResource resource(clipResourcePath(id));
    const QByteArray bytes = resource.compressionAlgorithm() == QResource::NoCompression
                                 ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size())
                                 : resource.uncompressedData();
    // The mixer converts the clip into its own buffer, so the bytes needn't outlive this.
    const SdlApi& sdl = *m_mixer->api();   // the device is open
    Mix_Chunk* chunk = sdl.Mix_LoadWAV_RW(sdl.SDL_RWFromConstMem(bytes.constData(), int(bytes.size())), 1);
    if (chunk)
        m_mixer->decoded[int(id)] = chunk;
    return chunk;
}

void SdlSound::play(SoundId id, int loops)
{
    if (!m_mixer->bound) {
        m_mixer->clip = {id, loops};
        return;
    }
    if (!openDevice())
        return;
    const SdlApi& sdl = *m_mixer->api();
    Mix_Chunk* clip = chunk(id);
    if (!clip) {
        // An empty buffer still ends the clip in progress, like any other request.
        sdl.Mix_HaltChannel(kClipChannel);
        return;
    }
    if (sdl.Mix_PlayChannelTimed(kClipChannel, clip, loops, -1) < 0) {
        qCDebug(lcSound) << "clip" << int(id) << "did not play:" << sdl.SDL_GetError();
        return;
    }
    qCDebug(lcSound) << "clip" << int(id) << (loops != 0 ? "repeating" : "once");
    m_mixer->clipStarted = sdl.SDL_GetTicks();
    m_mixer->clipLength = lengthMs(sdl, clip);
    m_mixer->clipRepeats = loops != 0;
}

void SdlSound::playSound(SoundId id) { play(id, 0); }

void SdlSound::playSoundRepeating(SoundId id) { play(id, -1); }

void SdlSound::stopSound()
{
    m_mixer->clip.reset();
    if (m_mixer->open)
        m_mixer->api()->Mix_HaltChannel(kClipChannel);
}

void SdlSound::writeMusicFile()
{
    QFile file(musicResourcePath());
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    m_scratch.write(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

void SdlSound::removeMusicFile() { m_scratch.remove(); }

std::string SdlSound::musicFilePath() const { return m_scratch.file().string(); }

bool SdlSound::musicCommand(std::string_view command)
{
    const MusicCommand c = parseMusicCommand(command);
    switch (c.verb) {
    case MusicCommand::Verb::Open: return openMusic(c.path, c.alias);
    case MusicCommand::Verb::Play: return playMusic(c.alias);
    case MusicCommand::Verb::Close: return closeMusic(c.alias);
    case MusicCommand::Verb::Unknown: break;
    }
    return false;
}

bool SdlSound::openMusic(const std::string& path, const std::string& alias)
{
    if (!m_mixer->bound) {
        if (m_mixer->tune)
            return false;
        m_mixer->tune = Mixer::Tune{path, alias};
        return true;
    }
    if (m_mixer->music || !openDevice())
        return false;
    m_mixer->music = m_mixer->api()->Mix_LoadMUS(path.c_str());
    if (!m_mixer->music)
        return false;
    m_mixer->alias = alias;
    return true;
}

bool SdlSound::playMusic(const std::string& alias)
{
    if (!m_mixer->bound) {
        if (!m_mixer->tune || alias != m_mixer->tune->alias)
            return false;
        m_mixer->tune->plays = true;
        return true;
    }
    if (!m_mixer->music || alias != m_mixer->alias)
        return false;
    // The series asks every 200 ms; only a tune that has ended starts again.
    const SdlApi& sdl = *m_mixer->api();   // the tune is open, so is the device
    if (sdl.Mix_PlayingMusic())
        return true;
    return sdl.Mix_PlayMusic(m_mixer->music, 0) == 0;
}

bool SdlSound::closeMusic(const std::string& alias)
{
    if (!m_mixer->bound) {
        if (!m_mixer->tune || alias != m_mixer->tune->alias)
            return false;
        m_mixer->tune.reset();
        return true;
    }
    if (!m_mixer->music || alias != m_mixer->alias)
        return false;
    const SdlApi& sdl = *m_mixer->api();
    sdl.Mix_HaltMusic();
    sdl.Mix_FreeMusic(m_mixer->music);
    m_mixer->music = nullptr;
    m_mixer->alias.clear();
    if (!m_mixer->soundOn)
        closeDevice();
    return true;
}

} // namespace velmo
