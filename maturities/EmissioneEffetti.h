#pragma once
// The emission of bills: how many wait in the queue, the paper bills (bank
// receipts and bills of exchange of the queue, direct remittances of the
// ledger) drawn on A4 sheets in 96 mm bands, and their marking as emitted,
// with the stamps the queued ones carry counted, once the document is
// delivered, all of a run in one transaction, each still as it was printed.
#include "Riba.h"
#include "StampaModale.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

class clsTiplex;

namespace Scadenze {

// The options of "Tabella Azienda" the emission reads when it opens.
struct OpzioniEmissione {
    long coloreRicevute = 0xFFFFC0;     // &HBBGGRR
    long coloreTratte = 0xFFFFC0;
    int effettiPerPagina = 3;           // 0 is taken as 1
    QString tipoFoglio = QStringLiteral("B");   // "B" blank paper; else pre-printed forms
    bool autorizzazioneBolli = false;
};
OpzioniEmissione LeggiOpzioniEmissione();

// The queued bills by kind ("RB", "TR", "AB"); none when the queue cannot be read.
struct ContatoriEffetti {
    long ricevute = 0, tratte = 0, avvisi = 0;
};
std::optional<ContatoriEffetti> ContaEffettiDaEmettere();
// Direct remittances of customers not emitted and still to send (DaInviare:
// a remittance suspended, cancelled by a unification or paid in full, as
// "Insoluta" closes one, is printed no more), as the print takes them.
long ContaRimesseDaEmettere();
// A currency of its own: a code that is neither empty nor the account
// currency's own code ("Codice valuta EURO" in an euro account, "Codice
// valuta LIRE" in a lira one).
bool ValutaEstera(const QString &codiceValuta);
// A queued bill of that kind (of that bank and branch when `banca` is not
// blank) whose maturity is in a currency of its own.
bool EffettiValutaDiversa(const QString &tipo, const QString &banca, const QString &agenzia);

// What a print run takes: the kind ("RD", "RB", "TR"), the customer (direct
// remittances), the presentation bank (queued bills; blank: all), the most
// bills to print (0: all).
struct FiltroEffetti {
    QString tipo;
    QString codiceCliente;
    QString banca, agenzia;
    long massimo = 0;
};

// The company block of a paper bill ("Tabella Azienda"); the tax ids,
// telephone and fax are empty when they are not to be printed.
struct AziendaEffetti {
    QString ragioneSociale, rappresentante, indirizzo, cap, citta, provincia;
    QString partitaIva, codiceFiscale, telefono, fax;
};
AziendaEffetti LeggiAziendaEffetti();

// One paper bill: its kind, its maturity and debtor (as the bank file reads
// them) and, for a bank receipt, the presentation bank's description.
struct EffettoCarta {
    QString tipo;
    EffettoRiba effetto;
    QString descrizioneBancaPresentazione;
};
// The sheet: options, company, today's date and the account's currency.
struct FoglioEffetti {
    OpzioniEmissione opzioni;
    AziendaEffetti azienda;
    QDate oggi;
};
// The bill in the band `posizione` (0 the top) of its sheet.
void DisegnaEffetto(clsTiplex &stampante, const FoglioEffetti &foglio, const EffettoCarta &effetto, int posizione);

// A print run drawn on a document already begun: the bills in their order
// (remittances still to print as ContaRimesseDaEmettere counts them, by
// number; queued bills by kind, list and number), a new sheet after each
// "Effetti per pagina". A queued bill whose maturity is gone is not drawn.
struct EsitoCarta {
    bool codaVuota = false;             // "Effetti da emettere" holds nothing at all
    struct Voce {
        long numero = 0;
        long distinta = 0;              // 0 for a direct remittance
        EffettoRiba effetto;            // as printed
    };
    QVector<Voce> stampati, mancanti;
    QStringList avvisi;                 // debtor banks no longer in "Banche Clienti"
};
EsitoCarta StampaEffettiCarta(clsTiplex &stampante, const FiltroEffetti &filtro, const FoglioEffetti &foglio,
                              const Progresso &progresso = {});

// The printed bills marked emitted and their queue rows gone (the rows of
// the maturities found missing too), and the stamps of the bank receipts and
// bills of exchange emitted counted (RegistraBolliEmessi), in one
// transaction. A bill another station emitted meanwhile, or a queue row
// gone, leaves everything as it was and names it in the answer; a bill
// another station changed since it was read (its maturity, debtor or bank;
// a remittance no longer to send) is left unmarked, uncounted, and named,
// the others marked. Empty when all went in.
QString SegnaEffettiEmessi(const FiltroEffetti &filtro, const EsitoCarta &esito);

} // namespace Scadenze
