// The library's four entry points; it exports nothing else.
#include "GameArea.h"

#include <com/ComServer.h>

using lurren::GameArea;

KELVARA_COM_SERVER("Lurren", KELVARA_COM_CLASS(GameArea))
