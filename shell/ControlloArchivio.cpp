#include "ControlloArchivio.h"
#include "ArchiviAzienda.h"
#include "FunzioniComuniFile.h"
#include "common/Testi.h"
#include "sistema.h"
#include <QDate>
#include <QDir>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace ControlloArchivio {

namespace T = FunzioniComuni::Testi;

namespace {

const QString kLetto = QStringLiteral("Letto");
const QString kInterrotto = QStringLiteral("Interrotto");
const QString kAperto = QStringLiteral("Aperto");

QString registro()
{
    const QString cartella = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/KestroNova");
    QDir().mkpath(cartella);
    return cartella + QStringLiteral("/ControlloArchivi.txt");
}

QString nome(const QString &file) { return QDir::cleanPath(QDir::fromNativeSeparators(file)); }

// The record's lines: kind, station (or process), file, and the day of a read.
QList<QStringList> righe()
{
    QList<QStringList> r;
    for (const QString &riga : FunzioniComuni::LeggiRighe(registro()))
        if (const QStringList campi = riga.split(u'\t'); campi.size() >= 3)
            r.append(campi);
    return r;
}

void scrivi(const QList<QStringList> &r)
{
    QStringList testo;
    for (const QStringList &campi : r)
        testo << campi.join(u'\t');
    // Not written (a cache folder that cannot be written): the read is due
    // again, which costs only the read.
    FunzioniComuni::ScriviRighe(registro(), testo);
}

// A program of this station that had the file open and has ended without closing it.
bool lasciatoAperto(const QStringList &campi) { return campi[0] == kAperto && sistema::DiProcessoFinito(campi[1]); }

} // namespace

bool Dovuto(const QString &file)
{
    const QString f = nome(file), oggi = QDate::currentDate().toString(Qt::ISODate);
    bool lettoOggi = false;
    for (const QStringList &campi : righe()) {
        if (campi[2] != f)
            continue;
        if (lasciatoAperto(campi))
            return true;
        lettoOggi |= (campi[0] == kLetto || campi[0] == kInterrotto) && campi[1] == sistema::NomeStazione() && campi.value(3) == oggi;
    }
    return !lettoOggi;
}

void Aperto(const QString &file)
{
    QList<QStringList> r = righe();
    r.removeIf([](const QStringList &campi) { return campi[0] == kAperto && campi[1] == sistema::MarcaProcesso(); });
    if (!file.isEmpty())
        r.append({kAperto, sistema::MarcaProcesso(), nome(file)});
    scrivi(r);
}

void Chiuso() { Aperto({}); }

Esito Lettura::Passo(dao::Database &db, int millisecondi)
{
    try {
        if (!db.ReadWholeStep(progresso_, millisecondi))
            return Esito::InCorso;
    } catch (const dao::DaoError &e) {
        if (ArchiviAzienda::Danneggiato(e.Number()))
            return Esito::Danneggiato;
        if (e.Number() == dao::errInvalidOperation || ArchiviAzienda::InUso(e.Number()))
            return Esito::InCorso;
        // A read that cannot go on: told once (the caller), not tried again
        // at every start in silence; a disk that gives no data back in
        // words, with what to do.
        const QString oggetto = progresso_.Object();
        QString errore = dao::isDiskIoError(e) ? QString::fromUtf8(T::kLetturaDiscoNonLegge) : e.Description();
        if (errore.endsWith(u'.'))
            errore.chop(1);
        motivo_ = (oggetto.isEmpty() || oggetto == u"sqlite_master"_s ? QString::fromUtf8(T::kLetturaFermataSulleDefinizioni)
                                                                       : T::LetturaFermataSu(oggetto))
                  + T::LetturaFermataErrore(e.Number(), errore);
        registra(kInterrotto);
        return Esito::Interrotto;
    }
    registra(kLetto);
    return Esito::Finito;
}

void Lettura::registra(const QString &esito) const
{
    const QString f = nome(file_);
    QList<QStringList> r = righe();
    r.removeIf([&](const QStringList &campi) {
        return campi[2] == f && (((campi[0] == kLetto || campi[0] == kInterrotto) && campi[1] == sistema::NomeStazione()) || lasciatoAperto(campi));
    });
    r.append({esito, sistema::NomeStazione(), f, QDate::currentDate().toString(Qt::ISODate)});
    scrivi(r);
}

} // namespace ControlloArchivio
