#pragma once
// The price lists in batch on the benchmark's company, against the same work raw.
#include "support/Obiettivi.h"
#include <QString>

// `servizio` and `grezzo` are two copies of one company file with lists 01-05
// on every article; the company context is opened on `servizio`.
// Each ratio against its target; the rows written compared in `esiti`.
void MisuraListiniInLotto(const QString &servizio, const QString &grezzo, int articoli, bench::Esiti &esiti);
// The price-list print by group of 20,000 rows to a PDF file, against the same
// refresh, rows and drawing done raw with QPainter into `cartella`.
void MisuraStampaListini(const QString &servizio, const QString &grezzo, const QString &cartella, bench::Esiti &esiti);
