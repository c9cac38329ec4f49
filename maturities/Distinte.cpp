/*
 * Plans bill lists as fixed-width text rows, offers the bills that can go into them and books the
 * chosen ones in the database. Rows are written and read back through one set of columns, so the
 * text itself carries the plan, and the residual totals subtract the maxima parsed from it.
 * Whether a bill is still to send is decided twice, on a record in memory for selection and
 * confirmation, and in SQL for the totals. Confirmation tests each bill again before writing it.
 */
#include "Distinte.h"
#include <QSet>
#include "Riba.h"
#include "Contesto.h"
#include "FunzioniComuniFormattazione.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "dao.h"
#include "modRete.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniScadenze.h"
#include "FunzioniComuniServizi.h"

namespace Scadenze {

using namespace Qt::Literals::StringLiterals;
using vb::Currency;

namespace {

// Columns (from 1) and widths of the planning line.
struct Colonna {
    int da, larghezza;
};
constexpr Colonna kNumero{1, 5}, kBanca{7, 11}, kDescrizione{19, 40}, kPresentazione{138, 1};
// Index k pairs an amount with its date: for k = 0 characters 60-73 and 75-84, with a blank
// between. The last column ends at 138, the row length that RigaPiano and RinumeraPiano use, so
// the three must change together.
constexpr Colonna kMassimo[3] = {{60, 14}, {86, 14}, {112, 14}};
constexpr Colonna kData[3] = {{75, 10}, {101, 10}, {127, 10}};

void metti(QString &riga, Colonna c, const QString &testo)
{
    // Text is cut or padded to the exact width, so later columns never move: "12345/67890" in
    // kBanca fills characters 7-17 and nothing else. The row must already be long enough.
    riga.replace(c.da - 1, c.larghezza, testo.left(c.larghezza).leftJustified(c.larghezza, u' '));
}

QString prendi(const QString &riga, Colonna c) { return riga.mid(c.da - 1, c.larghezza).trimmed(); }

} // namespace

QString RigaPiano(const PianoDistinta &p)
{
    QString riga(138, u' ');
    metti(riga, kNumero, p.numero);
    metti(riga, kBanca, p.banca + u"/"_s + p.agenzia);
    metti(riga, kDescrizione, p.descrizione);
    for (int k = 0; k < 3; ++k) {
        // When NumeroEntro yields nothing the column stays blank. MassimoAmmesso runs the same
        // test beforehand, and one width serves it because the three amounts are equally wide.
        metti(riga, kMassimo[k], FunzioniComuni::NumeroEntro(p.massimo[k], kMassimo[k].larghezza).value_or(QString()));
        metti(riga, kData[k], p.dataLimite[k]);
    }
    metti(riga, kPresentazione, QString::number(p.presentazione));
    return riga;
}

bool MassimoAmmesso(const QString &massimo) { return FunzioniComuni::NumeroEntro(massimo, kMassimo[0].larghezza).has_value(); }

PianoDistinta LeggiRigaPiano(const QString &riga)
{
    PianoDistinta p;
    p.numero = prendi(riga, kNumero);
    const QString banca = prendi(riga, kBanca);
    p.banca = banca.section(u'/', 0, 0).trimmed();
    p.agenzia = banca.section(u'/', 1).trimmed();
    p.descrizione = prendi(riga, kDescrizione);
    for (int k = 0; k < 3; ++k) {
        p.massimo[k] = prendi(riga, kMassimo[k]);
        p.dataLimite[k] = prendi(riga, kData[k]);
    }
    p.presentazione = int(ModFormattazioneCampi::ConvertiNumero(prendi(riga, kPresentazione)));
    return p;
}

QStringList RinumeraPiano(const QStringList &righe)
{
    QStringList r;
    for (int i = 0; i < righe.size(); ++i) {
        // Padding comes first because the number is written in place. It depends on the position
        // alone: the third row becomes 00003 whatever it held before.
        QString riga = righe[i].leftJustified(138, u' ');
        metti(riga, kNumero, u"%1"_s.arg(i + 1, 5, 10, QLatin1Char('0')));
        r << riga;
    }
    return r;
}

ResiduiDistinta CalcolaResidui(const QStringList &righe)
{
    ResiduiDistinta r;
    for (int k = 0; k < 3; ++k) {
        // The bills a list may still take: still to send, positive, not
        // listed; due dates and the emission play no part.
        FunzioniComuni::RecordLetto letto(FunzioniComuni::RecordLetto::Istruzione{
            u"SELECT [Importo Scadenza], Cambio FROM Scadenziario WHERE [Tipo di Effetto] = ? "
            "AND [Data Scadenza] >= #01/01/1901# AND [Importo Scadenza] > 0 "
            "AND (Distinta IS NULL OR Distinta = False) AND "_s
                + CondizioneDaInviare(),
            {QString::fromLatin1(kTipiEffetto[k])}});
        Currency somma;
        for (dao::Recordset &rs = letto.recordset(); !rs.Eof(); rs.MoveNext()) {
            const vb::Variant cambio = rs.Fields(u"Cambio"_s).Value();
            double c = cambio.isNullOrEmpty() ? 1 : cambio.toDouble();
            somma += FunzioniComuni::ConvertiDaValuta(rs.Fields(u"Importo Scadenza"_s).Value().toCurrency(), c);
        }
        for (const QString &riga : righe)
            somma -= Currency(ModFormattazioneCampi::ConvertiNumero(LeggiRigaPiano(riga).massimo[k]));
        // The floor is applied after all rows are subtracted: 1000 in bills with maxima of 600 and
        // 500 leaves -100, shown as 0.
        r.residuo[k] = somma < Currency() ? Currency() : somma;
    }
    return r;
}

long BaseNumeroDistinta()
{
    // Index works only on a table-type recordset. It sets the order in which MoveFirst finds its
    // record, whose number is the base; an empty table gives 0, so the list at position 1 becomes
    // number 1.
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(u"Effetti da emettere"_s, dao::dbOpenTable);
    rs.Index(u"Key Numero Distinta"_s);
    long base = 0;
    if (!rs.Eof()) {
        rs.MoveFirst();
        base = long(rs.Fields(u"Numero Distinta"_s).Value().toLongLong());
    }
    rs.Close();
    modRete::RilasciaBlocchiDB();
    return base;
}

// --- Choosing the bills of a list

bool PagataPerIntero(const FunzioniComuni::Scadenza &s)
{
    // A zero amount does not count as paid, although nothing is left to pay on it.
    return s.ImportoScadenza != Currency() && s.Residuo() == Currency();
}

bool DaInviare(const FunzioniComuni::Scadenza &s)
{
    return s.Tipo == u"CL"_s && !s.Sospeso && s.FlagUnificata != 2 && !PagataPerIntero(s);
}

// The SQL counterpart of DaInviare: change both together, or the totals will count bills that the
// selection does not offer. Nulls are tested explicitly because a comparison with NULL is not true
// and would drop the row. An amount of 100 with 100 paid is out, 0 with 0 paid stays in. Each OR
// group has its own brackets, so callers can join the text with AND.
QString CondizioneDaInviare()
{
    return u"Tipo = 'CL' AND (Sospeso IS NULL OR Sospeso = False) "
           "AND ([Flag Unificata] IS NULL OR [Flag Unificata] <> 2) "
           "AND ([Importo Pagato] IS NULL OR [Importo Scadenza] IS NULL OR [Importo Scadenza] = 0 "
           "OR [Importo Pagato] <> [Importo Scadenza])"_s;
}

namespace {

QString campo(const QString &testo, int larghezza) { return testo.left(larghezza).leftJustified(larghezza, u' '); }

// The maturity number in its five columns, or whole when wider.
QString numero5(long numero) { return QString::number(numero).leftJustified(5, u' '); }

} // namespace

// Returns the bills of one type in due-date order. An invalid limite sets no limit; a valid one is
// inclusive, so a bill due on that very day is offered.
QVector<EffettoSelezionabile> EffettiSelezionabili(const QString &tipo, const QDate &limite,
                                                    const QList<long> &giaScelti, QVector<EffettoSelezionabile> *esclusi)
{
    const bool euro = FunzioniComuni::Contesto().ValutaConto == u"E"_s;
    QVector<EffettoSelezionabile> righe;
    FunzioniComuni::RecordLetto letto(FunzioniComuni::RecordLetto::Istruzione{
        u"SELECT [Numero progressivo], Tipo, [Codice Cliente], [Ragione Sociale], [Codice Banca], [Codice Agenzia], "
        "[Data Scadenza], [Importo Scadenza], [Importo Pagato], [Codice valuta], Cambio, Distinta, Sospeso, "
        "[Flag Unificata] "
        "FROM Scadenziario WHERE [Tipo di Effetto] = ? AND [Data Scadenza] >= #01/01/1901# "
        "ORDER BY [Tipo di Effetto], [Data Scadenza], [Numero progressivo]"_s,
        {tipo}});
    dao::Recordset &rs = letto.recordset();
    if (rs.Eof())
        return righe;
    // Only the fields the list shows and its choice reads.
    const FunzioniComuni::LettoreScadenze lettore(rs, true);
    // Each bank read once; the walk and the reads share the file's read a block of rows at a time.
    FunzioniComuni::CodiciBancheClienti banche;
    const QSet<long> scelti(giaScelti.cbegin(), giaScelti.cend());
    modRete::LetturaABlocchi lettura;
    for (; !rs.Eof(); rs.MoveNext()) {
        lettura.Riga();
        const FunzioniComuni::Scadenza s = lettore.Leggi();
        if (!DaInviare(s) || s.Distinta || (limite.isValid() && s.DataScadenza > limite)
            || scelti.contains(s.NumeroProgressivo))
            continue;
        QString abi, cab;
        banche.Verifica(s.CodiceBanca, s.CodiceAgenzia, abi, cab);
        const bool emettibile = ImportoEmettibile(s.ImportoScadenza, euro);
        // Without a list to collect them, refused bills end here; the append below therefore
        // dereferences esclusi only when it is set.
        if (!emettibile && !esclusi)
            continue;
        EffettoSelezionabile e;
        e.numero = s.NumeroProgressivo;
        const QString banca = s.CodiceBanca.isEmpty() ? QString() : s.CodiceBanca + u"/"_s + s.CodiceAgenzia;
        const QString abiCab = cab.isEmpty() ? abi : abi + u"/"_s + cab;
        const QString importo = FunzioniComuni::FormattaImportoValuta(s.ImportoScadenzaConto().toDouble(), s.CodiceValuta);
        // The window adds the amounts as its lines show them.
        e.importoConto = Currency(ModFormattazioneCampi::ConvertiNumero(importo));
        // With a number of up to five digits and an amount of up to 14 characters the line is 88
        // long, the amount right-aligned in 52-65.
        e.riga = numero5(s.NumeroProgressivo) + u" "_s + campo(s.CodiceCliente, 6) + u" "_s
                 + campo(s.RagioneSociale, 25) + u" "_s + campo(banca, 11) + u" "_s
                 + importo.rightJustified(14, u' ')
                 + u" "_s + campo(s.DataScadenza.isValid() ? s.DataScadenza.toString(u"dd/MM/yyyy"_s) : QString(), 10)
                 + u" "_s + campo(abiCab, 11);
        (emettibile ? righe : *esclusi).append(e);
    }
    return righe;
}

QString AvvisoEffettiEsclusi(const QVector<EffettoSelezionabile> &esclusi)
{
    QString testo = u"Effetti esclusi dalla distinta perché di importo nullo o negativo:"_s;
    for (const EffettoSelezionabile &e : esclusi)
        testo += u"\r"_s + e.riga.trimmed();
    return testo;
}

QString VoceScelta(const EffettoScelto &e)
{
    // No separators, so the fields can only be told apart by position: number 1-5, bank 6-10,
    // agency 11-15, list position 16-20, type 21-22, presentation 23-37. A number of six digits
    // shifts the rest.
    return numero5(e.numero) + campo(e.banca.trimmed(), 5) + campo(e.agenzia.trimmed(), 5)
           + u"%1"_s.arg(e.posizione, 5, 10, QLatin1Char('0')) + campo(e.tipo, 2) + campo(e.presentazione, 15);
}

// Case and outer blanks are ignored, so " 1 - incasso" gives IN. Other text gives an empty string,
// which ConfermaDistinte stores as it is.
QString SiglaPresentazione(const QString &presentazione)
{
    const QString p = presentazione.trimmed().toUpper();
    if (p == u"0 - SCONTO"_s)
        return u"SC"_s;
    if (p == u"1 - INCASSO"_s)
        return u"IN"_s;
    if (p == u"2 - S.B.F."_s)
        return u"SB"_s;
    return QString();
}

void ConfermaDistinte(const QVector<EffettoScelto> &scelti, const QDate &dataPresentazione, const QDate &oggi)
{
    modRete::InUnaTransazione([&](dao::Database &db) {
        // Read once, before the inserts below add rows to the same table: with base 7, the bills
        // at position 2 all go to list 9.
        const long base = BaseNumeroDistinta();
        const bool chiudi = FunzioniComuni::ChiudiEffettiEmessi();
        int posizione = -1;
        long progressivo = 0;
        const bool euro = FunzioniComuni::Contesto().ValutaConto == u"E"_s;
        for (const EffettoScelto &e : scelti) {
            // A new progressive number is drawn whenever the position changes, so the bills must
            // arrive grouped: positions 1, 1, 2 draw two numbers, while 1, 2, 1 would draw three
            // and split the first list.
            if (e.posizione != posizione) {
                posizione = e.posizione;
                progressivo = FunzioniComuni::NuovoProgressivoDistinta();
            }
            const std::optional<FunzioniComuni::Scadenza> s = FunzioniComuni::CercaScadenza(e.numero);
            // Another station's list may have taken it meanwhile.
            if (!s || s->Distinta || !DaInviare(*s) || !ImportoEmettibile(s->ImportoScadenza, euro))
                throw RifiutoConferma{e.numero};
            QString sql = u"UPDATE Scadenziario SET Distinta = True, [Tipo presentazione] = ?, "
                          "[Codice Banca presentazione] = ?, [Codice Agenzia presentazione] = ?, "
                          "[Data presentazione] = ?, [Progressivo Distinta] = ?"_s;
            QVector<vb::Variant> valori{SiglaPresentazione(e.presentazione), e.banca, e.agenzia,
                                        dataPresentazione.isValid() ? vb::Variant(dataPresentazione)
                                                                    : vb::Variant::null(),
                                        vb::Variant(progressivo)};
            // Values bind to the question marks in order, so these two must follow the first five
            // and precede the maturity number, which the WHERE takes last.
            if (chiudi) {
                sql += u", [Importo Pagato] = ?, [Data Pagamento] = ?"_s;
                valori << vb::Variant(s->ImportoScadenza) << vb::Variant(oggi);
            }
            valori << vb::Variant(e.numero);
            db.Execute(sql + u" WHERE [Numero progressivo] = ?"_s, dao::dbFailOnError, valori);
            db.Execute(u"INSERT INTO [Effetti da emettere] ([Numero Distinta], [Codice Banca], [Codice Agenzia], "
                       "[Numero progressivo], [Tipo effetto], [Tipo presentazione]) VALUES (?, ?, ?, ?, ?, ?)"_s,
                       dao::dbFailOnError,
                       {vb::Variant(qlonglong(base + e.posizione)), e.banca, e.agenzia, vb::Variant(e.numero), e.tipo,
                        campo(e.presentazione, 15)});
            // Runs inside the transaction, after both writes for this bill; skipped when unset.
            if (DopoOgniEffettoConfermato)
                DopoOgniEffettoConfermato();
        }
    });
    modRete::RilasciaBlocchiDB();
}

} // namespace Scadenze
