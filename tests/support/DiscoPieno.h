#pragma once
// A full disk as the database engine meets it: a file system layer put in
// front of the engine's own, which refuses the writes of chosen files once
// they would pass a size, in one of the two ways the engine's own layer
// reports a full disk: "database or disk is full" (SQLITE_FULL), or a write
// that fails with the system error ENOSPC (SQLITE_IOERR_WRITE). Beside it, a
// disk that gives no data back: the reads of chosen bytes of a file fail
// with the system error EIO (SQLITE_IOERR_READ). The layer is the engine's
// default from its installation on (Installa, or the first Guasto or
// LetturaGuasta), for every connection opened after it; while neither lives
// it only passes every call on.
//
//   discopieno::Guasto guasto(discopieno::Modo::ErroreScrittura,
//                             [](const QString &f) { return f.endsWith("~.MDB"); });
//   ... the operation ...   // the guasto ends with the scope
#include <QString>
#include <cerrno>
#include <functional>
#include <sqlcipher/sqlite3.h>

namespace discopieno {

enum class Modo { Pieno, ErroreScrittura };

namespace dettaglio {

struct Stato {
    bool attivo = false;
    Modo modo = Modo::Pieno;
    std::function<bool(const QString &)> colpito;
    sqlite3_int64 limite = 0;
    int rifiuti = 0;           // writes refused so far
    int ultimoErrore = 0;      // the system error of the last refusal
    // The reads that fail: the file, the first byte and how many.
    std::function<bool(const QString &, sqlite3_int64, int)> illeggibile;
    int letture = 0;           // reads failed so far
};
inline Stato &stato()
{
    static Stato s;
    return s;
}

// A file of the layer: the engine's own file right behind it.
struct File {
    sqlite3_file base;
    const char *nome;          // the engine keeps it until the file is closed
    sqlite3_file *vero() { return reinterpret_cast<sqlite3_file *>(this + 1); }
};
inline sqlite3_vfs *&originale()
{
    static sqlite3_vfs *v = nullptr;
    return v;
}
inline sqlite3_file *vero(sqlite3_file *f) { return reinterpret_cast<File *>(f)->vero(); }

inline int chiudi(sqlite3_file *f) { return vero(f)->pMethods->xClose(vero(f)); }
inline int leggi(sqlite3_file *f, void *b, int n, sqlite3_int64 o)
{
    Stato &s = stato();
    const char *nome = reinterpret_cast<File *>(f)->nome;
    if (s.illeggibile && nome && s.illeggibile(QString::fromUtf8(nome), o, n)) {
        ++s.letture;
        s.ultimoErrore = EIO;
        errno = EIO;
        return SQLITE_IOERR_READ;
    }
    return vero(f)->pMethods->xRead(vero(f), b, n, o);
}
inline int scrivi(sqlite3_file *f, const void *b, int n, sqlite3_int64 o)
{
    Stato &s = stato();
    const char *nome = reinterpret_cast<File *>(f)->nome;
    if (s.attivo && nome && s.colpito && o + n > s.limite && s.colpito(QString::fromUtf8(nome))) {
        ++s.rifiuti;
        s.ultimoErrore = ENOSPC;
        errno = ENOSPC;
        return s.modo == Modo::Pieno ? SQLITE_FULL : SQLITE_IOERR_WRITE;
    }
    return vero(f)->pMethods->xWrite(vero(f), b, n, o);
}
inline int tronca(sqlite3_file *f, sqlite3_int64 n) { return vero(f)->pMethods->xTruncate(vero(f), n); }
inline int sincronizza(sqlite3_file *f, int flags) { return vero(f)->pMethods->xSync(vero(f), flags); }
inline int dimensione(sqlite3_file *f, sqlite3_int64 *n) { return vero(f)->pMethods->xFileSize(vero(f), n); }
inline int blocca(sqlite3_file *f, int l) { return vero(f)->pMethods->xLock(vero(f), l); }
inline int sblocca(sqlite3_file *f, int l) { return vero(f)->pMethods->xUnlock(vero(f), l); }
inline int riservato(sqlite3_file *f, int *r) { return vero(f)->pMethods->xCheckReservedLock(vero(f), r); }
inline int controllo(sqlite3_file *f, int op, void *a) { return vero(f)->pMethods->xFileControl(vero(f), op, a); }
inline int settore(sqlite3_file *f) { return vero(f)->pMethods->xSectorSize(vero(f)); }
inline int caratteristiche(sqlite3_file *f) { return vero(f)->pMethods->xDeviceCharacteristics(vero(f)); }
inline int shmMappa(sqlite3_file *f, int i, int n, int e, void volatile **p) { return vero(f)->pMethods->xShmMap(vero(f), i, n, e, p); }
inline int shmBlocca(sqlite3_file *f, int o, int n, int fl) { return vero(f)->pMethods->xShmLock(vero(f), o, n, fl); }
inline void shmBarriera(sqlite3_file *f) { vero(f)->pMethods->xShmBarrier(vero(f)); }
inline int shmRilascia(sqlite3_file *f, int d) { return vero(f)->pMethods->xShmUnmap(vero(f), d); }
inline int prendi(sqlite3_file *f, sqlite3_int64 o, int n, void **p) { return vero(f)->pMethods->xFetch(vero(f), o, n, p); }
inline int rendi(sqlite3_file *f, sqlite3_int64 o, void *p) { return vero(f)->pMethods->xUnfetch(vero(f), o, p); }

inline const sqlite3_io_methods *metodi()
{
    static const sqlite3_io_methods m = {3,        chiudi,    leggi,       scrivi,          tronca,    sincronizza,
                                         dimensione, blocca,  sblocca,     riservato,       controllo, settore,
                                         caratteristiche, shmMappa, shmBlocca, shmBarriera, shmRilascia, prendi, rendi};
    return &m;
}

inline int apri(sqlite3_vfs *, const char *nome, sqlite3_file *f, int flags, int *uscita)
{
    File *p = reinterpret_cast<File *>(f);
    p->base.pMethods = nullptr;
    const int rc = originale()->xOpen(originale(), nome, p->vero(), flags, uscita);
    if (rc == SQLITE_OK && p->vero()->pMethods) {
        p->nome = nome;
        p->base.pMethods = metodi();
    }
    return rc;
}
inline int cancella(sqlite3_vfs *, const char *n, int s) { return originale()->xDelete(originale(), n, s); }
inline int accesso(sqlite3_vfs *, const char *n, int fl, int *r) { return originale()->xAccess(originale(), n, fl, r); }
inline int percorso(sqlite3_vfs *, const char *n, int k, char *o) { return originale()->xFullPathname(originale(), n, k, o); }
inline void *apriLib(sqlite3_vfs *, const char *n) { return originale()->xDlOpen(originale(), n); }
inline void erroreLib(sqlite3_vfs *, int n, char *m) { originale()->xDlError(originale(), n, m); }
inline void (*simbolo(sqlite3_vfs *, void *h, const char *s))(void) { return originale()->xDlSym(originale(), h, s); }
inline void chiudiLib(sqlite3_vfs *, void *h) { originale()->xDlClose(originale(), h); }
inline int casuale(sqlite3_vfs *, int n, char *o) { return originale()->xRandomness(originale(), n, o); }
inline int dormi(sqlite3_vfs *, int us) { return originale()->xSleep(originale(), us); }
inline int ora(sqlite3_vfs *, double *t) { return originale()->xCurrentTime(originale(), t); }
inline int ultimoErrore(sqlite3_vfs *, int n, char *m)
{
    // The engine asks for the system error of a failed write here.
    if (stato().ultimoErrore)
        return stato().ultimoErrore;
    return originale()->xGetLastError(originale(), n, m);
}
inline int oraEsatta(sqlite3_vfs *, sqlite3_int64 *t) { return originale()->xCurrentTimeInt64(originale(), t); }

inline void installa()
{
    static bool fatto = false;
    if (fatto)
        return;
    fatto = true;
    sqlite3_initialize();
    originale() = sqlite3_vfs_find(nullptr);
    static sqlite3_vfs v = {};
    v.iVersion = 2;
    v.szOsFile = int(sizeof(File)) + originale()->szOsFile;
    v.mxPathname = originale()->mxPathname;
    v.zName = "kn-disco-pieno";
    v.xOpen = apri;
    v.xDelete = cancella;
    v.xAccess = accesso;
    v.xFullPathname = percorso;
    v.xDlOpen = apriLib;
    v.xDlError = erroreLib;
    v.xDlSym = simbolo;
    v.xDlClose = chiudiLib;
    v.xRandomness = casuale;
    v.xSleep = dormi;
    v.xCurrentTime = ora;
    v.xGetLastError = ultimoErrore;
    v.xCurrentTimeInt64 = oraEsatta;
    sqlite3_vfs_register(&v, 1);
}

} // namespace dettaglio

// Puts the layer in front of the engine's own: connections opened before it
// do not go through it.
inline void Installa() { dettaglio::installa(); }

// While it lives, the writes of the files `colpito` chooses (by the full
// path the engine opens them with) that would reach past `limite` bytes fail
// in the way `modo` says.
class Guasto {
public:
    Guasto(Modo modo, std::function<bool(const QString &)> colpito, sqlite3_int64 limite = 0)
    {
        dettaglio::installa();
        dettaglio::Stato &s = dettaglio::stato();
        s.modo = modo;
        s.colpito = std::move(colpito);
        s.limite = limite;
        s.rifiuti = 0;
        s.ultimoErrore = 0;
        s.attivo = true;
    }
    ~Guasto()
    {
        dettaglio::Stato &s = dettaglio::stato();
        s.attivo = false;
        s.colpito = nullptr;
        s.ultimoErrore = 0;
    }
    Guasto(const Guasto &) = delete;
    Guasto &operator=(const Guasto &) = delete;
    // How many writes were refused.
    int rifiuti() const { return dettaglio::stato().rifiuti; }
};

// While it lives, the reads of the files `colpito` chooses (by the full path
// the engine opens them with) that touch a byte from `da` up to `a`
// (excluded) fail as a failing disk fails them.
class LetturaGuasta {
public:
    LetturaGuasta(std::function<bool(const QString &)> colpito, sqlite3_int64 da, sqlite3_int64 a)
    {
        dettaglio::installa();
        dettaglio::Stato &s = dettaglio::stato();
        s.letture = 0;
        s.ultimoErrore = 0;
        s.illeggibile = [colpito = std::move(colpito), da, a](const QString &file, sqlite3_int64 o, int n) {
            return o < a && o + n > da && colpito(file);
        };
    }
    ~LetturaGuasta()
    {
        dettaglio::Stato &s = dettaglio::stato();
        s.illeggibile = nullptr;
        s.ultimoErrore = 0;
    }
    LetturaGuasta(const LetturaGuasta &) = delete;
    LetturaGuasta &operator=(const LetturaGuasta &) = delete;
    // How many reads failed.
    int letture() const { return dettaglio::stato().letture; }
};

} // namespace discopieno
