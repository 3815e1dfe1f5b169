// The library's four entry points; it exports nothing else.
#include "GameArea.h"

#include <com/ComServer.h>

using sorvel::GameArea;

KELVARA_COM_SERVER("Sorvel", KELVARA_COM_CLASS(GameArea))
