#pragma once
// The article ledger cards without their window: the rules of the period,
// the proposal of the next definitive period, the raw card file, its
// pagination and print, the marks of a definitive print and the unlock.
#include <QDate>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>
#include <utility>

namespace warehouse {

// The next definitive period after the last print date: the next day to the
// last day of the month after the last print's month.
std::pair<QDate, QDate> ProponiPeriodoSchede(const QDate &ultimaStampa);

struct OpzioniSchede {
    bool definitiva = false;
    QDate daData, aData;            // invalid when empty
    QDate ultimaStampa;             // "Data ultima stampa schede", invalid when empty
    QString daCodice, aCodice;      // empty: from the first, to the last
    bool stampaEsistenza = false, valorizzata = false;
    int righePagina = 105;
};

// A refusal of the print: message, icon and the control that gets the focus.
struct RifiutoSchede {
    QString testo;
    int stile;
    QString controllo;
};
std::optional<RifiutoSchede> VerificaSchede(const OpzioniSchede &o);

// A movement row printed on the cards: "Numero Movimento", "Numero Riga".
using RigaSchede = std::pair<qint64, int>;

// The process's work files of the cards (FunzioniComuni::FileDiLavoro): a
// print reads back and prints the cards it wrote itself, whatever another
// program of the user prints meanwhile.
QString FileSchedeGrezzo();     // "schearti-<station>-<process>.tmp"
QString FileSchedeImpaginato(); // "schearti-<station>-<process>.txt"

// Writes the raw card file for the options; the rows printed are given back
// (to be marked after a definitive print). False when the range holds no
// article ("Nessun dato da stampare." is then the caller's).
bool ScriviFileSchede(const OpzioniSchede &o, QVector<RigaSchede> &stampate,
                      const std::function<void(const QString &)> &avanzamento = {});
// The headings and footers of the paginated cards.
QStringList IntestazioniSchede(bool valorizzata, const QDate &oggi = QDate::currentDate());
QStringList PieDiPaginaSchede();

// NonAggiornata: a definitive run printed (or about to print) cards the file
// no longer gives, another station having written meanwhile: nothing marked.
enum class EsitoSchede { Stampata, Rifiutata, Vuota, Annullata, NonAggiornata };
// The whole print command: checks, raw file, pagination, print to the
// destination chosen and, after a printed definitive run, the marks and the
// last print date in one short transaction. That transaction first checks
// what the marks rely on: the last print date still the one the period
// started from (another station's definitive print or unlock moves it), and,
// when another station wrote since the cards were read, the cards the file
// gives now still those printed (a movement of the period saved, changed or
// deleted, a row marked). Else nothing is written and the print says so: the
// next definitive print lists what this one could not. A definitive run whose
// last print date has already moved is refused so before it prints.
// Messages titled `titolo`.
EsitoSchede StampaSchede(const OpzioniSchede &o, const QString &titolo, QString *controlloRifiutato = nullptr,
                         const std::function<void(const QString &)> &avanzamento = {});

// Marks one printed row; stores the last print date.
void Aggiorna_Stampato_Schede(qint64 numeroMovimento, int numeroRiga);
void Aggiorna_Data_Ultima_Stampa_Schede(const QDate &data);
QDate DataUltimaStampaSchede();   // invalid when empty

// Makes every marked row registered from `da` on printable again and sets
// the last print date to the day before.
void SbloccaSchede(const QDate &da);

} // namespace warehouse
