#pragma once
// Sound effects through SDL2's audio: one device opened once, buffers made from WAVE files,
// played once or looping, stopped, resumed, with a volume in hundredths of a decibel.
// SDL lives in the sound library libKelsound.so, loaded when the device is first opened
// (or ahead of that by OpenDeviceAhead), never when the program starts.
#include <QString>
#include <memory>

namespace snd {

// Starts loading the sound library and opening the device on a thread of its own.
// Nothing of it shows until OpenDevice, which waits for the thread and reports its result:
// until then the device counts as not open and no sound plays.
void OpenDeviceAhead();
bool LibraryLoaded();
// Opens the sound device; later calls report the first result. False when there is none
// or the sound library cannot be loaded.
bool OpenDevice();
bool DeviceOpen();

class Buffer {
public:
    // A buffer holding the WAVE file's sound, or null when there is no device or the
    // file is missing or unreadable.
    static std::unique_ptr<Buffer> FromWaveFile(const QString &path);
    ~Buffer();
    Buffer(const Buffer &) = delete;
    Buffer &operator=(const Buffer &) = delete;

    // Plays from the start, once or looping.
    void Play(bool looping);
    // Stops and keeps the position, so Resume goes on from there.
    void Stop();
    // Stops for good: the next Play starts afresh.
    void Halt();
    // Goes on from where Stop left it; starts again from the beginning when the sound was
    // not stopped part-way.
    void Resume(bool looping);
    // 0 full volume, negative quieter (-10000 silent).
    void SetVolume(int hundredthsOfDb);
    bool IsPlaying() const;

private:
    explicit Buffer(void *sound) : m_sound(sound) {}
    bool OwnsChannel() const;
    void *m_sound; // the sound library's handle
    int m_channel = -1;
};

} // namespace snd
