#include "core/Error.h"

namespace kel {

Error::Error(long number, QString source, QString description)
    : m_number(number), m_source(std::move(source)), m_description(std::move(description)),
      m_what(m_description.toStdString())
{
}

Error::~Error() = default;

} // namespace kel
