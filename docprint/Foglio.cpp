// Drawing at the company's print origin; the logo and the company heading.
#include "Foglio.h"
#include "Contesto.h"
#include "ErroreStampa.h"
#include "FunzioniComuniFile.h"
#include "FunzioniComuniStampa.h"
#include "fonts.h"
#include "surface.h"

namespace docprint {

using namespace Qt::Literals::StringLiterals;

// Callers give positions relative to the print origin, which is read once here, so a later change
// in the context does not move an existing Foglio. The drawing methods add ox_ and oy_ just before
// handing over to t_ or the shared print functions, so a caller must not add the origin itself.
Foglio::Foglio(clsTiplex &t) : t_(t)
{
    ox_ = FunzioniComuni::Contesto().OrigineXStampe;
    oy_ = FunzioniComuni::Contesto().OrigineYStampe;
}

void Foglio::testo(double x, double y, const QString &s)
{
    // DrawText receives no position, so both current coordinates must be set before it runs.
    t_.setCurrentX(float(x + ox_));
    t_.setCurrentY(float(y + oy_));
    t_.DrawText(s);
}

void Foglio::testo(double x, double y, const QString &s, double destra, bool cifre)
{
    FunzioniComuni::StampaAdattata(t_, x + ox_, y + oy_, s, destra + ox_, cifre);
}

double Foglio::cifre(double x, double y, const QString &s, int colonne, std::optional<double> sinistra)
{
    // The helper works in shifted coordinates. Taking ox_ off its result gives a value the caller
    // can pass back as an x without counting the origin twice. A missing left limit stays missing
    // instead of becoming ox_.
    return FunzioniComuni::StampaCifre(t_, x + ox_, y + oy_, s, colonne,
                                       sinistra ? std::optional<double>(*sinistra + ox_) : std::nullopt)
           - ox_;
}

void Foglio::testoECifre(double x, double y, const QString &testo, double xCifre, const QString &cifre, int colonne)
{
    FunzioniComuni::StampaTestoECifre(t_, x + ox_, y + oy_, testo, xCifre + ox_, cifre, colonne);
}

void Foglio::cifreInFila(double y, const QVector<Cifra> &numeri, double sinistra, double destra)
{
    QVector<FunzioniComuni::CifraInFila> fila;
    fila.reserve(numeri.size());
    for (const Cifra &c : numeri)
        fila.append({c.x + ox_, c.testo, c.colonne});
    FunzioniComuni::StampaCifreInFila(t_, y + oy_, fila, sinistra + ox_, destra + ox_);
}

double Foglio::fine(double x, const QString &s) const
{
    // Trailing spaces are left out of the width: "AB  " is measured as "AB", and a string of
    // spaces returns x itself. The surface's current font is used, so set the font before calling.
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    return x + printer::textWidthMm(t_.Superficie().font(), s.left(n));
}

void Foglio::nelRiquadro(double x, double y, const QString &s, double destra, double fondo)
{
    FunzioniComuni::StampaNelRiquadro(t_, x + ox_, y + oy_, s, destra + ox_, fondo + oy_);
}

void Foglio::annotazione(const RiquadroAnnotazione &r, const QString &testo)
{
    // Only the size is changed and put back; font name and bold stay as the caller set them.
    const float prima = t_.FontSize();
    t_.setFontSize(r.size);
    nelRiquadro(r.x, r.y, testo, r.destra, r.fondo);
    t_.setFontSize(prima);
}

bool Foglio::entra(double x, double y, const QString &s, double destra, double fondo) const
{
    return FunzioniComuni::EntraNelRiquadro(t_, x + ox_, y + oy_, s, destra + ox_, fondo + oy_);
}

void Foglio::font(const QString &nome, float size, bool bold)
{
    t_.setFontName(nome);
    t_.setFontSize(size);
    t_.setFontBold(bold);
}

void Foglio::linea(double x1, double y1, double x2, double y2) { t_.DrawLine(x1 + ox_, y1 + oy_, x2 + ox_, y2 + oy_); }

void Foglio::riquadro(double x1, double y1, double x2, double y2)
{
    t_.DrawLine(x1 + ox_, y1 + oy_, x2 + ox_, y2 + oy_, std::nullopt, u"B"_s);
}

void Foglio::tinta(double x1, double y1, double x2, double y2, long colore)
{
    t_.DrawLine(x1 + ox_, y1 + oy_, x2 + ox_, y2 + oy_, colore, u"BF"_s);
}

void Foglio::figura(const QImage &img, double x, double y, double w, double h)
{
    // Only the position is shifted; w and h are sizes, not coordinates.
    t_.PaintPicture(img, x + ox_, y + oy_, w, h);
}

void DisegnaLogo(Foglio &f, const DatiAzienda &a, double scala)
{
    const QString logo = FunzioniComuni::PercorsoLogo(FunzioniComuni::Contesto().CodiceAziendaAttiva);
    // An empty path means no logo and is skipped silently, while a path whose image cannot be
    // loaded raises an error carrying that path.
    if (logo.isEmpty())
        return;
    QImage img(logo);
    if (img.isNull())
        printing::SollevaErrore(printing::errFileNonTrovato, logo);
    // With AdattaLogo set, a scala of 0.5 and an XLogo of 40 give a width of 20. Otherwise scala
    // has no effect.
    if (a.AdattaLogo)
        f.figura(img, 3, 5, scala * a.XLogo, scala * a.YLogo);
    else
        f.figura(img, 3, 5, 0, 0);
}

QString LocalitaAzienda(const DatiAzienda &a)
{
    // Cap 00100, Citta Roma and Provincia RM give "00100 - Roma (RM)"; with no Provincia the
    // brackets disappear but the space after the city remains.
    return DatiAzienda::Testo(a.Cap) + u" - "_s + DatiAzienda::Testo(a.Citta) + u" "_s
           + (a.Provincia ? u"("_s + *a.Provincia + u")"_s : QString());
}

void IntestazioneAzienda(Foglio &f, const DatiAzienda &a, const QString &localita)
{
    // This check precedes all drawing, so a missing record leaves no partial heading.
    if (!a.trovata)
        printing::SollevaErrore(3021, u"Nessun record corrente."_s);
    // Bold is set here because the font call below is skipped when RagioneSociale is absent; the
    // font name then stays whatever was current.
    f.bold(true);
    if (a.RagioneSociale) {
        f.font(kCourier, 12, true);
        f.testo(4, 10, *a.RagioneSociale);
    }
    if (a.Rappresentante) {
        f.size(10);
        f.testo(4, 14, *a.Rappresentante);
    }
    // Each row has a fixed y, so an absent field leaves a gap and the rows below do not move up.
    // Size 8 and bold remain in force on return.
    f.size(8);
    if (a.Indirizzo)
        f.testo(4, 17, *a.Indirizzo);
    f.testo(4, 20, localita);
    if (a.PartitaIva && !a.PartitaIva->isEmpty())
        f.testo(4, 23, u"P.IVA "_s + *a.PartitaIva);
    if (a.CodiceFiscale && !a.CodiceFiscale->isEmpty())
        f.testo(4, 26, u"C.F. "_s + *a.CodiceFiscale);
    if (a.Telefono)
        f.testo(4, 29, u"Tel. "_s + *a.Telefono);
    if (a.Fax)
        f.testo(4, 32, u"Fax  "_s + *a.Fax);
    if (a.Note)
        f.testo(4, 35, *a.Note);
}

} // namespace docprint
