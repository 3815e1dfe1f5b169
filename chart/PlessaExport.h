#pragma once
// Plessa's public chart classes are exported; everything else of the library stays hidden.
#include <QtGlobal>

#if defined(PLESSA_LIBRARY)
#define PLESSA_EXPORT Q_DECL_EXPORT
#else
#define PLESSA_EXPORT Q_DECL_IMPORT
#endif
