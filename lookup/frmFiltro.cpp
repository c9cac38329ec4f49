/*
 * Builds the article filter dialog with the base dialog's helpers and hands over what was typed.
 * Loading empties the boxes; setFiltroIniziale loads first and then places its text. Both
 * confirming buttons end in conferma, the one method here that copies the boxes into the filter
 * members, so closing without them leaves those members as they were.
 */
#include "frmFiltro.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmFiltro::frmFiltro() : DialogoFiltri(QStringLiteral("frmFiltro"), QStringLiteral("Filtri articoli"), QStringLiteral("&OK"))
{
    // The inner lambda keeps only the pointer to the hint, which is enough for string literals; a
    // pointer into a temporary text would be dangling by the time the hint is shown.
    auto suggerimento = [this](const char *hint) { return [this, hint] { Suggerisci(QString::fromUtf8(hint)); }; };
    txtCodiceArticolo = Casella("txtCodiceArticolo", QStringLiteral("Codice"), 13, suggerimento(" Ricerca per codice"));
    txtDescrizioneArticolo = Casella("txtDescrizioneArticolo", QStringLiteral("Descrizione"), 30, suggerimento(" Ricerca per descrizione"));
    txtCodiceGruppo = Casella("txtCodiceGruppo", QStringLiteral("Gruppo"), 2, suggerimento(" Ricerca per gruppo"));
    txtCodiceSottogruppo = Casella("txtCodiceSottogruppo", QStringLiteral("Sottogruppo"), 3, suggerimento(" Ricerca per sottogruppo merc."));
    txtCodiceLinea = Casella("txtCodiceLinea", QStringLiteral("Linea prod."), 30, suggerimento(" Ricerca per linea prodotto"));
    txtCodiceFornitore = Casella("txtCodiceFornitore", QStringLiteral("Fornitore"), 6, suggerimento(" Ricerca per fornitore"));
    chkIncludiObsoleti = Spunta("chkIncludiObsoleti", QStringLiteral("Includi articoli obsoleti"),
                                QStringLiteral(" Includere nella ricerca codici obsoleti"));
    cmdIncludiNonCodificati = new QPushButton(QStringLiteral("&Includi art. non codificati"), this);
    cmdIncludiNonCodificati->setObjectName(QStringLiteral("cmdIncludiNonCodificati"));
    connect(cmdIncludiNonCodificati, &QPushButton::clicked, this, [this] { cmdIncludiNonCodificati_Click(); });
    Chiudi({cmdIncludiNonCodificati});
}

void frmFiltro::Form_Load()
{
    setCaption(QStringLiteral("Filtri articoli"));
    Svuota({txtCodiceArticolo, txtDescrizioneArticolo, txtCodiceGruppo, txtCodiceSottogruppo, txtCodiceLinea, txtCodiceFornitore});
    chkIncludiObsoleti->setChecked(false);
    // Each load hides the button again, so a caller that wants it must show it after loading.
    cmdIncludiNonCodificati->setVisible(false);
    DialogoFiltri::Form_Load();
}

void frmFiltro::setFiltroIniziale(const QString &CodiceInTmp)
{
    // Form_Load empties the code box, so a text set before loading would be lost.
    Load();
    txtCodiceArticolo->setText(CodiceInTmp);
}

void frmFiltro::conferma(bool ancheNonCodificati)
{
    CodiceFin = txtCodiceArticolo->text();
    DescrizioneFin = txtDescrizioneArticolo->text();
    GruppoFin = txtCodiceGruppo->text();
    SottogruppoFin = txtCodiceSottogruppo->text();
    CodiceLineaFin = txtCodiceLinea->text();
    FornitoreFin = txtCodiceFornitore->text();
    IncludiObsoleti = chkIncludiObsoleti->isChecked() ? 1 : 0;
    AncheNonCodificatiFin = ancheNonCodificati;
    Unload();
}

void frmFiltro::cmdOk_Click() { conferma(false); }
void frmFiltro::cmdIncludiNonCodificati_Click() { conferma(true); }
