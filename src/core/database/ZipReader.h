#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

// Reads zip archives that may come from anywhere (backups, GEDZIP files, content packages).
// Entries with absolute paths, "..", links or special files are refused, every extracted path
// must stay inside the target folder, files are never overwritten, and the number of entries
// and the bytes unpacked are capped, so that a zip bomb ends with a failure instead of filling
// the disk. Zip64 sizes (0xFFFFFFFF in the headers) are read from the zip64 field; such entries
// are unpacked straight from the archive file, as this system's minizip does not apply them.
class ZipReader
{
public:
    enum Failure {
        NoFailure = 0,
        CannotOpen,     // not a readable zip archive
        UnsafeEntry,    // a name that leaves the folder, a link or special file
        TooManyEntries, // more than the maximum entry count
        TooLarge,       // more bytes than the maximum total size, or than an entry declares
        Damaged,        // unreadable headers or data, a wrong check sum, an encrypted entry
        CannotWrite,    // the target could not be written (or an entry came twice)
    };

    struct Entry
    {
        QString name; // the safe name; folders end with '/'
        bool directory = false;
        qint64 size = 0;
        qint64 compressedSize = 0;
        quint32 crc = 0;
        int method = 0;
        bool zip64 = false;
        qint64 dataOffset = 0; // for zip64 entries: where the data starts in the archive file
    };

    static constexpr int DefaultMaximumEntryCount = 100000;
    static constexpr qint64 DefaultMaximumTotalSize = qint64(8) << 30;

    explicit ZipReader(const QString &archivePath);

    void setMaximumEntryCount(int count) { m_maxEntries = count; }
    void setMaximumTotalSize(qint64 bytes) { m_maxTotalSize = bytes; }
    int maximumEntryCount() const { return m_maxEntries; }
    qint64 maximumTotalSize() const { return m_maxTotalSize; }

    // Reads and checks every entry of the archive before anything is written.
    bool readEntries();
    const std::vector<Entry> &entries() const { return m_entries; }

    // Unpacks the entries read into folder, which must exist. progress gets the fraction of
    // entries done. What was written stays on failure; the caller removes it.
    bool extractTo(const QString &folder, const std::function<void(double)> &progress = {});

    Failure failure() const { return m_failure; }
    // The failure in a sentence, naming the entry where there is one.
    QString failureText() const { return m_failureText; }

    // The archive-relative name checked for safety; empty when the entry must be refused.
    static QString safeEntryName(const QByteArray &rawName, bool utf8Flag);

private:
    bool fail(Failure failure, const QString &text);

    QString m_archivePath;
    int m_maxEntries = DefaultMaximumEntryCount;
    qint64 m_maxTotalSize = DefaultMaximumTotalSize;
    std::vector<Entry> m_entries;
    Failure m_failure = NoFailure;
    QString m_failureText;
};
