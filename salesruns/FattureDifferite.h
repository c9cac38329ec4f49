#pragma once
// The selection of deferred invoicing: the customer transport documents still
// to invoice within a range of numbers, series, customers and dates, each given
// an invoice of its own or joined with every other of the range that allows a
// summary invoice and carries the same 22 header values; invoices numbered one
// after another past the numbers the series already uses. The scan keeps the
// documents it has taken in memory: it writes nothing to the archive (two
// stations planning one transport document are caught by the generation's
// save, which marks it "Emessa fattura" = 1 only when it finds it still 0).
#include "PianiGenerazione.h"
#include "dao.h"
#include <QDate>
#include <QString>
#include <functional>

namespace FattureDifferite {

struct Selezione {
    long daCliente = 1, aCliente = 999999;   // customer codes taken as numbers
    QDate daData{1901, 1, 1}, aData{2099, 1, 1};
    long daNumero = 1, aNumero = 99999;
    QString daSerie = QStringLiteral("*");   // the fields' texts; "*" any series
    QString aSerie = QStringLiteral("*");
    // The new invoices.
    long numero = 1;                         // the first number proposed
    QString serie = QStringLiteral(" ");
    QString data;                            // "dd/mm/yyyy"
    QString causale;
    QString descrizioneCausale;
};

enum class Esito {
    Pianificato,          // the plan is made (it may hold no line: no invoice counted)
    ArchivioVuoto,        // "Documenti di trasporto" holds no record; no plan
    NessunDdtDaChiave,    // no document from the start key on; an empty plan
    NumeroTroppoGrande,   // an invoice number would need more than six digits; no plan
};

struct Risultato {
    Esito esito = Esito::Pianificato;
    QVector<FunzioniComuni::RigaFatturaDifferita> righe;   // in plan order
    int fatture = 0;                                       // invoices counted
    long primoNumero = 0;                                  // the first number used (moved past used ones)
};

// The run over the archive of the company (read only). `avanzamento` receives
// "Elaborazione D.d.T. n. " + number + series for each document considered.
Risultato Pianifica(const Selezione &s, const std::function<void(const QString &)> &avanzamento = {});

// The first number from `numero` on for which no invoice of the series exists.
long NumeroLibero(long numero, const QString &serie);
// The same test many times over, on "Fatture" kept open (read locks released
// when it goes).
class NumeriFatture {
public:
    explicit NumeriFatture(const QString &serie);
    ~NumeriFatture();
    NumeriFatture(const NumeriFatture &) = delete;
    NumeriFatture &operator=(const NumeriFatture &) = delete;
    long Libero(long numero);
private:
    QString serie_;
    dao::Recordset rs_;
};

// Sets "Emessa fattura" back to 0 wherever it is 3 within the selection's key
// range and series bounds: the marks a scan of an earlier version, stopped
// half-way, may have left. Returns how many were cleared.
int Ripristina_Flag(const Selezione &s);

// The series bounds of a selection: the lower bound is empty for "*"; the upper
// bound is not used (nullopt) for "*".
QString LimiteInferioreSerie(const QString &daSerie);
std::optional<QString> LimiteSuperioreSerie(const QString &aSerie);

} // namespace FattureDifferite
