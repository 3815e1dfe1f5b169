// The library's four entry points; it exports nothing else.
#include "GameArea.h"

#include <com/ComServer.h>

using yarrik::GameArea;

KELVARA_COM_SERVER("Yarrik", KELVARA_COM_CLASS(GameArea))
