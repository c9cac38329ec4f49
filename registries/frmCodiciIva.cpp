/*
 * Builds the window for the "Codici Iva" table from a list of field descriptors and adds the rules
 * a descriptor cannot hold. The base class is given the descriptors and the table name; the
 * overrides here handle the key check, the non-deductible share and the state of the controls
 * after a load. The share is one number in the table but two controls on screen, an option group
 * and a text field, so leggiRecord splits it and scriviRecord joins it again. The rate decides
 * which exemption boxes are open, and the purchase-total box decides whether the apportionment
 * code is.
 */
#include "frmCodiciIva.h"
#include "Avvisi.h"
#include "Contesto.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "modRete.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using FunzioniComuni::Campi;
using FunzioniComuni::Campo;
using FunzioniComuni::CampoFisso;
using FunzioniComuni::TipoCampo;
using namespace registries;
namespace mfc = ModFormattazioneCampi;

namespace {

// The descriptor of the percentage field names no column, so leggiRecord and scriviRecord move
// this one by hand.
const QString kCampoIndetraibilita = QStringLiteral("Percentuale indetraibilità");
// Not a number, unlike the other option codes: it has to be tested before a code is turned into an
// integer, as "A" would give 0, the same as "No".
const QString kAltro = QStringLiteral("A");

// The order of the entries matters: the constructor takes the rate's hint from entry 2 and the
// apportionment code's hint from the last one. The control names are also the keys the constructor
// searches for, so a name changed here has to change there too.
constexpr CampoFisso kCampiCodiciIvaFissi[] = {
    {.controllo = "txtCodiceIva", .campo = "Codice Iva", .lunghezza = 3, .etichetta = "Codice I.V.A.",
     .suggerimento = " Digitare il Codice dell'Iva da inserire o da visualizzare. (F4 = Lista) (F5 = Esegue programma)",
     .obbligatorio = "Il CODICE IVA e' un campo obbligatorio.", .chiave = true},
    {.controllo = "txtDescrizioneIva", .campo = "Descrizione Iva", .lunghezza = 20, .etichetta = "Descrizione",
     .suggerimento = " Digitare la Descrizione dell'Iva", .obbligatorio = "La DESCRIZIONE IVA e' un campo obbligatorio."},
    {.controllo = "txtAliquota", .campo = "Aliquota", .tipo = TipoCampo::Numero, .lunghezza = 6, .etichetta = "Aliquota",
     .suggerimento = " Digitare la Percentuale Iva ( 0 per abilitare Esenzione Iva)", .cornice = "Frame2"},
    // The share is written by the window from the options and this field.
    {.controllo = "txtPercIndetraibilità", .lunghezza = 3, .etichetta = "Percentuale",
     .suggerimento = "Introdurre la percentuale di indetraibilità da applicare all'aliquota IVA", .cornice = "Frame3"},
    {.controllo = "chkFlagArt8", .campo = "Flag Articolo 8", .tipo = TipoCampo::Flag01, .etichetta = "Art. 8, 8 bis, 9",
     .cornice = "Frame4"},
    {.controllo = "chkFlagFattureEsenti", .campo = "Flag Fatture Esenti", .tipo = TipoCampo::Flag01, .etichetta = "Fatture esenti",
     .cornice = "Frame4"},
    {.controllo = "chkFlagAltreEsenzioni", .campo = "Flag Altre Esenzioni", .tipo = TipoCampo::Flag01, .etichetta = "Altre esenzioni",
     .cornice = "Frame4"},
    {.controllo = "chkAcquistiIntracomunitari", .campo = "Acquisto Intracomunitario", .tipo = TipoCampo::FlagAssoluto,
     .etichetta = "Acquisti intracomunitari", .suggerimento = "Selezionare nel caso di acquisti intracomunitari", .cornice = "Frame4"},
    {.controllo = "chkMonteAcquisti", .campo = "Flag Monte Acquisti", .tipo = TipoCampo::FlagAssoluto, .etichetta = "Monte acquisti",
     .suggerimento = "Per aziende in ventilazione. Indica se concorre a formare il monte acquisti", .cornice = "Frame4"},
    {.controllo = "txtCodIvaVentilazione", .campo = "Codice IVA ventilare", .tipo = TipoCampo::TestoRifilato, .lunghezza = 3,
     .etichetta = "Codice IVA per ventilaz.",
     .suggerimento = "Aziende in ventilazione: Indica il codice IVA su cui calcolare la ventilazione", .cornice = "Frame4"},
};
const QVector<Campo> kCampiCodiciIva = Campi(kCampiCodiciIvaFissi);

// Compares with zero and not with 1, so a flag stored as 1 and one stored as -1 both print "Si".
QString siNo(const dao::Field &f) { return FunzioniComuni::ValoreCampo(f, 0).toDouble() != 0 ? QStringLiteral("Si") : QStringLiteral("No"); }

} // namespace

// The controls already exist when the body starts, made by the base class from the descriptors;
// the body only finds them and ties the rules to them.
frmCodiciIva::frmCodiciIva()
    : FinestraRegistro({.nome = "frmCodiciIva", .caption = "Codici IVA", .programma = " Codici IVA", .tabella = "Codici Iva",
                        .campi = kCampiCodiciIva, .ricerca = mfc::Metodo(&clsRicerca::F4CodIva), .voceMenuChiave = "mnuCodiciIva",
                        .maschera = "000", .sfondo = true})
{
    // findChild gives null for an unknown name and the pointers are used untested further down, so
    // each name must match its descriptor to the letter. The percentage field keeps its accent in
    // the object name, though the member is spelled without it.
    txtCodiceIva = findChild<QLineEdit *>(QStringLiteral("txtCodiceIva"));
    txtDescrizioneIva = findChild<QLineEdit *>(QStringLiteral("txtDescrizioneIva"));
    txtAliquota = findChild<QLineEdit *>(QStringLiteral("txtAliquota"));
    txtPercIndetraibilita = findChild<QLineEdit *>(QStringLiteral("txtPercIndetraibilità"));
    txtCodIvaVentilazione = findChild<QLineEdit *>(QStringLiteral("txtCodIvaVentilazione"));
    chkFlagArt8 = findChild<QCheckBox *>(QStringLiteral("chkFlagArt8"));
    chkFlagFattureEsenti = findChild<QCheckBox *>(QStringLiteral("chkFlagFattureEsenti"));
    chkFlagAltreEsenzioni = findChild<QCheckBox *>(QStringLiteral("chkFlagAltreEsenzioni"));
    chkAcquistiIntracomunitari = findChild<QCheckBox *>(QStringLiteral("chkAcquistiIntracomunitari"));
    chkMonteAcquisti = findChild<QCheckBox *>(QStringLiteral("chkMonteAcquisti"));
    findChild<QGroupBox *>(QStringLiteral("Frame2"))->setTitle(QStringLiteral("Aliquota"));
    findChild<QGroupBox *>(QStringLiteral("Frame3"))->setTitle(QStringLiteral("Indetraibilità"));
    findChild<QGroupBox *>(QStringLiteral("Frame4"))->setTitle(QStringLiteral("Altri indicatori"));
    txtCodiceIva->setToolTip(QStringLiteral("Inserire il codice numerico per l'iva (può coincidere con la percentuale d'iva)  "
                                            "(Premere F4 per la lista; F5 per avere una ulteriore pagina)"));
    txtDescrizioneIva->setToolTip(QStringLiteral("Inserire la descrizione del codice Iva"));
    txtAliquota->setToolTip(QStringLiteral("Inserire l'aliquota Iva"));

    // The rate: a percentage field.
    forms::Eventi &aliquota = forms::eventi(txtAliquota);
    // Entry 2 is the rate (0 the code, 1 the description). An entry inserted before it would show
    // another field's hint here.
    aliquota.GotFocus = [this] {
        FunzioniComuni::MessaggioStato(Campi().Campi()[2].suggerimento);
        mfc::GotFocus_Percentuale(*txtAliquota);
    };
    aliquota.KeyDown = [this](int &k, int) { mfc::KeyDown_Percentuale(*txtAliquota, k); };
    aliquota.KeyPress = [this](int &k) { mfc::KeyPress_Percentuale(*txtAliquota, k); };
    aliquota.LostFocus = [this] { txtAliquota_LostFocus(); };

    // The share: three fixed values or "Altro" with its percentage.
    optIndetraibilita = std::make_unique<GruppoOpzioni>(
        findChild<QWidget *>(QStringLiteral("Frame3")), QStringLiteral("fraIndetraibilità"), QString(),
        QVector<Opzione>{{"optIndetraibilità(0)", "No", "0"},
                         {"optIndetraibilità(1)", "50 %", "50"},
                         {"optIndetraibilità(2)", "100 %", "100"},
                         {"optIndetraibilità(3)", "Altro", kAltro}},
        nullptr,
        [this](const QString &codice) {
            // Leaving "Altro" empties the field as well as closing it, so a percentage typed
            // earlier does not stay on screen beside a fixed share.
            if (codice == kAltro) {
                FunzioniComuni::AbilitaControllo(*txtPercIndetraibilita);
            } else {
                FunzioniComuni::DisabilitaControllo(*txtPercIndetraibilita);
                txtPercIndetraibilita->clear();
            }
        },
        [this] { modificato_ = true; });
    aggiungi(optIndetraibilita->Cornice(), QStringLiteral("Frame3"));
    forms::eventi(txtPercIndetraibilita).KeyPress = [this](int &k) { mfc::KeyPress_Numeri(*txtPercIndetraibilita, k); };
    // textEdited fires for the user's typing and not for setText, so the number leggiRecord puts
    // in the field does not count as a change.
    connect(txtPercIndetraibilita, &QLineEdit::textEdited, this, [this] { modificato_ = true; });

    // The exemption kinds exclude one another.
    const QVector<QCheckBox *> esenzioni{chkFlagArt8, chkFlagFattureEsenti, chkFlagAltreEsenzioni};
    // Checking one box unchecks the other two. Their own toggled signal then arrives with false
    // and does nothing, so the handlers do not chase each other. All three may be off together.
    for (QCheckBox *c : esenzioni)
        connect(c, &QCheckBox::toggled, this, [c, esenzioni](bool si) {
            if (si)
                for (QCheckBox *altro : esenzioni)
                    if (altro != c)
                        altro->setChecked(false);
        });
    // Fires when the state really changes, whether by the user or by the program. A load that
    // leaves the box as it was sends no signal, which is why dopoCaricamento applies the rule
    // itself.
    connect(chkMonteAcquisti, &QCheckBox::toggled, this, [this] { regolaMonteAcquisti(); });

    // The apportionment's code: an existing VAT code or none.
    mfc::CampoCodice ventilazione;
    ventilazione.campo = txtCodIvaVentilazione;
    ventilazione.ricerca = mfc::Metodo(&clsRicerca::F4CodIva);
    // Relies on the apportionment code being the last descriptor; a field appended after it would
    // lend its hint here.
    ventilazione.suggerimento = Campi().Campi().last().suggerimento;
    ventilazione.numerico = true;
    ventilazione.convalida = [this] { convalidaVentilazione(); };
    mfc::ImpostaCampoCodice(ventilazione);
    forms::eventi(txtCodIvaVentilazione).KeyPress = [this](int &k) { mfc::KeyPress_Numeri(*txtCodIvaVentilazione, k); };

    // Closed until the rules open them.
    optIndetraibilita->Scegli(QStringLiteral("0"));
    txtCodIvaVentilazione->setEnabled(false);
    findChild<QLabel *>(QStringLiteral("lblCodIvaVentilazione"))->setEnabled(false);
}

// Turns the two controls into the stored number: option "50" gives 50 whatever the field holds,
// "A" with "33" gives 33. A fraction would be cut off, since the result is an integer.
int frmCodiciIva::Indetraibilita(const QString &opzione, const QString &percentuale)
{
    return opzione == kAltro ? int(mfc::ConvertiNumero(percentuale)) : opzione.toInt();
}

bool frmCodiciIva::verificaChiave()
{
    // Looks at the first character after trimming: "022" passes, while "22" and an empty text get
    // the warning and false.
    if (txtCodiceIva->text().trimmed().startsWith(QLatin1Char('0')))
        return true;
    FunzioniComuni::Avviso(QStringLiteral("I codici iva devono avere come primo carattere lo zero e devono essere di tre caratteri."),
                           forms::vbExclamation, Caption());
    return false;
}

// The option group has no descriptor of its own, so clearing the window has to put it back to "No"
// here. The header uses the same step for a new record.
void frmCodiciIva::dopoAzzeramento() { optIndetraibilita->Scegli(QStringLiteral("0")); }

void frmCodiciIva::leggiRecord(dao::Recordset &rs)
{
    // The stored number alone decides the option: 40 shows as "Altro" with "40" in the field. A 50
    // typed under "Altro" is stored as a plain 50 and so comes back as "50 %".
    const int quota = FunzioniComuni::ValoreCampo(rs(kCampoIndetraibilita), 0).toInt();
    if (quota == 0 || quota == 50 || quota == 100) {
        optIndetraibilita->Scegli(QString::number(quota));
    } else {
        optIndetraibilita->Scegli(kAltro);
        txtPercIndetraibilita->setText(QString::number(quota));
    }
}

void frmCodiciIva::scriviRecord(dao::Recordset &rs)
{
    // Under "Altro" the number typed; an empty field is 0, never an empty text.
    rs(kCampoIndetraibilita) = Indetraibilita(optIndetraibilita->Codice(), txtPercIndetraibilita->text());
}

// Brings the open and closed controls in line with the row just loaded. The focus is left where it
// is, and modificato_ is lowered last, so that nothing the rules alter counts as the user's edit.
void frmCodiciIva::dopoCaricamento()
{
    regolaAliquota(false);
    regolaMonteAcquisti();
    modificato_ = false;
}

void frmCodiciIva::txtAliquota_LostFocus()
{
    // Formatted first, then checked. 0 and 100 are accepted; 101 or -1 brings the warning, selects
    // the text and returns before the exemption boxes are touched, so they keep the state of the
    // previous rate.
    mfc::LostFocus_Percentuale(*txtAliquota);
    const double aliquota = mfc::ConvertiNumero(txtAliquota->text());
    if (aliquota > 100 || aliquota < 0) {
        FunzioniComuni::Avviso(QStringLiteral("VALORE ERRATO!"), forms::vbExclamation, QStringLiteral("CODICI IVA - Aliquota"));
        FunzioniComuni::SelezionaTesto(*txtAliquota);
        return;
    }
    regolaAliquota(true);
}

void frmCodiciIva::regolaAliquota(bool fuoco)
{
    // An empty rate converts to 0 and therefore counts as exempt.
    const bool esente = mfc::ConvertiNumero(txtAliquota->text()) == 0;
    for (QCheckBox *c : {chkFlagArt8, chkFlagFattureEsenti, chkFlagAltreEsenzioni}) {
        // Unchecked before being closed: at rate 22 a flag set earlier would otherwise stay
        // checked in a box the user can no longer reach. Back at 0 the boxes open again, but
        // unchecked.
        if (!esente)
            c->setChecked(false);
        c->setEnabled(esente);
    }
    // A window not yet on screen has no visible controls, so the focus moves only when the user
    // can see it.
    if (esente && fuoco && chkFlagArt8->isVisible())
        chkFlagArt8->setFocus(Qt::OtherFocusReason);
}

// Ties the code field and its label to the check box. Closing also clears the code, so none stays
// on screen while the box is off.
void frmCodiciIva::regolaMonteAcquisti()
{
    auto *etichetta = findChild<QLabel *>(QStringLiteral("lblCodIvaVentilazione"));
    if (chkMonteAcquisti->isChecked()) {
        FunzioniComuni::AbilitaControllo(*txtCodIvaVentilazione);
        etichetta->setEnabled(true);
    } else {
        FunzioniComuni::DisabilitaControllo(*txtCodIvaVentilazione);
        txtCodIvaVentilazione->clear();
        etichetta->setEnabled(false);
    }
}

void frmCodiciIva::convalidaVentilazione()
{
    const QString codice = FunzioniComuni::FormattaCodiceIva(txtCodIvaVentilazione->text().trimmed());
    // The formatted code is written back only if it differs, which spares a needless change of the
    // text. An empty code is allowed and ends the check.
    if (txtCodIvaVentilazione->text() != codice)
        txtCodIvaVentilazione->setText(codice);
    if (codice.isEmpty())
        return;
    try {
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            QStringLiteral("SELECT [Codice Iva] FROM [Codici Iva] WHERE [Codice Iva] = ?"), dao::dbOpenSnapshot, 0, {codice});
        // The answer is kept in a variable so that the recordset can be closed and the locks
        // released before any message waits for the user.
        const bool trovato = !rs.Eof();
        rs.Close();
        modRete::RilasciaBlocchiDB();
        if (trovato)
            return;
        FunzioniComuni::CursoreNormale();
        FunzioniComuni::Avviso(QStringLiteral("Codice Iva inesistente."), forms::vbExclamation, Caption());
        FunzioniComuni::SelezionaTesto(*txtCodIvaVentilazione);
    } catch (const dao::DaoError &e) {
        FunzioniComuni::ErroreNonGestito(QStringLiteral("Errore non gestito. Codice: "), e.Number(), forms::vbExclamation, Caption());
    }
}

std::optional<Listato> frmCodiciIva::listato()
{
    Listato l = listatoBase();
    l.cornice.Titolo = QStringLiteral(" STAMPA CODICI IVA");
    l.cornice.YIntestazioni = 19;
    // The titles stand over the columns composed below. With widths 5, 23, 7, 13, 17, 12 and one
    // blank between them, the columns start at 0, 6, 30, 38, 52 and 70; a changed width means
    // moving the titles too.
    l.cornice.Intestazioni = {QStringLiteral("Cod.  Descrizione Iva           % Iva Iva Plafond   Cod. Iva Esente   Cod. Altre Esenzioni")};
    // Captures nothing from the window and takes its values from the recordset it is handed, so
    // the printed row does not depend on what is on screen.
    l.righe = [](dao::Recordset &rs) {
        // The rate right-aligned in its 7 characters, whole ("22,00", not "22,0").
        const FunzioniComuni::RigaReport riga = FunzioniComuni::ComponiRiga(
            {Colonna(rs(QStringLiteral("Codice Iva")), 5), Colonna(rs(QStringLiteral("Descrizione Iva")), 23),
             FunzioniComuni::Cifre(FunzioniComuni::FormattaCampo(rs(QStringLiteral("Aliquota"))).toString(), 7),
             Colonna(siNo(rs(QStringLiteral("Flag Articolo 8"))), 13), Colonna(siNo(rs(QStringLiteral("Flag Fatture Esenti"))), 17),
             Colonna(siNo(rs(QStringLiteral("Flag Altre Esenzioni"))), 12)},
            QStringLiteral(" "));
        return QVector<GruppoListato>{GruppoListato{.righe = {riga}}};
    };
    return l;
}
