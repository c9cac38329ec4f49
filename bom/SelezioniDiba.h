#pragma once
// The operations on many bills of materials at once, without their window:
// the selection of the bills (group, subgroup, range of codes, row 1 of each
// bill in code order), the explosion print and the where-used print on a
// text listing, the copy of bills onto new codes built from a layout (with
// their articles) and the replacement of a component by another.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <utility>

class clsTiplex;
namespace FunzioniComuni { struct RigaReport; }

namespace bom {

// ---------------------------------------------------------------- selection

struct SelezioneDistinte {
    QString gruppo, sottogruppo;   // empty: any
    QString da, a;                 // codes of bills; empty: no bound
};

// One bill found: its code and what its article says.
struct DistintaTrovata {
    QString codice, descrizione, gruppo, sottogruppo;
    QDate inizio, fine;   // 01/01/1901 and 31/12/3000 when not set
};

enum class EsitoScansione {
    Vuota,        // "Distinte basi" has no record
    NessunaDalDa, // no key from (1, da) on
    Fatta,
};

// Row 1 of each bill from `da` on, in code order, filtered by the selection;
// `passo` answers false to stop the scan.
EsitoScansione ScorriDistinte(const SelezioneDistinte &s, const std::function<bool(const DistintaTrovata &)> &passo);

enum class Validita { SoloValide, SoloScadute, NonAncoraValide, Tutte };
// The boundary days belong to both sides: a bill ending on the analysis date
// is valid and expired at once.
bool DistintaTenuta(Validita v, const QDate &analisi, const QDate &inizio, const QDate &fine);
QString TestoValidita(Validita v);   // as the heading names it
// "Tutti", or the group and subgroup in 8 characters.
QString TestoGruppo(const QString &gruppo, const QString &sottogruppo);

// ---------------------------------------------------------------- prints

// A text listing over the selected bills: its page heading, what it prints
// for one bill, its end.
class ListatoDistinte {
public:
    virtual ~ListatoDistinte() = default;
    virtual void Intestazione_pagina() = 0;
    virtual void Elabora(const DistintaTrovata &d) = 0;
    virtual void Chiudi() = 0;
    // The error that ended it was the walk's level limit.
    virtual bool LivelloSuperato() const { return false; }
};

// The explosion print: a heading of 7 lines, for each bill an empty line,
// "000 " + code + description and 44 "-", then one line per node of the
// walk; 58 lines a page, the legend before each new page.
class StampaEsplosione : public ListatoDistinte {
public:
    StampaEsplosione(clsTiplex &t, const QDate &analisi, const SelezioneDistinte &s, Validita v, bool saltoPagina);
    void Intestazione_pagina() override;
    // The bill when its validity is the one chosen.
    void Elabora(const DistintaTrovata &d) override;
    // The bill's lines; errors of the walk are thrown (the level limit as
    // vb::Errore 28 with LivelloSuperato() true).
    void Distinta(const DistintaTrovata &d);
    void Legenda();
    void Chiudi() override;   // the legend and the end of the document
    bool LivelloSuperato() const override { return livelloSuperato_; }
    // One node's line, 86 characters; a quantity or a surcharge longer than
    // its columns is one of the line's fields, printed whole over them.
    static FunzioniComuni::RigaReport SettaRiga(int livello, const QString &codice, const QString &descrizione, const QString &um,
                             double quantita, bool semilavorato, const QString &tv, const QString &ts, const QString &sf,
                             double ricarico);

private:
    void riga(const QString &testo = {});
    void riga(const FunzioniComuni::RigaReport &r);
    clsTiplex &t_;
    QDate analisi_;
    SelezioneDistinte s_;
    Validita v_;
    bool salto_;
    int righe_ = 0;
    bool livelloSuperato_ = false;
};

// The where-used print: 8 heading lines, one line per row of a selected bill
// whose component lies in the range; 66 lines a page.
class StampaImplosione : public ListatoDistinte {
public:
    StampaImplosione(clsTiplex &t, const QDate &data, const SelezioneDistinte &s, const QString &daComp,
                     const QString &aComp);
    void Intestazione_pagina() override;
    void Implodi(const DistintaTrovata &d);
    // Implodi; an error of the engine is told and the scan goes on.
    void Elabora(const DistintaTrovata &d) override;
    void Chiudi() override;
    int Righe() const { return stampate_; }

private:
    clsTiplex &t_;
    QDate data_;
    SelezioneDistinte s_;
    QString da_, a_;
    int righe_ = 0;
    int stampate_ = 0;
};

// The font and line spacing of the two listings: portrait (explosion) or landscape.
void IniziaListato(clsTiplex &t, bool orizzontale);

// ---------------------------------------------------------------- copy

inline constexpr int kMassimoCopie = 999;
inline constexpr char kLayoutVuoto[] = "*************";

// Upper case, filled with "*" to 13 characters.
QString CompletaLayout(const QString &layout);
// A "*" takes the old code's character at that place (a blank past its end),
// any other character stays; the result trimmed.
QString NuovoCodice(const QString &layout, const QString &vecchio);

struct EsitoCopia {
    int aggiunte = 0;
    QStringList esistenti;   // new codes skipped: a bill was already there, or the code was empty
    QStringList errori;      // new codes not made: the error undid the bill and its article
    QStringList cicliche;    // new codes not made: the old bill reaches them (the copy would contain itself)
};
// Copies each bill onto its new code with its article, each bill in one
// transaction; `avviso` is told each skipped, refused or failed code with its
// message.
EsitoCopia CopiaDistinta(const QVector<std::pair<QString, QString>> &coppie,
                         const std::function<void(const QString &testo)> &avviso = {},
                         const std::function<void(const QString &)> &stato = {});
// Adds the new article as a copy of the old one when the old exists and the
// new does not; true when it was added. Errors reach the caller.
bool CreateArt(const QString &vecchio, const QString &nuovo);

// ---------------------------------------------------------------- replacement

struct EsitoSostituzione {
    int sostituiti = 0;
    int rifiutati = 0;   // rows left alone: the new component would make a loop
};
// Replaces the component in the rows of one bill, in one transaction. Errors
// reach the caller with the bill unchanged.
EsitoSostituzione Sostituisci(const QString &distinta, const QString &vecchio, const QString &nuovo, const QString &um);

} // namespace bom
