// The library's four entry points; it exports nothing else.
#include "GameArea.h"

#include <com/ComServer.h>

using dabrix::GameArea;

KELVARA_COM_SERVER("Dabrix", KELVARA_COM_CLASS(GameArea))
