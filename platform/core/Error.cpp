/*
 * Builds the error type and its standard "object not set" error.
 */
#include "core/Error.h"

namespace kel {

// m_what is declared after m_description, so it is built from the description already moved in.
Error::Error(long number, QString source, QString description)
    : m_number(number), m_source(std::move(source)), m_description(std::move(description)),
      m_what(m_description.toStdString())
{
}

Error::~Error() = default;

Error Error::NotSet(QString source)
{
    return Error(ObjectNotSet, std::move(source), QStringLiteral("Object variable or With block variable not set"));
}

} // namespace kel
