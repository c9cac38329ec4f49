#include "FunzioniComuniEvasione.h"
#include "Contesto.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniMagazzino.h"
#include "FunzioniComuniTotali.h"
#include "GiacenzaEsatta.h"
#include "LetturaRecord.h"
#include "dao.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace FunzioniComuni {

using namespace Qt::Literals::StringLiterals;
using vb::Variant;

namespace {

double moltiplicatoreEvasione(double m) { return m == 0 ? 1 : m; }

// Evaded quantities are kept to the millionth: a quantity converted into the
// origin unit and back leaves no trace of the division.
double arrotondaEvasa(double quantita) { return std::round(quantita * 1e6) / 1e6; }

double numeroRigaOrigine(const dao::Field &f)
{
    const Variant v = f.Value();
    return v.isNull() ? 0 : v.toDouble();
}

QString testoRigaOrigine(const dao::Field &f)
{
    const Variant v = f.Value();
    return v.isNull() ? QString() : v.toString();
}

// The evaded quantity moved by `origine` (in the origin row's unit), kept
// between 0 and the row's quantity; the part that moved, converted back into
// the line's unit (the line's own quantity when all of it moved).
double sposta(RigheDaEvadere::Riga &r, double quantita, double moltiplicatoreRiga, double origine)
{
    const double aperta = std::max(0.0, r.quantita - r.evasa), evasa = std::max(0.0, r.evasa);
    const double mossa = origine >= 0 ? std::min(origine, aperta) : std::max(origine, -evasa);
    if (mossa == 0)
        return 0;
    r.evasa = arrotondaEvasa(r.evasa + mossa);
    r.variata = true;
    return mossa == origine ? quantita : mossa * moltiplicatoreEvasione(moltiplicatoreRiga) / moltiplicatoreEvasione(r.moltiplicatore);
}

const QString kRiferimentiEvasione = u"Riferimenti standard"_s;

// The name of the identity mark of a document in "Riferimenti standard".
QString nomeIdentita(const QString &tipoDocumento, qint64 numero, const QString &serie)
{
    return u"Identità righe "_s + tipoDocumento + u' ' + QString::number(numero) + u'/' + serie.trimmed();
}

bool stessaQuantita(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b)); }

// The amount of `parte` of the quantity of the row `rs` stands on: its own
// when that is all of it (or the row has no quantity), else in proportion.
vb::Currency importoDellaParte(const dao::Recordset &rs, double parte)
{
    const double quantita = numeroRigaOrigine(rs(u"Quantità"_s));
    const Variant v = rs(u"Importo"_s).Value();
    const vb::Currency importo = v.isNull() ? vb::Currency() : v.toCurrency();
    if (quantita == 0 || stessaQuantita(parte, quantita))
        return importo;
    return vb::Currency(importo.toDouble() * parte / quantita);
}

// What taking back `parte` of the row `rs` stands on moves in the account
// currency, as posting takes it: its posted value, negative for a row
// written reversed.
vb::Currency valoreDellaParte(const dao::Recordset &rs, double parte)
{
    if (parte == 0)
        return {};
    const vb::Currency v = ValorePostato(importoDellaParte(rs, parte), rs(u"Scorporo iva"_s).Value().toBool(),
                                         testoRigaOrigine(rs(u"Codice Iva"_s)), numeroRigaOrigine(rs(u"Cambio"_s)));
    return rs(u"Flag Storno"_s).Value().toBool() ? -v : v;
}

// Takes back `parte` of the quantity of the row `rs` stands on (the amount in
// proportion): posted reversed, and the row deleted when that is all of it.
// Otherwise the rest stays in the row as it was posted; with `stacca` it goes
// to a movement of its own, as row 0 of the document it names as origin.
void togliParte(dao::Recordset &rs, double parte, long hwnd, bool stacca)
{
    const double quantita = numeroRigaOrigine(rs(u"Quantità"_s));
    if (quantita == 0 || stessaQuantita(parte, quantita)) {
        InvertiFlagStorno(rs);
        RegistraMovimentoMagazzino(rs, hwnd);
        rs.Delete();
        return;
    }
    const bool storno = rs(u"Flag Storno"_s).Value().toBool();
    const Variant v = rs(u"Importo"_s).Value();
    const vb::Currency importo = v.isNull() ? vb::Currency() : v.toCurrency();
    const vb::Currency importoParte = importoDellaParte(rs, parte);
    if (parte != 0) {
        rs.Edit();
        rs(u"Quantità"_s) = parte;
        rs(u"Importo"_s) = importoParte;
        rs(u"Flag Storno"_s) = !storno;
        rs.Update();
        RegistraMovimentoMagazzino(rs, hwnd);
    }
    rs.Edit();
    rs(u"Quantità"_s) = quantita - parte;
    rs(u"Importo"_s) = importo - importoParte;
    rs(u"Flag Storno"_s) = storno;
    if (stacca) {
        rs(u"Numero Movimento"_s) = qint64(NuovoNumeroMovimento());
        rs(u"Numero"_s) = rs(u"Numero Orim"_s).Value();
        rs(u"Serie"_s) = testoRigaOrigine(rs(u"Serie Orim"_s)).trimmed();
        rs(u"Numero Riga"_s) = 0;
    }
    rs.Update();
}

// What an evasion row names and is, for its compensating movements.
struct RigaEvasa {
    qint64 numeroOrim = 0;
    QString serieOrim;
    int rigaOrim = 0;
    QString articolo;
    QString causale;   // the evasion causal
    double moltiplicatore = 0;
};

// The compensating movements of the order's or commitment's row an evasion
// row names (each a row "M" under the document's number and series that
// copies its row, under a causal whose evasion causal is the evasion row's)
// lowered by up to `quantita` (the evasion row's unit), oldest first. What
// they took, in the evasion row's unit; `valore` the value their postings
// took back with it (account currency).
double togliDaCompensazioni(const RigaEvasa &e, double quantita, long hwnd, vb::Currency &valore)
{
    struct Compensazione {
        qint64 movimento;
        int riga;
        double quantita, moltiplicatore;
    };
    QVector<Compensazione> compensazioni;
    {
        RecordLetto r(RecordLetto::Istruzione{
            u"SELECT [Numero Movimento], [Numero Riga], [Causale Magazzino], [Quantità], Moltiplicatore "
            "FROM [Movimenti Magazzino] WHERE Numero = ? AND Serie = ? AND [Tipo documento] = 'M' AND [Numero Orim] = ? "
            "AND [Serie Orim] = ? AND [Riga Orim] = ? AND [Codice Articolo] = ? AND [Quantità] > 0 "
            "AND Nz([Flag Storno], 0) = 0 ORDER BY [Numero Movimento]"_s,
            {e.numeroOrim, e.serieOrim, e.numeroOrim, e.serieOrim, e.rigaOrim, e.articolo}});
        QHash<QString, bool> causaliCompensanti;
        for (dao::Recordset &rs = r.recordset(); r.trovato() && !rs.Eof(); rs.MoveNext()) {
            const QString causale = testoRigaOrigine(rs(u"Causale Magazzino"_s)).trimmed();
            auto c = causaliCompensanti.find(causale);
            if (c == causaliCompensanti.end())
                c = causaliCompensanti.insert(
                    causale, causale != e.causale
                                 && TestoRecord(u"Causali Evasione"_s, {causale}, u"Causale evasione"_s).trimmed() == e.causale);
            if (*c)
                compensazioni.push_back({qint64(numeroRigaOrigine(rs(u"Numero Movimento"_s))),
                                         int(numeroRigaOrigine(rs(u"Numero Riga"_s))), numeroRigaOrigine(rs(u"Quantità"_s)),
                                         numeroRigaOrigine(rs(u"Moltiplicatore"_s))});
        }
    }
    if (compensazioni.isEmpty())
        return 0;
    dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(u"Movimenti Magazzino"_s, dao::dbOpenTable);
    rs.Index(u"Key Movimenti"_s);
    double tolta = 0;
    for (const Compensazione &c : compensazioni) {
        const double resta = quantita - tolta;
        if (resta <= 0 || stessaQuantita(tolta, quantita))
            break;
        rs.Seek(u"="_s, {c.movimento, c.riga});
        if (rs.NoMatch())
            continue;
        // In the compensating row's unit, and back.
        const double voluta = arrotondaEvasa(QuantitaEvasaDaRiga(resta, e.moltiplicatore, c.moltiplicatore));
        const double parte = std::min(voluta, c.quantita);
        valore += valoreDellaParte(rs, parte);
        togliParte(rs, parte, hwnd, false);
        tolta += parte == voluta ? resta : arrotondaEvasa(QuantitaEvasaDaRiga(parte, c.moltiplicatore, e.moltiplicatore));
    }
    rs.Close();
    return tolta;
}

} // namespace

// Moved by a ten-thousandth at a time while posting gives another figure (a
// rate or VAT rate that maps two amounts onto one).
vb::Currency ImportoPerValore(vb::Currency valore, bool scorporo, const QString &codiceIva, double cambio)
{
    if (cambio == 0)
        cambio = 1;
    if (!scorporo && cambio == 1)
        return valore;
    const double fattore = cambio / (scorporo ? ScorporoIva(1, codiceIva, true) : 1.0);
    vb::Currency importo(valore.toDouble() * fattore);
    vb::Currency migliore = importo;
    qint64 scarto = std::numeric_limits<qint64>::max();
    for (int i = 0; i < 16; ++i) {
        const vb::Currency postato = ValorePostato(importo, scorporo, codiceIva, cambio);
        const qint64 d = (valore - postato).raw();
        if (d == 0)
            return importo;
        if (std::abs(d) < scarto) {
            scarto = std::abs(d);
            migliore = importo;
        }
        vb::Currency passo(double(d) / vb::Currency::Scale * fattore);
        if (passo.raw() == 0)
            passo = vb::Currency::fromRaw(d > 0 ? 1 : -1);
        importo = importo + passo;
    }
    return migliore;
}

ValoreRigaOrdine LeggiValoreRigaOrdine(const std::function<vb::Variant(const QString &)> &campo)
{
    ValoreRigaOrdine r;
    if (const Variant v = campo(u"Importo"_s); !v.isNullOrEmpty())
        r.importo = v.toCurrency();
    if (const Variant v = campo(u"Scorporo iva"_s); !v.isNullOrEmpty())
        r.scorporo = v.toBool();
    if (const Variant v = campo(u"Codice Iva"_s); !v.isNullOrEmpty())
        r.codiceIva = v.toString();
    if (const Variant v = campo(u"Cambio"_s); !v.isNullOrEmpty())
        r.cambio = v.toDouble();
    if (const Variant v = campo(u"Quantità"_s); !v.isNullOrEmpty())
        r.quantita = v.toDouble();
    return r;
}

vb::Currency ValoreEvaso(const ValoreRigaOrdine &riga, double evasa)
{
    if (riga.quantita <= 0 || evasa <= 0)
        return {};
    const vb::Currency valore = ValorePostato(riga.importo, riga.scorporo, riga.codiceIva, riga.cambio);
    if (evasa >= riga.quantita)
        return valore;
    const int decimali = Contesto().DecimaliImporti;
    if (const std::optional<vb::Currency> v = ValoreInProporzione(Variant(valore), evasa, riga.quantita, decimali))
        return *v;
    return vb::Currency(ArrotondaValuta(Variant(valore.toDouble() * evasa / riga.quantita)));
}

vb::Currency ImportoEvasione(const ValoreRigaOrdine &riga, double prima, double dopo, bool scorporo, const QString &codiceIva,
                             double cambio)
{
    const vb::Currency mosso = ValoreEvaso(riga, dopo) - ValoreEvaso(riga, prima);
    return ImportoPerValore(dopo >= prima ? mosso : -mosso, scorporo, codiceIva, cambio);
}

int UltimaIdentitaData(const QString &tipoDocumento, qint64 numero, const QString &serie)
{
    {
        RecordLetto segno(kRiferimentiEvasione, {nomeIdentita(tipoDocumento, numero, serie)});
        if (segno.trovato())
            return segno.valore(u"Valore riferimento"_s, QString()).toString().trimmed().toInt();
    }
    RecordLetto r(RecordLetto::Istruzione{
        u"SELECT Max([Riga Orim]) AS Ultima FROM [Movimenti Magazzino] WHERE [Numero Orim] = ? AND [Serie Orim] = ?"_s,
        {numero, serie.trimmed()}});
    return r.trovato() ? int(r.valore(u"Ultima"_s, -1).toLongLong()) : -1;
}

void RegistraUltimaIdentita(const QString &tipoDocumento, qint64 numero, const QString &serie, int ultima)
{
    const QString nome = nomeIdentita(tipoDocumento, numero, serie);
    RecordLetto segno(kRiferimentiEvasione, {nome});
    dao::Recordset &rs = segno.recordset();
    if (segno.trovato()) {
        if (segno.valore(u"Valore riferimento"_s, QString()).toString().trimmed().toInt() >= ultima)
            return;
        rs.Edit();
    } else {
        rs.AddNew();
        rs(u"Nome riferimento"_s) = nome;
    }
    rs(u"Valore riferimento"_s) = QString::number(ultima);
    rs.Update();
}

double QuantitaEvasaDaRiga(double quantitaRiga, double moltiplicatoreRiga, double moltiplicatoreOrigine)
{
    return quantitaRiga * moltiplicatoreEvasione(moltiplicatoreOrigine) / moltiplicatoreEvasione(moltiplicatoreRiga);
}

int IdentitaRigaOrdine(qint64 numero, const QString &serie, int numeroRiga, qint64 numeroOrim, const QString &serieOrim,
                       int rigaOrim)
{
    return numeroOrim == numero && serieOrim.trimmed() == serie.trimmed() ? rigaOrim : numeroRiga;
}

RigheDaEvadere::Documento &RigheDaEvadere::documento(const QString &tipoDocumento, qint64 numero, const QString &serie)
{
    const QString chiave = tipoDocumento + u'|' + QString::number(numero) + u'|' + serie.trimmed();
    auto it = documenti_.find(chiave);
    if (it != documenti_.end())
        return *it;
    Documento d;
    dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(
        u"SELECT [Numero Movimento], [Numero Riga], [Numero Orim], [Serie Orim], [Riga Orim], [Codice Articolo], "
        "[Quantità], [Quantità Evasa], Moltiplicatore, [Causale Magazzino], Importo, [Scorporo iva], [Codice Iva], Cambio "
        "FROM [Movimenti Magazzino] "
        "WHERE Numero = ? AND Serie = ? AND [Tipo documento] = ? ORDER BY [Numero Riga]"_s,
        dao::dbOpenForwardOnly, 0, {numero, serie.trimmed(), tipoDocumento});
    const dao::Field movimento = rs(u"Numero Movimento"_s), numeroRiga = rs(u"Numero Riga"_s),
                     numeroOrim = rs(u"Numero Orim"_s), serieOrim = rs(u"Serie Orim"_s), rigaOrim = rs(u"Riga Orim"_s),
                     articolo = rs(u"Codice Articolo"_s), quantita = rs(u"Quantità"_s), evasa = rs(u"Quantità Evasa"_s),
                     molt = rs(u"Moltiplicatore"_s), causale = rs(u"Causale Magazzino"_s);
    // Every row of the document, past a gap in its numbers too, as the document is loaded.
    for (bool prima = true; !rs.Eof(); rs.MoveNext()) {
        const int n = int(numeroRigaOrigine(numeroRiga));
        if (prima)
            d.causale = testoRigaOrigine(causale).trimmed();
        prima = false;
        Riga r;
        r.movimento = qint64(numeroRigaOrigine(movimento));
        r.numeroRiga = n;
        // Its own identity (-1 when its origin columns do not name it: its row number).
        const int propria = IdentitaRigaOrdine(numero, serie, -1, qint64(numeroRigaOrigine(numeroOrim)),
                                               testoRigaOrigine(serieOrim), int(numeroRigaOrigine(rigaOrim)));
        r.propria = propria >= 0;
        r.identita = r.propria ? propria : n;
        r.articolo = testoRigaOrigine(articolo).trimmed();
        r.quantita = numeroRigaOrigine(quantita);
        r.evasa = numeroRigaOrigine(evasa);
        r.moltiplicatore = numeroRigaOrigine(molt);
        r.valore = LeggiValoreRigaOrdine([&rs](const QString &campo) { return rs(campo).Value(); });
        d.righe.push_back(r);
    }
    rs.Close();
    return *documenti_.insert(chiave, d);
}

RigheDaEvadere::Riga *RigheDaEvadere::Trova(const QString &tipoDocumento, qint64 numero, const QString &serie, int identita,
                                            const QString &articolo)
{
    for (Riga &r : documento(tipoDocumento, numero, serie).righe)
        if (r.identita == identita)
            return r.articolo.compare(articolo.trimmed(), Qt::CaseInsensitive) == 0 ? &r : nullptr;
    return nullptr;
}

bool RigheDaEvadere::HaIdentita(const QString &tipoDocumento, qint64 numero, const QString &serie, int identita)
{
    const QVector<Riga> &righe = documento(tipoDocumento, numero, serie).righe;
    return std::any_of(righe.cbegin(), righe.cend(), [identita](const Riga &r) { return r.identita == identita; });
}

QString RigheDaEvadere::Causale(const QString &tipoDocumento, qint64 numero, const QString &serie)
{
    return documento(tipoDocumento, numero, serie).causale;
}

QString RigheDaEvadere::TipoEvaso(qint64 numero, const QString &serie, const QString &causaleEvasione)
{
    if (causaleEvasione.trimmed().isEmpty())
        return {};
    for (const QString &tipo : {u"O"_s, u"I"_s}) {
        const QString causale = Causale(tipo, numero, serie);
        if (causale.isEmpty())
            continue;
        auto e = causaliEvasione_.find(causale);
        if (e == causaliEvasione_.end())
            e = causaliEvasione_.insert(causale, TestoRecord(u"Causali Evasione"_s, {causale}, u"Causale evasione"_s).trimmed());
        if (*e == causaleEvasione.trimmed())
            return tipo;
    }
    return {};
}

RigheDaEvadere::Riga *RigheDaEvadere::Consegnata(const dao::Recordset &rs)
{
    const qint64 numeroOrim = qint64(numeroRigaOrigine(rs(u"Numero Orim"_s)));
    if (numeroOrim == 0 || testoRigaOrigine(rs(u"Tipo documento"_s)).trimmed() != u"M"_s)
        return nullptr;
    const QString serieOrim = testoRigaOrigine(rs(u"Serie Orim"_s)).trimmed();
    const QString tipo = TipoEvaso(numeroOrim, serieOrim, testoRigaOrigine(rs(u"Causale Magazzino"_s)));
    if (tipo.isEmpty())
        return nullptr;
    return Trova(tipo, numeroOrim, serieOrim, int(numeroRigaOrigine(rs(u"Riga Orim"_s))),
                 testoRigaOrigine(rs(u"Codice Articolo"_s)));
}

RigheDaEvadere::RuoloCausale RigheDaEvadere::ruolo(const QString &causale)
{
    const QString codice = causale.trimmed();
    if (codice.isEmpty())
        return RuoloCausale::Nessuno;
    auto r = ruoli_.find(codice);
    if (r == ruoli_.end()) {
        RuoloCausale ruolo = RuoloCausale::Nessuno;
        if (RecordLetto(RecordLetto::Istruzione{
                            u"SELECT [Causale ord/imp] FROM [Causali Evasione] WHERE [Causale evasione] = ?"_s, {codice}})
                .trovato())
            ruolo = RuoloCausale::Evasione;
        else if (EsisteRecord(u"Causali Evasione"_s, {codice}))
            ruolo = RuoloCausale::Origine;
        r = ruoli_.insert(codice, ruolo);
    }
    return *r;
}

bool RigheDaEvadere::LasciataDaRigaTolta(const dao::Recordset &rs)
{
    const qint64 numeroOrim = qint64(numeroRigaOrigine(rs(u"Numero Orim"_s)));
    if (numeroOrim == 0 || testoRigaOrigine(rs(u"Tipo documento"_s)).trimmed() != u"M"_s)
        return false;
    switch (ruolo(testoRigaOrigine(rs(u"Causale Magazzino"_s)))) {
    case RuoloCausale::Evasione:
        return Consegnata(rs) == nullptr;
    case RuoloCausale::Origine:
        return qint64(numeroRigaOrigine(rs(u"Numero"_s))) == numeroOrim
               && testoRigaOrigine(rs(u"Serie"_s)).trimmed() == testoRigaOrigine(rs(u"Serie Orim"_s)).trimmed();
    case RuoloCausale::Nessuno:
        break;
    }
    return false;
}

double RigheDaEvadere::Evadi(Riga &riga, double quantita, double moltiplicatore)
{
    return sposta(riga, quantita, moltiplicatore, QuantitaEvasaDaRiga(quantita, moltiplicatore, riga.moltiplicatore));
}

double RigheDaEvadere::Restituisci(Riga &riga, double quantita, double moltiplicatore)
{
    return -sposta(riga, -quantita, moltiplicatore, -QuantitaEvasaDaRiga(quantita, moltiplicatore, riga.moltiplicatore));
}

void RigheDaEvadere::TogliRigaEvasione(dao::Recordset &rs, Riga *origine, long hwnd)
{
    RigaEvasa e;
    e.numeroOrim = qint64(numeroRigaOrigine(rs(u"Numero Orim"_s)));
    e.serieOrim = testoRigaOrigine(rs(u"Serie Orim"_s)).trimmed();
    e.rigaOrim = int(numeroRigaOrigine(rs(u"Riga Orim"_s)));
    e.articolo = testoRigaOrigine(rs(u"Codice Articolo"_s)).trimmed();
    e.causale = testoRigaOrigine(rs(u"Causale Magazzino"_s)).trimmed();
    e.moltiplicatore = numeroRigaOrigine(rs(u"Moltiplicatore"_s));
    const double quantita = numeroRigaOrigine(rs(u"Quantità"_s));
    // A row written reversed lowered its origin's evaded quantity: taking it
    // back raises it again.
    const bool storno = rs(u"Flag Storno"_s).Value().toBool();
    const double evasaPrima = origine ? origine->evasa : 0;
    double resa = 0;
    if (origine)
        resa = storno ? Evadi(*origine, quantita, e.moltiplicatore) : Restituisci(*origine, quantita, e.moltiplicatore);
    // What the ordered or committed value takes off for the row, moved by
    // this: the row's own value for the evaded quantity given back (or taken
    // again), at the row as it stands now; what it gave to a compensating
    // movement of a row gone comes back whole. The stored row is taken back
    // as it was posted (at the price of its day, its share rounded as it
    // was); the difference goes into a repricing of its own.
    const vb::Currency dovuto =
        origine ? ValoreEvaso(origine->valore, origine->evasa) - ValoreEvaso(origine->valore, evasaPrima) : vb::Currency();
    vb::Currency compensato;
    if (!storno && quantita > 0 && resa < quantita && !stessaQuantita(resa, quantita) && e.numeroOrim != 0)
        resa += togliDaCompensazioni(e, quantita - resa, hwnd, compensato);
    const vb::Currency mosso = compensato - valoreDellaParte(rs, resa);
    if (dovuto != mosso) {
        const vb::Currency base = std::max({vb::Currency(), dovuto, mosso});
        RiprezzaEvasione(rs, e.numeroOrim, e.serieOrim, 0, e.causale, resa, base - dovuto, base - mosso, hwnd);
    }
    togliParte(rs, resa, hwnd, true);
}

void RiprezzaEvasione(const dao::Recordset &sorgente, qint64 numero, const QString &serie, int numeroRiga,
                      const QString &causaleEvasione, double quantita, vb::Currency reso, vb::Currency preso, long hwnd)
{
    if (reso == preso || quantita <= 0)
        return;
    // Fields of the source the new rows do not copy: the evasion of its own,
    // the ledger cards' mark and the record stamp.
    static const QStringList kNonCopiati = {u"Quantità Evasa"_s, u"Data Evasione"_s, u"Flag Schede"_s, u"HWnd"_s,
                                            u"ClientName"_s, u"Progressivo rete"_s};
    const bool scorporo = sorgente(u"Scorporo iva"_s).Value().toBool();
    const QString codiceIva = testoRigaOrigine(sorgente(u"Codice Iva"_s));
    const double cambio = numeroRigaOrigine(sorgente(u"Cambio"_s));
    const QString descrizione = DescrizioneCausale(causaleEvasione);
    const bool memorizza = FunzionamentoCausale(causaleEvasione) != u"M"_s;
    dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(u"Movimenti Magazzino"_s, dao::dbOpenTable);
    for (const auto &[storno, valore] : {std::pair{true, reso}, std::pair{false, preso}}) {
        rs.AddNew();
        const dao::Fields campi = sorgente.Fields();
        for (int i = 0; i < campi.Count(); ++i)
            if (const QString nome = sorgente.FieldName(i); !kNonCopiati.contains(nome, Qt::CaseInsensitive))
                rs(nome) = sorgente.Fields(i).Value();
        rs(u"Numero"_s) = numero;
        rs(u"Serie"_s) = serie.trimmed();
        rs(u"Numero Riga"_s) = numeroRiga;
        rs(u"Tipo documento"_s) = u"M"_s;
        rs(u"Numero Movimento"_s) = qint64(NuovoNumeroMovimento());
        rs(u"Causale Magazzino"_s) = causaleEvasione;
        rs(u"Descrizione Causale"_s) = descrizione;
        rs(u"Flag Storno"_s) = storno;
        rs(u"Data Registrazione"_s) = QDate::currentDate();
        rs(u"Quantità"_s) = quantita;
        rs(u"Importo"_s) = ImportoPerValore(valore, scorporo, codiceIva, cambio);
        rs(u"Quantità Evasa"_s) = 0;
        RegistraMovimentoMagazzino(rs, hwnd);
        if (memorizza)
            rs.Update();
        else
            rs.CancelUpdate();
    }
    rs.Close();
}

void RigheDaEvadere::Scrivi()
{
    dao::Database &db = Contesto().DbAzienda;
    for (Documento &d : documenti_)
        for (Riga &r : d.righe)
            if (r.variata) {
                // By its identity too: rows that a statement or an older file
                // left under one row number are each written their own.
                if (r.propria)
                    db.Execute(u"UPDATE [Movimenti Magazzino] SET [Quantità Evasa] = ? WHERE [Numero Movimento] = ? "
                               "AND [Numero Riga] = ? AND [Riga Orim] = ?"_s,
                               dao::dbFailOnError, {r.evasa, r.movimento, r.numeroRiga, r.identita});
                else
                    db.Execute(u"UPDATE [Movimenti Magazzino] SET [Quantità Evasa] = ? WHERE [Numero Movimento] = ? "
                               "AND [Numero Riga] = ?"_s,
                               dao::dbFailOnError, {r.evasa, r.movimento, r.numeroRiga});
                r.variata = false;
            }
}

// ---------------------------------------------------------------- orders not evaded

QString NomeOrdine(qint64 numero, const QString &serie)
{
    return u"n. "_s + QString::number(numero) + (serie.trimmed().isEmpty() ? QString() : u'/' + serie.trimmed());
}

void OrdiniNonEvasi::Cancellato(qint64 numero, const QString &serie)
{
    if (const QString nome = NomeOrdine(numero, serie); !cancellati.contains(nome))
        cancellati << nome;
}

void OrdiniNonEvasi::Variato(qint64 numero, const QString &serie)
{
    if (const QString nome = NomeOrdine(numero, serie); !variati.contains(nome))
        variati << nome;
}

QString OrdiniNonEvasi::Avviso(const QString &tipoDocumento) const
{
    const bool ordine = tipoDocumento == u"O"_s;
    QStringList testi;
    if (cancellati.size() == 1)
        testi << (ordine ? u"L'ordine %1 e' stato cancellato nel frattempo: le sue righe sono state memorizzate come righe "
                           "ordinarie, senza evaderlo."_s
                         : u"L'impegno %1 e' stato cancellato nel frattempo: le sue righe sono state memorizzate come righe "
                           "ordinarie, senza evaderlo."_s)
                     .arg(cancellati.first());
    else if (!cancellati.isEmpty())
        testi << (ordine ? u"Gli ordini %1 sono stati cancellati nel frattempo: le loro righe sono state memorizzate come "
                           "righe ordinarie, senza evaderli."_s
                         : u"Gli impegni %1 sono stati cancellati nel frattempo: le loro righe sono state memorizzate come "
                           "righe ordinarie, senza evaderli."_s)
                     .arg(cancellati.join(u", "_s));
    if (!variati.isEmpty())
        testi << (variati.size() == 1 ? (ordine ? u"Le righe dell'ordine %1"_s : u"Le righe dell'impegno %1"_s)
                                      : (ordine ? u"Le righe degli ordini %1"_s : u"Le righe degli impegni %1"_s))
                         .arg(variati.join(u", "_s))
                     + u" da cui venivano alcune righe sono state tolte o sostituite nel frattempo: queste sono state "
                       "memorizzate come righe ordinarie, senza evaderle."_s;
    return testi.join(u'\r');
}

} // namespace FunzioniComuni
