// The seven document types: what each menu item opens, the caption, the main
// window's label, the numbering code, the movement letter, the header table,
// the proposed causal, and the layout each type gives the window.
#include "fixture.h"
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

using DocumentiVendita::TipoDi;

namespace {

// Adds nothing to DocumentiTest but a suite name. Inside the tests the bare name TipiDocumento
// means this class, which is why the function that returns the type table is called with its
// namespace.
class TipiDocumento : public DocumentiTest {};

// The fields are all plain strings filled by position, so two values swapped in a row still
// compile and show up only as a failed comparison.
struct Caso {
    const char *voce, *docVe, *caption, *numerazione, *movimento, *tabella, *causale;
};
// The causals the demonstration company proposes: 001 invoice, 004 credit
// note, 003 transport document, 005 supplier order, 006 commitment, 010
// accompanying invoice.
const Caso kCasi[] = {
    {"mnuFatture", "FATTURA", "Fattura immediata", "FI", "F", "Fatture", "001"},
    {"mnuFattureAccompagnatorie", "FATTURA ACCOMPAGNATORIA", "Fattura accompagnatoria", "FI", "F", "Fatture", "010"},
    {"mnuNoteCredito", "NOTA CREDITO", "Nota di credito", "FI", "F", "Fatture", "004"},
    {"mnuDDT", "DDT", "Documento di trasporto", "DT", "D", "Documenti di trasporto", "003"},
    {"mnuOrdineaForn", "ORDINE", "Ordine a fornitore", "OF", "O", "Ordini a Fornitori", "005"},
    {"mnuImpegnoCliente", "IMPEGNO", "Impegno da cliente", "IC", "I", "Impegni da Clienti", "006"},
};

} // namespace

// The three invoice types and the credit note share numbering code, movement letter and table with
// one another; the type, the caption and the causal are what tell them apart.
TEST_F(TipiDocumento, EachMenuItemOpensTheWindowForItsType)
{
    // Six rows for seven types: FATTURA DIFFERITA has none, since the menu item for its batch run
    // is disabled until a dialog is registered. Its table entry is checked in a later test.
    for (const Caso &c : kCasi) {
        SCOPED_TRACE(c.docVe);
        ASSERT_TRUE(kestro().Voce(QString::fromUtf8(c.voce))->isEnabled());
        frmDocumentiVendita *f = daMenu(QString::fromUtf8(c.voce));
        // A fatal check, because the lines below dereference the pointer; it ends the whole test,
        // so the remaining rows are not tried.
        ASSERT_TRUE(f);
        EXPECT_EQ(f->DocVe(), QString::fromUtf8(c.docVe));
        EXPECT_EQ(f->DocVeProposto(), QString::fromUtf8(c.docVe));
        EXPECT_EQ(f->Caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(programmaAttivo(), u' ' + QString::fromUtf8(c.caption)) << "the label begins with a blank";
        EXPECT_EQ(f->CodiceNumerazione, QString::fromUtf8(c.numerazione));
        EXPECT_EQ(f->TipoMovimento, QString::fromUtf8(c.movimento));
        EXPECT_EQ(TipoDi(f->DocVe())->Tabella, QString::fromUtf8(c.tabella));
        EXPECT_EQ(f->txtCodiceCausale->text(), QString::fromUtf8(c.causale));
        // The proposed causal is already in its field here, so filling it in must not count as a
        // change by the user.
        EXPECT_FALSE(f->Modificato());
        EXPECT_TRUE(f->txtSerie->hasFocus()) << "the key is entered first";
        EXPECT_FALSE(f->txtCodiceCliente->isEnabled()) << "key entry";
        // Closed before the next row, so that one window is open at a time and the label can be
        // expected empty after the loop.
        f->Unload();
    }
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(programmaAttivo(), QStringLiteral(" ")) << "the last window closed";
}

TEST_F(TipiDocumento, BatchRunsWaitForTheirSelectionDialogs)
{
    const char *batch[] = {"mnuFatturaDiff", "mnuDDTImpegno", "mnuFattImpegno"};
    for (const char *voce : batch)
        EXPECT_FALSE(kestro().Voce(QString::fromUtf8(voce))->isEnabled()) << voce;
    // Calls the handler directly, which the disabled menu item does not prevent; even then no
    // document window may appear.
    kestro().mnuFatturaDiff_Click();
    EXPECT_TRUE(forms::Forms().size() == 0 || !forms::TrovaForm(QStringLiteral("frmDocumentiVendita")));

    // A factory registered under the dialog's name is what makes the item available, but the menu
    // shows it only after AggiornaVoci. The commitment item stays disabled, so one registration
    // does not open the others.
    forms::RegistraFinestra(QStringLiteral("frmFatturaDifferita"), [] { return new forms::Form(QStringLiteral("frmFatturaDifferita")); });
    kestro().AggiornaVoci();
    EXPECT_TRUE(kestro().Voce(QStringLiteral("mnuFatturaDiff"))->isEnabled());
    EXPECT_FALSE(kestro().Voce(QStringLiteral("mnuDDTImpegno"))->isEnabled());
    // Replaces the factory with an empty one and refreshes the menu, so that the registration does
    // not outlive this test.
    forms::RegistraFinestra(QStringLiteral("frmFatturaDifferita"), {});
    kestro().AggiornaVoci();
}

TEST_F(TipiDocumento, TheTypeTableKnowsSevenTypesAndNoOther)
{
    EXPECT_EQ(DocumentiVendita::TipiDocumento().size(), 7u);
    const auto *differita = TipoDi(QStringLiteral("FATTURA DIFFERITA"));
    ASSERT_TRUE(differita);
    EXPECT_EQ(differita->Caption, QStringLiteral("Fattura differita"));
    EXPECT_EQ(differita->ChiaveCausale, QStringLiteral("Codice causale fatture"));
    EXPECT_EQ(differita->ChiaveTestoLibero, QStringLiteral("Testo libero fatture"));
    EXPECT_EQ(TipoDi(QStringLiteral("NOTA CREDITO"))->ChiaveTestoLibero, QStringLiteral("Testo libero note credito"));
    EXPECT_EQ(TipoDi(QStringLiteral("DDT"))->ChiaveColore, QStringLiteral("Colore ddt"));
    // The lookup is case sensitive: "FATTURA" is a type, "fattura" gives null just as an unknown
    // name does.
    EXPECT_FALSE(TipoDi(QStringLiteral("fattura")));
    EXPECT_FALSE(TipoDi(QStringLiteral("PREVENTIVO")));
}

// The layout of each type, once a key is entered: what is enabled, hidden,
// and where the processing and terminal-import buttons go.
TEST_F(TipiDocumento, EachTypeLaysOutItsFields)
{
    // One row per type, filled by position. The flags trasporto, statoDoc, destinazione,
    // docControparte, colli and dataEvasione are compared with the enabled state of fields, the
    // other six with whether a widget is shown.
    struct Stato {
        const char *docVe;
        bool trasporto, statoDoc, destinazione, docControparte, dataDdt, numeroDdt, colli, dataEvasione, qtaEvasa,
            offerta, elaborazioni, stampato;
        const char *etichettaDataDdt;
        const char *importaBC;   // "E" after cmdElaborazioni, "O" at cmdOfferta, "D" after cmdOfferta
    };
    const Stato casi[] = {
        {"FATTURA", false, false, false, false, true, true, false, false, false, false, true, true, "Data DDT rif.", "E"},
        {"FATTURA ACCOMPAGNATORIA", true, false, true, false, true, true, true, false, false, false, true, true,
         "Data DDT rif.", "E"},
        {"NOTA CREDITO", false, false, false, false, false, false, false, false, true, false, true, true, "Data DDT rif.",
         "E"},
        {"DDT", true, true, true, false, false, false, true, false, false, false, false, false, "Data DDT rif.", "O"},
        {"ORDINE", true, false, true, true, true, false, false, true, true, false, false, false, "Data evasione prev.", "O"},
        {"IMPEGNO", true, false, true, true, true, false, true, true, true, true, false, false, "Data evasione prev.", "D"},
    };
    for (const Stato &s : casi) {
        SCOPED_TRACE(s.docVe);
        frmDocumentiVendita *f = apri(QString::fromUtf8(s.docVe));
        chiave(f, {}, QStringLiteral("901"));
        // The layout is checked after the key is accepted; during key entry fields such as the
        // customer code are disabled whatever the type, and the comparisons below would mean
        // nothing.
        ASSERT_EQ(f->Tag(), QStringLiteral("DATI"));
        EXPECT_EQ(f->lblNuovo->text(), QStringLiteral("Nuovo"));
        EXPECT_EQ(f->txtCodAspettoBeni->isEnabled(), s.trasporto);
        EXPECT_EQ(f->lblVettore->isEnabled(), s.trasporto);
        EXPECT_EQ(f->txtVolume->isEnabled(), s.trasporto);
        EXPECT_EQ(f->cmbStatoDoc->isEnabled(), s.statoDoc);
        EXPECT_EQ(f->chkFattRiep->isEnabled(), s.statoDoc);
        EXPECT_EQ(f->txtCodDest->isEnabled(), s.destinazione);
        EXPECT_EQ(f->txtNumeroDocCon->isEnabled(), s.docControparte);
        // isHidden reads the widget's own flag, whereas isVisible would also be false when a
        // parent is not on screen.
        EXPECT_EQ(!f->txtDataDDT->isHidden(), s.dataDdt);
        EXPECT_EQ(!f->txtNumeroDDT->isHidden(), s.numeroDdt);
        EXPECT_EQ(f->txtColli->isEnabled(), s.colli);
        EXPECT_EQ(f->txtDataEvasione->isEnabled(), s.dataEvasione);
        EXPECT_EQ(!f->txtQtaEvasa->isHidden(), s.qtaEvasa);
        EXPECT_EQ(!f->cmdOfferta->isHidden(), s.offerta);
        EXPECT_EQ(!f->cmdElaborazioni->isHidden(), s.elaborazioni);
        EXPECT_EQ(!f->lblStampato->isHidden(), s.stampato);
        EXPECT_EQ(f->lblDataDDT->text(), QString::fromUtf8(s.etichettaDataDdt));
        // A hidden button keeps its geometry, so the position of cmdOfferta serves as the
        // reference even for the types that do not show it.
        const int offerta = f->cmdOfferta->x();
        if (s.elaborazioni) {
            EXPECT_EQ(f->cmdElaborazioni->x(), offerta);
        }
        // With cmdOfferta at 100 and both buttons 80 wide, "E" and "D" expect 180 and "O" expects
        // 100. "O" can take the very place of cmdOfferta because DDT and ORDINE hide it. A letter
        // other than E or O falls into the last branch.
        const int atteso = *s.importaBC == 'E'   ? f->cmdElaborazioni->x() + f->cmdElaborazioni->width()
                           : *s.importaBC == 'O' ? offerta
                                                 : offerta + f->cmdOfferta->width();
        EXPECT_EQ(f->cmdImportaBC->x(), atteso);
        EXPECT_FALSE(f->cmdImportaBC->isHidden());
        EXPECT_TRUE(f->cmdImportaBC->isEnabled()) << "the terminal import is offered for every type";
        f->Unload();
    }
}

TEST_F(TipiDocumento, WithoutCommissionManagementTheAgentFieldsStayClosed)
{
    // Changed before the loop opens its windows, so that they start with commission management
    // off.
    db.Execute(QStringLiteral("UPDATE [Tabella Azienda] SET [Gestione provvigioni] = False"));
    for (const char *tipo : {"FATTURA", "DDT", "IMPEGNO"}) {
        frmDocumentiVendita *f = apri(QString::fromUtf8(tipo));
        chiave(f, {}, QStringLiteral("5"));
        // The list type is spelled out because the fields have different widget classes, from
        // which a braced list could not deduce a common one.
        for (QWidget *c : std::initializer_list<QWidget *>{f->txtCodAgente, f->lblAgente, f->txtScaglioneProvv,
                                                           f->cmbCalcoloProvv, f->txtPercProv, f->txtCodSubagente,
                                                           f->txtScaglioneSubagente})
            EXPECT_FALSE(c->isEnabled()) << tipo << " " << c->objectName().toStdString();
        // Shows that the agent fields are closed by the setting and not because the window is
        // still in key entry.
        EXPECT_TRUE(f->txtCodicePagamento->isEnabled());
        f->Unload();
    }
}

TEST_F(TipiDocumento, AnUnknownTypeKeepsTheLayoutItHad)
{
    frmDocumentiVendita *f = apri(QStringLiteral("FATTURA ACCOMPAGNATORIA"));
    chiave(f, {}, QStringLiteral("7"));
    // This type is used because it enables the carrier field, which a plain invoice leaves
    // disabled; a fall back to the plain layout would therefore be noticed below.
    ASSERT_TRUE(f->txtCodVettore->isEnabled());
    f->setDocVe(QStringLiteral("PREVENTIVO"));
    // TipoDi has no entry for the new name, so the layout call must leave caption, numbering code,
    // fields and main window label as the previous type set them.
    f->ImpostaLayoutForm();
    EXPECT_EQ(f->Caption(), QStringLiteral("Fattura accompagnatoria"));
    EXPECT_EQ(f->CodiceNumerazione, QStringLiteral("FI"));
    EXPECT_TRUE(f->txtCodVettore->isEnabled());
    EXPECT_TRUE(f->cmdOfferta->isHidden());
    EXPECT_EQ(programmaAttivo(), QStringLiteral(" Fattura accompagnatoria"));
}
