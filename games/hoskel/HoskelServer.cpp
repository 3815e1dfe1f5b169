// The library's four entry points; it exports nothing else.
#include "GameArea.h"

#include <com/ComServer.h>

using hoskel::GameArea;

KELVARA_COM_SERVER("Hoskel", KELVARA_COM_CLASS(GameArea))
