#include "EditorNumerico.h"
#include "ModFormattazioneCampi.h"
#include "prompter.h"
#include "vb.h"
#include <cmath>

namespace EditorNumerico {

namespace {

constexpr int Backspace = 8;
constexpr int Invio = 13;
constexpr int Virgola = 44;
constexpr int Meno = 45;
constexpr int Punto = 46;
constexpr int Canc = 257;   // the Delete key, handed over by KeyDown

QString zeri(int n) { return QString(qMax(n, 0), u'0'); }

// The number a text holds, points between thousands ignored wherever they stand.
bool numeroDi(const QString &testo, double &numero)
{
    QString s = testo;
    s.remove(u'.');
    return vb::TryCDbl(s, numero);
}

// The text rewritten with a mask; a text that holds no number stays as it is.
QString riscritto(const QString &testo, const QString &maschera)
{
    double numero = 0;
    return numeroDi(testo, numero) ? vb::Format(numero, maschera) : testo;
}

QString mascheraR(const Regole &r, int n) { return r.gruppiRiscrittura + zeri(n); }
QString mascheraF(const Regole &r, int n) { return r.gruppiCifra + zeri(n); }

// A minus goes in only at the start of what will remain of the text once
// the selection is replaced, and only where no sign would be left there: a
// selected negative figure typed over with its sign, by Tab, the mouse or
// Shift+Home, keeps the sign typed. A second sign, or one inside the number,
// is refused.
bool menoAmmesso(const Casella &box)
{
    if (box.SelStart() != 0)
        return false;
    return !box.Text().mid(box.SelLength()).startsWith(u'-');
}

void rifiuta(int &codice)
{
    forms::Beep();
    codice = 0;
}

void scriviConCaret(Casella &box, const QString &testo, int caret)
{
    box.setText(testo);
    box.setSelStart(qBound(0, caret, int(testo.size())));
}

void backspace(Casella &box, int n, const Regole &r)
{
    QString t = box.Text();
    int p = box.SelStart();
    if (p == 0) {
        // Only a wholly selected text (an empty one included) is emptied to
        // its zero, shown as a comma and the decimals.
        if (box.SelLength() == t.size())
            box.setText(riscritto(QStringLiteral("0,") + zeri(n), mascheraR(r, n)));
        return;
    }
    const int lunghezza = t.size();
    if (t[p - 1] == u',') {
        // Just after the comma the digit before it goes instead.
        if (p > 1) {
            t = t.left(p - 2) + u',' + t.mid(p);
            --p;
        }
    } else {
        t.remove(p - 1, 1);
    }
    t = riscritto(t, mascheraR(r, n));
    int caret = p;
    if (t.size() > lunghezza)
        ++caret;
    else if (t.size() == lunghezza - 2)
        caret -= 2;   // a digit and a thousands point went
    else
        --caret;
    if (t.startsWith(QStringLiteral("-."))) {
        t.remove(1, 1);
        caret = 1;
    } else if (t.startsWith(u'.')) {
        t.remove(0, 1);
        --caret;
    }
    scriviConCaret(box, t, caret);
}

void virgola(Casella &box, int n, const Regole &r)
{
    QString t = box.Text();
    if (!t.contains(u',')) {
        t = riscritto(t + u',' + zeri(n), mascheraR(r, n));
        box.setText(t);
    }
    // After the comma, so that the decimals can be typed.
    box.setSelStart(t.indexOf(u',') + 1);
}

void canc(Casella &box, int n, const Regole &r)
{
    QString t = box.Text();
    int p = box.SelStart();
    const int l = box.SelLength();
    const QString selezione = t.mid(p, l);
    const int punti = int((t.left(p) + t.mid(p + l)).count(u'.'));
    const int virgolaSelezionata = selezione.indexOf(u',');
    if (l == 0) {
        if (p < t.size() && t[p] == u',') {
            // Just before the comma the first decimal goes instead.
            t.remove(p + 1, 1);
            ++p;
        } else {
            t.remove(p, 1);
        }
    } else {
        // The comma stays, with a zero for each decimal selected.
        const QString resto = virgolaSelezionata < 0
                                  ? QString()
                                  : u',' + zeri(int(selezione.size()) - virgolaSelezionata - 1);
        t = t.left(p) + resto + t.mid(p + l);
    }
    if (t.startsWith(QStringLiteral("-."))) {
        t.remove(1, 1);
        ++p;
    } else if (t.startsWith(u'.')) {
        t.remove(0, 1);
    } else if (t == QStringLiteral(",")) {
        t += zeri(n);
    }
    t = riscritto(t, mascheraR(r, n));
    scriviConCaret(box, t, p - (punti - int(t.count(u'.'))));
}

// False when the digit is refused.
bool cifra(Casella &box, QChar c, int n, const Regole &r)
{
    QString t = box.Text();
    const int p = box.SelStart();
    const int l = box.SelLength();
    if (t.isEmpty() || l == t.size()) {
        box.setText(vb::Format(double(c.digitValue()), QStringLiteral("0.") + zeri(n)));
        box.setSelStart(1);
        return true;
    }
    const int posVirgola = int(t.indexOf(u','));
    if (t.mid(p, l).contains(u','))
        return false;
    if (r.rifiutaDopoDecimali && posVirgola >= 0 && p - posVirgola - 1 == n)
        return false;
    const bool soloMeno = t == QStringLiteral("-");
    t = t.left(p) + c + t.mid(p + l);
    const int lunghezza = t.size();
    // A digit among the decimals is inserted and the text rounded back to n.
    t = riscritto(t, mascheraF(r, n));
    int caret = p + 1;
    const int nuovaVirgola = int(t.indexOf(u','));
    if (posVirgola >= 0 && p > posVirgola && nuovaVirgola >= 0) {
        // Among the decimals the caret stays after the digit, counted from
        // the comma: the rewrite may have put a 0 before it (",5" is "0,5").
        caret = nuovaVirgola + (p - posVirgola) + 1;
    } else if (!soloMeno && caret < t.size() - n) {
        // After a sign alone the rewrite puts the comma and the decimals
        // behind the digit, nothing before it: the caret stays after it.
        if (t.size() > lunghezza)
            ++caret;
        else if (t.size() < lunghezza)
            --caret;
    }
    scriviConCaret(box, t, caret);
    return true;
}

} // namespace

Regole RegoleBox(TipoBox tipo)
{
    Regole r;
    r.puntoComeVirgola = tipo != TipoBox::Valuta;
    r.invioPassaReali = tipo == TipoBox::Prezzo || tipo == TipoBox::Quantita;
    r.invioPassaInteri = tipo == TipoBox::Prezzo;
    r.importo = tipo == TipoBox::Valuta;
    return r;
}

Regole RegoleCasellaDiTesto()
{
    Regole r;
    r.limiteRidotto = false;
    r.rifiutaDopoDecimali = false;
    r.gruppiRiscrittura = QStringLiteral("###,###,###.");
    r.gruppiCifra = QStringLiteral("###,###,##0.");
    return r;
}

void GotFocus_Reali(Casella &box, int decimali, const Regole &regole)
{
    const QString t = riscritto(box.Text(), mascheraF(regole, decimali));
    box.setText(t);
    box.setBackColor(ModFormattazioneCampi::ColoreFocus());
    if (!t.trimmed().isEmpty()) {
        box.setSelStart(0);
        box.setSelLength(t.size());
    }
}

void KeyDown_Reali(Casella &box, int &keyCode, int decimali, const Regole &regole)
{
    if (keyCode != 46)
        return;
    keyCode = 0;
    int codice = Canc;
    KeyPress_Reali(box, codice, decimali, regole);
}

void KeyPress_Reali(Casella &box, int &keyAscii, int decimali, const Regole &regole)
{
    const int n = decimali;
    int codice = keyAscii;
    if (regole.puntoComeVirgola && codice == Punto)
        codice = Virgola;

    // With the integer part full only the keys that shorten it or leave it pass.
    const QString t = box.Text();
    const int limite = box.MaxLength() - (regole.limiteRidotto && n % 3 == 2 ? 1 : 0);
    if (box.MaxLength() > 0 && t.size() >= limite && box.SelLength() == 0 && box.SelStart() < t.size() - n
        && codice != Backspace && codice != Canc && codice != Virgola) {
        rifiuta(keyAscii);
        return;
    }

    switch (codice) {
    case Backspace:
        backspace(box, n, regole);
        break;
    case Virgola:
        virgola(box, n, regole);
        break;
    case Canc:
        canc(box, n, regole);
        break;
    case Meno:
        if (!menoAmmesso(box))
            rifiuta(keyAscii);
        return;   // the text box puts it in
    case Invio:
        if (!regole.invioPassaReali && !box.InvioAllaFinestra())
            rifiuta(keyAscii);
        return;
    default:
        if (codice >= '0' && codice <= '9') {
            if (!cifra(box, QChar(codice), n, regole))
                forms::Beep();
            break;
        }
        forms::Beep();
        break;
    }
    keyAscii = 0;
}

void LostFocus_Reali(Casella &box, int decimali, const Regole &regole)
{
    box.setColoreARiposo();
    const QString t = box.Text();
    if (!NumeroValido(t)) {
        SegnalaValoreErrato(box);
        return;
    }
    double valore = MyCdbl(t);
    // An amount outside the fixed-point range is no value: the runtime's
    // overflow, told as for any text that is no number.
    if (regole.importo) {
        if (!ImportoRappresentabile(valore)) {
            SegnalaValoreErrato(box);
            return;
        }
        valore = MyCcur(t).toDouble();
    }
    QString nuovo = vb::Format(valore, mascheraF(regole, decimali));
    if (nuovo.isEmpty())
        nuovo = QStringLiteral("0,") + zeri(decimali);
    box.setText(nuovo);
}

void GotFocus_Valuta(Casella &box)
{
    box.setBackColor(ModFormattazioneCampi::ColoreFocus());
    const QString t = box.Text();
    if (!t.trimmed().isEmpty()) {
        box.setSelStart(0);
        box.setSelLength(t.size());
    }
}

void KeyPress_Valuta(Casella &box, int &keyAscii, bool invioPassa)
{
    const int c = keyAscii;
    if (c == Backspace || (c >= '0' && c <= '9') || (c == Invio && (invioPassa || box.InvioAllaFinestra())))
        return;
    if (c == Meno && menoAmmesso(box))
        return;
    rifiuta(keyAscii);
}

void Change_Valuta(Casella &box)
{
    QString t = box.Text();
    if (t.startsWith(u'.')) {
        t.remove(0, 1);
        box.setText(t);
    }
    const int p = box.SelStart();
    const int lunghezza = t.size();
    const QString nuovo = riscritto(t, QStringLiteral("##,###,###,##0"));
    if (nuovo == t)
        return;
    box.setText(nuovo);
    int caret = p;
    if (nuovo.size() > lunghezza)
        ++caret;
    else if (nuovo.size() < lunghezza)
        --caret;
    box.setSelStart(qBound(0, caret, int(nuovo.size())));
}

void LostFocus_Valuta(Casella &box)
{
    box.setColoreARiposo();
    const QString t = box.Text();
    if (t.trimmed().isEmpty())
        box.setText(QStringLiteral("0"));
    else if (!NumeroValido(t))
        SegnalaValoreErrato(box);
}

vb::Currency MyCcur(const vb::Variant &valore)
{
    return vb::Currency(ModFormattazioneCampi::ConvertiNumero(valore));
}

double MyCdbl(const vb::Variant &valore)
{
    return ModFormattazioneCampi::ConvertiNumero(valore);
}

bool ImportoRappresentabile(double valore)
{
    // Four decimals in 64 bits: up to 922.337.203.685.477,5807.
    constexpr double limite = 922337203685477.5807;
    return std::isfinite(valore) && std::fabs(valore) <= limite;
}

bool NumeroValido(const QString &testo)
{
    bool cifre = false;
    bool altro = false;
    for (QChar c : testo) {
        if (c.isDigit())
            cifre = true;
        else if (c != u'-' && c != u',' && c != u'.' && c != u' ')
            altro = true;
    }
    if (!cifre && !altro)
        return true;   // blank, or a sign or a comma left alone: 0
    double numero = 0;
    return vb::TryCDbl(testo, numero);
}

void SegnalaValoreErrato(Casella &box)
{
    forms::Beep();
    forms::MsgBox(QStringLiteral("Valore errato."), forms::vbExclamation, QStringLiteral("Attenzione"));
    box.SetFocus();
}

} // namespace EditorNumerico
