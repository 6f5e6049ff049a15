#pragma once

#include <QString>

#include <optional>
#include <utility>

// A value or a user-facing message. Routines that can fail return this instead of throwing
// across a library boundary; the outermost caller decides how to show the message.
template<typename T = void>
class Result final
{
public:
    Result(const T &value) : m_value(value) {}
    Result(T &&value) : m_value(std::move(value)) {}

    static Result failure(const QString &message)
    {
        Result result;
        result.m_error = message;
        return result;
    }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }

    const T &value() const & { return *m_value; }
    T &value() & { return *m_value; }
    T &&value() && { return std::move(*m_value); }
    const T &operator*() const & { return *m_value; }
    T &operator*() & { return *m_value; }
    T &&operator*() && { return std::move(*m_value); }
    const T *operator->() const { return &*m_value; }
    T *operator->() { return &*m_value; }

    const QString &error() const { return m_error; }

private:
    Result() = default;

    std::optional<T> m_value;
    QString m_error;
};

template<>
class Result<void> final
{
public:
    Result() = default;

    static Result failure(const QString &message)
    {
        Result result;
        result.m_failed = true;
        result.m_error = message;
        return result;
    }

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    const QString &error() const { return m_error; }

private:
    bool m_failed = false;
    QString m_error;
};

// A failed result of any kind: `return fail(message);`
struct Failure final
{
    QString message;
    template<typename T>
    operator Result<T>() const { return Result<T>::failure(message); }
};

inline Failure fail(const QString &message)
{
    return Failure{message};
}
