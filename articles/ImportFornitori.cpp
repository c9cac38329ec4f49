#include "ImportFornitori.h"
#include "CodiceArticolo.h"
#include "Contesto.h"
#include "ErroreStampa.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniServizi.h"
#include "FunzioniComuniStampa.h"
#include "LetturaRecord.h"
#include "clsTiplex.h"
#include "cp1252.h"
#include "dao.h"
#include "modRete.h"
#include "vb.h"
#include <QFile>
#include <QRegularExpression>
#include <algorithm>

namespace fc = FunzioniComuni;

namespace articles {

namespace {

const QString kArticoli = QStringLiteral("Anagrafica Articoli");
const QString kPrezzi = QStringLiteral("Prezzi Di Listino");
const QString kChiave = QStringLiteral("PrimaryKey");

// False for a code no keyboard gives: a control character (NUL, TAB, Ctrl-Z,
// the C1 controls the code page's unused bytes read as), a format or unassigned
// character, a blank other than the space bar's (the no-break space, the
// typographic spaces, line and paragraph separators: a code typed with the
// space bar would never find it), or the byte-order mark of a file written in
// UTF-8, read as Windows-1252 ("ï»¿").
bool CodiceDigitabile(const QString &codice)
{
    if (codice.contains(QStringView(u"\u00EF\u00BB\u00BF")))
        return false;
    return std::none_of(codice.cbegin(), codice.cend(), [](QChar c) {
        switch (c.category()) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_NotAssigned:
        case QChar::Other_PrivateUse:
        case QChar::Other_Surrogate:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return true;
        case QChar::Separator_Space:
            return c != QLatin1Char(' ');
        default:
            return false;
        }
    });
}

// The code of a record: the code read, trimmed, with the text in front of it
// when there is one, upper-cased; then the reader's rule of 13 characters: a
// code with a text in front, and any METEL or REMA code, is cut to them, a
// longer Ferlix code is a reason the line cannot be imported, as are an empty
// code, an apostrophe and a character no one can type. Upper-casing comes
// first, since a letter may grow ("ß" becomes "SS") and take the code past
// the field; the characters are looked at before it ("ï" would become "Ï").
QString FormaCodice(const QString &letto, const QString &davanti, bool taglia, QString &motivo)
{
    const QString codice = letto.trimmed();
    const QString prima = davanti.trimmed();
    if (codice.isEmpty()) {
        motivo = QString::fromUtf8(Motivi::kCodiceMancante);
        return {};
    }
    if (!CodiceDigitabile(prima + codice)) {
        motivo = QString::fromUtf8(Motivi::kCodiceNonDigitabile);
        return {};
    }
    QString c = (prima + codice).toUpper();
    if (!CodiceAmmesso(c)) {
        motivo = QString::fromUtf8(Motivi::kCodiceConApice);
        return {};
    }
    if (c.size() > kLunghezzaCodice) {
        if (!taglia && prima.isEmpty()) {
            motivo = QString::fromUtf8(Motivi::kCodiceOltre13);
            return {};
        }
        c.truncate(kLunghezzaCodice);
    }
    return c;
}

// The largest price a line may carry: what an amount of the system holds,
// so that every later computation on the price (a variation, a document
// row) can take it.
constexpr double kPrezzoMassimo = 922337203685477.0;

// A price column holds digits and a decimal separator: no sign, no exponent
// ("1E300"), no other character.
bool SoloCifre(const QString &testo, const QString &separatori)
{
    return std::all_of(testo.cbegin(), testo.cend(), [&](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || separatori.contains(c);
    });
}

// A price as the common conversion reads it (the Italian number format, 0
// when empty); false when the text is not a number as a whole, where the
// conversion would keep its leading digits ("12A" -> 12).
bool PrezzoConvertito(const QString &testo, double &prezzo)
{
    const QString t = testo.trimmed();
    prezzo = 0;
    if (t.isEmpty())
        return true;
    return SoloCifre(t, QStringLiteral(",.")) && vb::TryCDbl(vb::Variant(t), prezzo) && prezzo <= kPrezzoMassimo;
}

// A Ferlix price: the point as the decimal separator, blanks ignored, 0 when
// empty; false when anything but the number is there (a decimal comma would
// stop the reading and keep the integer part).
bool PrezzoFerlix(const QString &testo, double &prezzo)
{
    static const QRegularExpression numero(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$"));
    QString t = testo;
    t.remove(QLatin1Char(' '));
    t.remove(QLatin1Char('\t'));
    prezzo = 0;
    if (t.isEmpty())
        return true;
    if (!numero.match(t).hasMatch())
        return false;
    bool letto = false;
    prezzo = t.toDouble(&letto);   // the point as the separator, whatever the station's
    return letto && prezzo <= kPrezzoMassimo;
}

RigaLetta Scarta(const QString &motivo, const QString &colonne = {}, const QString &contenuto = {})
{
    RigaLetta r;
    r.esito = RigaLetta::Scartata;
    r.motivo = motivo;
    r.colonne = colonne;
    r.contenuto = contenuto.trimmed();
    return r;
}

RigaLetta LeggiColonne(const Lettore &l, const QString &riga)
{
    const bool rema = l.formato == FormatoImport::Rema;
    RigaLetta r;
    QString motivo;
    r.record.codice = FormaCodice(Colonne(riga, 1, 13), l.codiceDavanti, true, motivo);
    if (!motivo.isEmpty())
        return Scarta(motivo, QStringLiteral("1-13"), Colonne(riga, 1, 13));
    const QString prezzo = rema ? Colonne(riga, 118, 131) : Colonne(riga, 105, 113);
    if (!PrezzoConvertito(prezzo, r.record.prezzo))
        return Scarta(QString::fromUtf8(Motivi::kPrezzoNonNumerico), rema ? QStringLiteral("118-131") : QStringLiteral("105-113"),
                      prezzo);
    if (rema) {
        r.record.prezzo /= 100000;
        r.record.codiceFornitore = Colonne(riga, 16, 36).trimmed();
        r.record.descrizione = Colonne(riga, 55, 84).trimmed();
        r.record.descrizione2 = (Colonne(riga, 85, 93).trimmed() + QLatin1Char(' ') + r.record.codiceFornitore.left(20)).trimmed();
    } else {
        r.record.descrizione = Colonne(riga, 30, 59).trimmed();
    }
    r.esito = RigaLetta::Letta;
    return r;
}

RigaLetta LeggiCampi(const Lettore &l, const QString &riga)
{
    const QChar separatore = vb::CarattereCp1252(static_cast<unsigned char>(l.separatore));
    const QStringList campi = riga.split(separatore);
    if (campi.size() < 17)
        return Scarta(QString::fromUtf8(Motivi::kMenoDi17Campi));
    const auto campo = [&campi](int n) { return campi[n - 1]; };
    RigaLetta r;
    QString motivo;
    r.record.codice = FormaCodice(campo(6), l.codiceDavanti, false, motivo);
    if (!motivo.isEmpty())
        return Scarta(motivo, QStringLiteral("campo 6"), campo(6));
    if (!PrezzoFerlix(campo(13), r.record.prezzo))
        return Scarta(QString::fromUtf8(Motivi::kPrezzoNonNumerico), QStringLiteral("campo 13"), campo(13));
    r.record.descrizione = campo(4).left(30);
    r.record.descrizione2 = campo(4).mid(30, 30);
    r.record.classificazione1 = (campo(9) + QLatin1Char(' ') + campo(10)).left(40);
    r.record.classificazione2 = (campo(11) + QLatin1Char(' ') + campo(12)).left(40);
    r.record.note = (QStringLiteral("Editore: ") + (campo(7) + QLatin1Char(' ') + campo(8)).trimmed() + QStringLiteral(" - Priorità: ")
                     + campo(2) + QStringLiteral(" - Stato: ") + StatoFerlix(campo(17)))
                        .left(255);
    r.esito = RigaLetta::Letta;
    return r;
}

} // namespace

QString Colonne(const QString &riga, int da, int a) { return riga.mid(da - 1, a - da + 1); }

QString StatoFerlix(const QString &campo)
{
    static const QHash<QString, QString> stati = {
        {QStringLiteral(" "), QStringLiteral("Titolo in catalogo")}, {QStringLiteral("K"), QStringLiteral("Eliminato")},
        {QStringLiteral("E"), QStringLiteral("Esaurito")},           {QStringLiteral("F"), QStringLiteral("Fuori catalogo")},
        {QStringLiteral("I"), QStringLiteral("In esaurimento")},     {QStringLiteral("R"), QStringLiteral("Titolo da rimuovere")},
    };
    return stati.value(campo, campo);
}

RigaLetta LeggiRiga(const Lettore &l, const QString &riga, int numero)
{
    // METEL and REMA open with a header line; a blank line holds no record.
    if ((numero == 1 && l.formato != FormatoImport::Ferlix) || riga.trimmed().isEmpty())
        return {};
    return l.formato == FormatoImport::Ferlix ? LeggiCampi(l, riga) : LeggiColonne(l, riga);
}

EsitoImport Importa(const Importazione &im, const AvanzamentoImport &avanzamento)
{
    QFile file(im.file);
    if (!file.open(QIODevice::ReadOnly))
        throw dao::DaoError(53, QStringLiteral("Impossibile trovare il file."));
    const QStringList righe = RigheFile(file.readAll());
    file.close();

    const bool ferlix = im.lettore.formato == FormatoImport::Ferlix;
    const bool rema = im.lettore.formato == FormatoImport::Rema;
    const QString fornitore = im.fornitore.trimmed();
    QString codiceIva = im.codiceIva;
    const double aliquota = ferlix ? fc::AliquotaIva(codiceIva) : 0;
    const QString listino = im.listino.trimmed();

    EsitoImport esito;
    dao::Database &db = fc::Contesto().DbAzienda;
    modRete::Transazione transazione;
    dao::Recordset articoli = db.OpenRecordset(kArticoli, dao::dbOpenTable);
    dao::Recordset prezzi = db.OpenRecordset(kPrezzi, dao::dbOpenTable);
    articoli.Index(kChiave);
    prezzi.Index(kChiave);
    const auto chiudi = [&] {
        articoli.Close();
        prezzi.Close();
    };
    try {
        for (int i = 0; i < righe.size(); ++i) {
            const QString &riga = righe[i];
            if (avanzamento)
                avanzamento(i + 1, riga);
            const RigaLetta letta = LeggiRiga(im.lettore, riga, i + 1);
            if (letta.esito == RigaLetta::Saltata)
                continue;
            if (letta.esito == RigaLetta::Scartata) {
                esito.scartate.append({i + 1, letta.motivo, riga, letta.colonne, letta.contenuto});
                continue;
            }
            const RecordImport &r = letta.record;

            articoli.Seek(QStringLiteral("="), {r.codice});
            bool scrivi = true;
            if (articoli.NoMatch()) {
                articoli.AddNew();
                ++esito.nuoviArticoli;
            } else if (im.sovrascriviArticoli) {
                articoli.Edit();
            } else {
                scrivi = false;
            }
            if (scrivi) {
                articoli(QStringLiteral("Codice Articolo")) = r.codice;
                articoli(QStringLiteral("Descrizione articolo")) = r.descrizione.left(30);
                if (rema || ferlix)
                    articoli(QStringLiteral("Descrizione articolo 2")) = r.descrizione2.left(30);
                articoli(QStringLiteral("Unità di Misura")) = im.unitaMisura.left(2);
                articoli(QStringLiteral("Codice Iva")) = im.codiceIva.left(3);
                articoli(QStringLiteral("Scaglione provvigioni")) = im.scaglione.left(1);
                articoli(QStringLiteral("Flag su inventario")) = im.inventario;
                if (!fornitore.isEmpty()) {
                    // The last purchase belongs to the first supplier: it goes
                    // only when the supplier changes.
                    const bool altro = articoli(QStringLiteral("Codice Fornitore 1")).Value().toString().trimmed() != fornitore;
                    articoli(QStringLiteral("Codice Fornitore 1")) = fornitore.left(6);
                    articoli(QStringLiteral("Ragione Sociale Fornitore 1")) = im.ragioneSocialeFornitore.left(40);
                    if (altro) {
                        articoli(QStringLiteral("Data Ultimo Acquisto 1")) = vb::Variant();
                        articoli(QStringLiteral("Importo Ultimo Acquisto 1")) = 0;
                    }
                }
                if (ferlix) {
                    articoli(QStringLiteral("Descrizione Iva")) = im.descrizioneIva.left(20);
                    articoli(QStringLiteral("Aliquota")) = aliquota;
                    articoli(QStringLiteral("Classificazione 1")) = r.classificazione1;
                    articoli(QStringLiteral("Classificazione 2")) = r.classificazione2;
                    articoli(QStringLiteral("Costo Standard")) = r.prezzo;
                    articoli(QStringLiteral("Note")) = r.note;
                }
                articoli.Update();
            }

            prezzi.Seek(QStringLiteral("="), {r.codice, listino});
            if (prezzi.NoMatch()) {
                prezzi.AddNew();
                ++esito.nuoviPrezzi;
            } else if (im.sovrascriviPrezzi) {
                prezzi.Edit();
                ++esito.prezziAggiornati;
            } else {
                continue;
            }
            prezzi(QStringLiteral("Codice Articolo")) = r.codice;
            prezzi(QStringLiteral("Numero Listino")) = listino;
            prezzi(QStringLiteral("Descrizione Listino")) = im.descrizioneListino.left(30);
            prezzi(QStringLiteral("Prezzo")) = r.prezzo;
            prezzi(QStringLiteral("Sconto 1")) = 0;
            prezzi(QStringLiteral("Sconto 2")) = 0;
            prezzi(QStringLiteral("Codice Gruppo")) = QString();
            prezzi(QStringLiteral("Codice Sottogruppo")) = QString();
            prezzi(QStringLiteral("Descrizione articolo")) = r.descrizione.left(30);
            prezzi.Update();
            if (rema)
                fc::AggiungiCodiceAggiuntivo(r.codiceFornitore, r.codice, 2, fornitore);
        }
    } catch (...) {
        chiudi();
        throw;
    }
    chiudi();
    // A trial run leaves the transaction to roll back with its scope.
    if (!im.prova)
        transazione.Conferma();
    return esito;
}

QString MessaggioFine(const EsitoImport &e, bool prova)
{
    struct Contatore {
        int n;
        const char *prova, *reale, *dopo, *dopoReale;
    };
    const Contatore contatori[] = {
        {e.nuoviArticoli, "Rilevati n.", "Creati n.", " nuovi articoli da creare in anagrafica articoli.",
         " nuovi articoli con valori minimi in anagrafica articoli."},
        {e.nuoviPrezzi, "Rilevati n.", "Importati n.", " nuovi record prezzi di listino importabili.", " nuovi record prezzi di listino."},
        {e.prezziAggiornati, "Rilevati n.", "Aggiornati n.", " record prezzi di listino aggiornabili.", " record prezzi di listino esistenti."},
        {int(e.scartate.size()), "Rilevati n.", "Scartati n.", " record non importabili.", " record non importabili."},
    };
    QString testo;
    for (const Contatore &c : contatori)
        if (c.n > 0)
            testo += QString::fromUtf8(prova ? c.prova : c.reale) + QString::number(c.n) + QString::fromUtf8(prova ? c.dopo : c.dopoReale)
                     + QLatin1Char('\r');
    return testo.isEmpty() ? QStringLiteral("Nessuna operazione effettuabile.") : testo;
}

bool StampaScartati(const QVector<RigaScartata> &scartate, const QString &titolo)
{
    clsTiplex t;
    bool stampato = false;
    try {
        if (t.SelectPrintDestination() == clsTiplex::DestinazioneNessuna)
            return false;
        fc::TestAreaStampa(t, 29.66, 20.96);
        fc::CursoreClessidraTemporaneo clessidra;
        fc::IniziaStampa(t);
        fc::CorniceReport cornice;
        cornice.Titolo = QStringLiteral(" RECORD SCARTATI");
        cornice.Intestazioni = {QStringLiteral("  Riga  Motivo                              Colonne    Contenuto e riga")};
        fc::ReportConCornice report(t, cornice);
        for (const RigaScartata &s : scartate) {
            // What the columns of the reason hold, quoted, before the line.
            const QString contenuto = s.colonne.isEmpty() ? s.testo
                                                          : QLatin1Char('"') + s.contenuto + QStringLiteral("\"  ") + s.testo;
            report.Riga(QString::number(s.numero).rightJustified(6) + QStringLiteral("  ") + s.motivo.leftJustified(34, QLatin1Char(' '), true)
                        + QStringLiteral("  ") + s.colonne.leftJustified(9, QLatin1Char(' '), true) + QStringLiteral("  ")
                        + contenuto.left(44));
        }
        fc::CursoreNormale();
        stampato = report.Termina(titolo);
    } catch (const printing::ErroreStampa &e) {
        fc::ErroreReport(t, e.Number(), titolo);
    } catch (const dao::DaoError &e) {
        fc::ErroreReport(t, e.Number(), titolo);
    }
    return stampato;
}

} // namespace articles
