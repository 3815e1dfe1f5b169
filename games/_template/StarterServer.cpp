// The library's four entry points; it exports nothing else.
#include "GameArea.h"

#include <com/ComServer.h>

using starter::GameArea;

KELVARA_COM_SERVER("Starter", KELVARA_COM_CLASS(GameArea))
