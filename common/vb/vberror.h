#pragma once

#include <QString>

#include <exception>
#include <string>

namespace vb {

// A run-time error with the classic error number. Conversions and arithmetic throw it; callers
// catch it at the lowest layer that can name the fault and turn it into a message or a Result.
struct Error final : std::exception
{
    Error() = default;
    Error(qint32 errorNumber, const QString &errorDescription, const QString &errorSource = {});

    const char *what() const noexcept override;

    qint32 number = 0;
    QString description;
    QString source;

private:
    std::string m_what;
};

// The numbers the value rules raise.
enum ErrorNumber : qint32 {
    InvalidProcedureCall = 5,
    Overflow = 6,
    SubscriptOutOfRange = 9,
    DivisionByZero = 11,
    TypeMismatch = 13,
    InvalidUseOfNull = 94,
};

// An error with the standard Japanese description of its number.
Error makeError(qint32 number, const QString &source = {});

// The standard description alone ("" for a number without one).
QString errorDescription(qint32 number);

} // namespace vb
