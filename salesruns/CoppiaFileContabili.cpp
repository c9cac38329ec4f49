#include "CoppiaFileContabili.h"
#include "Contesto.h"
#include "FunzioniComuniArchivi.h"
#include "dao.h"
#include "sistema.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cerrno>
#include <cstring>

namespace ElaborazioneFatture {

namespace {

using namespace Qt::Literals::StringLiterals;

// The first line of the record of a pair; then the journal's path, the
// customers file's path, and one line "number<TAB>series" per document.
const QString kIntestazioneRegistroCoppia = u"KestroNova - coppia di file dell'elaborazione fatture"_s;

QString descrizioneErroreCoppia(int errore) { return QString::fromLocal8Bit(std::strerror(errore)); }

// The settings may hold a path written with "\" between its folders.
QString percorsoCoppia(const QString &percorso) { return QString(percorso).replace(u'\\', u'/'); }

// The documents of the list all marked "Elaborata" in "Fatture".
bool documentiTuttiContrassegnati(const QVector<DocumentoDellaCoppia> &documenti)
{
    QSet<QPair<qint64, QString>> contrassegnati;
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
        u"SELECT Numero, Serie FROM Fatture WHERE Elaborata = True"_s, dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        contrassegnati.insert({rs(u"Numero"_s).Value().toLongLong(), rs(u"Serie"_s).Value().toString().trimmed()});
    rs.Close();
    for (const DocumentoDellaCoppia &d : documenti)
        if (!contrassegnati.contains({d.numero, d.serie}))
            return false;
    return true;
}

} // namespace

QString FileRegistroCoppia() { return FunzioniComuni::FileRegistroCoppia(FunzioniComuni::Contesto().FileArchivioAzienda); }

QString FileNuovoDi(const QString &destinazione)
{
    // Beside the file the name stands for: a link's target, which the rename replaces.
    const QString nome = percorsoCoppia(destinazione);
    QString file;
    return (sistema::FileDaSostituire(nome, file) ? file : nome) + u"~nuovo"_s;
}

CoppiaFileContabili::CoppiaFileContabili(const QString &giornale, const QString &clienti)
    : giornale_(percorsoCoppia(giornale)), clienti_(percorsoCoppia(clienti))
{
}

CoppiaFileContabili::~CoppiaFileContabili()
{
    lavoroGiornale_.reset();
    lavoroClienti_.reset();
    if (!registrata_) {
        QFile::remove(FileNuovoDi(giornale_));
        QFile::remove(FileNuovoDi(clienti_));
    }
}

bool CoppiaFileContabili::fallito(const QString &file, int errore)
{
    fileInErrore_ = file;
    errore_ = descrizioneErroreCoppia(errore);
    return false;
}

bool CoppiaFileContabili::Apri()
{
    lavoroGiornale_ = std::make_unique<sistema::FileNuovo>(FileNuovoDi(giornale_));
    if (lavoroGiornale_->errore())
        return fallito(giornale_, lavoroGiornale_->errore());
    lavoroClienti_ = std::make_unique<sistema::FileNuovo>(FileNuovoDi(clienti_));
    if (lavoroClienti_->errore())
        return fallito(clienti_, lavoroClienti_->errore());
    return true;
}

bool CoppiaFileContabili::ScriviGiornale(const QByteArray &dati)
{
    return lavoroGiornale_->scrivi(dati.constData(), dati.size()) || fallito(giornale_, lavoroGiornale_->errore());
}

bool CoppiaFileContabili::ScriviClienti(const QByteArray &dati)
{
    return lavoroClienti_->scrivi(dati.constData(), dati.size()) || fallito(clienti_, lavoroClienti_->errore());
}

bool CoppiaFileContabili::Prepara(const QVector<DocumentoDellaCoppia> &documenti)
{
    // A target the rename could not replace (a folder, a pipe, a device)
    // must stop the run before the marks.
    for (const QString *f : {&giornale_, &clienti_}) {
        QString file;
        int errore = 0;
        if (!sistema::FileDaSostituire(*f, file, &errore))
            return fallito(*f, errore);
    }
    const std::pair<sistema::FileNuovo *, const QString *> lavori[] = {{lavoroGiornale_.get(), &giornale_},
                                                                        {lavoroClienti_.get(), &clienti_}};
    for (const auto &[lavoro, destinazione] : lavori) {
        // With the mode and group of the file it is to replace; one that
        // replaces nothing takes a new file's.
        if (!lavoro->sostituisci(*destinazione))
            return fallito(*destinazione, lavoro->errore());
    }

    QString testo = kIntestazioneRegistroCoppia + u'\n' + giornale_ + u'\n' + clienti_ + u'\n';
    for (const DocumentoDellaCoppia &d : documenti)
        testo += QString::number(d.numero) + u'\t' + d.serie + u'\n';
    const QByteArray dati = testo.toUtf8();
    const QString registro = FileRegistroCoppia();
    sistema::FileNuovo record(registro);
    // With the company file's mode and group, as the lock: the next run may
    // be another user's, on another station.
    if (record.errore() || !record.scrivi(dati.constData(), dati.size())
        || !record.sostituisci(FunzioniComuni::Contesto().FileArchivioAzienda))
        return fallito(registro, record.errore());
    registrata_ = true;
    return true;
}

bool CoppiaFileContabili::Sostituisci()
{
    for (const QString *f : {&giornale_, &clienti_}) {
        int errore = 0;
        if (!sistema::SostituisciFile(FileNuovoDi(*f), *f, {}, &errore))
            return fallito(*f, errore);
    }
    QFile::remove(FileRegistroCoppia());
    registrata_ = false;
    return true;
}

void CoppiaFileContabili::Annulla()
{
    lavoroGiornale_.reset();
    lavoroClienti_.reset();
    // The record first: without it the work files left by a stop are nothing.
    if (registrata_)
        QFile::remove(FileRegistroCoppia());
    registrata_ = false;
    QFile::remove(FileNuovoDi(giornale_));
    QFile::remove(FileNuovoDi(clienti_));
}

Ripresa RiprendiCoppia()
{
    Ripresa r;
    const QString registro = FileRegistroCoppia();
    QFile file(registro);
    if (!file.exists())
        return r;
    if (!file.open(QIODevice::ReadOnly)) {
        r.esito = Ripresa::Fallita;
        r.fileInErrore = registro;
        r.errore = file.errorString();
        return r;
    }
    const QStringList righe = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    file.close();
    // The record is written whole before it takes its name: anything else is not one.
    if (righe.size() < 3 || righe[0] != kIntestazioneRegistroCoppia) {
        QFile::remove(registro);
        return r;
    }
    r.giornale = righe[1];
    r.clienti = righe[2];
    QVector<DocumentoDellaCoppia> documenti;
    for (int i = 3; i < righe.size(); ++i)
        documenti.append({righe[i].section(u'\t', 0, 0).toLongLong(), righe[i].section(u'\t', 1)});

    const QString nuovi[] = {FileNuovoDi(r.giornale), FileNuovoDi(r.clienti)};
    // A file already renamed means the marks were committed before it. A
    // pair that set no mark (every document of it transferred again) cannot
    // tell whether its commit happened: it is undone, the marks being the
    // same either way.
    const bool contrassegnati = !QFile::exists(nuovi[0]) || !QFile::exists(nuovi[1])
                                || (!documenti.isEmpty() && documentiTuttiContrassegnati(documenti));
    if (contrassegnati) {
        const QString destinazioni[] = {r.giornale, r.clienti};
        for (int i = 0; i < 2; ++i) {
            int errore = 0;
            if (QFile::exists(nuovi[i]) && !sistema::SostituisciFile(nuovi[i], destinazioni[i], {}, &errore)) {
                r.esito = Ripresa::Fallita;
                r.fileInErrore = destinazioni[i];
                r.errore = descrizioneErroreCoppia(errore);
                return r;
            }
        }
        QFile::remove(registro);
        r.esito = Ripresa::Completata;
    } else {
        QFile::remove(registro);
        QFile::remove(nuovi[0]);
        QFile::remove(nuovi[1]);
        r.esito = Ripresa::Annullata;
    }
    return r;
}

} // namespace ElaborazioneFatture
