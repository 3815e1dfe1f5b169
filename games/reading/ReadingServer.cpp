// The library's four entry points; it exports nothing else.
#include "GameArea.h"

#include <com/ComServer.h>

using reading::GameArea;

KELVARA_COM_SERVER("Reading", KELVARA_COM_CLASS(GameArea))
