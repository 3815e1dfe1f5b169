// The sound collection on the dummy audio driver: play, loop, halt, mute, and names; the
// sound library comes after the first window, and the start sound plays while the splash shows.
#include "app/Splash.h"
#include "core/HostPresentation.h"
#include "presentation/AppPath.h"
#include "presentation/CSound.h"
#include "presentation/Presentation.h"
#include "sound/Sound.h"

#include "NamedPipe.h"

#include <gtest/gtest.h>

#include <csignal>

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

bool Mapped(const char *library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

// The libraries the file names as NEEDED.
QStringList Needed(const QString &file)
{
    QProcess readelf;
    readelf.start("readelf", {"-d", "-W", file});
    readelf.waitForFinished(60000);
    QStringList names;
    for (const QByteArray &line : readelf.readAllStandardOutput().split('\n'))
        if (line.contains("(NEEDED)"))
            names << QString::fromLatin1(line.mid(line.indexOf('[') + 1).chopped(1));
    return names;
}

// A short 16-bit mono WAVE file of a quiet tone.
void WriteWave(const QString &path, int samples)
{
    QByteArray pcm;
    QDataStream ds(&pcm, QIODevice::WriteOnly);
    ds.setByteOrder(QDataStream::LittleEndian);
    for (int i = 0; i < samples; ++i)
        ds << qint16((i / 20) % 2 ? 2000 : -2000);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QDataStream out(&f);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + pcm.size());
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(11025) << quint32(22050) << quint16(2)
        << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(pcm.size());
    out.writeRawData(pcm.constData(), int(pcm.size()));
}

class Sounds : public ::testing::Test {
protected:
    QTemporaryDir m_dir;
    colSound m_sounds;
    void SetUp() override
    {
        bool noticed = false;
        SetSoundNotice([&](const QString &) { noticed = true; });
        InitDirectSound(nullptr);
        ASSERT_TRUE(snd::DeviceOpen()) << "the dummy driver opens a device";
        EXPECT_FALSE(noticed);
        QDir(m_dir.path()).mkpath("sounds");
        WriteWave(m_dir.path() + "/sounds/Hum.wav", 11025 * 5);
        WriteWave(m_dir.path() + "/sounds/ding.wav", 11025 * 5);
        m_sounds.setPath(m_dir.path() + "/");
    }
};

} // namespace

TEST_F(Sounds, LoopingSoundResumesWhenSoundComesBackOn)
{
    m_sounds.setSoundOn(false);
    CSound &hum = m_sounds.Item("hum");
    ASSERT_TRUE(hum.Loaded());
    hum.setVolume(-1000);
    hum.Play(1);
    EXPECT_FALSE(hum.IsPlaying());
    m_sounds.setSoundOn(true);
    EXPECT_TRUE(hum.IsPlaying());
    m_sounds.setSoundOn(false);
    EXPECT_FALSE(hum.IsPlaying());
    m_sounds.setSoundOn(true);
    EXPECT_TRUE(hum.IsPlaying());
    // Halted, it stays silent through off and on.
    hum.Halt();
    m_sounds.setSoundOn(false);
    m_sounds.setSoundOn(true);
    EXPECT_FALSE(hum.IsPlaying());
}

TEST_F(Sounds, SoundPlayedOnceIsNotReplayedOnUnmute)
{
    CSound &ding = m_sounds.Item("DING");
    ding.Play(0);
    EXPECT_TRUE(ding.IsPlaying());
    m_sounds.setSoundOn(false);
    EXPECT_FALSE(ding.IsPlaying());
    ding.Play(0);
    m_sounds.setSoundOn(true);
    EXPECT_FALSE(ding.IsPlaying());
}

TEST_F(Sounds, NamesIgnoreCaseAndMissingOrUnsafeOnesAreSilentAndCached)
{
    EXPECT_EQ(&m_sounds.Item("Ding"), &m_sounds.Item("dInG"));
    CSound &missing = m_sounds.Item("fanfare");
    EXPECT_FALSE(missing.Loaded());
    WriteWave(m_dir.path() + "/sounds/fanfare.wav", 100);
    EXPECT_EQ(&m_sounds.Item("fanfare"), &missing); // not tried again
    EXPECT_FALSE(missing.Loaded());
    missing.Play(1); // does nothing, raises nothing
    WriteWave(m_dir.path() + "/outside.wav", 100);
    EXPECT_FALSE(m_sounds.Item("../outside").Loaded());
    EXPECT_EQ(m_sounds.Count(), 3);
    QStringList names;
    for (const auto &[name, sound] : m_sounds)
        names << name;
    EXPECT_EQ(names, QStringList({"ding", "fanfare", "../outside"}));
}

// A sound file that is a named pipe is silent like a damaged one, and is not waited on.
TEST_F(Sounds, ANamedPipeIsASoundThatCannotBeRead)
{
    testsupport::NamedPipe pipe(m_dir.path() + "/sounds/Pipe.wav");
    ASSERT_TRUE(pipe.Made());
    testsupport::PipeWatch watch(pipe.Path());
    CSound &sound = m_sounds.Item("Pipe");
    EXPECT_FALSE(sound.Loaded());
    sound.Play(0);
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_FALSE(watch.Waited());
}

TEST_F(Sounds, OpeningTheDeviceLeavesTerminationSignalsToTheProgram)
{
    for (int signal : {SIGTERM, SIGINT}) {
        struct sigaction action {};
        ASSERT_EQ(sigaction(signal, nullptr, &action), 0);
        EXPECT_EQ(action.sa_handler, SIG_DFL) << signal;
    }
}

// Neither the program nor the platform library needs SDL: the sound library with SDL comes
// when the device is prepared or opened, which start-up does once the splash is made.
TEST(SoundLibrary, ComesWithTheDeviceNotWithTheProgram)
{
    const QString app = qEnvironmentVariable("KELVARA_APP_DIR");
    for (const QString &file : {app + "/Kelvara", app + "/libkplatform.so"}) {
        const QStringList needed = Needed(file);
        EXPECT_FALSE(needed.isEmpty()) << file.toStdString();
        for (const QString &name : needed)
            EXPECT_FALSE(name.contains("SDL") || name.contains("Kelsound") || name.contains("pulse"))
                << file.toStdString() << ": " << name.toStdString();
    }
    if (snd::DeviceOpen())
        GTEST_SKIP() << "an earlier test in this process opened the device";
    EXPECT_FALSE(Mapped("libKelsound.so"));
    EXPECT_FALSE(Mapped("libSDL2"));
    PrepareDirectSound();
    InitDirectSound(nullptr);
    EXPECT_TRUE(snd::LibraryLoaded());
    EXPECT_TRUE(snd::DeviceOpen());
    EXPECT_TRUE(Mapped("libKelsound.so"));
    EXPECT_TRUE(Mapped("libSDL2"));
}

// The device is opened ahead on a thread, but counts only from InitDirectSound on: before
// it no sound loads or plays.
TEST(SoundLibrary, OpenedAheadCountsFromInitDirectSoundOn)
{
    if (snd::DeviceOpen())
        GTEST_SKIP() << "an earlier test in this process opened the device";
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("sounds");
    WriteWave(dir.path() + "/sounds/ding.wav", 11025);
    PrepareDirectSound();
    EXPECT_FALSE(snd::DeviceOpen());
    colSound early;
    early.setPath(dir.path() + "/");
    early.Item("ding").Play(0);
    EXPECT_FALSE(early.Item("ding").Loaded());
    EXPECT_FALSE(early.Item("ding").IsPlaying());
    int notices = 0;
    SetSoundNotice([&](const QString &) { ++notices; });
    InitDirectSound(nullptr);
    EXPECT_TRUE(snd::DeviceOpen());
    EXPECT_EQ(notices, 0);
    colSound sounds;
    sounds.setPath(dir.path() + "/");
    sounds.Item("ding").Play(0);
    EXPECT_TRUE(sounds.Item("ding").IsPlaying());
}

// Without a device the user is told once, by InitDirectSound, however early the device was
// tried; the program goes on silent.
TEST(SoundLibrary, NoDeviceIsToldByInitDirectSoundOnly)
{
    if (snd::DeviceOpen())
        GTEST_SKIP() << "an earlier test in this process opened the device";
    qputenv("SDL_AUDIODRIVER", "none-such");
    QStringList notices;
    SetSoundNotice([&](const QString &text) { notices << text; });
    PrepareDirectSound();
    EXPECT_TRUE(notices.isEmpty());
    InitDirectSound(nullptr);
    InitDirectSound(nullptr);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].startsWith("Sound could not be started")) << notices[0].toStdString();
    EXPECT_FALSE(snd::DeviceOpen());
    qputenv("SDL_AUDIODRIVER", "dummy");
}

// Start-up's sound steps with the installed sounds: "start" is playing while the splash
// is still on screen.
TEST(SoundLibrary, StartSoundPlaysWhileTheSplashShows)
{
    SetAppPath(qEnvironmentVariable("KELVARA_APP_DIR"));
    PrepareDirectSound();
    frmSplash splash;
    splash.ShowPainted();
    hostpres::StartSound(&splash);
    ASSERT_NE(gSounds, nullptr);
    EXPECT_TRUE(splash.isVisible());
    EXPECT_TRUE(gSounds->Item("start").Loaded());
    EXPECT_TRUE(gSounds->Item("start").IsPlaying());
    gSounds.reset();
}
