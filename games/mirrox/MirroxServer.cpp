// The library's four entry points; it exports nothing else.
#include "GameArea.h"

#include <com/ComServer.h>

using mirrox::GameArea;

KELVARA_COM_SERVER("Mirrox", KELVARA_COM_CLASS(GameArea))
