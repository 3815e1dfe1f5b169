#pragma once
// Sound effects by name: WAVE files in a "sounds" folder, loaded on first request and
// muted or unmuted together. Without a sound device every operation does nothing.
#include <QString>
#include <vector>
#include <functional>
#include <memory>

class QWidget;
namespace snd { class Buffer; }

// Starts loading the sound library and opening the device in the background, so
// InitDirectSound waits less. Nothing sounds and nothing is said before InitDirectSound,
// which takes the result (and tells the user when there is no device).
void PrepareDirectSound();
// Opens the sound device once. When there is none, the user is told once (through the
// notice, a message box by default) and the program goes on silent.
void InitDirectSound(QWidget *window);
// Replaces the notice shown when no device can be opened (tests).
void SetSoundNotice(std::function<void(const QString &text)> notice);

class CSound {
public:
    CSound();
    ~CSound();
    void LoadWave(const QString &file);
    // 0 plays once, 1 looping; from the start. Remembered also while muted.
    void Play(int flags);
    // Stops and forgets looping.
    void Halt();
    // True stops; false resumes a sound last played looping, from where it stopped.
    void Mute(bool value);
    // Hundredths of a decibel: 0 full, negative quieter.
    void setVolume(int value);
    bool Loaded() const { return m_buffer != nullptr; }
    bool IsPlaying() const;

private:
    std::unique_ptr<snd::Buffer> m_buffer;
    int m_lastFlags = -1;
    bool m_muted = false;
};

class colSound {
public:
    // The folder that holds the "sounds" folder.
    void setPath(const QString &path) { m_path = path; }
    QString Path() const { return m_path; }
    // Mutes or unmutes every loaded sound, in collection order.
    void setSoundOn(bool on);
    bool SoundOn() const { return m_soundOn; }
    // The sound of that name (without regard to case), loaded on first request; a name
    // without a readable file, or one that is not a plain file name, gives a silent sound
    // that stays in the collection.
    CSound &Item(const QString &name);
    int Count() const { return int(m_sounds.size()); }
    void Remove(const QString &name);
    bool Contains(const QString &name) const;
    // Enumeration over the sounds loaded so far, in loading order (names in lower case).
    auto begin() const { return m_sounds.begin(); }
    auto end() const { return m_sounds.end(); }

private:
    QString m_path;
    bool m_soundOn = true;
    std::vector<std::pair<QString, std::unique_ptr<CSound>>> m_sounds; // keys in lower case
};
