// The library's four entry points; it exports nothing else.
#include "GameArea.h"

#include <com/ComServer.h>

using brenwy::GameArea;

KELVARA_COM_SERVER("Brenwy", KELVARA_COM_CLASS(GameArea))
