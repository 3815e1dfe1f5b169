/*
 * Names the exception being handled by rethrowing it and catching it as kel::Error, std::exception
 * or anything else.
 */
#include "core/Describe.h"

#include "core/Error.h"

#include <exception>

QString DescribeCurrentException()
{
    try {
        throw;
    } catch (const kel::Error &e) {
        return e.description();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}
