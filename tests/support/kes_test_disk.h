#pragma once
// Disk conditions for the length of a scope, made so that they hold for root as well.
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestest {

// A full disk: a file-size limit makes every write past it fail, and holds for root as well,
// where taking write permission away would not.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_ok = getrlimit(RLIMIT_FSIZE, &m_old) == 0;
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tiny = m_old;
        tiny.rlim_cur = bytes;
        m_ok = m_ok && setrlimit(RLIMIT_FSIZE, &tiny) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    bool active() const { return m_ok; }

private:
    rlimit m_old{};
    void (*m_handler)(int) = SIG_DFL;
    bool m_ok = false;
};

// A folder in which no file can be made, renamed or removed, while the files in it stay as
// writable as their own modes say. Root passes by folder permissions, so for root the process
// also acts as an unprivileged user without groups for the scope: the files the test means to
// be readable or writable must then be so for others.
class FolderWithoutWriteAccess {
public:
    static constexpr uid_t Nobody = 65534;

    explicit FolderWithoutWriteAccess(const std::string &folder)
        : m_folder(folder), m_uid(::geteuid()), m_gid(::getegid())
    {
        struct stat st {};
        m_ok = ::stat(m_folder.c_str(), &st) == 0;
        m_mode = st.st_mode & 07777;
        m_ok = m_ok && ::chmod(m_folder.c_str(), 0555) == 0;
        if (m_ok && ::geteuid() == 0) {
            // Groups first, while still allowed: root's group would otherwise still count.
            m_groupCount = ::getgroups(int(sizeof m_groups / sizeof m_groups[0]), m_groups);
            m_dropped = true;
            m_ok = m_groupCount >= 0 && ::setgroups(0, nullptr) == 0 && ::setegid(Nobody) == 0
                && ::seteuid(Nobody) == 0;
        }
        // Checked with the effective user, as the file calls see it.
        m_ok = m_ok && ::faccessat(AT_FDCWD, m_folder.c_str(), W_OK, AT_EACCESS) != 0;
    }
    ~FolderWithoutWriteAccess()
    {
        if (m_dropped) {
            (void)::seteuid(m_uid);
            (void)::setegid(m_gid);
            if (m_groupCount >= 0)
                (void)::setgroups(size_t(m_groupCount), m_groups);
        }
        ::chmod(m_folder.c_str(), m_mode);
    }
    FolderWithoutWriteAccess(const FolderWithoutWriteAccess &) = delete;
    FolderWithoutWriteAccess &operator=(const FolderWithoutWriteAccess &) = delete;
    bool active() const { return m_ok; }

private:
    std::string m_folder;
    uid_t m_uid;
    gid_t m_gid;
    gid_t m_groups[64]{};
    int m_groupCount = -1;
    mode_t m_mode = 0700;
    bool m_dropped = false;
    bool m_ok = false;
};

} // namespace kestest
