/*
 * Carries barcode readings from a terminal with memory into a window's list. RiceviDaTerminale
 * checks the settings, removes the old file and runs the transfer; LeggiFileTerminale then turns
 * the file into codes and quantities. RigheImportate holds back list lines and inserts them
 * together in Chiudi, where codes noted as unregistered become data on their list items, to be
 * tested later by NonCodificata. The remaining functions prepare the file paths and the parts of
 * the command string that the transfer reads from the settings.
 */
#include "FunzioniComuniTerminale.h"

#include "Avvisi.h"
#include "Contesto.h"
#include "FunzioniComuniAnsi.h"
#include "FunzioniComuniFile.h"
#include "ModFormattazioneCampi.h"
#include "terminale.h"
#include "prompter.h"

#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <algorithm>
#include <cmath>
#include <utility>

namespace FunzioniComuni {

using namespace Qt::Literals::StringLiterals;

QString FileBarcodeIni() { return CartellaProgramma() + QStringLiteral("/barcode.ini"); }

QString FileUnitermi() { return CartellaProgramma() + QStringLiteral("/Unitermi.txt"); }

QString BaudB30(int indice)
{
    static const char *const baud[] = {"9600", "4800", "2400", "1200"};
    return indice >= 0 && indice < 4 ? QString::fromLatin1(baud[indice]) : QString();
}

QString IdTerminaleB30(const QString &testo)
{
    // The digits of a text, leading zeros dropped ("0" for none).
    const auto cifre = [](const QString &t) {
        QString c;
        // A zero is dropped only while nothing has been kept yet: "0070" gives "70" and "000"
        // gives "0".
        for (const QChar ch : t)
            if (ch >= u'0' && ch <= u'9' && !(c.isEmpty() && ch == u'0'))
                c += ch;
        return c.isEmpty() ? u"0"_s : c;
    };
    const QString t = testo.trimmed();
    // A text of digits alone never passes through a double, so a long identifier keeps every
    // digit.
    if (!t.isEmpty() && std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return cifre(t);
    // Anything else (pasted in) as the tolerant conversion reads it while a
    // whole number holds it exactly; beyond, its digits: nothing else goes
    // into the settings and the command.
    const double numero = ModFormattazioneCampi::ConvertiNumero(t);
    // The limit is 2 to the 53rd, below which a double holds each whole number exactly; the cast
    // drops any fraction. An infinity or a NaN fails the test as well, so the cast gets no value
    // outside the range of qint64.
    return std::abs(numero) < 9007199254740992.0 ? QString::number(qint64(numero)) : cifre(t);
}

QString ComandoUniterminalB30(int indicePorta, const QString &baud, const QString &id, const QString &cartella)
{
    // The folder is filled in last, so a percent sign and digit in its name are not taken for a
    // marker. Index 0, "9600", "1" and "C:/P" give "p=1,b=9600,i=1,f=unitermi.txt,path=C:/P".
    return QStringLiteral("p=%1,b=%2,i=%3,f=unitermi.txt,path=%4").arg(indicePorta + 1).arg(baud).arg(id).arg(cartella);
}

QString MessaggioRicezione(int codice)
{
    switch (codice) {
    case sistema::kB30Ricevuto:
    case sistema::kB30Interrotto:
        return {};
    case sistema::kB30PortaInUso:
        return QStringLiteral("Errore di apertura porta seriale, risorsa in uso. Codice errore: -2000");
    case sistema::kB30FileRicezione:
        return QStringLiteral("Errore di creazione file di ricezione. Codice errore: -3000");
    case sistema::kB30Handshake:
        return QStringLiteral("Errore di mancato handshacking tra Pc e B30. Codice errore: -3100");
    default:
        return QStringLiteral("Errore non gestito. Codice errore: ") + QString::number(codice);
    }
}

bool RiceviDaTerminale(const QString &titolo)
{
    const QString ini = FileBarcodeIni();
    bool numero = false;
    const int lettore = GetKeyIni(ini, kIniLettorePredefinito, true).trimmed().toInt(&numero);
    // toInt gives 0 for a missing or unreadable setting, which is also the B30's own value; only
    // the `numero` flag tells the two apart.
    if (!numero || lettore != 0)
        return false;
    // Removed before the transfer so that readings of an earlier one are not taken for new.
    const QString vecchio = TrovaFile(CartellaProgramma(), QStringLiteral("Unitermi.txt"));
    if (!vecchio.isEmpty())
        QFile::remove(vecchio);
    QString deposito = GetKeyIni(ini, kIniDepositoB30, true).trimmed();
    if (deposito.isEmpty())
        deposito = CartellaProgramma() + QStringLiteral("/B30deposito.txt");
    sistema::ImpostaFileDeposito(deposito);
    const int codice = sistema::B30XferRx(CodificaAnsi(GetKeyIni(ini, kIniComandoB30, true)));
    if (codice == sistema::kB30Ricevuto)
        return true;
    forms::Beep();
    // The text is empty for an interrupted transfer, which therefore ends with the beep alone.
    const QString testo = MessaggioRicezione(codice);
    if (!testo.isEmpty())
        forms::MsgBox(testo, forms::vbExclamation, titolo);
    return false;
}

RigaTerminale LeggiRigaTerminale(const QString &riga)
{
    RigaTerminale r;
    // Trimmed before the cut, so leading blanks do not use up the 25 characters. Below, mid counts
    // from 0: 47 is the 48th character, and a shorter line gives an empty quantity text.
    r.codice = riga.left(30).trimmed().left(25);
    r.quantita = std::min(999.0, ModFormattazioneCampi::ConvertiNumero(vb::Variant(riga.mid(47, 3).trimmed())));
    return r;
}

QVector<RigaTerminale> LeggiFileTerminale(const QString &percorso, bool *ok)
{
    QVector<RigaTerminale> righe;
    QString trovato = TrovaFile(CartellaDiPercorso(percorso), NomeFile(percorso));
    QFile f(trovato.isEmpty() ? percorso : trovato);
    // A file, or a link to one: a pipe would hold the reader until something writes into it.
    if (!QFileInfo(f).isFile() || !f.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return righe;
    }
    const QByteArray dati = f.readAll();
    // readAll reports a failure only through error(), and may return part of the data; in that
    // case no row is given at all.
    const bool letto = f.error() == QFileDevice::NoError;
    if (ok)
        *ok = letto;
    if (!letto)
        return righe;
    for (const QString &linea : RigheFile(dati)) {
        const RigaTerminale r = LeggiRigaTerminale(linea);
        if (!r.codice.isEmpty())
            righe.push_back(r);
    }
    return righe;
}

namespace {
// The code as read that a row made from an unregistered reading keeps.
constexpr int kCodiceNonCodificato = Qt::UserRole + 0x103;
} // namespace

void SegnaNonCodificata(QListWidgetItem &voce, const QString &codice)
{
    voce.setData(kCodiceNonCodificato, codice.trimmed());
}

// The mark is not removed when the row's code changes, it just stops matching: a kept "abc1"
// matches "ABC1 " but not "ABC2". An item never marked gives an invalid QVariant, hence the first
// test.
bool NonCodificata(const QListWidgetItem &voce, const QString &codice)
{
    const QVariant letto = voce.data(kCodiceNonCodificato);
    return letto.isValid() && !codice.trimmed().isEmpty()
           && letto.toString().compare(codice.trimmed(), Qt::CaseInsensitive) == 0;
}

// Only a reference is kept, so the list must outlive this object, whose destructor may still
// insert into it.
RigheImportate::RigheImportate(QListWidget &lista) : lista_(lista) {}

RigheImportate::~RigheImportate() { Chiudi(); }

void RigheImportate::Aggiungi(const QString &linea, int selezionata)
{
    // In a list of five lines, 2 stays 2, while 4 and -1 both mean appending. The latest call
    // decides the place for all the rows held back.
    posizione_ = selezionata < 0 || selezionata >= lista_.count() - 1 ? -1 : selezionata;
    righe_ << linea;
}

void RigheImportate::UltimaNonCodificata(const QString &codice)
{
    if (!righe_.isEmpty())
        nonCodificate_.insert(righe_.size() - 1, codice);
}

void RigheImportate::Chiudi()
{
    if (righe_.isEmpty())
        return;
    // The members are emptied before the list is touched, so a later Chiudi, such as the
    // destructor's, inserts nothing twice.
    QStringList righe = std::exchange(righe_, {});
    const QHash<qsizetype, QString> nonCodificate = std::exchange(nonCodificate_, {});
    // Where row i of those held back stands once in the list.
    qsizetype primo = 0;
    // Inserted rows are reversed: with three rows held and place 2, row 0 ends at 2 + 3 - 1 - 0 =
    // 4. `primo` is captured by reference because it is set only below.
    const auto posto = [&](qsizetype i) { return posizione_ < 0 ? primo + i : primo + righe.size() - 1 - i; };
    if (posizione_ < 0) {
        primo = lista_.count();
        lista_.addItems(righe);
        lista_.setCurrentRow(lista_.count() - 1);
    } else {
        primo = posizione_;
        std::reverse(righe.begin(), righe.end());
        lista_.insertItems(posizione_, righe);
        lista_.setCurrentRow(posizione_);
    }
    for (auto n = nonCodificate.cbegin(); n != nonCodificate.cend(); ++n)
        SegnaNonCodificata(*lista_.item(int(posto(n.key()))), n.value());
}

} // namespace FunzioniComuni
