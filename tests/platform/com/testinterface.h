#pragma once

// The interface of the test server library's one class.

#include <comobject.h>

#include <QString>

class TestGreeter : public com::Object
{
public:
    static constexpr const char *interfaceId = "comtestserver._Greeter";
    virtual QString greet(const QString &name) const = 0;
    // The file of the library that made the object.
    virtual QString libraryFile() const = 0;
};

// An interface no test server offers.
class TestMissing : public com::Object
{
public:
    static constexpr const char *interfaceId = "comtestserver._Missing";
};
