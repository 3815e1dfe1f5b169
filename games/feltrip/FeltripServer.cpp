// The library's four entry points; it exports nothing else.
#include "GameArea.h"

#include <com/ComServer.h>

using feltrip::GameArea;

KELVARA_COM_SERVER("Feltrip", KELVARA_COM_CLASS(GameArea))
