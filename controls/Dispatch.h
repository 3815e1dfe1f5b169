#pragma once
// Dispatch numbers: besides its name, every public member of a Pindle class has a fixed
// number, part of the class's interface. A class lists them in its class information:
// "DispIds" for properties and methods, "EventIds" for events, each as
// "Name=number;Name=number;..." (numbers in decimal or 0x hexadecimal).
#include "PindleExport.h"

#include <QByteArray>
#include <QMetaObject>
#include <QVariant>
#include <QVariantList>

class QObject;

namespace pindle {

// The member's name for a dispatch number, or an empty name when the class has none.
PINDLE_EXPORT QByteArray MemberOfDispId(const QMetaObject *meta, int dispId);
PINDLE_EXPORT QByteArray EventOfDispId(const QMetaObject *meta, int dispId);
// The dispatch number of a member (property, method or event), or 0 when it has none.
PINDLE_EXPORT int DispIdOf(const QMetaObject *meta, const QByteArray &name);

// Late binding: calls the object's method of that name with the arguments, each converted
// to the type the method takes (optional arguments may be left out). Sets *ok to false,
// calling nothing, when there is no such method or an argument does not convert.
PINDLE_EXPORT QVariant CallByName(QObject *object, const QByteArray &name, const QVariantList &args,
                                  bool *ok = nullptr);

} // namespace pindle
