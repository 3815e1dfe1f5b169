#pragma once
// The program's start: the host's globals in their fixed order, the splash, the settings,
// the language library, the sounds, the skins, the data and the main window.
// Runs the start-up to the main window shown. holdSplash false leaves the splash's minimum
// time out (the start-up benchmark). Returns 0, or the exit code after a start-up failure
// has been reported.
int StartKelvara(bool holdSplash = true);
