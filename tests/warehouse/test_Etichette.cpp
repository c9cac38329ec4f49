// The label table: labels per row, prices and VAT, the bar code of the chosen
// code type, a failed fill that keeps the previous labels; the window's
// start of the label program with its layout file as one argument.
#include "EtichetteArticoli.h"
#include "FunzioniComuniServizi.h"
#include "RigaMovimento.h"
#include "fixture.h"
#include "frmDatiEtichette.h"
#include "support/Errori.h"
#include "support/TempDir.h"
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QThread>

using namespace warehouse;
using namespace Qt::Literals::StringLiterals;

namespace {

// A row that ComponiRiga cannot compose becomes an empty string here, so the problem shows up in
// the label counts and table contents rather than at this call.
QString riga(const char *articolo, double quantita, double valore)
{
    RigaMovimento r;
    r.articolo = QString::fromUtf8(articolo);
    r.descrizione = u"Descrizione"_s;
    r.unita = u"NR"_s;
    r.quantita = quantita;
    r.valore = vb::Currency(valore);
    return ComponiRiga(r).value_or(QString());
}

class Etichette : public MagazzinoTest {
protected:
    // Each table row comes back as one string with its fields joined by "|" and decimals written
    // with a comma. The query has no ORDER BY, so the tests compare it only after fills that give
    // a single label.
    static QStringList etichette() { return TabellaTesto(u"SELECT [Codice Articolo], [Codice Barcode], [Codice Iva], [Prezzo listino], "
                                                         u"[Prezzo listino + iva], [Prezzo listino + iva testo] FROM [Etichette articoli]"_s); }
};

} // namespace

TEST_F(Etichette, LabelsPerRowPricesAndVat)
{
    TestCompany::addRow(u"Codici Iva"_s, {{u"Codice Iva"_s, u"020"_s}, {u"Descrizione Iva"_s, u"Iva 20%"_s}, {u"Aliquota"_s, 20.0}});
    // Two articles with a quantity (3 and 4), one article with quantity 0, and two rows, -D and
    // -M, that must give no label even though they carry quantities 5 and 2.
    const QStringList righe = {riga("FS17-1X15", 3, 30), riga("TA10MT", 0, 0), riga("-D", 5, 0), riga("-M", 2, 4), riga("DA08ZN", 4, 10)};
    struct Caso {
        const char *nome;
        OpzioniEtichette o;
        int attese;
    };
    // With 0 labels per row the quantity decides: 3 + 4 = 7, and TA10MT at quantity 0 gives none.
    // With 2 per row the quantity no longer counts, so TA10MT gets its two as well: 2 * 3 = 6.
    const Caso casi[] = {
        {"one label per unit", {.etichettePerRiga = 0}, 3 + 4},
        {"two labels per row, descriptive and outside rows none", {.etichettePerRiga = 2}, 2 * 3},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(AggiornaTabellaEtichette(righe, c.o), c.attese) << c.nome;

    // Value 10 over 4: 2,5, and 3 at 20 %; the window's VAT code overrides the article's.
    EXPECT_EQ(AggiornaTabellaEtichette({riga("DA08ZN", 4, 10)}, {.etichettePerRiga = 1, .codiceIva = u"020"_s, .descrizioneIva = u"Iva 20%"_s,
                                                                 .aliquota = 20}),
              1);
    // A single row here also shows that a fill replaces the labels of the one before, which
    // numbered 6. The last column is the price as text with two fixed decimals, 3,00 where the
    // number reads 3.
    EXPECT_EQ(etichette(), QStringList{u"DA08ZN||020|2,5|3|3,00"_s});
    // The article's own VAT code; the bar code of type 5.
    EXPECT_EQ(AggiornaTabellaEtichette({riga("FS17-1X15", 1, 10)}, {.tipoCodice = TipoCodiceEtichetta(u"05-EAN-13"_s)}), 1);
    // No VAT code is passed, so 022 comes from the article: 10 at 22 % is 12,2.
    EXPECT_EQ(etichette(), QStringList{u"FS17-1X15|8001234501211|022|10|12,2|12,20"_s});
    EXPECT_EQ(TipoCodiceEtichetta(u"00-Nessuno"_s), 0);

    // A fill that fails keeps the previous labels.
    const QStringList prima = etichette();
    EXPECT_NE(erroreDi([&] { AggiornaTabellaEtichette({riga("DA08ZN", 2, 10)}, {.listinoMovimento = u"123"_s}); }), 0);
    // The earlier label is for FS17-1X15 and the failed fill was for DA08ZN, so a table emptied or
    // half filled by the failure would differ.
    EXPECT_EQ(etichette(), prima);
}

TEST_F(Etichette, TheWindowStartsTheLabelProgramWithOneArgument)
{
    TempDir dir;
    const QString programma = dir.file(u"etichette.sh"_s), uscita = dir.file(u"argomenti.txt"_s);
    {
        QFile f(programma);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The script writes the number of its arguments and then each one on its own line. It
        // writes to a .tmp file and renames it, so the wait below, which looks only for the file's
        // existence, cannot read half an answer.
        f.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" + uscita.toUtf8() + ".tmp\" && mv \"" + uscita.toUtf8() + ".tmp\" \""
                + uscita.toUtf8() + "\"\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    auto *f = dynamic_cast<frmDatiEtichette *>(forms::CreaFinestra(u"frmDatiEtichette"_s));
    f->Show();
    QApplication::processEvents();
    EXPECT_EQ(f->txtCodiceIva->text(), u"022"_s) << "the company's standard VAT code";
    // The price list number can be typed only while the second price choice is selected; the
    // window opens with the field disabled.
    EXPECT_FALSE(f->txtNumeroListino->isEnabled());
    f->cmbPrezzoDaApplicare->setCurrentIndex(1);
    EXPECT_TRUE(f->txtNumeroListino->isEnabled());
    digita(f->txtNumeroListino, u"77"_s);
    // The check of the list number belongs to leaving the field, so digita alone is not enough to
    // bring up the message.
    esci(f->txtNumeroListino);
    EXPECT_EQ(prompter.shown.last().prompt, u"Codice listino non in archivio."_s);
    f->cmbPrezzoDaApplicare->setCurrentIndex(0);
    digita(f->txtCodiceIva, u"999"_s);
    esci(f->txtCodiceIva);
    EXPECT_EQ(prompter.shown.last().prompt, u"Codice Iva inesistente."_s);
    // The unknown 999 is cleared before the table is updated, so that the rest of the test does
    // not run with a refused code in the field.
    digita(f->txtCodiceIva, QString());
    esci(f->txtCodiceIva);

    // "Aggiorna tabella" shows the table in the record viewer.
    QString mostrata;
    // Registered before the click because the viewer is modal: the handler has to read the caption
    // and unload the window while clicca is still running, otherwise the click would not return.
    forms::QuandoModale(u"frmShowRecordset"_s, [&](forms::Form *w) {
        mostrata = w->Caption();
        w->Unload();
    });
    clicca(f->cmdAggiornaTabella);
    EXPECT_EQ(mostrata, u"Tabella etichette da stampare"_s);

    f->txtComando->setText(dir.file(u"manca.sh"_s));
    // Emptied so that the message checked next can only come from this click.
    prompter.clear();
    clicca(f->cmdStampa);
    ASSERT_FALSE(prompter.shown.isEmpty());
    EXPECT_EQ(prompter.shown.last().prompt, u"Impossibile trovare il file "_s + dir.file(u"manca.sh"_s) + u"\r\rImpossibile proseguire."_s);

    f->txtComando->setText(programma);
    // Spaces, a semicolon and a shell command in the parameter: it must reach the program as one
    // literal argument, neither split nor run by a shell.
    f->txtParametro->setText(u"/etichette/scaffale A; rm -rf x.lbl"_s);
    clicca(f->cmdStampa);
    QElapsedTimer attesa;
    attesa.start();
    // The program runs as a process of its own, so the test polls every 20 ms for at most 10
    // seconds. If the file does not appear, the open below fails the test.
    while (!QFile::exists(uscita) && attesa.elapsed() < 10000)
        QThread::msleep(20);
    QFile letto(uscita);
    ASSERT_TRUE(letto.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(letto.readAll()), u"1\n/etichette/scaffale A; rm -rf x.lbl\n"_s);

    // The settings are kept at the close.
    f->Unload();
    EXPECT_EQ(FunzioniComuni::ValoreRiferimento(u"Comando programma stampa etichette"_s), programma);
    EXPECT_EQ(FunzioniComuni::ValoreRiferimento(u"Parametro programma stampa etichette"_s), u"/etichette/scaffale A; rm -rf x.lbl"_s);
}
