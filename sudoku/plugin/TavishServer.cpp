// The library's four entry points; it exports nothing else.
#include "GameArea.h"

#include <com/ComServer.h>

using tavish::GameArea;

KELVARA_COM_SERVER("Tavish", KELVARA_COM_CLASS(GameArea))
