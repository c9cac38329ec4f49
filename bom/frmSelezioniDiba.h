#pragma once
// The selection of bills of materials for one of four operations, chosen by
// VariabiliGlobali::OperazioneDiba when the window loads: the explosion
// print, the where-used print, the copy onto new codes and the replacement
// of a component. The work is done by the services of SelezioniDiba.
#include "SelezioniDiba.h"
#include "forms.h"
#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace bom {

class frmSelezioniDiba : public forms::Form {
public:
    frmSelezioniDiba();

    QLineEdit *txtCodiceGruppo, *txtDescrizioneGruppo, *txtCodiceSottogruppo, *txtDescrizioneSottogruppo;
    QLineEdit *txtDaCodiceArticolo, *txtDaDescrizioneArticolo, *txtACodiceArticolo, *txtADescrizioneArticolo;
    QGroupBox *pnlEsplosione, *pnlImplosione, *pnlCopiaDiba, *pnlSostituzioneComp;
    QLineEdit *txtDataAnalisi;
    QRadioButton *optSoloValide, *optSoloScadute, *optNonValide, *optTutte;
    QCheckBox *chkSaltoPagina;
    QLineEdit *txtDaCodiceComp, *txtDaDescrizioneComp, *txtACodiceComp, *txtADescrizioneComp;
    QLineEdit *txtNuoviCodici;
    QLineEdit *txtVecchioComp, *txtDesVecchioComp, *txtNuovoComp, *txtDesNuovoComp;
    QPushButton *cmdOk, *cmdEsci;
    QLabel *stbStato;

    QString Operazione() const { return operazione_; }
    void cmdOk_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;

private:
    // The text listing of the selected bills that `crea` makes on the started document.
    void elenco(const SelezioneDistinte &s, bool orizzontale, const std::function<std::unique_ptr<ListatoDistinte>(clsTiplex &)> &crea);
    void esplosione(const SelezioneDistinte &s, const QDate &analisi);
    void implosione(const SelezioneDistinte &s, const QDate &analisi);
    void copia(const SelezioneDistinte &s);
    void sostituzione(const SelezioneDistinte &s);
    bool gruppoLasciato();
    bool sottogruppoLasciato();
    // A group or subgroup field left: its record must be there, else the message and the focus back.
    bool voceGruppo(QLineEdit *codice, QLineEdit *descrizione, const QString &sottogruppo, const char *messaggio,
                    const char *titolo, bool svuota);
    void rispostaGruppo(const QString &risposta);
    bool componenteLasciato(QLineEdit *codice, QLineEdit *descrizione, const QString &titolo, bool rifila);
    bool obbligatorio(QLineEdit *campo, const char *messaggio);
    Validita validita() const;
    void stato(const QString &t);

    QString operazione_;
    bool trattieneFuoco_ = false;   // a field is taking the focus back: the others do not check
};

} // namespace bom
