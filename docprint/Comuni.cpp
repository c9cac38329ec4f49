// The lookups and texts the invoice layouts share.
#include "StampaFatture.h"
#include "Contesto.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniLettori.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "modRete.h"
#include "vb.h"
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

namespace docprint {

using namespace Qt::Literals::StringLiterals;
using vb::Variant;

// Blank text and text that ConvertiNumero rejects by throwing both give 0, so a caller cannot tell
// them from a written zero. Where the difference matters, as in PrezzoRiga, the caller tests for
// blank text first.
double Numero(const QString &testo)
{
    const QString t = testo.trimmed();
    if (t.isEmpty())
        return 0;
    try {
        return ModFormattazioneCampi::ConvertiNumero(t);
    } catch (...) {
        return 0;
    }
}

// A text is empty here when it holds no digit: a bare date mask such as "  /  /    " is, and so is
// "abc", while "0" is not. That suits times and dates, not names.
bool Vuota(const QString &testo)
{
    return std::none_of(testo.begin(), testo.end(), [](QChar c) { return c.isDigit(); });
}

double DocumentoInStampa::N(const QString &controllo) const { return Numero(T(controllo)); }

const QStringList &ControlliStampati()
{
    // Built at the first call and handed out by reference, so callers share one list. The names
    // keep their accents, as in txtLocalità, the spelling the layouts hand to T().
    static const QStringList controlli = {
        u"txtCodiceCliente"_s, u"txtRagioneSociale"_s, u"txtIndirizzo"_s, u"txtCap"_s, u"txtLocalità"_s,
        u"txtProvincia"_s, u"txtPI"_s, u"txtCF"_s, u"txtCodiceIvaCliente"_s, u"txtCodiceCausale"_s,
        u"txtCodDest"_s, u"txtIndirizzoDest"_s, u"txtCapDest"_s, u"txtLocalitàDest"_s, u"txtProvinciaDest"_s,
        u"txtCodRec"_s, u"txtIndirizzoRec"_s, u"txtCapRec"_s, u"txtLocalitàRec"_s, u"txtProvinciaRec"_s,
        u"txtNumeroDDT"_s, u"txtSerieDDT"_s, u"txtDataDDT"_s, u"txtNumeroDoc"_s, u"txtSerie"_s, u"txtDataDoc"_s,
        u"txtCodicePagamento"_s, u"txtDesPagamento"_s, u"txtInizioScadenza"_s, u"txtCodiceBanca"_s,
        u"txtCodiceAgenzia"_s, u"txtDescrizioneBanca"_s, u"txtDescrizioneAgenzia"_s, u"txtRagAgente"_s,
        u"txtRif"_s, u"txtAnnota"_s, u"txtCodValuta"_s, u"txtDesValuta"_s, u"txtCambio"_s,
        u"txtScontoCliente"_s, u"txtScontoCliente2"_s, u"txtScontoPagamento"_s, u"txtSpeseDiTrasporto"_s,
        u"txtSpeseAccessorie"_s, u"txtSpeseDiIncasso"_s, u"txtSpeseVarie"_s, u"txtBolli"_s,
        u"txtTotaleDocumento"_s, u"txtOmaggi"_s, u"txtAcconto"_s, u"txtTotaleDaPagare"_s, u"txtScadenze"_s,
        u"txtCodPorto"_s, u"txtDesPorto"_s, u"txtCodAspettoBeni"_s, u"txtDesAspettoBeni"_s, u"txtNumColli"_s,
        u"txtPesoLordo"_s, u"txtPesoNetto"_s, u"txtVolume"_s, u"txtFlagMezzo"_s, u"txtCodVettore"_s,
        u"txtRagVettore"_s, u"txtOraRif"_s, u"txtDataRif"_s, u"txtCodCausale"_s, u"txtDesCausale"_s,
        u"txtDesMezzo"_s, u"txtCodAgente"_s,
    };
    return controlli;
}

// ---------------------------------------------------------------- lookups

FlagCodiciIva::FlagCodiciIva() : FlagCodiciIva(FunzioniComuni::Contesto().DbAzienda) {}

FlagCodiciIva::FlagCodiciIva(const dao::Database &db) : db_(db) {}

// Reads a code once per object: the trimmed code is the key, and a code the table does not hold is
// remembered too, with default flags. If the read throws, nothing has been stored yet and the next
// call tries again.
FlagCodiciIva::Letti FlagCodiciIva::letti(const QString &codice)
{
    const QString chiave = codice.trimmed();
    if (const auto l = letti_.constFind(chiave); l != letti_.cend())
        return *l;
    Letti l;
    FunzioniComuni::RecordLetto iva(db_, u"Codici Iva"_s, {chiave});
    if (iva.trovato()) {
        auto flag = [&](const QString &campo) { return iva.valore(campo, u"0"_s).toString(); };
        l.flag.FlagFattureEsenti = flag(u"Flag Fatture Esenti"_s);
        l.flag.FlagArticolo8 = flag(u"Flag Articolo 8"_s);
        l.flag.FlagAltreEsenzioni = flag(u"Flag Altre Esenzioni"_s);
        // Kept beside the text because the two are judged differently: here 1 and -1 both count as
        // set, while the tax lines compare the text with "1".
        l.articolo8 = std::abs(iva.valore(u"Flag Articolo 8"_s, 0).toDouble()) == 1;
    }
    letti_.insert(chiave, l);
    return l;
}

std::optional<DichiarazioneIntento> DichiarazioneDelCliente(const QString &codiceCliente)
{
    return DichiarazioneDelCliente(codiceCliente, FunzioniComuni::Contesto().DbAzienda);
}

// An empty result means the registry does not hold the customer. One it holds without a number or
// a date still gives a declaration with those fields empty, so a result is no proof that a
// declaration was made.
std::optional<DichiarazioneIntento> DichiarazioneDelCliente(const QString &codiceCliente, const dao::Database &db)
{
    FunzioniComuni::RecordLetto cli(db, u"Anagrafica Clienti"_s, {codiceCliente.trimmed()});
    if (!cli.trovato())
        return std::nullopt;
    DichiarazioneIntento d;
    d.cliente = codiceCliente.trimmed();
    d.numero = cli.valore(u"Numero Esenzione"_s, QString()).toString();
    const Variant data = cli.valore(u"Data Esenzione"_s);
    if (!data.isNullOrEmpty())
        d.data = data.toDate();
    return d;
}

namespace {

// The record of a declaration: the customer's code, the date, the number.
constexpr qsizetype kClienteDichiarazione = 6;
constexpr qsizetype kDataDichiarazione = 8;
// The number comes last and is the one field written without padding, so a record as written has
// 14 to 25 characters: 6 + 8 + up to 11.
constexpr qsizetype kNumeroDichiarazione = 11;
const QString kFormatoDataDichiarazione = u"yyyyMMdd"_s;

// The declaration as a page cites it.
QString citazione(const DichiarazioneIntento &d)
{
    // Without a date the text stops after "del ", and without a number there is a gap in its
    // place.
    return u"Dich. d'intento n. "_s + d.numero + u" del "_s + (d.data.isNull() ? QString() : d.data.toString(u"dd/MM/yyyy"_s));
}

// The customer's declaration of intent as the registry holds it now, as a
// page cites it; empty for a customer the registry does not hold.
QString dichiarazioneIntento(const QString &codiceCliente)
{
    const std::optional<DichiarazioneIntento> d = DichiarazioneDelCliente(codiceCliente);
    return d ? citazione(*d) : QString();
}

} // namespace

// Customer "123", 5 March 2024 and number "77" give "123   2024030577". Customer and number are
// cut to their widths; a longer customer code would push the date away from position 6, where
// LeggiDichiarazioneIntento looks for it.
QString TestoDichiarazioneIntento(const DichiarazioneIntento &d)
{
    return d.cliente.left(kClienteDichiarazione).leftJustified(kClienteDichiarazione)
           + (d.data.isNull() ? QString(kDataDichiarazione, u' ') : d.data.toString(kFormatoDataDichiarazione))
           + d.numero.trimmed().left(kNumeroDichiarazione);
}

// The inverse of TestoDichiarazioneIntento. A text that is blank, too long, without a customer, or
// with a malformed date or number is refused whole, so no half-read declaration comes out.
std::optional<DichiarazioneIntento> LeggiDichiarazioneIntento(const QString &testo)
{
    // The blanks that close a record without a number or a date may be lost.
    const qsizetype prima = kClienteDichiarazione + kDataDichiarazione;
    if (testo.trimmed().isEmpty() || testo.size() > prima + kNumeroDichiarazione)
        return std::nullopt;
    // Pads without cutting: "123" becomes 14 characters, a customer with blank date and number,
    // while a number already standing from position 14 is kept.
    const QString pieno = testo.leftJustified(prima);
    DichiarazioneIntento d;
    d.cliente = pieno.left(kClienteDichiarazione).trimmed();
    const QString data = pieno.mid(kClienteDichiarazione, kDataDichiarazione);
    // Eight blanks are a missing date and accepted. Other text must be a real calendar date:
    // "20240230" refuses the record.
    if (!data.trimmed().isEmpty()) {
        d.data = QDate::fromString(data, kFormatoDataDichiarazione);
        if (!d.data.isValid())
            return std::nullopt;
    }
    // The number as a Long prints: digits, a minus before them.
    d.numero = pieno.mid(prima);
    // The group is optional so that a declaration without a number passes; "-" alone or "12a" does
    // not.
    static const QRegularExpression numero(u"^(-?\\d+)?$"_s);
    if (d.cliente.isEmpty() || !numero.match(d.numero).hasMatch())
        return std::nullopt;
    return d;
}

std::optional<QString> DichiarazioneDaRegistrare(const QString &esenzioni, const QString &codiceCliente)
{
    // An empty table will do, since just the customer's flag is needed and it is read from the end
    // of the record, whatever the lines hold.
    const std::optional<EsenzioniEmesse> flag = LeggiEsenzioniIva(esenzioni, {});
    if (!flag || !flag->articolo8Cliente)
        return std::nullopt;
    // The declaration is taken from the registry as it stands now. A failed read is not caught
    // here, unlike in CercaEsenzione, and reaches the caller.
    const std::optional<DichiarazioneIntento> d = DichiarazioneDelCliente(codiceCliente);
    return d ? std::optional(TestoDichiarazioneIntento(*d)) : std::nullopt;
}

QString CercaEsenzione(const QString &codiceIvaCliente, const QString &codiceCliente)
{
    try {
        // The VAT code's flag is tested first, so the customer is read just when there is
        // something to cite. A failed read leaves the citation blank instead of stopping the
        // print.
        return FlagCodiciIva().Articolo8(codiceIvaCliente) ? dichiarazioneIntento(codiceCliente) : QString();
    } catch (...) {
        return {};
    }
}

QString CercaEsenzione(const DocumentoInStampa &doc)
{
    const QString codiceIva = doc.T(u"txtCodiceIvaCliente"_s), cliente = doc.T(u"txtCodiceCliente"_s);
    // The flags stored with the document count as long as its VAT code is still the one they were
    // stored for. Without them, or after a change of code, today's tables decide.
    if (!doc.Esenzioni || doc.Esenzioni->codiceIvaCliente != codiceIva.trimmed())
        return CercaEsenzione(codiceIva, cliente);
    if (!doc.Esenzioni->articolo8Cliente)
        return {};
    // The declaration it cited while it is its customer's.
    if (const std::optional<DichiarazioneIntento> &d = doc.Esenzioni->dichiarazione; d && d->cliente == cliente.trimmed())
        return citazione(*d);
    try {
        // Reached when the flag was stored but no declaration was, or when the stored one belongs
        // to another customer.
        return dichiarazioneIntento(cliente);
    } catch (...) {
        return {};
    }
}

namespace {

// The code a three-digit code is checked under: its last two digits
// ("808" and "008" are "008").
QString codiceBaseEsenzioni(const QString &codiceIva)
{
    // Numbers are padded to three digits, "8" to "008"; text that is not a number is just trimmed.
    auto tre = [](const QString &t) {
        bool ok = false;
        const long n = t.trimmed().toLong(&ok);
        return ok ? QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')) : t.trimmed();
    };
    // The inner padding makes sure the character dropped is the hundreds digit: "8" and "808" both
    // end as "008". A code that is not a number still loses its first character, so "ABC" becomes
    // "BC".
    return tre(tre(codiceIva).mid(1));
}

// The record: three flags a line, then the customer's VAT code and its flag.
constexpr qsizetype kFlagRiga = 3;
constexpr qsizetype kRighe = FunzioniComuni::TabellaIvaDocumento::Righe * kFlagRiga;
constexpr qsizetype kCodiceCliente = 3;
// The 1 is the customer's flag, the last character. TestoEsenzioniIva must write exactly this
// length, because LeggiEsenzioniIva refuses any other.
constexpr qsizetype kRecordEsenzioni = kRighe + kCodiceCliente + 1;

} // namespace

// Changes its argument: the caller gets back the code the flags were looked up under, and
// RiepilogoDi uses it for the description. A blank code is left alone and has default flags.
FlagEsenzione Verifica_esenzioni_iva(QString &codiceIva)
{
    if (codiceIva.trimmed().isEmpty())
        return {};
    // Done before the read, so the code stays rewritten even when the read fails and default flags
    // are returned.
    codiceIva = codiceBaseEsenzioni(codiceIva);
    try {
        return FlagCodiciIva().Flag(codiceIva);
    } catch (...) {
        return {};
    }
}

QString TestoEsenzioniIva(const FunzioniComuni::TabellaIvaDocumento &tabella, const QString &codiceIvaCliente)
{
    // One reader serves the whole record, so a code found on several lines is read once.
    FlagCodiciIva codici;
    return TestoEsenzioniIva(tabella, codiceIvaCliente, codici);
}

// The reader comes from the caller, who can share it among several records. A failed read is not
// caught, so it cannot pass for a record of zeros.
QString TestoEsenzioniIva(const FunzioniComuni::TabellaIvaDocumento &tabella, const QString &codiceIvaCliente,
                          FlagCodiciIva &codici)
{
    QString testo;
    testo.reserve(kRecordEsenzioni);
    for (int r = 1; r <= FunzioniComuni::TabellaIvaDocumento::Righe; ++r) {
        // Only a line at rate 0 prints by its flags.
        if (tabella(r, 1) <= 0 || tabella(r, 4) != 0) {
            testo += u"000"_s;
            continue;
        }
        const FlagEsenzione f =
            codici.Flag(codiceBaseEsenzioni(QStringLiteral("%1").arg(qlonglong(tabella(r, 1)), 3, 10, QLatin1Char('0'))));
        // LeggiEsenzioniIva takes the flags back in this same order. A value other than "1" is
        // written as 0.
        for (const QString *flag : {&f.FlagFattureEsenti, &f.FlagArticolo8, &f.FlagAltreEsenzioni})
            testo += *flag == u"1"_s ? u'1' : u'0';
    }
    const QString cliente = codiceIvaCliente.trimmed().left(kCodiceCliente);
    // The customer's code is looked up as it stands, not reduced to its last two digits as the
    // lines are. The padding keeps the flag at the last position.
    testo += cliente.leftJustified(kCodiceCliente) + (!cliente.isEmpty() && codici.Articolo8(cliente) ? u'1' : u'0');
    return testo;
}

std::optional<EsenzioniEmesse> LeggiEsenzioniIva(const QString &testo, const FunzioniComuni::TabellaIvaDocumento &letta)
{
    const auto flag = [](QChar c) { return c == u'0' || c == u'1'; };
    // Checked before anything is cut out: the exact length, then 0 or 1 in the lines' flags and in
    // the last character. The customer's code between them is free text.
    if (testo.size() != kRecordEsenzioni || !std::all_of(testo.begin(), testo.begin() + kRighe, flag)
        || !flag(testo.back()))
        return std::nullopt;
    EsenzioniEmesse esenzioni;
    for (int r = 1; r <= FunzioniComuni::TabellaIvaDocumento::Righe; ++r) {
        if (letta(r, 1) <= 0)
            continue;
        // The record holds no codes for its lines, so they come from the same row of the table:
        // row 2 takes characters 3 to 5. The table must therefore have its rows in the order they
        // had at writing.
        const QStringView riga = QStringView(testo).mid((r - 1) * kFlagRiga, kFlagRiga);
        FlagEsenzione f;
        f.FlagFattureEsenti = riga.mid(0, 1).toString();
        f.FlagArticolo8 = riga.mid(1, 1).toString();
        f.FlagAltreEsenzioni = riga.mid(2, 1).toString();
        // If two rows carry the same code, the later one replaces the earlier. Taxed rows enter
        // with zeros, which does no harm, as RiepilogoDi asks for flags at rate 0 alone.
        esenzioni.codici.insert(long(letta(r, 1)), f);
    }
    esenzioni.codiceIvaCliente = testo.mid(kRighe, kCodiceCliente).trimmed();
    esenzioni.articolo8Cliente = testo.back() == u'1';
    return esenzioni;
}

QString DescrDestinazione(const QString &tipo, const QString &codiceCliente, const QString &codiceDestinazione)
{
    // Without a customer or a destination the key would be incomplete, so the table is not read.
    if (codiceCliente.trimmed().isEmpty() || codiceDestinazione.trimmed().isEmpty())
        return {};
    try {
        FunzioniComuni::RecordLetto d(u"Destinazioni"_s, {tipo, codiceCliente.trimmed(), codiceDestinazione.trimmed()});
        return d.trovato() ? d.valore(u"Descrizione destinazione"_s, QString()).toString() : QString();
    } catch (...) {
        return {};
    }
}

bool NoStampaScadenze(const QString &codicePagamento)
{
    try {
        FunzioniComuni::RecordLetto p(u"Pagamenti"_s, {codicePagamento.trimmed()});
        // Just the value 1 suppresses the due dates. An unknown payment code or a failed read lets
        // them print.
        return p.trovato() && p.valore(u"Disattiva stampa scadenze"_s, 0).toDouble() == 1;
    } catch (...) {
        return false;
    }
}

// ---------------------------------------------------------------- texts

namespace {

// Up to 15 significant digits, without closing zeros and with the Italian comma: 2.50 gives "2,5".
QString breve(double v) { return QLocale(QLocale::Italian).toString(v, 'g', 15); }

} // namespace

// "10", "0", "5" give "10+5", and "10", "-5" give "10-5": a negative value brings its own sign.
// Zero, blank and illegible values leave no trace.
QString CatenaSconti(const QStringList &valori, const QString &formato)
{
    QString catena;
    for (const QString &t : valori) {
        const double v = Numero(t);
        if (v == 0)
            continue;
        if (!catena.isEmpty() && v > 0)
            catena += QLatin1Char('+');
        catena += formato.isEmpty() ? breve(v) : vb::Format(v, formato);
    }
    return catena;
}

QString Importo(double valore, const QString &codValuta, bool prezzo)
{
    return FunzioniComuni::FormattaImportoValuta(valore, codValuta.trimmed(), prezzo);
}

ValutaDocumento ValutaDi(const DocumentoInStampa &doc)
{
    ValutaDocumento v;
    v.codice = doc.T(u"txtCodValuta"_s).trimmed();
    // The document's own decimals win, so it prints as it was issued even if the currency's
    // decimals differ now. DecimaliValuta is called in both cases, since value_or takes its
    // argument already evaluated.
    v.decimali = doc.DecimaliImporti.value_or(FunzioniComuni::DecimaliValuta(v.codice));
    return v;
}

QString Importo(double valore, const ValutaDocumento &valuta, bool prezzo)
{
    // Prices go by the currency code; the document's own decimals govern amounts alone.
    return prezzo ? Importo(valore, valuta.codice, true) : FunzioniComuni::FormattaValuta(valore, valuta.decimali);
}

// Rounds by printing the amount and reading the text back, so a sum of rounded values agrees with
// the figures on the page.
double Arrotonda(double valore, const ValutaDocumento &valuta)
{
    return ModFormattazioneCampi::ConvertiNumero(Importo(valore, valuta));
}

QString Destra(const QString &testo, int larghezza)
{
    // The alignment works on a copy, so the caller's text cannot change.
    QString t = testo;
    return FunzioniComuni::AllineaDestra(t, larghezza);
}

// For figures that must not lose digits: a text that already fills the width skips the alignment
// and comes back whole.
QString DestraIntera(const QString &testo, int larghezza)
{
    const QString t = testo.trimmed();
    return t.size() >= larghezza ? t : Destra(t, larghezza);
}

QString Sinistra(const QString &testo, int larghezza)
{
    QString t = testo;
    return FunzioniComuni::AllineaSinistra(t, larghezza);
}

// On codes beginning with 8 or 9 a wording takes the place of the amount, even when the row has
// one. On other codes a blank amount stays blank, while a written "0" prints as a zero amount.
QString ImportoRiga(const RigaStampa &riga, const ValutaDocumento &valuta)
{
    QString codice = riga.CodiceIva.trimmed();
    if (codice.startsWith(QLatin1Char('8')) || codice.startsWith(QLatin1Char('9'))) {
        const bool promo = codice.startsWith(QLatin1Char('8'));
        // The rate separates the two wordings of a code: with 8, "Promozioni" at rate 0 and
        // "Omaggi" otherwise; with 9, "Sc.Merce" and "Omaggi+IVA".
        const double aliquota = FunzioniComuni::AliquotaIva(codice);
        if (promo)
            return aliquota == 0 ? u"Promozioni"_s : u"Omaggi"_s;
        return aliquota == 0 ? u"Sc.Merce"_s : u"Omaggi+IVA"_s;
    }
    return riga.Importo.trimmed().isEmpty() ? QString() : Importo(Numero(riga.Importo), valuta);
}

QString QuantitaRiga(const RigaStampa &riga)
{
    return riga.Quantita.trimmed().isEmpty() ? QString() : FunzioniComuni::FormattaQuantita(Numero(riga.Quantita));
}

QString PrezzoRiga(const RigaStampa &riga, const ValutaDocumento &valuta)
{
    return riga.Prezzo.trimmed().isEmpty() ? QString() : Importo(Numero(riga.Prezzo), valuta, true);
}

RiepilogoIva Riepilogo(const DocumentoInStampa &doc)
{
    const ValutaDocumento valuta = ValutaDi(doc);
    // A null pointer tells RiepilogoDi that the document stored no flags and that today's apply.
    return RiepilogoDi(doc.Stato.TabellaIvaDocumento, Arrotonda(doc.N(u"txtBolli"_s), valuta), valuta,
                       doc.Esenzioni ? &doc.Esenzioni->codici : nullptr);
}

// Makes the printed tax lines and the totals in one pass. A taxed row gives one line; a row at
// rate 0 gives one for each flag set, yet enters the totals once, because they are added before
// the lines are made.
RiepilogoIva RiepilogoDi(const FunzioniComuni::TabellaIvaDocumento &tab, double bolli, const ValutaDocumento &valuta,
                         const EsenzioniIva *esenzioni)
{
    RiepilogoIva r;
    // Each taxable and VAT as the document's figures take them, to the
    // decimals of its amounts: the taxable total is the sum of the printed
    // taxables and stamp duty, the VAT total the sum of the printed VAT.
    auto stampato = [&valuta](double importo) { return Arrotonda(importo, valuta); };
    // Rounded here as well, for callers that do not come through Riepilogo.
    bolli = stampato(bolli);
    bool bolloPosto = false;
    double speseRipartite = 0;
    for (int i = 1; i <= FunzioniComuni::TabellaIvaDocumento::Righe; ++i) {
        if (!tab.InUso(i))
            continue;
        const double spese = tab(i, 2), base = tab.Imponibile(i, valuta.decimali);
        r.TotaleImponibile += base;
        speseRipartite += spese;
        // Code 8 prints as "008"; a negative code leaves the column blank.
        QString codice = tab(i, 1) < 0 ? QString() : QStringLiteral("%1").arg(qlonglong(tab(i, 1)), 3, 10, QLatin1Char('0'));
        if (tab(i, 4) != 0) {
            RigaIva riga;
            riga.Codice = codice;
            riga.Spese = spese;
            riga.Base = base;
            riga.Aliquota = tab(i, 4);
            riga.Imposta = tab.Imposta(i, valuta.decimali);
            r.TotaleImposta += riga.Imposta;
            r.Righe << riga;
            continue;
        }
        // The flags it was issued with, else those of today.
        QString verificato = codice;
        FlagEsenzione f;
        // Without stored flags the iterator is a default one and must not be compared, so the
        // pointer is tested first in the condition.
        if (const auto emessi = esenzioni ? esenzioni->constFind(long(tab(i, 1))) : EsenzioniIva::const_iterator();
            esenzioni && emessi != esenzioni->cend()) {
            f = *emessi;
            // The lookup in the other branch reduces the code by itself; here it is done by hand
            // so that both describe the same base code.
            verificato = codiceBaseEsenzioni(codice);
        } else {
            f = Verifica_esenzioni_iva(verificato);
        }
        QString descrizione = FunzioniComuni::DescrizioneIva(verificato);
        // Marks where this row's lines begin: the first of them carries the code, the others leave
        // it blank, and an unchanged size further down means that no flag was set.
        const int prima = r.Righe.size();
        auto aggiungi = [&](RigaIva::Tipo tipo, double s, double b) {
            RigaIva riga;
            riga.tipo = tipo;
            riga.Codice = r.Righe.size() == prima ? codice : QString();
            riga.Spese = s;
            riga.Base = b;
            riga.Descrizione = descrizione;
            r.Righe << riga;
        };
        if (f.FlagFattureEsenti == u"1"_s) {
            // The stamp duty once, on the first exempt-invoice line.
            const double bollo = bolloPosto ? 0 : bolli;
            // The stamps go into both the expenses and the taxable of the line, so the difference
            // between the two, the goods, stays the same.
            aggiungi(RigaIva::FattureEsenti, spese + bollo, base + bollo);
            bolloPosto = true;
        }
        if (f.FlagArticolo8 == u"1"_s)
            aggiungi(RigaIva::Articolo8, spese, base);
        if (f.FlagAltreEsenzioni == u"1"_s)
            aggiungi(RigaIva::AltreEsenzioni, spese, base);
        if (r.Righe.size() == prima)   // no flag: a line of its own all the same
            aggiungi(RigaIva::AltreEsenzioni, spese, base);
    }
    // The goods net of every discount: the taxables as printed less the
    // expenses they carry, so that the goods and the expenses beside them
    // add up to the taxable total less the stamps.
    r.NettoMerce = r.TotaleImponibile - stampato(speseRipartite);
    // Added after the net goods are taken, which must leave the stamps out: with taxables of 100,
    // expenses of 10 and stamps of 2, NettoMerce is 90 and the total 102.
    r.TotaleImponibile += bolli;
    // No exempt-invoice line took the stamps, so they get a line of their own; otherwise the
    // printed taxables would fall short of the total.
    if (!bolloPosto && bolli != 0) {
        RigaIva riga;
        riga.tipo = RigaIva::Bollo;
        riga.Codice = u"015"_s;
        riga.Base = bolli;
        riga.Descrizione = u"  Esente Art. 15"_s;
        r.Righe << riga;
    }
    return r;
}

QVector<Scadenza> Scadenze(const DocumentoInStampa &doc)
{
    QVector<Scadenza> s;
    if (NoStampaScadenze(doc.T(u"txtCodicePagamento"_s)))
        return s;
    const QString testo = doc.T(u"txtScadenze"_s);
    // Measured without the blanks at the end, so they do not open a further, empty due date.
    const int fine = int(testo.trimmed().length());
    const ValutaDocumento valuta = ValutaDi(doc);
    // A due date takes 24 characters: two of type, a separator, eight of date from position 3, and
    // the amount from position 12. "RB 31/12/24 " followed by "100" gives "RB al 31/12/24" and 100
    // in the document's decimals.
    for (int i = 0; i < fine; i += 24) {
        const QString gruppo = testo.mid(i, 24);
        Scadenza sc;
        sc.Gruppo = gruppo.left(12);
        sc.Data = gruppo.left(2) + u" al "_s + gruppo.mid(3, 8);
        sc.Importo = Importo(Numero(gruppo.mid(12)), valuta);
        s << sc;
    }
    return s;
}

// nelPiede is how many due dates the foot of the page has room for. With five and room for three,
// the heading and two rows come back; when they fit, or the count is negative, nothing does.
QVector<RigaSeguito> SeguitoScadenze(const QVector<Scadenza> &scadenze, qsizetype nelPiede)
{
    QVector<RigaSeguito> righe;
    if (nelPiede < 0 || nelPiede >= scadenze.size())
        return righe;
    righe << RigaSeguito{u"Segue scadenze"_s, {}};
    for (qsizetype n = nelPiede; n < scadenze.size(); ++n)
        righe << RigaSeguito{scadenze[n].Data, scadenze[n].Importo};
    return righe;
}

QString LocalitaVettore(const QString &codiceVettore)
{
    QString ragione, indirizzo, cap, localita, provincia;
    try {
        FunzioniComuni::DatiVettore(codiceVettore.trimmed(), ragione, indirizzo, cap, localita, provincia);
    } catch (...) {
        return {};
    }
    QStringList parti;
    // Blank parts are dropped before joining, so a missing postcode or province leaves no double
    // space.
    for (const QString &p : {cap, localita, provincia})
        if (!p.trimmed().isEmpty())
            parti << p.trimmed();
    return parti.join(QLatin1Char(' '));
}

IndirizzoVettore DatiIndirizzoVettore(const QString &codiceVettore)
{
    IndirizzoVettore v;
    QString ragione;
    try {
        // The name is read because the call needs a place for it, then dropped. On failure a
        // fresh, empty address is returned instead of one filled in part.
        FunzioniComuni::DatiVettore(codiceVettore.trimmed(), ragione, v.Indirizzo, v.Cap, v.Localita, v.Provincia);
    } catch (...) {
        return {};
    }
    return v;
}

QString ScontiRiga(const RigaStampa &riga)
{
    const double primo = Numero(riga.Sconto1), secondo = Numero(riga.Sconto2);
    QString s;
    if (primo != 0)
        s = CatenaSconti({riga.Sconto1});
    // The second discount writes its own plus, even with no first one: "10" and "5" give "10+5",
    // "0" and "5" give "+5". CatenaSconti on both texts would give "5" in the latter case.
    if (secondo != 0)
        s += (secondo > 0 ? u"+"_s : QString()) + CatenaSconti({riga.Sconto2});
    return s;
}

QString Localita(const QString &cap, const QString &localita, const QString &provincia)
{
    const QString pr = provincia.trimmed();
    // "20100", "Milano", "MI" give "20100 - Milano(MI)"; a blank province leaves a single space in
    // place of the brackets.
    return cap.trimmed() + u" - "_s + localita + (pr.isEmpty() ? u" "_s : u"("_s + provincia + u")"_s);
}

QString NumeroDocumento(const DocumentoInStampa &doc)
{
    const QString serie = doc.Trim(u"txtSerie"_s);
    return doc.Trim(u"txtNumeroDoc"_s) + (serie.isEmpty() ? QString() : u"/"_s + serie);
}

QString TitoloDocumento(const QString &docVe)
{
    if (docVe == u"NOTA CREDITO"_s)
        return u"Nota di credito"_s;
    if (docVe == u"FATTURA DIFFERITA"_s)
        return u"Fattura differita"_s;
    if (docVe == u"FATTURA ACCOMPAGNATORIA"_s)
        return u"Fattura accompagnatoria"_s;
    // The comparisons are exact, so a wording not listed above, even one differing in case, is
    // titled as an immediate invoice.
    return u"Fattura immediata"_s;
}

QString TestoBanca(const DocumentoInStampa &doc)
{
    const QString agenzia = doc.Trim(u"txtCodiceAgenzia"_s), descrAgenzia = doc.Trim(u"txtDescrizioneAgenzia"_s);
    // Codes first, then names, with a slash just where there is a branch: "1234/567
    // Banca/Agenzia". The space between the halves stays even when both are blank.
    return doc.Trim(u"txtCodiceBanca"_s) + (agenzia.isEmpty() ? QString() : u"/"_s) + agenzia + u" "_s
           + doc.Trim(u"txtDescrizioneBanca"_s) + (descrAgenzia.isEmpty() ? QString() : u"/"_s) + descrAgenzia;
}

QString DidascaliaControvalore()
{
    const QString vc = FunzioniComuni::Contesto().ValutaConto;
    return vc == u"L"_s ? u"Pari ad euro "_s : vc == u"E"_s ? u"Pari ad Lit. "_s : QString();
}

QString ControValore(const DocumentoInStampa &doc, double totaleDaPagare)
{
    const auto &c = FunzioniComuni::Contesto();
    // A document with a currency code has no countervalue, and a rate of 0 would make the division
    // below meaningless.
    if (!doc.Trim(u"txtCodValuta"_s).isEmpty() || c.CambioFissoLireEuro == 0)
        return {};
    // Must agree with DidascaliaControvalore: accounts in "E" show lire, accounts in "L" show
    // euro. At a rate of 1936.27, 100 euro become 193627 lire, printed without decimals.
    if (c.ValutaConto == u"E"_s)
        return vb::Format(totaleDaPagare * c.CambioFissoLireEuro, u"#,###,###,###"_s);
    if (c.ValutaConto == u"L"_s)
        return vb::Format(totaleDaPagare / c.CambioFissoLireEuro, u"#,###,##0.00"_s);
    return {};
}

} // namespace docprint
