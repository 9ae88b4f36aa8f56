#pragma once

#include <csignal>
#include <sys/resource.h>

// Files the process writes stop at limit bytes while this lives, as on a
// full disk: a write beyond fails (SIGXFSZ ignored) instead of ending the
// process. Programs started meanwhile inherit the limit.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t limit)
        : m_signal(std::signal(SIGXFSZ, SIG_IGN))
    {
        m_set = getrlimit(RLIMIT_FSIZE, &m_saved) == 0;
        rlimit limited = m_saved;
        limited.rlim_cur = limit;
        m_set = m_set && setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        if (m_set)
            setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_signal);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool isSet() const { return m_set; }

private:
    void (*m_signal)(int);
    rlimit m_saved = {};
    bool m_set = false;
};
