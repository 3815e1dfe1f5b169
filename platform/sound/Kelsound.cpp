// The sound library: one SDL2 audio device and a small mixer of 32 channels for sounds
// read from WAVE files. It is loaded by snd (Sound.cpp) when the device is first asked
// for, so the program starts without SDL and its audio back ends.
#include "sound/KelsoundApi.h"

#include "core/FileRead.h"

#include <QFile>
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// Play returns an index below this value, and Valid rejects any channel at or above it.
constexpr int Channels = 32;
constexpr int MaxVolume = SDL_MIX_MAXVOLUME;

// A sound converted to the device's format once, at load time, so Mix only adds bytes. The volume
// belongs to the chunk, so every channel playing it shares that volume.
struct Chunk {
    Uint8 *data = nullptr;
    Uint32 length = 0;
    int volume = MaxVolume;
    bool fromSdl = false; // data is SDL_LoadWAV's (SDL_FreeWAV) or ours (SDL_free)
};

// position is a byte offset into the chunk's data. playing stays true while paused.
struct Channel {
    Chunk *chunk = nullptr; // the chunk last given to this channel
    Uint32 position = 0;
    int loops = 0; // -1 for ever
    bool playing = false;
    bool paused = false;
};

// Zero while no device is open; every entry point checks this before locking or using the
// channels.
SDL_AudioDeviceID gDevice = 0;
SDL_AudioSpec gSpec{};
std::array<Channel, Channels> gChannels;

// Runs on SDL's audio thread with the device locked.
void Mix(void *, Uint8 *stream, int length)
{
    // SDL_MixAudioFormat adds into the stream instead of overwriting it, so the buffer must start
    // as silence or the previous buffer's samples would be heard again.
    std::memset(stream, gSpec.silence, size_t(length));
    for (Channel &c : gChannels) {
        if (!c.playing || c.paused || !c.chunk)
            continue;
        Uint32 done = 0;
        // The inner loop lets a short looping chunk wrap several times in one callback. For
        // example, a 1000-byte chunk in a 4096-byte buffer with loops -1 mixes 1000 bytes four
        // times, then 96.
        while (done < Uint32(length) && c.playing) {
            const Uint32 left = c.chunk->length - c.position;
            const Uint32 n = std::min(left, Uint32(length) - done);
            if (n > 0 && c.chunk->volume > 0)
                SDL_MixAudioFormat(stream + done, c.chunk->data + c.position, gSpec.format, n, c.chunk->volume);
            done += n;
            c.position += n;
            // loops counts extra repeats: with loops 1, the first end lowers it to 0 and the
            // second end stops the chunk. A zero-length chunk stops at once, so the while loop
            // cannot spin.
            if (c.position >= c.chunk->length) {
                c.position = 0;
                if (c.loops == 0 || c.chunk->length == 0)
                    c.playing = false;
                else if (c.loops > 0)
                    --c.loops;
            }
        }
    }
}

// Holds the audio device lock for one scope, so Mix never sees a channel half-written.
struct Lock {
    Lock() { SDL_LockAudioDevice(gDevice); }
    ~Lock() { SDL_UnlockAudioDevice(gDevice); }
};

bool Valid(int channel) { return gDevice != 0 && channel >= 0 && channel < Channels; }

int Open()
{
    // Open can be called again; once a device is open it reports success without reopening.
    if (gDevice)
        return 1;
    // SDL would otherwise take SIGINT and SIGTERM for a quit event nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return 0;
    SDL_AudioSpec want{};
    want.freq = 22050;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Mix;
    // With no allowed changes, SDL gives gSpec the requested format and converts for the hardware
    // itself, so chunks only need to match gSpec.
    gDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &gSpec, 0);
    if (gDevice == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    // Unpausing the device starts the callbacks; Mix does not run before this.
    SDL_PauseAudioDevice(gDevice, 0);
    return 1;
}

void *Load(const char *path)
{
    if (!gDevice)
        return nullptr;
    SDL_AudioSpec spec{};
    Uint8 *data = nullptr;
    Uint32 length = 0;
    // SDL's own open would wait on a named pipe for ever.
    const int fd = kel::OpenDescriptorForReading(QFile::decodeName(path));
    if (fd < 0)
        return nullptr;
    FILE *file = ::fdopen(fd, "rb");
    if (!file) {
        ::close(fd);
        return nullptr;
    }
    // The stream closes the FILE, and SDL_LoadWAV_RW with freesrc 1 frees the stream, so no
    // further cleanup is needed on either outcome.
    SDL_RWops *stream = SDL_RWFromFP(file, SDL_TRUE);
    if (!stream) {
        std::fclose(file);
        return nullptr;
    }
    if (!SDL_LoadWAV_RW(stream, 1, &spec, &data, &length))
        return nullptr;
    auto *chunk = new Chunk;
    SDL_AudioCVT cvt{};
    // Negative on error, 0 when the file is already in the device's format, and positive when it
    // must be converted.
    const int needed = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, gSpec.format, gSpec.channels, gSpec.freq);
    if (needed < 0) {
        SDL_FreeWAV(data);
        delete chunk;
        return nullptr;
    }
    if (needed == 0) {
        chunk->data = data;
        chunk->length = length;
        chunk->fromSdl = true;
    } else {
        cvt.len = int(length);
        // The conversion runs in place and can grow the data, so the buffer holds length ×
        // len_mult bytes; the converted size is len_cvt.
        cvt.buf = static_cast<Uint8 *>(SDL_malloc(size_t(length) * size_t(cvt.len_mult)));
        if (!cvt.buf) {
            SDL_FreeWAV(data);
            delete chunk;
            return nullptr;
        }
        std::memcpy(cvt.buf, data, length);
        SDL_FreeWAV(data);
        if (SDL_ConvertAudio(&cvt) != 0) {
            SDL_free(cvt.buf);
            delete chunk;
            return nullptr;
        }
        chunk->data = cvt.buf;
        chunk->length = Uint32(cvt.len_cvt);
    }
    // Whole sample frames only.
    const Uint32 frame = Uint32(SDL_AUDIO_BITSIZE(gSpec.format) / 8 * gSpec.channels);
    // For S16 stereo a frame is 16/8 × 2 = 4 bytes, so a length of 1001 becomes 1000 and Mix never
    // mixes a partial sample.
    chunk->length -= chunk->length % frame;
    return chunk;
}

void Free(void *handle)
{
    auto *chunk = static_cast<Chunk *>(handle);
    if (!chunk)
        return;
    // Every channel holding the chunk is reset under the lock, so Mix cannot read freed data and
    // ChunkOf no longer returns this handle.
    if (gDevice) {
        const Lock lock;
        for (Channel &c : gChannels)
            if (c.chunk == chunk)
                c = Channel{};
    }
    if (chunk->fromSdl)
        SDL_FreeWAV(chunk->data);
    else
        SDL_free(chunk->data);
    delete chunk;
}

// The first channel not playing gets the chunk; -1 when all 32 are busy.
int Play(void *handle, int loops)
{
    if (!gDevice || !handle)
        return -1;
    const Lock lock;
    for (int i = 0; i < Channels; ++i) {
        Channel &c = gChannels[size_t(i)];
        // Paused channels still count as playing and are not taken. A finished or halted channel
        // is reused, and its old chunk is replaced.
        if (c.playing)
            continue;
        c.chunk = static_cast<Chunk *>(handle);
        c.position = 0;
        c.loops = loops;
        c.paused = false;
        c.playing = true;
        return i;
    }
    return -1;
}

void Halt(int channel)
{
    if (!Valid(channel))
        return;
    const Lock lock;
    // The chunk pointer is kept, so ChunkOf still reports this sound until another Play takes the
    // channel.
    gChannels[size_t(channel)].playing = false;
    gChannels[size_t(channel)].paused = false;
}

void Pause(int channel, int paused)
{
    if (!Valid(channel))
        return;
    const Lock lock;
    // Only a playing channel can be paused; a finished channel stays unpaused.
    if (gChannels[size_t(channel)].playing)
        gChannels[size_t(channel)].paused = paused != 0;
}

int Playing(int channel)
{
    if (!Valid(channel))
        return 0;
    const Lock lock;
    return gChannels[size_t(channel)].playing;
}

int Paused(int channel)
{
    if (!Valid(channel))
        return 0;
    const Lock lock;
    return gChannels[size_t(channel)].playing && gChannels[size_t(channel)].paused;
}

void *ChunkOf(int channel)
{
    if (!Valid(channel))
        return nullptr;
    const Lock lock;
    return gChannels[size_t(channel)].chunk;
}

void SetVolume(void *handle, int volume)
{
    if (!gDevice || !handle)
        return;
    const Lock lock;
    // Mix applies the new volume at its next callback, to every channel playing this chunk.
    static_cast<Chunk *>(handle)->volume = std::clamp(volume, 0, MaxVolume);
}

const KelsoundApi gApi{KelsoundApiVersion, MaxVolume, Open, Load, Free, Play, Halt, Pause, Playing, Paused, ChunkOf, SetVolume};

} // namespace

// The library's only exported symbol. extern "C" keeps its name unmangled for dlsym.
extern "C" __attribute__((visibility("default"))) const KelsoundApi *KelsoundEntry() { return &gApi; }
