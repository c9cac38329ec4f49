#pragma once
// The four small lists that describe a shipment, in table "Spedizioni": the
// outward aspect of the goods ("A"), the transport causal ("C"), the port
// ("P") and the means of transport ("M", with who carries the goods). The
// record type, chosen with four options while the key is typed, is the
// first part of the key; stepping crosses from one list to the next.
#include "FinestraRegistro.h"
#include "Opzioni.h"
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;

class frmSpedizioni : public registries::FinestraRegistro {
public:
    frmSpedizioni();

    QLineEdit *txtCod, *txtDes;
    QComboBox *cmbMezzo;
    QLabel *lblMezzo;
    // FrameTR: optAspetto "A", optCausale "C", optPorto "P", optMezzo "M".
    std::unique_ptr<registries::GruppoOpzioni> FrameTR;

    // The letter of the checked option ("C", "P" or "M", otherwise "A").
    QString TipoSped() const;
    // Key mode on `codice`: every field but it, `descrizione`, the steps
    // and the four options disabled.
    void MyGotFocus_Codice(QLineEdit &codice, QLineEdit &descrizione);
    registries::Chiave ChiaveDigitata() const override;
    // The listing's text of a type ("Causale di trasporto" for "C").
    static QString TestoTipo(const QString &tipo);
    // The listing's text of who carries the goods: for "M" by the stored value, else "Non definito".
    static QString TestoMezzo(const QString &tipo, const vb::Variant &mezzo);

protected:
    void Form_Load() override;
    void mostraChiave(const registries::Chiave &chiave) override;
    void modalitaChiave() override;
    void dopoCaricamento() override;
    void scriviRecord(dao::Recordset &rs) override;
    std::optional<registries::Listato> listato() override;

private:
    void sceltoTipo(const QString &tipo);
    QString tipo_ = QStringLiteral("A");
};
