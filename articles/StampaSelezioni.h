#pragma once
// The reports of the article selection window: the three stock reports
// (unsold articles, below or above the stock limits, ordered and committed),
// one line per article with a stock record, 42 to a landscape page; and the
// price-list print, one line per price row, 61 on the first portrait page and
// 60 on the others, by code, by list or by merchandise group.
#include "ElaborazioneListini.h"
#include "EsecuzioneReport.h"
#include <QDate>

class clsTiplex;

namespace articles {

// --- Stock reports
enum ModoScorte { Invenduto, InvendutoDallaData, SottoScorta, SopraScorta, OrdinatoImpegnato };
enum ControlloScorta { ControlloEsistenza, ControlloDisponibilita, ControlloEntrambi };

struct ScortaArticolo {
    double giacenzaIniziale = 0, carichi = 0, altriCarichi = 0, scarichi = 0, altriScarichi = 0, impegnato = 0, ordinato = 0;
    QDate ultimaVendita;   // none: never sold
    double maxMesi = 0, scortaMinima = 0, scortaMassima = 0;
    // Summed on the quantities' digits, as every figure of the stock
    // (FunzioniComuni::QuantitaContabile).
    double Esistenza() const;
    double Disponibilita() const;
    // Whole days from the last sale to `oggi` (0 when never sold).
    int Giorni(const QDate &oggi) const { return ultimaVendita.isValid() ? int(ultimaVendita.daysTo(oggi)) : 0; }
};

struct SceltaScorte {
    int modo = Invenduto;
    int controllo = ControlloEsistenza;
    QDate dallaData;            // "Invenduto dalla data"
    bool ancheZero = false;     // "Stampa articoli con ord./imp. 0"
    FiltriArticoli filtri;
    QDate oggi = QDate::currentDate();
};

// The mode's test on one article.
bool DaStampare(const SceltaScorte &s, const ScortaArticolo &a);

int DisegnaScorte(clsTiplex &t, const SceltaScorte &s, const Avanzamento &avanzamento = {});

// --- Price lists
enum OrdineListini { PerCodice, PerListino, PerGruppo };
struct SceltaListini {
    bool completa = false;
    int ordine = PerCodice;
    QString daListino, aListino;   // empty: open
    bool sconti = false;           // "Stampa sconti"
    bool soloScontati = false;     // "Solo prezzi scontati": the discounted price alone (complete)
    bool obsoleti = false;         // "Includi obsoleti"
    bool secondaUnita = false;     // the prices of the second unit of measure
    FiltriArticoli filtri;
};

// The price of the second unit: the price divided by the multiplier (0 or none: 1).
double PrezzoSecondaUnita(double prezzo, double moltiplicatore);
// The discounted price: both discounts in cascade, without rounding between them.
double PrezzoScontato(double prezzo, double sconto1, double sconto2);
// The heading of a group: its description, "/" and the sub-group's when there is one.
QString GetDesGruppi(const QString &gruppo, const QString &sottogruppo);
// The group order's refresh: every price row takes its article's group,
// sub-group and description (empty when the article is gone), in one
// transaction; engine errors reach the caller with nothing changed.
void AggiornaGruppiPrezzi();

int DisegnaListini(clsTiplex &t, const SceltaListini &s, const Avanzamento &avanzamento = {});

// The two prints with their messages.
EsitoReport StampaScorte(const SceltaScorte &s, const QString &caption, const Avanzamento &avanzamento = {});
EsitoReport StampaListini(const SceltaListini &s, const Avanzamento &avanzamento = {});

} // namespace articles
