#pragma once
// Defines the four exported entry points of one component library.
//
// Usage, in exactly one source file of the library:
//
//   KELVARA_COM_SERVER("Vostic",
//       KELVARA_COM_CLASS(GameArea))
//
// Each KELVARA_COM_CLASS(T) names a QObject class whose constructor takes a QWidget *parent;
// it is registered as "<Library>.<T>".
#include "com/Com.h"

namespace com {

struct ClassEntry {
    const char *className;
    QObject *(*create)(QWidget *parent);
};

// Implemented in the platform layer; the macro forwards to these so that the library's
// own code stays four one-line functions.
int ServerRegister(const char *library, const ClassEntry *classes, int count, const void *anchor);
int ServerUnregister(const char *library, const ClassEntry *classes, int count, const void *anchor);
int ServerGetClassObject(const ClassEntry *classes, int count, const char *className, void **factory);

} // namespace com

#define KELVARA_COM_CLASS(T) \
    com::ClassEntry { #T, [](QWidget *parent) -> QObject * { return new T(parent); } }

// The anchor is a symbol of the library itself (internal linkage), so dladdr names this
// library even when another one that exports the same entry points was loaded first.
#define KELVARA_COM_SERVER(LIBRARY, ...)                                                          \
    namespace {                                                                                    \
    const com::ClassEntry kComClasses[] = {__VA_ARGS__};                                           \
    constexpr int kComClassCount = int(sizeof(kComClasses) / sizeof(kComClasses[0]));              \
    }                                                                                              \
    extern "C" __attribute__((visibility("default"))) int DllRegisterServer()                      \
    {                                                                                              \
        return com::ServerRegister(LIBRARY, kComClasses, kComClassCount,                           \
                                   static_cast<const void *>(kComClasses));                  \
    }                                                                                              \
    extern "C" __attribute__((visibility("default"))) int DllUnregisterServer()                    \
    {                                                                                              \
        return com::ServerUnregister(LIBRARY, kComClasses, kComClassCount,                         \
                                     static_cast<const void *>(kComClasses));              \
    }                                                                                              \
    extern "C" __attribute__((visibility("default"))) int DllGetClassObject(const char *className, \
                                                                            void **factory)        \
    {                                                                                              \
        return com::ServerGetClassObject(kComClasses, kComClassCount, className, factory);         \
    }                                                                                              \
    extern "C" __attribute__((visibility("default"))) int DllCanUnloadNow() { return com::S_FALSE; }
