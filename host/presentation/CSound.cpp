/*
 * Implements the sound globals and the two sound classes. One process-wide notice reports a device
 * that cannot be opened. Each CSound wraps an optional snd::Buffer and checks that the device is
 * open before it plays, halts, mutes or changes volume. colSound keeps pairs of a lower-case name
 * and a sound; Item creates and loads a sound on first request and mutes it at once while sound is
 * off. InitDirectSound has to open the device first, because until then Play, Halt, Mute and
 * setVolume return at once.
 */
#include "presentation/CSound.h"

#include "core/FileName.h"
#include "presentation/FileNames.h"
#include "sound/Sound.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>

namespace {
// A function-local static, so the default message box is in place whichever runs first,
// SetSoundNotice or InitDirectSound.
std::function<void(const QString &)> &Notice()
{
    static std::function<void(const QString &)> notice = [](const QString &text) {
        QMessageBox::warning(nullptr, QApplication::applicationName(), text);
    };
    return notice;
}
} // namespace

void SetSoundNotice(std::function<void(const QString &)> notice) { Notice() = std::move(notice); }

void PrepareDirectSound() { snd::OpenDeviceAhead(); }

void InitDirectSound(QWidget *)
{
    static bool tried = false;
    if (tried)
        return;
    // Set before the attempt, so a later call neither retries nor warns again, even when the first
    // open failed.
    tried = true;
    if (!snd::OpenDevice())
        Notice()(QStringLiteral("Sound could not be started, sound effects will be disabled.\n"
                                "Please check that a sound device is connected and not in use."));
}

CSound::CSound() = default;
CSound::~CSound() = default;

void CSound::LoadWave(const QString &file)
{
    m_buffer = snd::Buffer::FromWaveFile(file);
}

void CSound::Play(int flags)
{
    if (!snd::DeviceOpen())
        return;
    // Kept even while muted, so that Mute(false) can resume a looping sound; 1 means looping, and
    // any other value plays once.
    m_lastFlags = flags;
    if (!m_muted && m_buffer)
        m_buffer->Play(flags == 1);
}

void CSound::Halt()
{
    if (!snd::DeviceOpen())
        return;
    // Forgets looping, so that a later unmute does not bring the sound back.
    m_lastFlags = -1;
    if (m_buffer)
        m_buffer->Halt();
}

void CSound::Mute(bool value)
{
    if (!snd::DeviceOpen())
        return;
    if (m_buffer) {
        // Muting keeps m_lastFlags; unmuting resumes only a sound last played with flags 1, and a
        // one-shot sound is not replayed.
        if (value)
            m_buffer->Stop();
        else if (m_lastFlags == 1)
            m_buffer->Resume(true);
    }
    m_muted = value;
}

void CSound::setVolume(int value)
{
    if (snd::DeviceOpen() && m_buffer)
        m_buffer->SetVolume(value);
}

// Does not check the device: it is false whenever there is no buffer.
bool CSound::IsPlaying() const { return m_buffer && m_buffer->IsPlaying(); }

void colSound::setSoundOn(bool on)
{
    m_soundOn = on;
    // Sounds loaded later follow the same setting through the Mute call in Item.
    for (auto &entry : m_sounds)
        entry.second->Mute(!on);
}

bool colSound::Contains(const QString &name) const
{
    const QString key = name.toLower();
    for (const auto &entry : m_sounds)
        if (entry.first == key)
            return true;
    return false;
}

CSound &colSound::Item(const QString &name)
{
    const QString key = name.toLower();
    for (auto &entry : m_sounds)
        if (entry.first == key)
            return *entry.second;
    // A name that is not plain never reaches LoadWave, so the buffer stays null and Loaded() is
    // false. The entry is still stored, so later requests return the same silent sound.
    auto sound = std::make_unique<CSound>();
    // A name that would leave the sounds folder stays silent.
    if (kel::IsPlainFileName(name)) {
        const QString folder = QDir(m_path).filePath(QStringLiteral("sounds"));
        sound->LoadWave(presentation::FindFile(folder, name + QStringLiteral(".wav")));
    }
    if (!m_soundOn)
        sound->Mute(true);
    // The CSound lives behind a unique_ptr, so the returned reference survives the vector growing;
    // Remove destroys it.
    m_sounds.emplace_back(key, std::move(sound));
    return *m_sounds.back().second;
}

void colSound::Remove(const QString &name)
{
    const QString key = name.toLower();
    // Only the first match is erased; Item never adds a key twice. An unknown name does nothing.
    for (auto it = m_sounds.begin(); it != m_sounds.end(); ++it)
        if (it->first == key) {
            m_sounds.erase(it);
            return;
        }
}
