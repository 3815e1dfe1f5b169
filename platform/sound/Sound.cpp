#include "sound/Sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <QFile>
#include <cmath>

namespace snd {
namespace {
enum class DeviceState { Unknown, Open, Missing };
DeviceState gState = DeviceState::Unknown;
} // namespace

bool OpenDevice()
{
    if (gState != DeviceState::Unknown)
        return gState == DeviceState::Open;
    gState = DeviceState::Missing;
    // SDL would otherwise take SIGINT and SIGTERM for a quit event nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(32);
    gState = DeviceState::Open;
    return true;
}

bool DeviceOpen() { return gState == DeviceState::Open; }

std::unique_ptr<Buffer> Buffer::FromWaveFile(const QString &path)
{
    if (!DeviceOpen() || !QFile::exists(path))
        return nullptr;
    Mix_Chunk *chunk = Mix_LoadWAV(QFile::encodeName(path).constData());
    if (!chunk)
        return nullptr;
    return std::unique_ptr<Buffer>(new Buffer(chunk));
}

Buffer::~Buffer()
{
    if (DeviceOpen()) {
        if (OwnsChannel())
            Mix_HaltChannel(m_channel);
        Mix_FreeChunk(m_chunk);
    }
}

bool Buffer::OwnsChannel() const
{
    return m_channel >= 0 && DeviceOpen() && Mix_GetChunk(m_channel) == m_chunk;
}

void Buffer::Play(bool looping)
{
    if (!DeviceOpen())
        return;
    if (OwnsChannel())
        Mix_HaltChannel(m_channel);
    m_channel = Mix_PlayChannel(-1, m_chunk, looping ? -1 : 0);
}

void Buffer::Stop()
{
    if (OwnsChannel() && Mix_Playing(m_channel))
        Mix_Pause(m_channel);
}

void Buffer::Halt()
{
    if (OwnsChannel())
        Mix_HaltChannel(m_channel);
    m_channel = -1;
}

void Buffer::Resume(bool looping)
{
    if (!DeviceOpen())
        return;
    if (OwnsChannel() && Mix_Playing(m_channel) && Mix_Paused(m_channel)) {
        Mix_Resume(m_channel);
        return;
    }
    if (!IsPlaying())
        Play(looping);
}

void Buffer::SetVolume(int hundredthsOfDb)
{
    if (!DeviceOpen())
        return;
    const double db = std::min(0, std::max(-10000, hundredthsOfDb)) / 100.0;
    const int volume = hundredthsOfDb <= -10000 ? 0 : int(std::lround(MIX_MAX_VOLUME * std::pow(10.0, db / 20.0)));
    Mix_VolumeChunk(m_chunk, volume);
}

bool Buffer::IsPlaying() const
{
    return OwnsChannel() && Mix_Playing(m_channel) && !Mix_Paused(m_channel);
}

} // namespace snd
