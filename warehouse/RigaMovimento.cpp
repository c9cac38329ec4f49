/*
 * Turns a movement row into its fixed-width line and back. ComponiRiga joins padded pieces with
 * single blanks and LeggiRiga cuts the same ranges out again, so a width changed in one must be
 * changed in the other and in kLarghezzaRiga. Descriptions and codes too long for their column are
 * cut, whereas a quantity, value or multiplier that does not fit makes the whole row refused.
 */
#include "RigaMovimento.h"
#include "FunzioniComuniFormattazione.h"
#include "ModFormattazioneCampi.h"
#include "dao.h"

namespace warehouse {

using namespace Qt::Literals::StringLiterals;

namespace {

// Cuts first and pads after, so the result has exactly the given width; any other length would
// shift every column that follows.
QString sinistra(const QString &testo, int larghezza) { return testo.left(larghezza).leftJustified(larghezza, u' '); }

// A number right-aligned, or nothing when it does not fit (FunzioniComuni::NumeroEntro).
std::optional<QString> destra(const QString &testo, int larghezza)
{
    const std::optional<QString> t = FunzioniComuni::NumeroEntro(testo, larghezza);
    if (!t)
        return std::nullopt;
    return t->rightJustified(larghezza, u' ');
}

QString numeroMoltiplicatore(double m)
{
    return FunzioniComuni::FormattaCampo(vb::Variant(m), dao::dbDouble).toString();
}

} // namespace

bool RigaMovimento::Descrittiva() const { return articolo.trimmed() == u"-D"_s; }

// Columns count from 1 and positions from 0: 15 to 44 becomes 30 characters from position 14.
QString Colonne(const QString &linea, int da, int a) { return linea.mid(da - 1, a - da + 1); }

std::optional<QString> ComponiRiga(const RigaMovimento &r, const QString &valuta)
{
    const bool descrittiva = r.Descrittiva();
    QString quantita, valore, moltiplicatore;
    if (!descrittiva) {
        const auto q = destra(FunzioniComuni::FormattaQuantita(r.quantita), 14);
        const auto v = destra(valuta.trimmed().isEmpty() ? FunzioniComuni::FormattaImportoValuta(r.valore.toDouble())
                                                         : FunzioniComuni::FormattaImportoValuta(r.valore.toDouble(), valuta),
                              15);
        const auto m = destra(numeroMoltiplicatore(r.moltiplicatore), 14);
        if (!q || !v || !m)
            return std::nullopt;
        quantita = *q;
        valore = *v;
        moltiplicatore = *m;
    } else {
        // The blanks have the widths of the numbers they replace, which keeps the description and
        // the origin in their columns.
        quantita = QString(14, u' ');
        valore = QString(15, u' ');
        moltiplicatore = QString(14, u' ');
    }
    // A descriptive row loses its origin here even when conOrigine is set, so it reads back
    // without one.
    const bool origine = r.conOrigine && !descrittiva;
    QString linea;
    linea.reserve(kLarghezzaRiga);
    linea += sinistra(r.articolo, 13) + u' ' + sinistra(r.descrizione, 30) + u' '
             + sinistra(descrittiva ? QString() : r.unita, 2) + u' ' + quantita + u' ' + valore + u' ' + moltiplicatore
             + u' ' + sinistra(r.descrizione2, 30) + u' '
             + sinistra(origine ? QString::number(r.numeroOrigine) : QString(), 6)
             + sinistra(origine ? r.serieOrigine : QString(), 1) + u' '
             + sinistra(origine ? QString::number(r.rigaOrigine) : QString(), 5) + u' ' + sinistra(r.lotto, 35) + u' '
             + sinistra(r.codiceIva, 3) + u' ' + (r.scorporoIva ? u'1' : u'0');
    return linea;
}

RigaMovimento LeggiRiga(const QString &l)
{
    // A line that lost its trailing blanks is padded again, so every range below exists.
    const QString linea = l.leftJustified(kLarghezzaRiga, u' ');
    auto testo = [&](int da, int a) { return Colonne(linea, da, a).trimmed(); };
    auto numero = [&](int da, int a) { return ModFormattazioneCampi::ConvertiNumero(testo(da, a)); };
    RigaMovimento r;
    r.articolo = testo(1, 13);
    r.descrizione = testo(15, 44);
    r.unita = testo(46, 47);
    r.quantita = numero(49, 62);
    r.valore = vb::Currency(numero(64, 78));
    r.moltiplicatore = numero(80, 93);
    r.descrizione2 = testo(95, 124);
    // Any character in the origin columns counts, so an origin number of 0, written as "0", still
    // reads back as an origin.
    r.conOrigine = !testo(126, 138).isEmpty();
    r.numeroOrigine = qint64(numero(126, 131));
    r.serieOrigine = testo(132, 132);
    r.rigaOrigine = int(numero(134, 138));
    r.lotto = testo(140, 174);
    r.codiceIva = testo(176, 178);
    r.scorporoIva = testo(180, 180) == u"1"_s;
    return r;
}

} // namespace warehouse
