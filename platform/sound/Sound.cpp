/*
 * Loads the sound library with dlopen when it is first needed, opens its device once, and wraps
 * the library's sound handles in Buffer objects. OpenDevice settles gState a single time, either
 * by joining the thread that OpenDeviceAhead started or by loading and opening the library itself.
 * Every Buffer call checks DeviceOpen first, so gApi is never touched before the device is open. A
 * Buffer remembers the channel it last got and asks the library whether that channel still holds
 * its sound before it halts, pauses or queries it.
 */
#include "sound/Sound.h"

#include "com/Com.h"
#include "sound/KelsoundApi.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <dlfcn.h>
#include <mutex>
#include <thread>

namespace snd {
namespace {
// Unknown until the first OpenDevice; after that it never changes.
enum class DeviceState { Unknown, Open, Missing };
DeviceState gState = DeviceState::Unknown;

const KelsoundApi *gApi = nullptr;
std::once_flag gLoadOnce;
// The device opened ahead: its result is read once the thread is joined. Joined at exit
// when nothing asked for the device.
struct AheadThread {
    std::thread thread;
    bool opened = false;
    ~AheadThread()
    {
        if (thread.joinable())
            thread.join();
    }
} gAhead;

// The sound library from the folder the platform library was loaded from (the
// installation folder); it stays loaded for the rest of the run. Null when it cannot be
// loaded or is of another version.
void LoadLibrary()
{
    std::call_once(gLoadOnce, [] {
        Dl_info self{};
        // dladdr on a function of the platform library gives the file that library was loaded
        // from, so the sound library is looked for beside it.
        if (!dladdr(reinterpret_cast<void *>(&com::RegistryFile), &self) || !self.dli_fname)
            return;
        const QString path = QFileInfo(QFile::decodeName(self.dli_fname)).absolutePath() + QStringLiteral("/libKelsound.so");
        // RTLD_LOCAL keeps SDL's symbols out of the global namespace; the handle is never closed,
        // so gApi stays valid.
        void *library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return;
        const auto entry = reinterpret_cast<KelsoundEntryFn>(dlsym(library, "KelsoundEntry"));
        const KelsoundApi *api = entry ? entry() : nullptr;
        if (api && api->version == KelsoundApiVersion)
            gApi = api;
    });
}

bool LoadAndOpen()
{
    LoadLibrary();
    return gApi && gApi->open();
}
} // namespace

void OpenDeviceAhead()
{
    // Once the state is settled, or a thread already exists, no second attempt is started.
    if (gState != DeviceState::Unknown || gAhead.thread.joinable())
        return;
    gAhead.thread = std::thread([] { gAhead.opened = LoadAndOpen(); });
}

bool LibraryLoaded() { return gApi != nullptr; }

bool OpenDevice()
{
    if (gState != DeviceState::Unknown)
        return gState == DeviceState::Open;
    // Missing is set before the attempt, so after a failure later calls return false without
    // trying again.
    gState = DeviceState::Missing;
    bool opened = false;
    if (gAhead.thread.joinable()) {
        gAhead.thread.join();
        opened = gAhead.opened;
    } else {
        opened = LoadAndOpen();
    }
    if (!opened)
        return false;
    gState = DeviceState::Open;
    return true;
}

bool DeviceOpen() { return gState == DeviceState::Open; }

std::unique_ptr<Buffer> Buffer::FromWaveFile(const QString &path)
{
    if (!DeviceOpen() || !QFile::exists(path))
        return nullptr;
    void *sound = gApi->load(QFile::encodeName(path).constData());
    if (!sound)
        return nullptr;
    return std::unique_ptr<Buffer>(new Buffer(sound));
}

Buffer::~Buffer()
{
    if (DeviceOpen())
        gApi->free(m_sound);
}

bool Buffer::OwnsChannel() const
{
    // The channel may have finished and been handed to another sound by a later play, so the
    // library's record of its sound decides whether this buffer may touch it.
    return m_channel >= 0 && DeviceOpen() && gApi->soundOf(m_channel) == m_sound;
}

void Buffer::Play(bool looping)
{
    if (!DeviceOpen())
        return;
    if (OwnsChannel())
        gApi->halt(m_channel);
    // Gets -1 when all channels are busy; OwnsChannel is then false and the other calls do
    // nothing.
    m_channel = gApi->play(m_sound, looping ? -1 : 0);
}

void Buffer::Stop()
{
    if (OwnsChannel() && gApi->playing(m_channel))
        gApi->pause(m_channel, 1);
}

void Buffer::Halt()
{
    if (OwnsChannel())
        gApi->halt(m_channel);
    m_channel = -1;
}

void Buffer::Resume(bool looping)
{
    if (!DeviceOpen())
        return;
    // A channel that is paused is unpaused in place; one that has finished or been halted is
    // played from the start, and one that is still playing is left alone.
    if (OwnsChannel() && gApi->playing(m_channel) && gApi->paused(m_channel)) {
        gApi->pause(m_channel, 0);
        return;
    }
    if (!IsPlaying())
        Play(looping);
}

void Buffer::SetVolume(int hundredthsOfDb)
{
    if (!DeviceOpen())
        return;
    // Clamped to -100..0 dB. For example, -600 gives -6 dB, 10^(-0.3) ≈ 0.501, and 128 × 0.501
    // rounds to 64. Positive values count as 0 dB, which is full volume.
    const double db = std::min(0, std::max(-10000, hundredthsOfDb)) / 100.0;
    const int volume = hundredthsOfDb <= -10000 ? 0 : int(std::lround(gApi->maxVolume * std::pow(10.0, db / 20.0)));
    gApi->setVolume(m_sound, volume);
}

bool Buffer::IsPlaying() const
{
    return OwnsChannel() && gApi->playing(m_channel) && !gApi->paused(m_channel);
}

} // namespace snd
