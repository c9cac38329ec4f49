#pragma once
// The requirements analysis: the bills of a list of articles to produce are
// exploded into the work table "Esplosione per analisi fabbisogni" (one row
// per parent bill, component and kind, quantities summed), completed with
// each article's stock, availability, reorder data and main supplier into
// "Stampa analisi fabbisogni", summed per article by two queries (semi-
// finished and components) and written as a text report, which is then cut
// into pages. Nothing is written into the company's business tables.
//
// Every analysis works on a work database of its own: a copy of the template
// kestroelab.mdb in a folder of the user's own, with the report files beside
// it, removed when the analysis ends; two analyses never share them.
#include "Produzione.h"
#include "dao.h"
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>
#include <functional>
#include <memory>

class QTextStream;

namespace bom {

struct OpzioniFabbisogno {
    bool perSingolaDistinta = false;    // else "Riepilogati"
    bool foglioProduzione = false;
    bool saltoPagina = false;
    bool specchiettoColli = false;
    bool interlineaDoppia = false;
    int righePagina = 87;
    QString commessa = {};
};

// The options as "Riferimenti standard" keeps them (the defaults when none).
OpzioniFabbisogno LeggiOpzioniFabbisogno();
void ScriviOpzioniFabbisogno(const OpzioniFabbisogno &o);
// Lines a page the paginator and the filler accept.
bool RighePaginaValide(int righe);

class ArchivioFabbisogno {
public:
    // The private copy of the template; none when the template is missing
    // (the caller shows the message) or the copy cannot be made (error).
    static std::unique_ptr<ArchivioFabbisogno> Crea();
    static QString Modello();   // the template in the program folder
    ~ArchivioFabbisogno();
    ArchivioFabbisogno(const ArchivioFabbisogno &) = delete;
    ArchivioFabbisogno &operator=(const ArchivioFabbisogno &) = delete;

    dao::Database &db() { return db_; }
    QString Percorso() const;       // the work database
    QString FileStampa() const;     // "Stampa.txt"
    QString FileStampaAv() const;   // "StampaAv.txt"

private:
    ArchivioFabbisogno() = default;
    QTemporaryDir cartella_;
    dao::Database db_;
};

// The lines of one group (report section writers), counted as written.
class AnalisiFabbisogno {
public:
    AnalisiFabbisogno(ArchivioFabbisogno &archivio, const OpzioniFabbisogno &opzioni);

    // The run over the list: Stampa.txt written and paginated into
    // StampaAv.txt. Returns the articles whose explosion failed (their
    // sums are partial). `stato` receives the status line.
    QStringList Esegui(const QVector<RigaProduzione> &righe, const std::function<void(const QString &)> &stato = {});

    // Both work tables emptied.
    void SvuotaTabelle();
    // Adds `quantita` to the row (parent, component, kind), made when missing.
    void WriteRigoEsploso(const QString &padre, const QString &componente, double quantita, const QString &tipo);
    // The work rows completed into the report table, and the report group
    // written to `out` (nothing when the work table is empty). `righeLista`
    // are the list's rows ("Riepilogati"); `codice` the article analysed.
    void ScriviTabelleFabbisogno(QTextStream &out, const QString &codice, const QString &quantita,
                                 const QVector<RigaProduzione> &righeLista);

    // The heading lines of the paginated report.
    QString Titolo() const;
    QString Intestazione() const;

private:
    struct Sezione;
    int scriviSezioni(QTextStream &out, const QString &codice, const QString &quantita,
                      const QVector<RigaProduzione> &righeLista);
    ArchivioFabbisogno &archivio_;
    OpzioniFabbisogno o_;
    dao::Recordset esplosione_;
};

// The filler of "Salto pagina al cambio distinta": blank lines after a
// group of `scritte` lines so that the next starts on a new page.
int RigheRiempimento(int scritte, int righePagina);

} // namespace bom
