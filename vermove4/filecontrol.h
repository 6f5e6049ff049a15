#pragma once

// "vermove4.FileControl": converts a review data file of versions 1 to 7.1 into version 7.1,
// or into a chosen older version. Each call reads into a data set of its own, so one call
// leaves nothing behind for the next. Members may be called from any thread: one runs at a
// time in the process, and none waits for the user while others wait for it.

#include <vermove4filecontrol.h>

#include <atomic>
#include <mutex>

namespace vermove4 {

class Reporter;

class FileControl final : public com::Vermove4FileControl
{
public:
    FileControl();
    ~FileControl() override;

    QString progId() const override;

    bool DataConvert(const QString &KorvanFile, const QString &sNewFile) override;
    bool DataConvertDown(const QString &KorvanFile, const QString &sNewFile, qint32 nVersion) override;
    bool DataConvertOpenFile(int descriptor, const QString &KorvanFile, const QString &sNewFile) override;

    void setQuiet(bool quiet) override { m_quiet = quiet; }
    bool quiet() const override { return m_quiet; }
    QStringList messages() const override;

    // Objects alive in this process (what DllCanUnloadNow asks).
    static int liveObjects();

private:
    // `descriptor`: the source as the caller opened it, or -1 to open it by name.
    bool convert(const QString &source, int descriptor, const QString &target, int writeCode);
    bool convertLocked(const QString &source, int descriptor, const QString &target, int writeCode,
                       Reporter &reporter);

    std::atomic<bool> m_quiet{false};
    // What the last call said: read by messages() without waiting for another object's call.
    mutable std::mutex m_messagesMutex;
    QStringList m_messages;
};

} // namespace vermove4
