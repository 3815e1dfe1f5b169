// The library's component server: its classes as "Plessa.<Class>".
#include "GraphControls.h"
#include "VarnelChart.h"

#include "com/ComServer.h"

KELVARA_COM_SERVER("Plessa",
    KELVARA_COM_CLASS(VarnelChart),
    KELVARA_COM_CLASS(GraphControls))
