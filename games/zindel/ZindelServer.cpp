// The library's four entry points; it exports nothing else.
#include "GameArea.h"

#include <com/ComServer.h>

using zindel::GameArea;

KELVARA_COM_SERVER("Zindel", KELVARA_COM_CLASS(GameArea))
