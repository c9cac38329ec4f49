/*
 * Decides which operation codes of a causal may stand together, describes their effect in words,
 * and prints the list of causals. The table of CampiOperazione ties each Operazione to its
 * database column, and both the rules and the printed block index it by that enum.
 * RegolaCombinazione and CodiceAmmesso share the test for an opening, so the fields left enabled
 * and the keys accepted agree. For printing, StampaCausali walks the table, BloccoCausale turns
 * each record into lines, and StampaElenco places them on pages.
 */
#include "Causali.h"
#include "Avvisi.h"
#include "Contesto.h"
#include "ErroreStampa.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniStampa.h"
#include "clsTiplex.h"
#include "modRete.h"
#include <QDate>

namespace warehouse {

using namespace Qt::Literals::StringLiterals;

// The rows must stay in the order of the Operazione enum, because callers index the array with it.
// The second text is the exact column name BloccoCausale reads, double blank in "Qta  Ordinato"
// included.
const std::array<CampoOperazione, kOperazioni> &CampiOperazione()
{
    static const std::array<CampoOperazione, kOperazioni> campi = {{
        {"QCI", "Qta Giacenza Iniziale", "txtGiacenzaIniziale", " Tipo movimentazione: giacenza iniziale", false},
        {"VGI", "Valore Giacenza Iniziale", "txtValoreGiacenzaIniziale", " Tipo movimentazione: valore della giacenza iniziale", false},
        {"QC", "Qta Carichi", "txtQuantitaCarichi", " Tipo movimentazione: quantità dei carichi da fornitore", false},
        {"QAC", "Qta altri Carichi", "txtAltriCarichi", " Tipo movimentazione: quantità altri carichi", false},
        {"VC", "Valore Carichi", "txtValoreCarichi", " Tipo movimentazione: valore dei carichi", false},
        {"QS", "Qta Scarichi", "txtQuantitaScarichi", " Tipo movimentazione: quantità dei scarichi", false},
        {"QAS", "Qta altri Scarichi", "txtAltriScarichi", " Tipo movimentazione: quantità degli altri scarichi", false},
        {"VS", "Valore Scarichi", "txtValoreScarichi", " Tipo movimentazione: valore degli scarichi", false},
        {"QFS", "Qta Fisc Carichi", "txtQtaFiscCarichi", " Tipo di movimentazione: quantità fiscale dei carichi in dati contabili articolo", false},
        {"VFS", "Val Fisc Carichi", "txtValFiscCarichi", " Tipo movimentazione: valore fiscale dei carichi in dati contabili articolo", false},
        {"QI", "Qta Impegnato", "txtQuantitaImpegnato", " Tipo movimentazione: quantità dell'impegnato", false},
        {"VI", "Valore Impegnato", "txtValoreImpegnato", " Tipo movimentazione: valore dell'impegnato", false},
        {"QO", "Qta  Ordinato", "txtQuantitaOrdinato", " Tipo movimentazione: quantità dell'ordinato", false},
        {"VO", "Valore Ordinato", "txtValoreOrdinato", " Tipo movimentazione: valore dell'ordinato", false},
        {"DUA", "Data ultimo acquisto", "txtDataUltimoAcquisto", " Tipo movimentazione: data ultimo acquisto", true},
        {"UCA", "Ultimo costo acquisto", "txtUltimoCostoAcquisto", " Tipo movimentazione: ultimo costo di acquisto", true},
        {"DUV", "Data Ultima Vendita", "txtDataUltimaVendita", " Tipo movimentazione: data di ultima vendita", true},
    }};
    return campi;
}

namespace {

Operazioni insieme(std::initializer_list<Operazione> o)
{
    Operazioni b;
    for (Operazione x : o)
        b.set(x);
    return b;
}

// The groups of the rule in the order they are tested, each with the fields
// it disables.
struct Gruppo {
    // One of these filled is enough to select the group.
    Operazioni campi;
    // Applied as it stands when the group is selected and the causal is not an opening; no group
    // lists its own fields here.
    Operazioni disabilita;
};

const Operazioni &Iniziale()
{
    static const Operazioni iniziale = insieme({QCI, VGI});
    return iniziale;
}

// The quantities and values of loads and unloads: what an opening zeroes.
const Operazioni &CarichiEScarichi()
{
    static const Operazioni campi = insieme({QC, QAC, VC, QS, QAS, VS});
    return campi;
}

// RegolaCombinazione stops at the first filled group, so the order of the rows is part of the
// rule. Example: with "+" in QC, the second row disables the initial stock, the unload and
// committed fields, DUV and QAC, and leaves VC, the fiscal, ordered and last purchase fields
// usable.
const std::array<Gruppo, 12> &Gruppi()
{
    const Operazioni iniziale = Iniziale();
    const Operazioni scarico = insieme({QS, QAS, VS, QI, VI, DUV});
    const Operazioni carico = insieme({QC, QAC, VC, QFS, VFS, QO, VO, DUA, UCA});
    const Operazioni comeCarico = iniziale | scarico;                 // VC, fiscal, ordered, last purchase
    // QAS is added because a plain unload excludes the other unloads; its own row below repeats
    // the set without it and excludes QS, VS and DUV in turn.
    const Operazioni comeScarico = iniziale | carico | insieme({QAS});  // QS, VS, DUV
    static const std::array<Gruppo, 12> gruppi = {{
        {iniziale, ~(iniziale | CarichiEScarichi())},
        {insieme({QC}), comeCarico | insieme({QAC})},
        {insieme({QAC}), comeCarico | insieme({QC})},
        {insieme({VC}), comeCarico},
        {insieme({QS}), comeScarico},
        {insieme({QAS}), iniziale | carico | insieme({QS, VS, DUV})},
        {insieme({VS}), comeScarico},
        {insieme({QFS, VFS}), comeCarico},
        {insieme({QO, VO}), comeCarico},
        {insieme({QI, VI}), iniziale | carico},
        {insieme({DUA, UCA}), comeCarico},
        {insieme({DUV}), comeScarico},
    }};
    return gruppi;
}

constexpr int kLarghezzaSeparatore = 93;
// Compared with StampaElenco's counter, which leaves out some drawn lines, such as the footer and
// the separator opening a block.
constexpr int kRigheMassime = 68;

QString testoCampo(const dao::Recordset &rs, const QString &campo)
{
    return FunzioniComuni::FormattaCampo(rs(campo)).toString();
}

// Pads to columns of 28, 35 and 30 characters. A longer text is not cut: it pushes the columns
// after it to the right.
QString colonne(const QString &a, const QString &b, const QString &c)
{
    return a.leftJustified(28, u' ') + u' ' + b.leftJustified(35, u' ') + u' ' + c.leftJustified(30, u' ');
}

QString siNo(bool si) { return si ? u"Si"_s : u"No"_s; }
// Null counts as not set, and any number other than zero as set, so a Yes/No field stored as -1
// reads as "Si".
bool flag(const dao::Recordset &rs, const QString &campo) { return !rs(campo).Value().isNull() && rs(campo).Value().toDouble() != 0; }

} // namespace

namespace {

// Only zeros among the quantities and values of loads and unloads, and
// something filled: an opening begun by its zeros, before its initial stock.
bool aperturaDaiZeri(const CodiciOperazione &codici)
{
    bool zero = false;
    for (int i = 0; i < kOperazioni; ++i)
        if (const QString c = codici[i].trimmed(); !c.isEmpty()) {
            // One filled field outside the six, or a code other than "0", settles it. "0" in QC
            // and QS gives true; "0" in QC with "+" in QI gives false; all blank also gives false,
            // as no zero was met.
            if (!CarichiEScarichi().test(i) || c != u"0"_s)
                return false;
            zero = true;
        }
    return zero;
}

} // namespace

// Finds the first group with a filled field and returns its effect at once; later groups are not
// looked at, even when filled.
Combinazione RegolaCombinazione(const CodiciOperazione &codici)
{
    Combinazione esito;
    for (const Gruppo &g : Gruppi()) {
        bool pieno = false;
        for (int i = 0; i < kOperazioni; ++i)
            if (g.campi.test(i) && !codici[i].trimmed().isEmpty())
                pieno = true;
        if (pieno) {
            esito.nessuno = false;
            // The initial stock filled, or the zeros an opening begins with
            // in any order: the fields of an opening, and none other.
            if (g.campi == Iniziale() || aperturaDaiZeri(codici)) {
                // Example: "0" alone in QC selects the QC group, whose own set would disable the
                // initial stock; as an opening it disables the nine other fields instead, and
                // enables again any of the eight an earlier code had disabled.
                esito.disabilitati = ~(Iniziale() | CarichiEScarichi());
                esito.abilitati = Iniziale() | CarichiEScarichi();
            } else {
                esito.disabilitati = g.disabilita;
            }
            return esito;
        }
    }
    // Each field belongs to a group, so this point is reached only when all are blank, with
    // `nessuno` still true and both sets empty.
    return esito;
}

bool CodiceAmmesso(const CodiciOperazione &codici, Operazione campo, QChar codice)
{
    const QString ammessi = CampiOperazione()[campo].data ? u" 0="_s : u" +-0="_s;
    if (!ammessi.contains(codice))
        return false;
    // An opening, by its initial stock or by the zeros of the other fields
    // of loads and unloads.
    CodiciOperazione altri = codici;
    // The field's present code is about to be replaced, so it must not count. With "0" in QC
    // alone, "+" is still accepted there; with "0" in QS as well, QC takes only blank or "0".
    altri[campo].clear();
    const bool apertura = !codici[QCI].trimmed().isEmpty() || !codici[VGI].trimmed().isEmpty() || aperturaDaiZeri(altri);
    return !(apertura && CarichiEScarichi().test(campo)) || codice == u' ' || codice == u'0';
}

QString SuggerimentoOperazione(const CodiciOperazione &codici, Operazione campo)
{
    QStringList presi;
    // Each candidate goes through CodiceAmmesso, so the hint cannot list a key the field would
    // refuse. The order of this string is the order shown.
    for (const QChar codice : u" +-=0"_s)
        if (CodiceAmmesso(codici, campo, codice))
            presi << (codice == u' ' ? u"SPAZIO"_s : QString(codice));
    return QString::fromUtf8(CampiOperazione()[campo].suggerimento) + u" ("_s + presi.join(u", "_s) + u')';
}

// Unloads count in reverse: "-" on one raises the stock and "+" lowers it. The increase is tested
// first, so "+" in both QC and QS gives " + Incremento". Codes "=" and "0" have no effect on the
// result.
QString TestoEsistenza(const QString &qci, const QString &qc, const QString &qac, const QString &qs, const QString &qas)
{
    auto e = [](const QString &s, const char *c) { return s.trimmed() == QLatin1String(c); };
    if (e(qci, "+") || e(qc, "+") || e(qac, "+") || e(qs, "-") || e(qas, "-"))
        return u" + Incremento"_s;
    if (e(qci, "-") || e(qc, "-") || e(qac, "-") || e(qs, "+") || e(qas, "+"))
        return u" - Decremento"_s;
    return {};
}

// Cycles 0, 1, 2 and back to 0; any unexpected value also returns to 0.
int TipoDdtSuccessivo(int valore) { return valore == 0 ? 1 : valore == 1 ? 2 : 0; }

QString DidascaliaTipoDdt(int valore)
{
    switch (valore) {
    case 1:
        return u"D.d.T. da fatturare (o impegno)"_s;
    case 2:
        return u"D.d.T. da non fatturare"_s;
    default:
        return u"Non e' un D.d.T."_s;
    }
}

QStringList BloccoCausale(const dao::Recordset &rs)
{
    const QString separatore(kLarghezzaSeparatore, u'-');
    const QString controparte = testoCampo(rs, u"Controparte"_s).trimmed();
    const QString prezzo = testoCampo(rs, u"Prezzo proposto"_s).trimmed();
    // A null kind is read as 0, not a transport document.
    const int tipoDdt = rs(u"Tipo ddt"_s).Value().isNull() ? 0 : rs(u"Tipo ddt"_s).Value().toInt();
    auto codice = [&](Operazione o) { return testoCampo(rs, QString::fromUtf8(CampiOperazione()[o].campo)); };
    QString rigaCodici = u"| "_s;
    // Same order as the heading line built below, or the codes would stand under the wrong names.
    // DUA, UCA and DUV are left out because they are printed in the columns above.
    for (Operazione o : {QCI, VGI, QC, QAC, VC, QS, QAS, VS, QFS, VFS, QI, VI, QO, VO}) {
        const QString c = codice(o);
        // One character per code, a blank when empty, keeps each cell four characters wide like
        // the heading's "QCI|".
        rigaCodici += (c.isEmpty() ? u" "_s : c.left(1)) + u" | "_s;
    }
    return {
        separatore,
        colonne(u"Cod............: "_s + testoCampo(rs, u"Codice Causale"_s),
                u"Descrizione....: "_s + testoCampo(rs, u"Descrizione Causale"_s), {}),
        colonne(u"Controparte....: "_s + (controparte == u"F"_s ? u"Fornitore"_s : controparte == u"C"_s ? u"Cliente"_s : u"Nessuno"_s),
                u"Prezzo proposto: "_s + (prezzo == u"U"_s   ? u"Ult.costo acquisto"_s
                                         : prezzo == u"P"_s ? u"Prezzo di vendita"_s
                                                            : u"Nessuno"_s),
                u"Dati doc.obbl..: "_s + siNo(flag(rs, u"Dati Documenti Obbligatori"_s))),
        colonne(u"Quant. Obbl....: "_s + siNo(flag(rs, u"Quantità Obbligatoria"_s)),
                u"Val. Obbl......: "_s + siNo(flag(rs, u"Valore Obbligatorio"_s)),
                // "Si" for a causal that stores no movements ("M").
                u"Funzionamento..: "_s + siNo(testoCampo(rs, u"Funzionamento"_s).trimmed() == u"M"_s)),
        // "Si" for both kinds of transport document (1 and 2).
        colonne(u"Tipo ddt.......: "_s + siNo(tipoDdt != 0), u"Serie Prop.....:"_s + testoCampo(rs, u"Serie Proposta"_s),
                u"Gen. Statist...: "_s + siNo(flag(rs, u"Genera Statistiche"_s))),
        colonne(u"Cod.Caus.Trasp.: "_s + testoCampo(rs, u"Cod Causale Trasporto"_s),
                u"Des Caus.Trasp.: "_s + testoCampo(rs, u"Des Causale Trasporto"_s), u"Data ult. acqu.: "_s + codice(DUA)),
        colonne(u"Ult.costo acqu.: "_s + codice(UCA), u"Data Ult. Ven..: "_s + codice(DUV), {}),
        separatore,
        u"Esistenza "_s + TestoEsistenza(codice(QCI), codice(QC), codice(QAC), codice(QS), codice(QAS)),
        u"|QCI|VGI|QC |QAC|VC |QS |QAS|VS |QFS|VFS|QI |VI |QO |VO |"_s,
        rigaCodici,
    };
}

namespace {

// Keeps the page number and the line count of one print run. The printer is borrowed and must
// outlive it; intestazione has to be called once before the first blocco, and later pages get
// theirs from cambioPagina.
class StampaElenco {
public:
    explicit StampaElenco(clsTiplex &t) : t_(t) {}

    void intestazione()
    {
        ++pagina_;
        t_.setDrawWidth(4);
        t_.DrawLine(0, 7, 199, 18, {}, u"B"_s);
        t_.setDrawWidth(2);
        t_.setCurrentX(3);
        t_.setCurrentY(10);
        t_.setFontBold(true);
        t_.setFontSize(16);
        t_.DrawText(u" CAUSALI DI MAGAZZINO "_s);
        t_.setCurrentX(119);
        t_.setCurrentY(10);
        t_.setFontSize(10);
        t_.DrawText(u"Data: "_s + QDate::currentDate().toString(u"dd/MM/yyyy"_s) + u"  Pag. "_s
                    + QString::number(pagina_).rightJustified(4, u' '));
        t_.setFontBold(false);
        // The body a size smaller: 68 counted lines and the footer fit an A4 page.
        t_.setFontSize(8);
        t_.setCurrentX(0);
        t_.setCurrentY(19);
        // Pages after the first open with an empty line, which cambioPagina counts by starting
        // from 1.
        if (pagina_ > 1)
            t_.DrawText();
    }

    void piede()
    {
        const QString separatore(kLarghezzaSeparatore, u'-');
        t_.DrawText(separatore);
        for (const char *l : {"QCI=Qta Giac. Iniz.     VGI=Valore Giac. Iniz.  QC=Qta Carichi",
                              "QAC=Qta Altri Caric     VC=Valori Carichi       QS=Qta Scarichi",
                              "QAS=Qta Altri Scaric    VS=Valore Scarichi      QFS=Qta Fisc Carichi",
                              "VFS=Valore Fisc Scaric  QI=Qta Impegnato        VI=Valore Impegnato ",
                              "QO=Qta Ordinato         VO=Valore Ordinato"})
            t_.DrawText(QString::fromUtf8(l));
        t_.setFontBold(true);
        t_.DrawText(separatore);
        const auto &c = FunzioniComuni::Contesto();
        // Padded and cut to exactly 40 and 11 characters, so a long name cannot push the rest of
        // the line along.
        t_.DrawText(u"ELABORATA PRESSO: "_s + c.NomeInstallazione.leftJustified(40, u' ', true) + u" P.I."_s
                    + c.PartitaIvaInstallazione.leftJustified(11, u' ', true) + u" Segue ---> "_s);
        t_.setFontBold(false);
    }

    void cambioPagina()
    {
        // The footer must be drawn before NewPage, while the page being left is still the current
        // one.
        piede();
        t_.NewPage();
        intestazione();
        righe_ = 1;
    }

    // One block: the count grows before each line but the opening separator,
    // and by two more after the code line.
    void blocco(const QStringList &linee)
    {
        // The two lines added after a block can carry the count past the limit: one ending at 67
        // leaves 69, and the next block then starts on a new page.
        if (righe_ > kRigheMassime)
            cambioPagina();
        for (int i = 0; i < linee.size(); ++i) {
            // A block may split. BloccoCausale gives eleven lines, so each adds 12 to the count.
            // After five blocks the count is 60; the sixth reaches 68 at "Esistenza", and its
            // heading and code line move to the next page.
            if (i > 0 && ++righe_ > kRigheMassime) {
                cambioPagina();
                // The page change reset the count, so the line about to be drawn is counted again
                // on the new page.
                ++righe_;
            }
            t_.DrawText(linee[i]);
            stampate_ = true;
        }
        righe_ += 2;
        t_.DrawText();
    }

    bool stampate() const { return stampate_; }

private:
    clsTiplex &t_;
    int pagina_ = 0;
    int righe_ = 0;
    bool stampate_ = false;
};

} // namespace

// Asks for the destination, opens the document and then the table, and draws a block per record.
// After the document is started, each way out ends it with EndDoc or KillDoc and runs `chiudi`.
EsitoStampaCausali StampaCausali(const QString &titolo)
{
    clsTiplex t;
    dao::Recordset rs;
    // Shared by the exits after the table may have been opened; the isOpen test covers an error
    // raised before that.
    auto chiudi = [&rs] {
        if (rs.isOpen())
            rs.Close();
        modRete::RilasciaBlocchiDB();
    };
    try {
        // Nothing has been started or opened yet, so a cancelled choice returns without cleaning
        // up.
        if (t.SelectPrintDestination() == clsTiplex::DestinazioneNessuna)
            return EsitoStampaCausali::Annullata;
        FunzioniComuni::TestAreaStampa(t, 29.66, 20.96);
        FunzioniComuni::CursoreAttesa();
        FunzioniComuni::IniziaStampa(t);
        rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(u"Causali di Magazzino"_s, dao::dbOpenTable);
        // Tested before MoveFirst, which raises an error on an empty recordset.
        if (rs.Eof()) {
            FunzioniComuni::CursoreNormale();
            FunzioniComuni::Avviso(u"Nessun dato da stampare!"_s, forms::vbExclamation, titolo);
            t.KillDoc();
            chiudi();
            return EsitoStampaCausali::TabellaVuota;
        }
        // The index sets the order of the walk and can be chosen only on a table-type recordset,
        // hence dbOpenTable above.
        rs.Index(u"PrimaryKey"_s);
        rs.MoveFirst();
        StampaElenco elenco(t);
        elenco.intestazione();
        for (; !rs.Eof(); rs.MoveNext())
            elenco.blocco(BloccoCausale(rs));
        FunzioniComuni::CursoreNormale();
        FunzioniComuni::MessaggioStato(u"Elaborazione completata."_s);
        if (!elenco.stampate()) {
            FunzioniComuni::Avviso(u"Nessun dato da stampare"_s, forms::vbExclamation, titolo);
            t.KillDoc();
        } else {
            // Inside the try, so a printer error raised while closing the document is reported
            // like one raised while drawing.
            t.EndDoc();
        }
    } catch (const printing::ErroreStampa &e) {
        t.KillDoc();
        FunzioniComuni::CursoreNormale();
        // A cancellation by the user gets no message, only its own result.
        if (!e.AnnullatoDallUtente())
            FunzioniComuni::Avviso(u"Errore sulla stampante."_s, forms::vbExclamation, titolo);
        chiudi();
        return e.AnnullatoDallUtente() ? EsitoStampaCausali::Annullata : EsitoStampaCausali::Errore;
    } catch (const dao::DaoError &) {
        t.KillDoc();
        FunzioniComuni::CursoreNormale();
        FunzioniComuni::Avviso(u"Errore sulla stampante."_s, forms::vbExclamation, titolo);
        chiudi();
        return EsitoStampaCausali::Errore;
    }
    chiudi();
    return EsitoStampaCausali::Stampata;
}

} // namespace warehouse
