/*
 * Turns the values of the company parameters record into what a window shows and back again: list
 * rows, currency buttons, colours and the start of the fiscal year. The layout lists are fixed
 * tables whose row order is the index, and one pair of functions goes from stored code to row and
 * from row to code. The checks return an error value, and its text is fetched separately, so
 * nothing here opens a window or touches the database. The functions keep no state but the lists,
 * built at their first use.
 */
#include "ParametriAzienda.h"
#include "Contesto.h"
#include "FunzioniComuniFormattazione.h"
#include "ModFormattazioneCampi.h"
#include "modRete.h"
#include "prompter.h"
#include <QDate>

namespace ParametriAzienda {

namespace {
// Keeps the order written in the braces, which becomes the row index that IndiceDaCodice and
// CodiceDaIndice work with.
Lista lista(std::initializer_list<std::pair<const char *, const char *>> voci)
{
    Lista l;
    for (const auto &[testo, codice] : voci)
        l.push_back({QString::fromUtf8(testo), QString::fromUtf8(codice)});
    return l;
}
} // namespace

const Lista &ListaFatture()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. The first entry is also the fallback for an unknown code or row, so moving "B" from
    // the top changes what those give.
    static const Lista l = lista({{"Su carta bianca", "B"}, {"Su moduli prest.", "P"}, {"Stampa personal.", "S"}, {"Su moduli Colvesa", "E"},
                                  {"Su moduli Zorvel", "G"}, {"Su moduli Master", "M"}, {"Su moduli Trevasco", "K"},
                                  {"Su moduli Bevande", "V"}, {"Parametica Kestro Nova", "X"}, {"Su moduli Tendaggi", "T"}});
    return l;
}

const Lista &ListaDDT()
{
    // The same letter can mean another form in another list: "K" is Trevasco for the invoices and
    // Quorvanti here. A code must be looked up in the list of its own field.
    static const Lista l = lista({{"Su carta bianca", "B"}, {"Su moduli prest.", "P"}, {"Stampa personal.", "S"},
                                  {"Su moduli Quorvanti", "K"}, {"Parametrica Kestro Nova", "X"}, {"Su carta bianca A5", "5"}});
    return l;
}

const Lista &ListaOrdini()
{
    static const Lista l = lista({{"Su carta bianca", "B"}, {"Su moduli prest.", "P"}, {"Parametrica Kestro Nova", "X"}});
    return l;
}

const Lista &ListaEffetti()
{
    static const Lista l = lista({{"Su carta bianca", "B"}, {"Su moduli prest.", "P"}});
    return l;
}

QStringList Testi(const Lista &lista)
{
    QStringList t;
    for (const Voce &v : lista)
        t << v.testo;
    return t;
}

// The comparison is exact, capitals included: in ListaDDT "P" gives 1, while "p" gives 0 like any
// unknown code. Row 0 passed on to CodiceDaIndice then gives "B".
int IndiceDaCodice(const Lista &lista, const vb::Variant &codice)
{
    if (codice.isNull())
        return 0;
    const QString c = codice.toString();
    for (int i = 0; i < lista.size(); ++i)
        if (lista[i].codice == c)
            return i;
    return 0;
}

QString CodiceDaIndice(const Lista &lista, int indice)
{
    // A row outside the list, such as the -1 of a combo box with no selection, gives the first
    // entry's code. The list must not be empty.
    return indice >= 0 && indice < lista.size() ? lista[indice].codice : lista.first().codice;
}

QStringList ListaIntestazione()
{
    return {QStringLiteral("Nessuna"), QStringLiteral("Stampa dati azienda"), QStringLiteral("Stampa logo azienda")};
}

QStringList ListaFontNote()
{
    return {QStringLiteral("Arial"), QStringLiteral("Arial Narrow"), QStringLiteral("Courier New"), QStringLiteral("Courier")};
}

QStringList ListaDimensioniNote()
{
    return {QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("14"),
            QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("20"), QStringLiteral("26")};
}

QStringList ListaGrassettoNote() { return {QStringLiteral("No"), QStringLiteral("Si")}; }

int BottoneValuta(const vb::Variant &codice)
{
    // Null is read as an empty text, which matches neither letter and so selects button 0.
    const QString c = codice.isNull() ? QString() : codice.toString();
    return c == QLatin1String("E") ? 1 : c == QLatin1String("X") ? 2 : 0;
}

QString CodiceValuta(int bottone)
{
    switch (bottone) {
    case 1: return QStringLiteral("E");
    case 2: return QStringLiteral("X");
    default: return QStringLiteral("L");
    }
}

qint64 ValoreColore(const vb::Variant &memorizzato)
{
    if (memorizzato.isNull())
        return kColoreSistema;
    // The narrowing to 32 bits and the unsigned step remove the sign: a stored -2147483633 becomes
    // 2147483663, which is &H8000000F, and compares equal to kColoreSistema. Widened directly it
    // would stay negative and match nothing.
    return qint64(quint32(qint32(memorizzato.toLongLong())));
}

// Red goes in the lowest byte, the reverse of Qt's own RGB order: red 255, green 128, blue 0 gives
// 255 + 32768 = 33023. Transparency is dropped.
qint64 ValoreColore(const QColor &colore) { return colore.red() | (colore.green() << 8) | (colore.blue() << 16); }

QColor Colore(qint64 valore) { return FunzioniComuni::ColoreDisegnato(valore); }

// The way back from ValoreColore: 2147483663 becomes -2147483633 again, while an ordinary colour,
// at most &HFFFFFF, keeps its value.
qint32 ColoreDaScrivere(qint64 valore) { return qint32(quint32(valore)); }

QString InizioAnnoFiscale(const QString &anno, const QString &meseChiusura)
{
    // Month 6 gives 7, and 12 gives 13, which wraps to January. The year is not moved on: month 12
    // of 2002 gives "01/01/2002".
    int mese = int(ModFormattazioneCampi::ConvertiNumero(meseChiusura)) + 1;
    if (mese == 13)
        mese = 1;
    const QString testo = QStringLiteral("01/%1/%2").arg(mese, 2, 10, QLatin1Char('0')).arg(int(ModFormattazioneCampi::ConvertiNumero(anno)), 4, 10, QLatin1Char('0'));
    // The date check catches a month out of range: 15 makes "01/16/2002", which is no date, and
    // the result is empty.
    return QDate::fromString(testo, QStringLiteral("dd/MM/yyyy")).isValid() ? testo : QString();
}

Errore Verifica(const QString &anno, const QString &meseChiusura, const QString &scaglione)
{
    // The order decides which message the user sees when several fields are wrong. 1930 is the
    // first year accepted.
    if (ModFormattazioneCampi::ConvertiNumero(anno) < 1930)
        return Errore::Anno;
    const double mese = ModFormattazioneCampi::ConvertiNumero(meseChiusura);
    if (mese < 1 || mese > 12)
        return Errore::Mese;
    // Only presence is checked: spaces alone count as empty, and any other text passes.
    if (scaglione.trimmed().isEmpty())
        return Errore::Scaglione;
    return Errore::Nessuno;
}

QString MessaggioDecimaliValuta()
{
    // The 4 is written out in the text, so a change of kMassimoDecimaliValuta must be made here
    // too.
    return QStringLiteral("Attenzione i campi del database di tipo valuta possono avere un massimo di 4 decimali. "
                          "Valore impostato a 4 decimali.");
}

QString MessaggioDecimaliQuantita()
{
    return QStringLiteral("Attenzione le quantità dei righi dei documenti possono avere un massimo di %1 decimali. "
                          "Valore impostato a %1 decimali.")
        .arg(FunzioniComuni::kMassimoDecimaliQuantita);
}

QString Messaggio(Errore e)
{
    switch (e) {
    case Errore::Anno: return QStringLiteral("Campo obbligatorio o valore errato!");
    case Errore::Mese: return QStringLiteral("Campo necessario: mese di chiusura fiscale");
    case Errore::Scaglione: return QStringLiteral("Valore non consentito: campo necessario");
    // With no default branch, a compiler that warns about switches can point out an Errore value
    // added without a text.
    case Errore::Nessuno: break;
    }
    return {};
}

} // namespace ParametriAzienda
