#pragma once
// What the sound library (libKelsound.so) offers the program: one table of plain functions,
// reached through its one exported symbol, KelsoundEntry. Sounds are opaque handles; a
// channel is a number from 0 to 31.
extern "C" {

constexpr int KelsoundApiVersion = 1;

struct KelsoundApi {
    int version;
    int maxVolume;
    int (*open)();                      // 1 when the device is open
    void *(*load)(const char *path);    // a WAVE file in the device's format, or null
    void (*free)(void *sound);          // stops it on every channel first
    int (*play)(void *sound, int loops); // loops -1 for ever; the channel, or -1
    void (*halt)(int channel);
    void (*pause)(int channel, int paused);
    int (*playing)(int channel); // also while paused
    int (*paused)(int channel);
    void *(*soundOf)(int channel); // the sound last given to the channel
    void (*setVolume)(void *sound, int volume); // 0 to maxVolume
};

using KelsoundEntryFn = const KelsoundApi *(*)();
}
