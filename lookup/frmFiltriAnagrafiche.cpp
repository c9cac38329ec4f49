/*
 * Builds the registry filter dialog, fills it with the text typed in the calling field and hands
 * back the user's choices. The dialog is itself a FiltriAnagrafiche, so cmdOk_Click copies the
 * boxes into its inherited members and a caller can use the dialog as the filter values. Form_Load
 * empties the boxes, and setFiltroIniziale puts the first text in after it.
 */
#include "frmFiltriAnagrafiche.h"
#include "modRicerca.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

frmFiltriAnagrafiche::frmFiltriAnagrafiche()
    : DialogoFiltri(QStringLiteral("frmFiltriAnagrafiche"), QStringLiteral("Filtri anagrafiche"), QStringLiteral("&OK"))
{
    // Entering the code or the name while a VAT number is there: the search
    // is by VAT number.
    auto perChiave = [this](const char *hint) {
        // The hint is chosen when the box is entered, not here: txtPI is still unassigned when the
        // handlers of the code and name boxes are made, so it must be reached through this.
        return [this, hint] {
            Suggerisci(txtPI->text().isEmpty() ? QString::fromUtf8(hint) : QStringLiteral(" Ricerca per partita iva"));
        };
    };
    auto suggerimento = [this](const char *hint) { return [this, hint] { Suggerisci(QString::fromUtf8(hint)); }; };
    txtCodice = Casella("txtCodice", QStringLiteral("Codice"), 6, perChiave(" Ricerca per codice"),
                        [this] { Rifila(txtCodice); });
    txtRagioneSociale = Casella("txtRagioneSociale", QStringLiteral("Rag. Sociale"), 40, perChiave(" Ricerca per ragione sociale"),
                                [this] { Rifila(txtRagioneSociale); });
    txtPI = Casella("txtPI", QStringLiteral("Partita Iva"), 11, suggerimento(" Ricerca per partita iva"),
                    [this] { Rifila(txtPI); });
    txtTelefono = Casella("txtTelefono", QStringLiteral("Telefono"), 11, suggerimento(" Ricerca per numero di telefono"));
    txtFax = Casella("txtFax", QStringLiteral("Fax"), 11, suggerimento(" Ricerca per numero di Fax"));
    txtCellulare = Casella("txtCellulare", QStringLiteral("Cellulare"), 11, suggerimento(" Ricerca per numero di Cellulare"));
    txtContatto = Casella("txtContatto", QStringLiteral("Contatto"), 11, suggerimento(" Ricerca contatto"));
    chkIncludiObsoleti = Spunta("chkIncludiObsoleti", QStringLiteral("Includi obsoleti"), QStringLiteral(" Selez. per includere gli obsoleti"));
    Chiudi();

    // Must follow the creation of the three boxes, since the list copies their pointers.
    Esclusivi({{txtCodice, QStringLiteral(" Ricerca per codice")},
               {txtRagioneSociale, QStringLiteral(" Ricerca per ragione sociale")},
               {txtPI, QString()}});
}

void frmFiltriAnagrafiche::Form_Load()
{
    Svuota({txtCodice, txtRagioneSociale, txtPI, txtTelefono, txtFax, txtCellulare, txtContatto});
    chkIncludiObsoleti->setChecked(false);
    DialogoFiltri::Form_Load();
}

void frmFiltriAnagrafiche::setFiltroIniziale(const QString &CodiceInTmp)
{
    // Load comes before the text is set: Form_Load empties every box, so a text written earlier
    // would be lost. "120" goes into the code box, "12A" into the name box.
    Load();
    (modRicerca::ContieneNonCifre(CodiceInTmp) ? txtRagioneSociale : txtCodice)->setText(CodiceInTmp);
}

void frmFiltriAnagrafiche::cmdOk_Click()
{
    // The boxes are copied before Unload. Closing the dialog in another way skips this method, and
    // the members keep the values they had.
    Codice = txtCodice->text();
    Ragione_Sociale = txtRagioneSociale->text();
    Partita_Iva = txtPI->text();
    Telefono = txtTelefono->text();
    Fax = txtFax->text();
    Cellulare = txtCellulare->text();
    Contatto = txtContatto->text();
    IncludiObsoleti = chkIncludiObsoleti->isChecked() ? 1 : 0;
    Unload();
}
