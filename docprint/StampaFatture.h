#pragma once
// The prints of invoices and credit notes: the layout chosen by the company
// parameters, the frame every layout procedure runs around its drawing
// (destination, save, first-print maturities, review window, printed flag,
// reset), the procedures by name for the batch print, and the lookups and
// texts the layouts share.
#include "DocumentoInStampa.h"
#include "clsTiplex.h"
#include "dao.h"
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace docprint {

// ---------------------------------------------------------------- the choice

// The print-type name of a document type from "Tabella Azienda" ("STAMPA
// FATTURE STANDARD", "STAMPA DDT B5", ...); empty when the type belongs to no
// family or the parameters record is missing (the user is told).
QString GetTipoStampaDocumento(const QString &docVe);

// ---------------------------------------------------------------- the procedures

enum class Esito { Stampato, Annullato, Fallito };

// The procedures of the invoice layouts by name ("Stampa_Fatture_Standard",
// ...), in the order the print command tests their print types. The other
// procedures ("Stampa_Ddt_Standard", "Stampa_Ddt_B5", "Stampa_Ddt_Parametrica",
// "Stampa_Ordini_Impegni_Standard", "Stampa_Ordini_Impegni_Parametrica",
// "Stampa_Offerte_Standard") run through StampaProcedura by name too.
QStringList ProcedureFatture();
// The procedure of an invoice print type; the standard one for any other.
QString ProceduraDiTipoStampa(const QString &tipoStampa);
// Runs the procedure `nome` for the document of `finestra`. `lavoro` is the
// job of a batch print, left open; without it the procedure opens and ends
// its own. An unknown name is the standard layout.
Esito StampaProcedura(const QString &nome, FinestraStampa &finestra, clsTiplex *lavoro = nullptr);
// The print command for an invoice type: the procedure the parameters choose.
Esito StampaFattura(FinestraStampa &finestra);
// The procedure the print command runs for a document type: "DDT" by its
// print type (B5, user-defined, else the standard), "ORDINE" and "IMPEGNO"
// (user-defined, else the standard), any other type as an invoice.
QString ProceduraDiDocumento(const QString &docVe);
// The print command for any document type.
Esito StampaDocumento(FinestraStampa &finestra);
// How many characters of the annotation `testo` (trimmed) the layout the
// company parameters give `docVe` prints: all of them where it holds the
// text whole, at 6 points or more, or where the layout is the user's own
// (a user-defined one prints it in the cell its user gave it); fewer where
// its box holds only the beginning.
qsizetype AnnotazioneStampata(const QString &docVe, const QString &testo);

// ---------------------------------------------------------------- shared lookups

// "Dich. d'intento n. " + number + " del " + date for a customer whose VAT
// code has "Flag Articolo 8"; empty otherwise or on any error.
QString CercaEsenzione(const QString &codiceIvaCliente, const QString &codiceCliente);
// The same for the document a layout prints: its customer's VAT code by the
// flag it was issued with while it is the code recorded
// (DocumentoInStampa::Esenzioni), else as "Codici Iva" holds it now; the
// declaration it was issued with where it records one while its customer
// is the one recorded, else as "Anagrafica Clienti" holds it now.
QString CercaEsenzione(const DocumentoInStampa &doc);

// The declaration of intent of the customer `codiceCliente` as the
// "Anagrafica Clienti" of the open company, or of the file `db`, holds it;
// none where it holds no such customer. An error reading the file is passed
// on.
std::optional<DichiarazioneIntento> DichiarazioneDelCliente(const QString &codiceCliente);
std::optional<DichiarazioneIntento> DichiarazioneDelCliente(const QString &codiceCliente, const dao::Database &db);
// The record of the declaration of intent a document cites, stored beside
// the record of its exemption flags in the header field "Dichiarazione
// intento totali", 25 characters at most: the customer's code, trimmed, in
// six characters; "Data Esenzione" as "yyyymmdd", eight blanks for none;
// "Numero Esenzione" as the page prints it, nothing for none.
QString TestoDichiarazioneIntento(const DichiarazioneIntento &dichiarazione);
// The declaration recorded by that text; none for a text that is no such
// record.
std::optional<DichiarazioneIntento> LeggiDichiarazioneIntento(const QString &testo);
// What a save records of the declaration of intent of a document whose
// exemption flags it records as `esenzioni` (TestoEsenzioniIva), for the
// customer `codiceCliente`: where those flags give the customer's VAT code
// "Flag Articolo 8", so that its page cites a declaration, the customer's as
// the open company's "Anagrafica Clienti" holds it now
// (TestoDichiarazioneIntento); none where the page cites none (no such
// flag, no such customer). An error reading the registry is passed on
// rather than recorded as no declaration.
std::optional<QString> DichiarazioneDaRegistrare(const QString &esenzioni, const QString &codiceCliente);

// The exemption flags of VAT codes as the "Codici Iva" of a company file
// holds them, each code read once: the open company's, or that of the file
// `db` (the realignment's work copy of a company file). An error reading
// the file is passed on.
class FlagCodiciIva {
public:
    FlagCodiciIva();
    explicit FlagCodiciIva(const dao::Database &db);
    // "Flag Fatture Esenti", "Flag Articolo 8" and "Flag Altre Esenzioni" of
    // the record of the code as given, trimmed; "0" each where there is none.
    FlagEsenzione Flag(const QString &codice) { return letti(codice).flag; }
    // Its "Flag Articolo 8" as a declaration of intent reads it: 1 or -1.
    bool Articolo8(const QString &codice) { return letti(codice).articolo8; }
private:
    struct Letti {
        FlagEsenzione flag;
        bool articolo8 = false;
    };
    Letti letti(const QString &codice);
    dao::Database db_;
    QHash<QString, Letti> letti_;
};

// The exemption flags of a VAT code; a three-digit code is checked under its
// last two digits (gift codes 8xx and 9xx fall on 0xx), written back into the
// argument.
FlagEsenzione Verifica_esenzioni_iva(QString &codiceIva);
// The record of the exemption flags a document prints by, stored with its
// figures in the header field "Esenzioni iva totali", 19 characters, each
// flag as "Codici Iva" holds it now: for each of the five lines of
// `tabella`, as its stored text "TabellaIva" holds them, "Flag Fatture
// Esenti", "Flag Articolo 8" and "Flag Altre Esenzioni" of its code, "1" or
// "0" each ("000" for a free line, a line without a code and a line with a
// rate, whose flags print nothing); then the customer's VAT code
// `codiceIvaCliente`, trimmed, in three characters (blanks for none), and
// its "Flag Articolo 8" as its declaration of intent reads it, "1" (1 or -1)
// or "0". An error reading "Codici Iva" is passed on rather than recorded as
// flags the codes may not have. The flags are those of `codici`, or of the
// open company's "Codici Iva" without it.
QString TestoEsenzioniIva(const FunzioniComuni::TabellaIvaDocumento &tabella, const QString &codiceIvaCliente);
QString TestoEsenzioniIva(const FunzioniComuni::TabellaIvaDocumento &tabella, const QString &codiceIvaCliente,
                          FlagCodiciIva &codici);
// The flags recorded by that text, by the code of each line in use of the
// summary `letta` as read from its "TabellaIva" (FunzioniComuni::
// LeggiTabellaIva); none for a text that is no such record.
std::optional<EsenzioniEmesse> LeggiEsenzioniIva(const QString &testo, const FunzioniComuni::TabellaIvaDocumento &letta);
QString DescrDestinazione(const QString &tipo, const QString &codiceCliente, const QString &codiceDestinazione);
bool NoStampaScadenze(const QString &codicePagamento);

// ---------------------------------------------------------------- shared texts

// Discounts in a chain: the values that are not 0, each as a short number;
// a positive one after the first gets "+", a negative one keeps its own "-"
// ("10+5+2", "3", "10-5").
// `formato` masks each number (vb::Format: "#0.0"); without it the short form.
QString CatenaSconti(const QStringList &valori, const QString &formato = {});
// A row's two discounts as the transport, order and user-defined layouts
// print them: the first when it is not 0, then the second when it is not 0,
// "+" before a positive one ("10", "+5", "10+5", "10-5").
QString ScontiRiga(const RigaStampa &riga);
// The offer's net unit price: the unit price less, in turn, the row's two
// discounts, the two customer discounts and the payment discount.
double PrezzoNettoOfferta(const RigaStampa &riga, const DocumentoInStampa &doc);
// The one box for VAT number and tax code: "VAT number / tax code" when both
// are there and differ, else the one there is.
QString PartitaIvaECodiceFiscale(const QString &partitaIva, const QString &codiceFiscale);
// An amount with the decimals of the document's currency (empty code: the
// company's); a price with the price decimals.
QString Importo(double valore, const QString &codValuta, bool prezzo = false);
// The currency of a document as its figures print: its code, and the
// decimals of its amounts (those of the figures it keeps, else the currency's).
struct ValutaDocumento {
    QString codice;
    int decimali = 2;
};
ValutaDocumento ValutaDi(const DocumentoInStampa &doc);
// An amount of the document with the decimals of its amounts; a price as
// Importo with the currency's code.
QString Importo(double valore, const ValutaDocumento &valuta, bool prezzo = false);
// An amount of the document rounded as it prints.
double Arrotonda(double valore, const ValutaDocumento &valuta);
// A date or time as a masked field holds it is empty when it has no digit:
// blank, its mask ("__/__/____", "__.__") or the separators alone that the
// field's text keeps when nothing was typed ("//", ".").
bool Vuota(const QString &testo);
// A number as typed or as a row line holds it: empty or not a number reads 0.
double Numero(const QString &testo);
QString Destra(const QString &testo, int larghezza);
// As Destra, but a longer text (a number that must not be cut) is kept whole.
QString DestraIntera(const QString &testo, int larghezza);
QString Sinistra(const QString &testo, int larghezza);
// The figures of a row as its line holds them, not aligned: a column left
// empty (every figure of a descriptive row) prints nothing, as no figure of 0.
// The quantity with the company's quantity decimals; the unit price as a price
// of the document's currency.
QString QuantitaRiga(const RigaStampa &riga);
QString PrezzoRiga(const RigaStampa &riga, const ValutaDocumento &valuta);
// The amount column of a row: "Promozioni"/"Omaggi" for gift codes 8xx,
// "Sc.Merce"/"Omaggi+IVA" for 9xx, else the amount (nothing when the column
// is empty); not aligned.
QString ImportoRiga(const RigaStampa &riga, const ValutaDocumento &valuta);

// One printed line of the VAT summary.
struct RigaIva {
    enum Tipo { Imponibile, FattureEsenti, Articolo8, AltreEsenzioni, Bollo };
    Tipo tipo = Imponibile;
    QString Codice;      // "022"; empty on the further lines of one exempt code
    double Spese = 0;    // expense share (plus the stamp duty on an exempt-invoice line)
    double Base = 0;     // expense share + taxable (plus stamp duty), or the stamp duty alone; as printed
    double Aliquota = 0;
    QString Descrizione; // the VAT description of an exempt line; "  Esente Art. 15" for the stamp duty
    double Imposta = 0;  // as printed
};
struct RiepilogoIva {
    QVector<RigaIva> Righe;
    double TotaleImponibile = 0;   // stamp duty + every slot's expense share + taxable, each as printed
    double TotaleImposta = 0;      // the taxes as formatted, summed
    double NettoMerce = 0;         // the slots' taxables as printed less the expenses spread over them
};
// The summary the layouts print, from the window's VAT table and stamp duty.
// A zero-rate code without exemption flags gets a line of its own, as an
// "other exemptions" line. Each zero-rate code prints by the flags the
// document was issued with (DocumentoInStampa::Esenzioni), else by those
// "Codici Iva" holds now: the stamp duty on its first exempt-invoice line,
// else on a "015" line of its own.
RiepilogoIva Riepilogo(const DocumentoInStampa &doc);
// The same summary of a VAT table (as the sales documents' closing
// computation leaves it) and stamp duty, its figures to the decimals of
// `valuta`, its exempt codes by `esenzioni` where it holds them: what the
// accounting transfer registers of a stored invoice.
RiepilogoIva RiepilogoDi(const FunzioniComuni::TabellaIvaDocumento &tabella, double bolli, const ValutaDocumento &valuta,
                         const EsenzioniIva *esenzioni = nullptr);

// The maturities of the schedule text (groups of 24 characters): "RB al
// 31/01/03" and the amount; none when the payment disables them.
struct Scadenza {
    QString Gruppo;      // the group's first 12 characters: "RB 31/01/03 "
    QString Data;
    QString Importo;
};
QVector<Scadenza> Scadenze(const DocumentoInStampa &doc);

// The maturities a layout has no place for carry on in its rows area, after
// the last row and before the foot, the pages breaking as they do for the
// rows: a line "Segue scadenze", then one line a maturity, its date ("RB al
// 31/01/03") in the description column and its amount in the amount column.
// The lines for the maturities from `nelPiede` (from 0) on; none when the
// foot holds them all.
struct RigaSeguito {
    QString Testo, Importo;   // no amount on the first line
};
QVector<RigaSeguito> SeguitoScadenze(const QVector<Scadenza> &scadenze, qsizetype nelPiede);

// The carrier's town line: postcode, town and province joined by one blank
// (the parts that are there).
QString LocalitaVettore(const QString &codiceVettore);
// The carrier's address as "Anagrafica Fornitori" holds it; all empty when
// the carrier is missing.
struct IndirizzoVettore {
    QString Indirizzo, Cap, Localita, Provincia;
};
IndirizzoVettore DatiIndirizzoVettore(const QString &codiceVettore);
// Postcode, " - ", town and "(province)": the counterparty's town line.
QString Localita(const QString &cap, const QString &localita, const QString &provincia);
// The document's number, "/" and its series when it has one.
QString NumeroDocumento(const DocumentoInStampa &doc);
// "Nota di credito", "Fattura differita", "Fattura accompagnatoria", "Fattura immediata".
QString TitoloDocumento(const QString &docVe);
// Payment, bank and counter-value texts.
QString TestoBanca(const DocumentoInStampa &doc);
QString ControValore(const DocumentoInStampa &doc, double totaleDaPagare);
// The caption of the counter-value on plain paper: "Pari ad euro " when the
// account currency is the lira, "Pari ad Lit. " when it is the euro.
QString DidascaliaControvalore();

} // namespace docprint
