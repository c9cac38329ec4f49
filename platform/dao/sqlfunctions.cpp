#include "sqlfunctions.h"
#include "fieldtypes.h"
#include <QString>
#include <sqlcipher/sqlite3.h>

namespace dao::sqlfunctions {

namespace {
int trimmedLength(const char *s, int n)
{
    while (n > 0 && s[n - 1] == ' ')
        --n;
    return n;
}

int collate(void *, int na, const void *a, int nb, const void *b)
{
    return compareText(static_cast<const char *>(a), na, static_cast<const char *>(b), nb);
}
} // namespace

int compareText(const char *a, int na, const char *b, int nb)
{
    na = trimmedLength(a, na);
    nb = trimmedLength(b, nb);
    bool ascii = true;
    int n = na < nb ? na : nb;
    for (int i = 0; i < n; ++i) {
        unsigned char ca = a[i], cb = b[i];
        if ((ca | cb) & 0x80) { ascii = false; break; }
        if (ca >= 'A' && ca <= 'Z') ca += 32;
        if (cb >= 'A' && cb <= 'Z') cb += 32;
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (ascii)
        return na == nb ? 0 : (na < nb ? -1 : 1);
    QString sa = QString::fromUtf8(a, na), sb = QString::fromUtf8(b, nb);
    return sa.compare(sb, Qt::CaseInsensitive);
}

void registerAll(sqlite3 *db)
{
    sqlite3_create_collation(db, kTextCollation, SQLITE_UTF8, nullptr, &collate);
}

} // namespace dao::sqlfunctions
