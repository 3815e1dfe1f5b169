#pragma once
// The one error type of the system: the platform error's number, the routine it came
// from and a description, so every error text the user sees can be produced exactly.
#include "core/Api.h"

#include <QString>
#include <exception>
#include <string>

namespace kel {

class KPLATFORM_API Error : public std::exception {
public:
    Error(long number, QString source, QString description);
    explicit Error(QString description) : Error(0, QString(), std::move(description)) {}
    // Out of line, so the type's identity lives in the platform library alone.
    ~Error() override;

    long number() const noexcept { return m_number; }
    const QString &source() const noexcept { return m_source; }
    const QString &description() const noexcept { return m_description; }
    const char *what() const noexcept override { return m_what.c_str(); }

    // Error numbers of the platform that the system's texts rely on.
    static constexpr long InvalidArgument = 5;
    static constexpr long Overflow = 6;
    static constexpr long TypeMismatch = 13;
    static constexpr long FileNotFound = 53;
    static constexpr long CannotCreateObject = 429;
    static constexpr long InvalidPropertyValue = 380;
    static constexpr long BadExeFormat = 193;
    static constexpr long ObjectNotSet = 91;

    // Error 91: an object the routine needs was never set.
    static Error NotSet(QString source);

private:
    long m_number;
    QString m_source;
    QString m_description;
    std::string m_what;
};

} // namespace kel
