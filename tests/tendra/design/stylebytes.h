#pragma once

// Hand-built style file bytes for the reader tests, written field by field without the
// production codec so that a fault in it cannot hide in both directions.

#include <sjis.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtEndian>

class StyleBytes final
{
public:
    StyleBytes &i16(int value) { return put<qint16>(qint16(value)); }
    StyleBytes &u16(int value) { return put<quint16>(quint16(value)); }
    StyleBytes &i32(qint32 value) { return put<qint32>(value); }
    StyleBytes &f32(float value) { return put<float>(value); }
    StyleBytes &u8(int value)
    {
        m_bytes.append(char(quint8(value)));
        return *this;
    }
    StyleBytes &flag(bool value) { return i16(value ? -1 : 0); }
    StyleBytes &text(const QString &value)
    {
        const QByteArray encoded = sjis::toCp932(value);
        i16(int(encoded.size()));
        m_bytes.append(encoded);
        return *this;
    }
    StyleBytes &raw(const QByteArray &bytes)
    {
        m_bytes.append(bytes);
        return *this;
    }
    StyleBytes &rect(qint32 left, qint32 top, qint32 right, qint32 bottom) { return i32(left).i32(top).i32(right).i32(bottom); }
    StyleBytes &font(const QString &name, float size, bool bold, qint32 color)
    {
        return text(name).f32(size).flag(bold).flag(false).flag(true).i32(color);
    }
    StyleBytes &header(int major, int minor) { return text(QStringLiteral("Korvan")).i16(major).i16(minor); }
    StyleBytes &nameList(const QStringList &names)
    {
        i16(int(names.size())).u16(1).i32(qint32(names.size())).i32(0);
        for (const QString &name : names)
            text(name);
        return *this;
    }
    // A sheet record of A4 portrait with the given name, two-up shift and page count following it.
    StyleBytes &sheet(const QString &name, int pages, qint32 shiftX = 0, qint32 shiftY = 0)
    {
        return text(name).i32(9).i32(11907).i32(16840).i32(1).i32(0).i32(shiftX).i32(shiftY).i32(0).i32(1).f32(0).f32(0).i32(0).i16(pages);
    }
    StyleBytes &pageRecord() { return i16(0).i16(0).i16(0).i16(0).i16(0).i16(0).text(QString()).f32(100).i32(0).i32(0); }

    const QByteArray &bytes() const { return m_bytes; }

private:
    template<typename T>
    StyleBytes &put(T value)
    {
        char buffer[sizeof(T)];
        qToLittleEndian(value, buffer);
        m_bytes.append(buffer, sizeof(T));
        return *this;
    }

    QByteArray m_bytes;
};
