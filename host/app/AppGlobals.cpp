/*
 * Defines the host's globals, which start out null, empty or zero.
 */
#include "app/AppGlobals.h"

frmQuorra *gMainWindow = nullptr;
QString gAppTitle;
double gSplashStart = 0;
