// The library's four entry points; it exports nothing else.
#include "GameArea.h"

#include <com/ComServer.h>

using ompher::GameArea;

KELVARA_COM_SERVER("Ompher", KELVARA_COM_CLASS(GameArea))
