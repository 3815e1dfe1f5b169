#pragma once
// The component layer: classes registered under a programmatic name ("Library.Class") in
// the installation folder's registry file, and created by that name at run time.
//
// Every component library (Pindle, Plessa, each game, the sudoku) exports exactly four
// entry points, defined for it by KELVARA_COM_SERVER in ComServer.h:
//   int  DllRegisterServer();      enters each class under "Library.Class" in the registry
//                                  file of the library's own folder
//   int  DllUnregisterServer();    removes them
//   int  DllGetClassObject(const char *className, void **factory);
//                                  hands out the com::ClassFactory of one class
//   int  DllCanUnloadNow();        always "no": a library stays loaded while the program runs
// Return values follow the platform: 0 (S_OK) on success, a negative HRESULT otherwise.
#include <QObject>
#include <QString>
#include <QWidget>

namespace com {

constexpr int S_OK = 0;
constexpr int S_FALSE = 1;
constexpr int E_FAIL = static_cast<int>(0x80004005);
constexpr int CLASS_E_CLASSNOTAVAILABLE = static_cast<int>(0x80040111);

// The registry file's name; it lives in the installation folder.
inline constexpr const char *RegistryFileName = "Registry.ini";

class ClassFactory {
public:
    virtual ~ClassFactory() = default;
    // Creates one instance; a control gets the parent widget, a plain class ignores it.
    // The factory belongs to its library: callers never delete it.
    virtual QObject *CreateInstance(QWidget *parent) = 0;
};

// The folder whose registry file CreateObject reads. Defaults to the program's folder.
void SetRegistryFolder(const QString &folder);
QString RegistryFolder();

// True for letters and digits with exactly one full stop between them ("Library.Class").
bool IsValidProgId(const QString &progId);

// The registry file of a folder.
QString RegistryFile(const QString &folder);

// Creates an object by programmatic name. Throws kel::Error with a clear text for a
// malformed name (anything but letters, digits and one full stop), an unknown name, a
// registered library that is missing or cannot be loaded, or a class it does not offer.
QObject *CreateObject(const QString &progId, QWidget *parent = nullptr);

// Loads a library file and calls its DllRegisterServer / DllUnregisterServer.
// Throws kel::Error when the library cannot be loaded or the call fails.
void RegisterLibrary(const QString &libraryPath);
void UnregisterLibrary(const QString &libraryPath);

} // namespace com
