#pragma once
// A file's mode and group, and a group to give a file in the tests that
// check they are kept.
#include <QFile>
#include <QString>
#include <sys/stat.h>
#include <unistd.h>

inline struct stat attributi(const QString &path)
{
    struct stat s = {};
    ::stat(QFile::encodeName(path).constData(), &s);
    return s;
}

// A group other than the operator's own that the operator may give a file,
// or -1 when there is none.
inline gid_t altroGruppo()
{
    if (::geteuid() == 0)
        return ::getegid() == 1 ? 2 : 1;
    gid_t gruppi[64];
    const int n = ::getgroups(64, gruppi);
    for (int i = 0; i < n; ++i)
        if (gruppi[i] != ::getegid())
            return gruppi[i];
    return gid_t(-1);
}
