/*
 * Builds three boxes for a periodic-contract search and registers them together as mutually
 * exclusive. Loading empties them, setFiltroIniziale loads and then fills the contract code, and
 * cmdOk_Click copies all three into filtri_, which the read-only properties expose. Until that
 * click filtri_ keeps its earlier values.
 */
#include "frmFiltroContrattiPeriodici.h"
#include "modRicerca.h"
#include "vb.h"
#include <QLabel>
#include <QLineEdit>

frmFiltroContrattiPeriodici::frmFiltroContrattiPeriodici()
    : DialogoFiltri(QStringLiteral("frmFiltroContrattiPeriodici"), QStringLiteral("Filtro contratti periodici"), QStringLiteral("&OK"))
{
    txtCodiceContratto = Casella("txtCodiceContratto", QStringLiteral("Codice contr."), 13,
                                 [this] { Suggerisci(QStringLiteral(" Ricerca per codice contratto")); }, [this] { Rifila(txtCodiceContratto); });
    txtCodice = Casella("txtCodice", QStringLiteral("Codice cliente"), 6, [this] { Suggerisci(QStringLiteral(" Ricerca per codice")); },
                        [this] {
                            // A customer code other than 0 takes six digits.
                            Rifila(txtCodice);
                            // Compared as an amount, so "0", "000" and an empty box all count as
                            // no customer and stay unpadded, while "123" becomes "000123".
                            if (modRicerca::ValoreValuta(txtCodice->text()) != vb::Currency())
                                txtCodice->setText(vb::Format(txtCodice->text(), QStringLiteral("000000")));
                        });
    txtRagioneSociale = Casella("txtRagioneSociale", QStringLiteral("Rag. Sociale"), 40,
                                [this] { Suggerisci(QStringLiteral(" Ricerca per ragione sociale")); }, [this] { Rifila(txtRagioneSociale); });
    Chiudi();

    // Comes after the three boxes are built, since it takes their pointers.
    Esclusivi({{txtCodiceContratto, QString()},
               {txtCodice, QStringLiteral(" Ricerca per codice")},
               {txtRagioneSociale, QStringLiteral(" Ricerca per ragione sociale")}});
}

void frmFiltroContrattiPeriodici::Form_Load()
{
    Svuota({txtCodiceContratto, txtCodice, txtRagioneSociale});
    DialogoFiltri::Form_Load();
}

void frmFiltroContrattiPeriodici::setFiltroIniziale(const QString &CodiceInTmp)
{
    // Loading comes first because Form_Load empties the box about to be filled.
    Load();
    txtCodiceContratto->setText(CodiceInTmp);
}

void frmFiltroContrattiPeriodici::cmdOk_Click()
{
    filtri_.FiltroCodiceContratto = txtCodiceContratto->text();
    filtri_.FiltroCodice = txtCodice->text();
    filtri_.FiltroRagioneSociale = txtRagioneSociale->text();
    Unload();
}
