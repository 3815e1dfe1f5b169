// The component server of Pindle: its classes, registered as "Pindle.<Class>".
#include "com/ComServer.h"

#include "LineGS.h"
#include "SmartSubClass.h"
#include "TransLabel.h"
#include "VarnelButton.h"
#include "cTransPictureBox.h"

KELVARA_COM_SERVER("Pindle",
    KELVARA_COM_CLASS(cTransPictureBox),
    KELVARA_COM_CLASS(VarnelButton),
    KELVARA_COM_CLASS(TransLabel),
    KELVARA_COM_CLASS(SmartSubClass),
    KELVARA_COM_CLASS(LineGS))
