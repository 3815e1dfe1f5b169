// The library's four entry points; it exports nothing else.
#include "GameArea.h"

#include <com/ComServer.h>

using karnow::GameArea;

KELVARA_COM_SERVER("Karnow", KELVARA_COM_CLASS(GameArea))
