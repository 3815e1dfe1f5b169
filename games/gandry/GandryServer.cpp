// The library's four entry points; it exports nothing else.
#include "GameArea.h"

#include <com/ComServer.h>

using gandry::GameArea;

KELVARA_COM_SERVER("Gandry", KELVARA_COM_CLASS(GameArea))
