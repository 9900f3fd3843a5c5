#pragma once

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lanthorn::testing {

/// While it lives, this thread cannot read one file that sits in a folder it may write to, as
/// when the file belongs to another user (a settings file left by a run under sudo). The file's
/// mode becomes 000; when the tests run as root, who may read anything, this thread's file
/// access is checked as the user "nobody", who is given the folder. All is put back afterwards.
class UnreadableFile {
public:
    explicit UnreadableFile(const QString& path)
        : m_file(QFile::encodeName(path))
        , m_folder(QFile::encodeName(QFileInfo(path).absolutePath()))
    {
        struct stat info { };
        if (::stat(m_file.constData(), &info) == 0)
            m_mode = info.st_mode & 07777;
        ::chmod(m_file.constData(), 0);
        if (::geteuid() == 0 && ::stat(m_folder.constData(), &info) == 0) {
            m_folderOwner = info.st_uid;
            m_folderGroup = info.st_gid;
            m_asNobody = ::chown(m_folder.constData(), kNobody, kNobody) == 0;
            if (m_asNobody) {
                ::setfsgid(kNobody);
                ::setfsuid(kNobody);
            }
        }
    }
    ~UnreadableFile()
    {
        if (m_asNobody) {
            ::setfsuid(0);
            ::setfsgid(0);
            [[maybe_unused]] const int restored = ::chown(m_folder.constData(), m_folderOwner, m_folderGroup);
        }
        ::chmod(m_file.constData(), m_mode);
    }
    UnreadableFile(const UnreadableFile&) = delete;
    UnreadableFile& operator=(const UnreadableFile&) = delete;

private:
    static constexpr uid_t kNobody = 65534;
    QByteArray m_file;
    QByteArray m_folder;
    mode_t m_mode = 0600;
    uid_t m_folderOwner = 0;
    gid_t m_folderGroup = 0;
    bool m_asNobody = false;
};

} // namespace lanthorn::testing
