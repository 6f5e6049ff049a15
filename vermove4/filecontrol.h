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

    void setQuiet(bool quiet) override { m_quiet = quiet; }
    bool quiet() const override { return m_quiet; }
    QStringList messages() const override;

    // Objects alive in this process (what DllCanUnloadNow asks).
    static int liveObjects();

private:
    // One build of the converter library called a member that followed messages() under the same
    // interface ID (the file it had open, by its descriptor). Such a caller finds this in that
    // place, not the end of the table: it refuses, saying why. Never called otherwise, and first
    // among the virtual members this class adds, so that it takes that place.
    virtual bool refuseCallOfAnotherBuild(int descriptor, const QString &KorvanFile, const QString &sNewFile) noexcept;

    bool convert(const QString &source, const QString &target, int writeCode);
    bool convertLocked(const QString &source, const QString &target, int writeCode, Reporter &reporter);

    std::atomic<bool> m_quiet{false};
    // What the last call said: read by messages() without waiting for another object's call.
    mutable std::mutex m_messagesMutex;
    QStringList m_messages;
};

} // namespace vermove4
