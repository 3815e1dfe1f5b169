// The library's four entry points; it exports nothing else.
#include "GameArea.h"

#include <com/ComServer.h>

using caddon::GameArea;

KELVARA_COM_SERVER("Caddon", KELVARA_COM_CLASS(GameArea))
