#pragma once
// An open POSIX file descriptor, closed (and any lock on it released) when
// it goes.

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <unistd.h>

namespace mp {

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

} // namespace mp
#endif
