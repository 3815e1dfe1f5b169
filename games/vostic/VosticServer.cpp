// The library's four entry points; it exports nothing else.
#include "GameArea.h"

#include <com/ComServer.h>

using vostic::GameArea;

KELVARA_COM_SERVER("Vostic", KELVARA_COM_CLASS(GameArea))
