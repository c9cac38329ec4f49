#pragma once
// What the registries of persons and companies share (customers and
// suppliers, agents): a six-digit code with the last code shown beside it,
// the names, address, VAT number and tax code checked for Italian nations,
// the natural-person block with the sex options, the e-mail and web buttons,
// the linked code fields, the field rules (upper case on leaving, digits
// only, percentages), the Tab order, and the print button that opens the
// listing dialog registered by name.
#include "CodiciCollegati.h"
#include "FinestraRegistro.h"

class QRadioButton;

namespace registries {

class FinestraAnagrafica : public FinestraRegistro {
public:
    QLineEdit *txtUltimoCodice = nullptr;
    QRadioButton *optM = nullptr, *optF = nullptr;
    QPushButton *cmdEmail = nullptr, *cmdWeb = nullptr;

    // The highest code of the table in txtUltimoCodice ("000000" when empty).
    void Aggiorna_ultimo_codice();
    // Controls of the field tables made by kind: an amount, a button, an option.
    static QWidget *creaValuta(QWidget *genitore);
    static QWidget *creaPulsante(QWidget *genitore);
    static QWidget *creaOpzione(QWidget *genitore);
    const CodiciCollegati &Collegati() const { return collegati_; }
    CodiciCollegati &Collegati() { return collegati_; }

protected:
    // `stampa`: the listing dialog the print button opens; empty: the
    // window's own listing (listato()).
    FinestraAnagrafica(DefinizioneRegistro definizione, QString stampa);

    // After the derived constructor made its controls: the linked code rows,
    // the Tab order (control names), the fields made upper case on leaving,
    // those that take digits only and those with the percentage conventions.
    void impostaAnagrafica(QVector<CodiceCollegato> collegati, const QStringList &ordineTab, const QStringList &maiuscoli,
                           const QStringList &cifre, const QStringList &percentuali);

    void Form_Load() override;
    void modalitaChiave() override;
    void dopoSalvataggio() override;
    // The listing dialog, made by name and shown modally; the kind's options
    // are set by the derived window.
    virtual void preparaStampa(forms::Form &dialogo) { Q_UNUSED(dialogo); }

    // The sex from the record ("M", "F"; any other value leaves the options)
    // and into it ("M", "F", or nothing when neither is set).
    void leggiSesso(dao::Recordset &rs);
    void scriviSesso(dao::Recordset &rs);
    // The personal block enabled exactly while "Persona Fisica" is ticked.
    void chkPersonaFisica_Click();
    // The VAT number and the tax code of an Italian nation (area 0): each
    // wrong one asks "Vuoi correggere ?"; Yes gives false with the focus there.
    bool verificaDatiFiscali();
    // A Yes/No question after a beep: Yes sends the focus to `campo` and gives false.
    bool correggere(const QString &messaggio, QWidget *campo);
    QWidget *controllo(const QString &nome) const { return Controllo(nome); }
    QLineEdit *testo(const QString &nome) const { return qobject_cast<QLineEdit *>(controllo(nome)); }
    // The hint of a row of the field table.
    QString suggerimentoDi(const char *controllo) const;
    void abilita(const QStringList &nomi, bool si);
    // A lookup answer of two codes (bank and agency, zone and sub-zone): the
    // first `lunghezza` characters into `primo` and its check, then from
    // `inizio` on into `secondo` and its check (an empty sub-zone is cleared).
    void rispostaDoppia(const QString &primo, int lunghezza, const QString &secondo, int inizio, const QString &testo);

    // The last code beside the key in the first frame, a little apart.
    void ultimoCodiceAccantoAllaChiave();

    CodiciCollegati collegati_;

private:
    void aggiornaStampa();
    void stampa();
    QString stampa_;
};

} // namespace registries
